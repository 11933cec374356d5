// unensrng — the counter-based generator of the ensembles' perturbations:
// Philox4x32-10 (J. K. Salmon, M. A. Moraes, R. O. Dror, D. E. Shaw,
// "Parallel random numbers: as easy as 1, 2, 3", SC11, 2011).
#pragma once
#include <array>
#include <cstdint>

using TPHILOXBLOCK = std::array<std::uint32_t, 4>;

// One block of Philox4x32-10.
//   Given:    COUNTER  four 32-bit words
//             KEY      two 32-bit words
//   Returned: four 32-bit words, a bijection of COUNTER for each KEY
TPHILOXBLOCK PHILOX4X32(const TPHILOXBLOCK& COUNTER, const std::array<std::uint32_t, 2>& KEY);

// Which use a deviate serves: its own sequence for each.
enum class TDEVIATE : std::uint32_t { START = 1, SHADOW = 2 };

// A deviate uniform on [-1, 1), exactly the same on every machine.
//   Given:    SEED    the ensemble's seed (the key)
//             MEMBER  the member, 0 ..
//             USE     what it is for
//             INDEX   which of that member's deviates of that use, 0 ..
//   Returned: (2k - 2^53) / 2^53 for the 53-bit integer k taken from the
//             first two words of the block with counter (MEMBER, USE,
//             INDEX, 0)
long double ENSDEVIATE(std::uint64_t SEED, std::uint32_t MEMBER, TDEVIATE USE, std::uint32_t INDEX);
