/*
 * Turns a seed and three indices into a deviate by ten rounds of multiply, swap and xor on a
 * counter block. Nothing is kept between calls, so threads and ranks can ask for deviates in
 * whatever order they like and get the same values.
 */
#include "ens/unensrng.h"

namespace {

constexpr std::uint32_t M0 = 0xD2511F53u, M1 = 0xCD9E8D57u;  // multipliers of the rounds
constexpr std::uint32_t W0 = 0x9E3779B9u, W1 = 0xBB67AE85u;  // the key's increments (golden ratio, sqrt 3 - 1)

void MULHILO(std::uint32_t A, std::uint32_t B, std::uint32_t& HI, std::uint32_t& LO) {
  const std::uint64_t P = static_cast<std::uint64_t>(A) * B;
  HI = static_cast<std::uint32_t>(P >> 32);
  LO = static_cast<std::uint32_t>(P);
}

}  // namespace

TPHILOXBLOCK PHILOX4X32(const TPHILOXBLOCK& COUNTER, const std::array<std::uint32_t, 2>& KEY) {
  TPHILOXBLOCK X = COUNTER;
  std::uint32_t K0 = KEY[0], K1 = KEY[1];
  for (int ROUND = 0; ROUND < 10; ++ROUND) {
    if (ROUND > 0) {
      K0 += W0;
      K1 += W1;
    }
    std::uint32_t HI0, LO0, HI1, LO1;
    MULHILO(M0, X[0], HI0, LO0);
    MULHILO(M1, X[2], HI1, LO1);
    X = {HI1 ^ X[1] ^ K0, LO1, HI0 ^ X[3] ^ K1, LO0};
  }
  return X;
}

long double ENSDEVIATE(std::uint64_t SEED, std::uint32_t MEMBER, TDEVIATE USE, std::uint32_t INDEX) {
  const TPHILOXBLOCK B = PHILOX4X32({MEMBER, static_cast<std::uint32_t>(USE), INDEX, 0},
                                    {static_cast<std::uint32_t>(SEED), static_cast<std::uint32_t>(SEED >> 32)});
  // B[0] is the high half. Dropping 11 of the 64 bits leaves K below 2^53: K = 0 gives -1 and K =
  // 2^52 gives 0.
  const std::uint64_t K = (static_cast<std::uint64_t>(B[0]) << 32 | B[1]) >> 11;  // 53 bits
  return (2.0L * static_cast<long double>(K) - 9007199254740992.0L) / 9007199254740992.0L;
}
