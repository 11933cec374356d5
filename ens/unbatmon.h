// unbatmon — the monomials of a model's pairs of planets as the batch
// evaluation reads them: grouped by pair and argument, in double precision.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "shared/engine/unsectab.h"

// An argument of a pair and its kind, with its monomials MONOS[FIRST .. FIRST + COUNT).
struct TBATCHGROUP {
  std::uint32_t FIRST = 0, COUNT = 0;
  bool COS = true;
  std::int8_t MUL[2][3] = {};         // multipliers of M, omega, Omega of the lower and the higher planet
  std::uint16_t FACTOR[4] = {};       // exp(i k x) of its angles: places in the table of complex powers
  std::uint8_t FACTORS = 0, LOFACTORS = 0;  // its factors, the lower planet's first
};

// A pair of planets, lower first, with its arguments GROUPS[FIRST .. FIRST + COUNT).
struct TBATCHPAIR {
  int PLANET[2] = {1, 2};
  std::uint32_t FIRST = 0, COUNT = 0;
};

// A row's share of the constants of its monomial (as the restructured
// evaluation folds them): its monomial and side, the planets and axis
// exponents of the row, whether the table's planet is its first.
struct TBATCHFOLD {
  std::uint32_t MONO;
  std::uint8_t SIDE, NPA, NPB;
  std::int8_t PA, PB, OWNA;
  long double AMP;
};

struct TBATCHMONOS {
  std::vector<TBATCHPAIR> PAIRS;
  std::vector<TBATCHGROUP> GROUPS;
  std::vector<std::array<std::uint8_t, 2>> IE;  // per monomial: 11 i + j of e^i s^j of each side
  std::vector<TBATCHFOLD> FOLD;
  int KMAX = 0;                                 // the largest multiplier of omega and Omega
  std::vector<std::uint8_t> USED[8];            // the places 11 i + j used by each planet
  long ROWS = 0;                                // the rows they come from
};

// The place of exp(i k x) in the table of complex powers: planet N (1..8),
// angle L (1 omega, 2 Omega), K from -KMAX to KMAX.
inline std::uint32_t CPOWPLACE(int KMAX, int N, int L, int K) {
  return static_cast<std::uint32_t>(((N - 1) * 2 + (L - 1)) * (2 * KMAX + 1) + KMAX + K);
}

// The batch's monomials of a model's term tables.
//   Given:    T  the term tables
//   Returned: the monomials; a row the batch cannot evaluate (a multiplier
//             of a mean anomaly, or a row with both planets the table's or
//             neither) is a RUNERROR: the generated sets have none
// Notes:
//   The rows of both tables of a pair that share their argument, kind and
//   exponents of e and s form one monomial, as in the restructured
//   evaluation; the arguments of a pair go in the order of their kind and
//   multipliers, the monomials of an argument in the order of their first row.
TBATCHMONOS BATCHMONOS(const TSECTERMS& T);

// The constants of every monomial for a set of axes, rounded to double.
//   Given:    M  the monomials; A the axes of the eight planets, AU
//   Returned: K  four per monomial: K0 and KA of the lower planet, then of
//                the higher one (the sums over its rows of amplitude times
//                axis powers, and of their derivatives by the planet's own axis)
void BATCHCONSTANTS(const TBATCHMONOS& M, const std::array<long double, 8>& A, std::vector<double>& K);
