/*
 * Gathers what each member's files say and turns it into four CSV tables and a console summary.
 * REFERENCEGRID reads member 0 first, because MEMBERREPORT measures every member's separation
 * against that grid. PACKREPORT and UNPACKREPORT carry a finished report between processes as
 * text, and WRITEREPORT needs all the reports together, since the fractions in mercury.csv run
 * across members. Times are matched to within 1e-6 year, and differences are multiplied by SENSE
 * so that backward runs follow the same path as forward ones.
 */
#include "ens/unensrep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

#include "ens/unensdir.h"
#include "ens/unensfil.h"
#include "ens/unensper.h"
#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "shared/engine/untheleg.h"
#include "shared/files/unforstr.h"
#include "shared/files/unhisfil.h"

namespace {

const char* const CRLF = "\r\n";

// Ten digits for the tables people read; values passed between processes use FULL instead.
std::string G(long double X) {
  char B[48];
  std::snprintf(B, sizeof B, "%.10Lg", X);
  return B;
}

// 21 digits, so that a report unpacked in another process has the same values, for a long double
// with a 64-bit mantissa.
std::string FULL(long double X) {
  char B[48];
  std::snprintf(B, sizeof B, "%.21Lg", X);
  return B;
}

std::string YEARS(long double T) { return FIXEDPOINT(T, 0, 5); }

// The records of a member's history at the times T (in the order of the file).
//   Given:    SENSE  the way the times of the file go, +1 or -1
//   Returned: for each of T its 32 variables, and Mercury's e; FOUND whether the history has it
void RECORDSAT(const std::string& PATH, int SENSE, const std::vector<long double>& T, std::vector<TARRAY<long double, 1, 32>>& X,
               std::vector<long double>& EMERCURY, std::vector<bool>& FOUND) {
  // The results have the same indices as T. A time without a record keeps its zeros, so FOUND has
  // to be looked at before X or EMERCURY is used.
  X.assign(T.size(), {});
  EMERCURY.assign(T.size(), 0.0L);
  FOUND.assign(T.size(), false);
  std::size_t NEXT = 0;
  // Walks the file and T side by side, so both have to run in the direction of SENSE. With SENSE
  // -1, T = 0, -100, -200 and a first record at -200, the loop passes 0 and -100 (differences 200
  // and 100) and stops at the match; the two passed stay not found.
  READELEMENTRECORDS(PATH, [&](long double TR, const TKELALL& EA, long) {
    while (NEXT < T.size() && SENSE * (TR - T[NEXT]) > 1e-6L) ++NEXT;
    if (NEXT < T.size() && std::fabs(T[NEXT] - TR) <= 1e-6L) {
      TVARALL V;
      SINGUNELM(EA, V);
      // The first 16 variables, the axes and mean longitudes, are left out; 17..48 are the
      // eccentricity and inclination variables.
      for (int J = 1; J <= 32; ++J) X[NEXT][J] = V[16 + J];
      EMERCURY[NEXT] = EA[1][2];
      FOUND[NEXT] = true;
      ++NEXT;
    }
  });
}

std::string MEMBERDIR(const TENSCONTEXT& C, long K) { return C.DIR + "/" + MEMBERFOLDER(K, C.REC.MEMBERS); }

// The times of a member's grid: its first record, then the ends of its segments.
std::vector<long double> GRIDTIMES(const TENSCONTEXT& C, const std::vector<TACCOUNTLINE>& A) {
  long double T0;
  TKELALL E;
  RECORDELEMENTS(C.REFERENCE, T0, E);
  // The account has no line for the start, so T[0] comes from the reference record and T[J]
  // belongs to account line J - 1.
  std::vector<long double> T = {T0};
  for (const TACCOUNTLINE& L : A) T.push_back(L.T);
  return T;
}

// A failure is tested first, so it wins if both flags are set.
const char* STATUSNAME(const TMEMBERSTATUS& S) { return S.FAILED ? "failed" : S.FINISHED ? "finished" : "running"; }

}  // namespace

TREFERENCEGRID REFERENCEGRID(const TENSCONTEXT& C) {
  TREFERENCEGRID R;
  const std::string M = MEMBERDIR(C, 0);
  R.T = GRIDTIMES(C, READACCOUNT(M + "/" + ACCOUNTFILE));
  std::vector<long double> E;
  std::vector<bool> FOUND;
  RECORDSAT(M + "/" + ELEMENTFILEOF(C.REC.SENSE), C.REC.SENSE, R.T, R.X, E, FOUND);
  // Cuts the grid at the first time without a record: FOUND of yes, yes, no, yes keeps two.
  // Otherwise the zeros left by RECORDSAT would be taken for a state of the reference.
  std::size_t N = 0;
  while (N < FOUND.size() && FOUND[N]) ++N;
  R.T.resize(N);
  R.X.resize(N);
  return R;
}

