#include "viewer/unaxtick.h"

#include <cmath>

#include "shared/files/unforstr.h"

namespace {

// Ticks at the multiples of STEP within [LO, HI].
std::vector<long double> MULTIPLES(long double LO, long double HI, long double STEP) {
  std::vector<long double> AT;
  for (long double K = std::ceil(LO / STEP); K * STEP <= HI; K += 1.0L) AT.push_back(K * STEP);
  return AT;
}

// Decimals of a step m 10^E: -E when E < 0.
int DECIMALSOF(int E) { return E < 0 ? -E : 0; }

// A power of ten by repeated multiplication or division.
long double TENTO(int E) {
  long double P = 1.0L;
  for (int K = 0; K < E; ++K) P *= 10.0L;
  for (int K = 0; K > E; --K) P /= 10.0L;
  return P;
}

}  // namespace

TTICKS ROUNDTICKS(long double LO, long double HI, int MAXCOUNT, int MAXCHARS) {
  // From a step above the range downwards; the last step that fits wins.
  int E = static_cast<int>(std::floor(std::log10(HI - LO))) + 1;
  TTICKS T;
  T.AT = MULTIPLES(LO, HI, TENTO(E));
  T.DECIMALS = DECIMALSOF(E);
  T.EXPONENT = E;
  for (bool FITS = true; FITS; --E)
    for (int M : {5, 2, 1}) {
      const long double STEP = M * TENTO(E - 1);
      std::vector<long double> AT = MULTIPLES(LO, HI, STEP);
      if (static_cast<int>(AT.size()) > MAXCOUNT) {
        FITS = false;
        break;
      }
      T.AT = AT;
      T.DECIMALS = DECIMALSOF(E - 1);
      T.EXPONENT = E - 1;
    }
  for (long double V : T.AT)
    if (static_cast<int>(FIXEDPOINT(V, 0, T.DECIMALS).size()) > MAXCHARS) T.OFFSET = true;
  if (T.OFFSET && !T.AT.empty()) T.FROM = T.AT.front();
  return T;
}

TTICKS ONETICK(long double V, int MAXCHARS) {
  TTICKS T;
  T.AT = {V};
  T.DECIMALS = 12;
  while (T.DECIMALS > 0 && static_cast<int>(FIXEDPOINT(V, 0, T.DECIMALS).size()) > MAXCHARS) --T.DECIMALS;
  // Trailing zeros say nothing of a single value.
  const std::string S = FIXEDPOINT(V, 0, T.DECIMALS);
  for (std::size_t K = S.size(); T.DECIMALS > 1 && S[K - 1] == '0'; --K) --T.DECIMALS;
  return T;
}

std::string TICKLABEL(const TTICKS& T, long double V) {
  if (!T.OFFSET) return FIXEDPOINT(V, 0, T.DECIMALS);
  const long double K = std::nearbyint((V - T.FROM) / TENTO(T.EXPONENT));
  if (K == 0.0L) return "0";
  return FIXEDPOINT(K, 0, 0).insert(0, K > 0 ? "+" : "") + "e" + std::to_string(T.EXPONENT);
}
