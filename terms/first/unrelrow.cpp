/*
 * Produces the relativity potential of a planet as ordinary term rows, one for each even power of
 * e, so that it needs no evaluation code of its own.
 */
#include "terms/first/unrelrow.h"

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "shared/core/unrunerr.h"

int RELATIVITYPARTNER(int I) { return I == 5 ? 6 : 5; }

std::vector<TROWVAR> RELATIVITYROWS(int I, int DEG) {
  if (I < 1 || I > MAXIPA || DEG < 2 || DEG > 10 || DEG % 2 != 0)
    RUNERROR("", 0, "a planet 1..8 and an even degree 2..10 for the relativity rows");
  const int J = RELATIVITYPARTNER(I);
  // 3 k^4 / c^2 over the reader's factor k^2 m_J.
  const long double SCALE = 3 * SQRGAUK * SYSTEMOFMASS[J] / (LIGHTSPEED * LIGHTSPEED);
  std::vector<TROWVAR> ROWS;
  long double C = 1;  // C(2n, n) / 4^n
  for (int N = 0; 2 * N <= DEG; ++N) {
    TROWVAR R{};
    R.NPA = static_cast<std::uint8_t>(I);
    R.NPB = static_cast<std::uint8_t>(J);
    R.AMP = SCALE * C;
    for (int K = 1; K <= 6; ++K) R.MEC[K] = R.MAR[K] = 0;
    R.MEC[1] = static_cast<std::int8_t>(2 * N);
    R.MEC[5] = -2;
    R.FCS = 'C';
    ROWS.push_back(R);
    // Multiplying the long double C first keeps the integer factors from dividing as integers; C
    // runs 1, 1/2, 3/8.
    C = C * (2 * N + 1) / (2 * N + 2);
  }
  return ROWS;
}
