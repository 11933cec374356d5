#include "shared/core/unsincos.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
// pi/2 = P1 + P2 + P3: 32, 32 and 64 leading bits, so k P1 and k P2 are exact.
constexpr long double P1 = 0x6487ed51p-30L;
constexpr long double P2 = 0x85a308d3p-65L;
constexpr long double P3 = 0x98cc51701b839a25p-132L;
constexpr long double TWOBYPI = 0.636619772367581343075535053490057448L;

constexpr long double QUARTERPI = 0.785398163397448309615660845819875721L;

// Sine and cosine of U for |U| < 1e5 through the reduction to [-pi/4, pi/4].
// K is U 2/pi rounded to the nearest integer, ties to even, and QUADRANT is K mod 4.
void REDUCEDSINCOS(long double U, long double K, long QUADRANT, long double& S, long double& C) {
  // U - K pi/2 as R + LO: the first two products and the first difference
  // are exact, the second difference is recovered by TwoSum.
  const long double A = U - K * P1, B = -(K * P2);
  const long double R1 = A + B, BV = R1 - A, E1 = (A - (R1 - BV)) + (B - BV);
  const long double KP3 = K * P3, R = R1 - KP3;
  const long double LO = ((R1 - R) - KP3) + E1;
  long double SR, CR;
  sincosl(R, &SR, &CR);
  const long double SH = SR + CR * LO;
  CR = CR - SR * LO;
  SR = SH;
  switch (QUADRANT & 3) {
    case 0: S = SR; C = CR; break;
    case 1: S = CR; C = -SR; break;
    case 2: S = -SR; C = -CR; break;
    default: S = -CR; C = SR; break;
  }
}

// The low bits of a whole number K below 2^62 in size (two's complement for
// a negative K): K + 1.5 2^63 is exact and holds them at the bottom of its
// mantissa. A conversion to an integer would switch the x87 rounding mode to
// truncation and back, which costs as much as the rest of the reduction.
long LOWBITS(long double K) {
  const long double T = K + 0x1.8p63L;
  std::uint64_t M;
  std::memcpy(&M, &T, sizeof M);
  return static_cast<long>(M & 0xffff);
}

}  // namespace

void SINCOSEXT(long double U, long double& S, long double& C) {
  // The terms of a series come in runs with the same angles; the values of
  // the last argument serve the whole run, exactly, as the function is pure.
  thread_local bool KNOWN = false;
  thread_local long double LASTU, LASTS, LASTC;
  if (KNOWN && U == LASTU && std::signbit(U) == std::signbit(LASTU)) {
    S = LASTS;
    C = LASTC;
    return;
  }
  if (std::fabs(U) <= QUARTERPI) {
    sincosl(U, &S, &C);  // no reduction needed
  } else if (std::fabs(U) < 1e5L) {
    const long double K = std::nearbyint(U * TWOBYPI);
    REDUCEDSINCOS(U, K, static_cast<long>(K), S, C);
  } else {
    S = std::sin(U);
    C = std::cos(U);
  }
  KNOWN = true;
  LASTU = U;
  LASTS = S;
  LASTC = C;
}

void SINCOSQUICK(long double U, long double& S, long double& C) {
  if (std::fabs(U) <= QUARTERPI) {
    sincosl(U, &S, &C);
  } else if (std::fabs(U) < 1e5L) {
    // rint rounds as nearbyint does, in the same rounding mode, but in one
    // instruction: it may raise the inexact flag, which is never trapped.
    const long double K = std::rint(U * TWOBYPI);
    REDUCEDSINCOS(U, K, LOWBITS(K), S, C);
  } else {
    S = std::sin(U);
    C = std::cos(U);
  }
}
