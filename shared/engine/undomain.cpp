#include "shared/engine/undomain.h"

#include <cmath>
#include <cstdio>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"

const long double ZEROSUBSTITUTE = std::ldexp(1.0L, -8000);

std::string DOMAINTEXT(long double X) {
  char B[48];
  std::snprintf(B, sizeof B, "%.18Lg", X);
  return B;
}

void SIMPLEDOMAIN(TKELALL& E) {
  for (int N = 1; N <= MAXIPA; ++N) {
    TKELONE& P = E[N];
    const auto FAIL = [N](const char* WHAT, const char* RANGE, long double X) {
      RUNERROR("", 0,
               std::string("expected the ") + WHAT + " of planet " + std::to_string(N) + " " + RANGE +
                   ", reached " + DOMAINTEXT(X));
    };
    if (!WITHIN(P[1], MINAXIS, MAXAXIS)) FAIL("semi-major axis", "from 0.1 to 1000 AU", P[1]);
    if (!(P[2] >= 0.0L && P[2] < 1.0L)) FAIL("eccentricity", "below 1", P[2]);
    if (!(P[3] >= 0.0L && P[3] < 1.0L)) FAIL("sine of the inclination", "below 1", P[3]);
    if (P[2] == 0.0L) P[2] = ZEROSUBSTITUTE;
    if (P[3] == 0.0L) P[3] = ZEROSUBSTITUTE;
  }
}