TMEMBERREPORT MEMBERREPORT(const TENSCONTEXT& C, long K, const TREFERENCEGRID& REF) {
  TMEMBERREPORT R;
  R.K = K;
  const std::string M = MEMBERDIR(C, K);
  R.STATUS = READSTATUS(M + "/" + STATUSFILE);
  const std::vector<TACCOUNTLINE> A = READACCOUNT(M + "/" + ACCOUNTFILE);
  const std::vector<long double> T = GRIDTIMES(C, A);
  R.TLAST = T.back();
  R.SHADOWED = K < C.REC.LYAPUNOV;
  long double REACHED = 0.0L;
  // Runs parallel to T, hence the 0 for the start. Segment maxima of 0.21, 0.25 and 0.23 give 0,
  // 0.21, 0.25, 0.25.
  std::vector<long double> REACHEDAT = {0.0L};
  for (const TACCOUNTLINE& L : A) {
    for (int N = 1; N <= MAXIPA; ++N) {
      TEXTREMES& X = R.X[N];
      const TEXTREMES& Y = L.X[N];
      // The year moves together with the maximum, and the strict comparison keeps the earliest
      // year when two segments tie.
      if (Y.EMAX > X.EMAX) {
        X.EMAX = Y.EMAX;
        X.TEMAX = Y.TEMAX;
      }
      X.EMIN = std::min(X.EMIN, Y.EMIN);
      X.IMAX = std::max(X.IMAX, Y.IMAX);
      X.IMIN = std::min(X.IMIN, Y.IMIN);
    }
    REACHED = std::max(REACHED, L.X[1].EMAX);
    REACHEDAT.push_back(REACHED);
    // Lines without a shadow are skipped, so LYAPT may be shorter than the account and keeps its
    // own times.
    if (L.SHADOWED) {
      R.LYAPT.push_back(L.T);
      R.LOGGROWTH.push_back(L.LOGGROWTH);
    }
  }
  std::vector<TARRAY<long double, 1, 32>> X;
  std::vector<long double> E;
  std::vector<bool> FOUND;
  RECORDSAT(M + "/" + ELEMENTFILEOF(C.REC.SENSE), C.REC.SENSE, T, X, E, FOUND);
  for (std::size_t J = 0; J < T.size(); ++J) {
    // R.T may therefore have fewer entries than the account; the arrays filled below grow together
    // and stay in step.
    if (!FOUND[J]) continue;
    // NaN stands for no separation, which differs from a true 0, as member 0 has against itself.
    // WRITEREPORT turns it into an empty cell.
    long double SEP = std::numeric_limits<long double>::quiet_NaN();
    if (J < REF.T.size() && std::fabs(REF.T[J] - T[J]) <= 1e-6L) {
      long double SUM = 0.0L;
      // The plain Euclidean distance over the 32 variables, without weights.
      for (int I = 1; I <= 32; ++I) SUM = SUM + (X[J][I] - REF.X[J][I]) * (X[J][I] - REF.X[J][I]);
      SEP = std::sqrt(SUM);
    }
    R.T.push_back(T[J]);
    R.SEP.push_back(SEP);
    R.EMERCURY.push_back(E[J]);
    // At the start REACHEDAT is 0, so Mercury's e of the first record counts. Later it covers a
    // record whose e lies above the maximum in the account.
    R.EREACHED.push_back(std::max(REACHEDAT[J], E[J]));
  }
  return R;
}

// Five lines: eight header values, 40 extremes (five per planet), two numbers per shadowed
// segment, four per time, and the reason of the status. Empty lists still write their line, as
// UNPACKREPORT finds each part by its line number. WHY has to fit on one line.
std::string PACKREPORT(const TMEMBERREPORT& R) {
  std::string S = std::to_string(R.K) + " " + (R.STATUS.FINISHED ? "1" : "0") + " " + (R.STATUS.FAILED ? "1" : "0") +
                  " " + FULL(R.STATUS.T) + " " + FULL(R.TLAST) + " " + (R.SHADOWED ? "1" : "0") + " " +
                  std::to_string(R.LYAPT.size()) + " " + std::to_string(R.T.size()) + "\n";
  for (int N = 1; N <= MAXIPA; ++N)
    for (long double V : {R.X[N].EMAX, R.X[N].TEMAX, R.X[N].EMIN, R.X[N].IMAX, R.X[N].IMIN}) S += FULL(V) + " ";
  S += "\n";
  for (std::size_t J = 0; J < R.LYAPT.size(); ++J) S += FULL(R.LYAPT[J]) + " " + FULL(R.LOGGROWTH[J]) + " ";
  S += "\n";
  for (std::size_t J = 0; J < R.T.size(); ++J)
    S += FULL(R.T[J]) + " " + FULL(R.SEP[J]) + " " + FULL(R.EMERCURY[J]) + " " + FULL(R.EREACHED[J]) + " ";
  return S + "\n" + R.STATUS.WHY + "\n";
}

