#include "fit/unchefil.h"

#include <fstream>

#include "shared/unallcon.h"
#include "shared/unforstr.h"

namespace {

const char* const CRLF = "\r\n";

std::string RIGHTALIGNED(int V, int WIDTH) {
  const std::string S = std::to_string(V);
  return std::string(S.size() < static_cast<std::size_t>(WIDTH) ? WIDTH - S.size() : 0, ' ') + S;
}

}  // namespace

std::string FORMATCHEBBLOCK(long double TSTART, long double TEND, const TPOCOEF& PC) {
  std::string S = FIXEDPOINT(TSTART, 14, 3) + CRLF + FIXEDPOINT(TEND, 14, 3) + CRLF;
  for (int K = 1; K <= MAXVAO; ++K)
    for (int N = 1; N <= MAXIPA; ++N) {
      S += RIGHTALIGNED(K, 3) + RIGHTALIGNED(N, 3);
      for (int M = 0; M <= CHEBDEGREE; ++M) S += "  " + FLOATWITHPOWER(PC[M][8 * (K - 1) + N], 23);
      S += CRLF;
    }
  return S;
}

void CHECKCHEBEND(const std::string& NAME) {
  std::ifstream F(NAME, std::ios::binary | std::ios::ate);
  if (!F) RUNERROR(NAME, 0, "cannot open the file for reading");
  if (F.tellg() <= 0) return;
  F.seekg(-1, std::ios::end);
  char LAST = 0;
  if (!F.get(LAST)) RUNERROR(NAME, 0, "cannot read the file");
  if (LAST != '\n' && LAST != '\r') RUNERROR(NAME, 0, "expected a line end at the end of the file");
}

void READCHEBBLOCK(TTEXTIN& F, TCHEBBLOCK& B) {
  B.TSTART = F.READREAL("the start time of a block (years)");
  F.SKIPLINE();
  B.TEND = F.READREAL("the end time of a block (years)");
  F.SKIPLINE();
  if (!(B.TEND > B.TSTART)) F.FAULT("expected the end time of a block after its start time");
  for (int K = 1; K <= MAXVAO; ++K)
    for (int N = 1; N <= MAXIPA; ++N) {
      F.READINTEGER(K, K, "the kind of variable");
      F.READINTEGER(N, N, "the planet");
      for (int M = 0; M <= CHEBDEGREE; ++M) B.C[8 * (K - 1) + N][M] = F.READREAL("a coefficient");
      F.SKIPLINE();
    }
}

long double CHEBVALUE(const TCHEBBLOCK& B, int N, long double T) {
  const long double X = (2.0L * T - B.TSTART - B.TEND) / (B.TEND - B.TSTART);
  const TARRAY<long double, 0, CHEBDEGREE>& C = B.C[N];
  return C[0] + C[1] * X + C[2] * (2.0L * X * X - 1.0L);
}
