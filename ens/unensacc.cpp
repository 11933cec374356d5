/*
 * Gathers the extremes of the planets' orbits from samples, and writes and reads back the two text
 * files that tell how a member's run went. TAKESAMPLE updates the extremes, which
 * FORMATACCOUNTLINE sets out as words separated by single spaces. READACCOUNT finds the words by
 * their position, so writer and reader must change together. The same holds for FORMATSTATUS and
 * READSTATUS.
 */
#include "ens/unensacc.h"

#include <cmath>
#include <cstdio>

#include "ens/unensfil.h"
#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "shared/files/unforstr.h"

const char* const ACCOUNTFILE = "account.txt";
const char* const STATUSFILE = "status.txt";

namespace {

const char* const CRLF = "\r\n";

std::string NUMBER(const char* FORMAT, long double X) {
  char B[64];
  std::snprintf(B, sizeof B, FORMAT, X);
  return B;
}

// The time of a line, years, 5 decimals.
std::string YEARS(long double T) { return FIXEDPOINT(T, 0, 5); }

}  // namespace

// The starting extremes lie outside what bound orbits give, so the first sample replaces them. On
// equal values of e the strict comparison keeps the earlier time.
void TAKESAMPLE(TARRAY<TEXTREMES, 1, 8>& X, long double T, const TVARALL& V) {
  for (int N = 1; N <= MAXIPA; ++N) {
    const long double E = std::sqrt(V[16 + N] * V[16 + N] + V[24 + N] * V[24 + N]);
    const long double S = std::sqrt(V[32 + N] * V[32 + N] + V[40 + N] * V[40 + N]);
    TEXTREMES& P = X[N];
    if (E > P.EMAX) {
      P.EMAX = E;
      P.TEMAX = T;
    }
    if (E < P.EMIN) P.EMIN = E;
    // Rounding can carry s slightly above 1, where asin gives no number; the limit makes that 90
    // degrees.
    const long double I = std::asin(std::fmin(S, 1.0L)) * RADGRA;
    if (I > P.IMAX) P.IMAX = I;
    if (I < P.IMIN) P.IMIN = I;
  }
}

std::string FORMATACCOUNTLINE(const TACCOUNTLINE& L) {
  std::string S = YEARS(L.T) + " " + (L.SHADOWED ? NUMBER("%.12Le", L.LOGGROWTH) : std::string("-"));
  for (int N = 1; N <= MAXIPA; ++N) {
    const TEXTREMES& X = L.X[N];
    S += " " + NUMBER("%.12Le", X.EMAX) + " " + YEARS(X.TEMAX) + " " + NUMBER("%.12Le", X.EMIN) + " " +
         NUMBER("%.12Le", X.IMAX) + " " + NUMBER("%.12Le", X.IMIN);
  }
  if (L.SHADOWED)
    for (int J = 1; J <= 32; ++J) S += " " + NUMBER("%.20Le", L.U[J]);
  return S + CRLF;
}

std::vector<TACCOUNTLINE> READACCOUNT(const std::string& PATH) {
  const std::string TEXT = READWHOLE(PATH, true);
  // A last line cut short could still hold readable numbers, so the missing line end is tested
  // before any parsing.
  if (!TEXT.empty() && TEXT.back() != '\n') RUNERROR(PATH, 0, "expected the last line to end with CR LF");
  std::vector<TACCOUNTLINE> R;
  long LINE = 0;
  for (const std::string& S : LINESOF(TEXT)) {
    ++LINE;
    const std::vector<std::string> W = WORDSOF(S);
    TACCOUNTLINE L;
    // The count of words tells the two forms apart: 2 + 5 * 8 = 42 without a shadow, 74 with one.
    L.SHADOWED = W.size() == 42 + 32;
    bool GOOD = W.size() == 42 || L.SHADOWED;
    const auto REAL = [&](std::size_t K, long double& X) { GOOD = GOOD && K < W.size() && REALWORD(W[K], X); };
    REAL(0, L.T);
    if (L.SHADOWED) REAL(1, L.LOGGROWTH);
    // GOOD comes first so that W[1] is read only when the count of words was right.
    GOOD = GOOD && (L.SHADOWED || W[1] == "-");
    for (int N = 1; N <= MAXIPA; ++N) {
      // Planet 1 has words 2 to 6 and planet 8 words 37 to 41, so U starts at word 42.
      const std::size_t K = 2 + 5 * (N - 1);
      REAL(K, L.X[N].EMAX);
      REAL(K + 1, L.X[N].TEMAX);
      REAL(K + 2, L.X[N].EMIN);
      REAL(K + 3, L.X[N].IMAX);
      REAL(K + 4, L.X[N].IMIN);
    }
    if (L.SHADOWED)
      for (int J = 1; J <= 32; ++J) REAL(41 + J, L.U[J]);
    if (!GOOD)
      RUNERROR(PATH, LINE,
               "expected the time, ln(d/d0) or \"-\", five extremes of each planet and, with a shadow, its "
               "32 directions, as orbens writes them");
    R.push_back(L);
  }
  return R;
}

std::string FORMATSTATUS(const TMEMBERSTATUS& S) {
  if (S.FAILED) return "failed " + YEARS(S.T) + " " + S.WHY + CRLF;
  return "finished " + YEARS(S.T) + CRLF;
}

TMEMBERSTATUS READSTATUS(const std::string& PATH) {
  TMEMBERSTATUS S;
  const std::string TEXT = READWHOLE(PATH, true);
  // Leaves FINISHED and FAILED both false, which stands for a member that has not ended.
  if (TEXT.empty()) return S;
  const std::vector<std::string> L = LINESOF(TEXT);
  const std::vector<std::string> W = WORDSOF(L[0]);
  const bool GOOD = L.size() == 1 && W.size() >= 2 && (W[0] == "finished" || W[0] == "failed") && REALWORD(W[1], S.T);
  if (!GOOD) RUNERROR(PATH, 1, "expected \"finished YEAR\" or \"failed YEAR WHY\"");
  S.FINISHED = W[0] == "finished";
  S.FAILED = !S.FINISHED;
  // Cut from the line itself and not joined from W, so the spacing inside the message is kept:
  // "failed 12.00000 too close" gives "too close".
  if (S.FAILED) S.WHY = L[0].substr(L[0].find(W[1]) + W[1].size() + 1);
  return S;
}