TMEMBERREPORT UNPACKREPORT(const std::string& TEXT) {
  const std::vector<std::string> L = LINESOF(TEXT);
  // Four lines are enough, since the fifth, the reason, may be missing and is then taken as empty.
  if (L.size() < 4) RUNERROR("", 0, "a member's report of five lines");
  const auto NUMBERS = [](const std::string& LINE) {
    std::vector<long double> V;
    // A separation written as "nan" is read back as NaN by strtold, so the mark for no reference
    // survives the trip.
    for (const std::string& W : WORDSOF(LINE)) V.push_back(std::strtold(W.c_str(), nullptr));
    return V;
  };
  const std::vector<long double> H = NUMBERS(L[0]), X = NUMBERS(L[1]), Y = NUMBERS(L[2]), Z = NUMBERS(L[3]);
  TMEMBERREPORT R;
  R.K = static_cast<long>(H.at(0));
  R.STATUS.FINISHED = H.at(1) != 0.0L;
  R.STATUS.FAILED = H.at(2) != 0.0L;
  R.STATUS.T = H.at(3);
  R.TLAST = H.at(4);
  R.SHADOWED = H.at(5) != 0.0L;
  // These counts, not the length of the lines, decide how much is read; at() throws if a line is
  // shorter than its count promises.
  const std::size_t NL = static_cast<std::size_t>(H.at(6)), NT = static_cast<std::size_t>(H.at(7));
  for (int N = 1; N <= MAXIPA; ++N) {
    // Planet 3, for example, starts at index 10. The five values follow the order in which
    // PACKREPORT wrote them.
    const std::size_t B = 5 * static_cast<std::size_t>(N - 1);
    R.X[N] = {X.at(B), X.at(B + 1), X.at(B + 2), X.at(B + 3), X.at(B + 4)};
  }
  for (std::size_t J = 0; J < NL; ++J) {
    R.LYAPT.push_back(Y.at(2 * J));
    R.LOGGROWTH.push_back(Y.at(2 * J + 1));
  }
  for (std::size_t J = 0; J < NT; ++J) {
    R.T.push_back(Z.at(4 * J));
    R.SEP.push_back(Z.at(4 * J + 1));
    R.EMERCURY.push_back(Z.at(4 * J + 2));
    R.EREACHED.push_back(Z.at(4 * J + 3));
  }
  R.STATUS.WHY = L.size() > 4 ? L[4] : "";
  return R;
}

