/*
 * Takes the arctangent of S / C, then uses the signs to pick the quadrant.
 */
#include "shared/core/unallmat.h"

#include <cmath>

#include "shared/core/unallcon.h"

long double DATANP(long double S, long double C) {
  if (C != 0.0L) {
    long double A = std::atan(S / C);
    if (C < 0.0L) A = S < 0.0L ? A - PI : A + PI;
    return A;
  }
  return S > 0.0L ? PI / 2.0L : -PI / 2.0L;
}
