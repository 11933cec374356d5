#include "shared/core/unangred.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"

namespace {

constexpr long double TWOPIPI = PI * 2.0L;
constexpr int TOPBINADE = 66;  // above it 2 pi rounds to no step at all

// A positive normal U as MANT * 2^(EXPO - 63), MANT with its top bit set:
// the x87 format stores exactly these 64 bits and the biased exponent.
struct TBITS {
  std::uint64_t MANT;
  int EXPO;
};

TBITS BITSOF(long double U) {
  unsigned char B[sizeof(long double)];
  std::memcpy(B, &U, sizeof U);
  TBITS R;
  std::memcpy(&R.MANT, B, 8);
  std::uint16_t SE;
  std::memcpy(&SE, B + 8, 2);
  R.EXPO = (SE & 0x7fff) - 16383;
  return R;
}

long double FROMBITS(std::uint64_t MANT, int EXPO) {
  unsigned char B[sizeof(long double)] = {};
  std::memcpy(B, &MANT, 8);
  const std::uint16_t SE = static_cast<std::uint16_t>(EXPO + 16383);
  std::memcpy(B + 8, &SE, 2);
  long double U;
  std::memcpy(&U, B, sizeof U);
  return U;
}

// How a step U - 2 pi rounds in the binade [2^K, 2^(K+1)), in ulps u = 2^(K-63):
// while W = U/u - 2^63 is at least C (the exact difference stays in the
// binade) a step takes DR ulps off W. TIE: 2 pi / u ends in exactly one
// half, and DR holds from an even mantissa on (ties to even keep it even).
struct TBINSTEP {
  std::uint64_t DR;
  std::uint64_t C;
  bool TIE;
};

struct TBINSTEPS {
  TBINSTEP S[TOPBINADE + 1];
  TBINSTEPS() {
    for (int K = 3; K <= TOPBINADE; ++K) {
      const long double Q = std::ldexp(TWOPIPI, 63 - K);  // 2 pi / u, exact
      const std::uint64_t DM = static_cast<std::uint64_t>(Q);
      const long double FR = Q - static_cast<long double>(DM);
      TBINSTEP& B = S[K];
      B.TIE = FR == 0.5L;
      B.DR = FR > 0.5L || (B.TIE && DM % 2 == 1) ? DM + 1 : DM;
      B.C = FR > 0.0L ? DM + 1 : DM;
    }
  }
};

// The first loop, for U > pi.
long double REDUCEABOVE(long double U) {
  static const TBINSTEPS STEPS;
  while (U >= 8.0L) {
    const TBITS B = BITSOF(U);
    if (B.EXPO > TOPBINADE) {
      // Only 2^67 itself still steps down, into the binade below.
      const long double V = U - TWOPIPI;
      if (V != U) {
        U = V;
        continue;
      }
      char TEXT[64];
      std::snprintf(TEXT, sizeof TEXT, "%.17Lg", U);
      RUNERROR("", 0,
               std::string("an angle below 2^67 rad in size, which steps of 2 pi can bring into [-pi, pi], got ") + TEXT);
    }
    const TBINSTEP& S = STEPS.S[B.EXPO];
    const std::uint64_t W = B.MANT - (std::uint64_t{1} << 63);
    if (W >= S.C && !(S.TIE && B.MANT % 2 == 1)) {
      const std::uint64_t N = (W - S.C) / S.DR + 1;
      U = FROMBITS(B.MANT - N * S.DR, B.EXPO);
    }
    // The next step leaves the binade (or, from an odd mantissa at a tie,
    // rounds the other way): taken as the loop takes it.
    U = U - TWOPIPI;
  }
  while (U > PI) U = U - TWOPIPI;
  return U;
}

}  // namespace

long double TOPIRANGE(long double U) {
  // U + 2 pi rounds as -((-U) - 2 pi), so the second loop is the first one mirrored,
  if (U > PI) return REDUCEABOVE(U);
  if (U < -PI) {
    // Except that an exact zero comes out as +0 from either loop.
    const long double R = REDUCEABOVE(-U);
    return R == 0.0L ? 0.0L : -R;
  }
  return U;
}