std::string WRITEREPORT(const TENSCONTEXT& C, const std::vector<TMEMBERREPORT>& R,
                        const std::vector<long double>& THRESHOLDS) {
  long double T0;
  TKELALL E0;
  // T0, the start of the ensemble, is the zero from which the Lyapunov exponents count their time.
  RECORDELEMENTS(C.REFERENCE, T0, E0);
  std::string X = std::string("member,planet,status,last_year,e_max,year_of_e_max,e_min,i_max_deg,i_min_deg") + CRLF;
  std::string M = std::string("year,member,separation,e_mercury,e_mercury_max_so_far") + CRLF;
  std::string L = std::string("year,member,ln_growth,exponent_per_myr,lyapunov_time_myr") + CRLF;
  long FINISHED = 0, FAILED = 0;
  std::vector<long double> EXPONENTS;
  for (const TMEMBERREPORT& P : R) {
    FINISHED += P.STATUS.FINISHED ? 1 : 0;
    FAILED += P.STATUS.FAILED ? 1 : 0;
    for (int N = 1; N <= MAXIPA; ++N) {
      const TEXTREMES& E = P.X[N];
      X += std::to_string(P.K) + "," + PLANETNAME(N) + "," + STATUSNAME(P.STATUS) + "," + YEARS(P.TLAST) + "," +
           G(E.EMAX) + "," + YEARS(E.TEMAX) + "," + G(E.EMIN) + "," + G(E.IMAX) + "," + G(E.IMIN) + CRLF;
    }
    for (std::size_t J = 0; J < P.T.size(); ++J)
      M += YEARS(P.T[J]) + "," + std::to_string(P.K) + "," + (std::isnan(P.SEP[J]) ? "" : G(P.SEP[J])) + "," +
           G(P.EMERCURY[J]) + "," + G(P.EREACHED[J]) + CRLF;
    long double SUM = 0.0L;
    for (std::size_t J = 0; J < P.LYAPT.size(); ++J) {
      // Each LOGGROWTH covers one segment, so the growth since the start is their sum. Growths of
      // 0.02 and 0.04 over two segments of 10000 years give 0.06 / 0.02 Myr, an exponent of 3 per
      // Myr.
      SUM = SUM + P.LOGGROWTH[J];
      // The absolute value keeps the elapsed time positive in a backward run.
      const long double MYR = std::fabs(P.LYAPT[J] - T0) / 1e6L;
      const long double EXPONENT = SUM / MYR;
      L += YEARS(P.LYAPT[J]) + "," + std::to_string(P.K) + "," + G(P.LOGGROWTH[J]) + "," + G(EXPONENT) + "," +
           G(1.0L / EXPONENT) + CRLF;
      // The summary takes one exponent per member, the last, which rests on the longest span.
      if (J + 1 == P.LYAPT.size()) EXPONENTS.push_back(EXPONENT);
    }
  }
  // Mercury's e by time: the members that reached each time, or failed before it.
  std::map<long double, std::vector<std::pair<long double, long double>>> AT;  // time -> (e, reached) of each member
  // The time itself is the key, so members share a row when their times are exactly equal. The map
  // sorts the rows by rising year, for backward runs too.
  for (const TMEMBERREPORT& P : R)
    for (std::size_t J = 0; J < P.T.size(); ++J) AT[P.T[J]].push_back({P.EMERCURY[J], P.EREACHED[J]});
  std::string Q = "year,members";
  for (long double TH : THRESHOLDS) Q += ",above_" + G(TH) + ",reached_" + G(TH);
  Q += CRLF;
  for (const auto& [T, V] : AT) {
    long LOST = 0;  // failed before T
    for (const TMEMBERREPORT& P : R)
      if (P.STATUS.FAILED && C.REC.SENSE * (T - P.STATUS.T) > 1e-6L) ++LOST;
    // Members still running that have no record at T are left out of the count. A row exists
    // because some member has a record there, so COUNT is at least 1 and the divisions below hold.
    const long COUNT = static_cast<long>(V.size()) + LOST;
    Q += YEARS(T) + "," + std::to_string(COUNT);
    for (long double TH : THRESHOLDS) {
      // Lost members start both counts. With 9 records of which 3 are above the threshold, and 1
      // member lost, the fraction is (3 + 1) / 10 = 0.4.
      long ABOVE = LOST, REACHED = LOST;
      for (const auto& [E, MAX] : V) {
        ABOVE += E > TH ? 1 : 0;
        REACHED += MAX > TH ? 1 : 0;
      }
      Q += "," + G(static_cast<long double>(ABOVE) / COUNT) + "," + G(static_cast<long double>(REACHED) / COUNT);
    }
    Q += CRLF;
  }
  // The tables are complete in memory before the first is replaced, so an error while building
  // them leaves the old four in place.
  REPLACEOWN(C.DIR + "/extremes.csv", X);
  REPLACEOWN(C.DIR + "/members.csv", M);
  REPLACEOWN(C.DIR + "/lyapunov.csv", L);
  REPLACEOWN(C.DIR + "/mercury.csv", Q);
  std::string S = std::to_string(R.size()) + " members: " + std::to_string(FINISHED) + " finished, " +
                  std::to_string(FAILED) + " failed, " + std::to_string(static_cast<long>(R.size()) - FINISHED - FAILED) +
                  " not ended\n";
  if (!EXPONENTS.empty()) {
    long double MEAN = 0.0L, VAR = 0.0L;
    for (long double E : EXPONENTS) MEAN += E / EXPONENTS.size();
    for (long double E : EXPONENTS) VAR += (E - MEAN) * (E - MEAN);
    // The sample standard deviation divides by one less than the number of pairs, so a single pair
    // is given 0 instead of 0 / 0.
    const long double SD = EXPONENTS.size() > 1 ? std::sqrt(VAR / (EXPONENTS.size() - 1)) : 0.0L;
    const auto [LO, HI] = std::minmax_element(EXPONENTS.begin(), EXPONENTS.end());
    // The time is the inverse of the mean exponent, not the mean of the members' times: exponents
    // 2 and 4 give 1/3 Myr, not 0.375.
    S += "largest Lyapunov exponent from " + std::to_string(EXPONENTS.size()) + " pair" +
         (EXPONENTS.size() == 1 ? "" : "s") + ": " + G(MEAN) + " per Myr (standard deviation " + G(SD) + ", from " +
         G(*LO) + " to " + G(*HI) + "), Lyapunov time " + G(1.0L / MEAN) + " Myr\n";
  }
  return S;
}
