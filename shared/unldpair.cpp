#include "shared/unldpair.h"

#include <cfloat>
#include <cmath>

TLDPAIR PAIRSPLIT(long double X, bool& EXACT) {
  TLDPAIR P{0.0, 0.0};
  // Quiet comparisons: a NaN must not raise the trapped invalid operation.
  if (!std::islessequal(std::fabs(X), static_cast<long double>(DBL_MAX))) {
    EXACT = false;
    return P;
  }
  P.HI = static_cast<double>(X);
  P.LO = static_cast<double>(X - static_cast<long double>(P.HI));
  EXACT = EXACT && PAIRJOIN(P) == X;
  return P;
}
