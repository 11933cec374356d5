// termacc — accuracy of the secular-term files at the J2000 start state, pair by pair.
// Prints, for every degree 2..10, the relative error of F and of its
// derivatives against direct double averaging, and the rows per planet.
#include <chrono>
#include <cmath>
#include <cstdio>

#include "shared/unrunerr.h"
#include "terms/undirave.h"
#include "terms/ungenter.h"
#include "terms/unjstart.h"
#include "terms/unsecave.h"
#include "terms/unsecrow.h"

namespace {

using TDERIVS = TARRAY<long double, 1, 12>;

void BODY() {
  TKELALL E;
  STARTJ2000(E);
  // Quadrature once per pair, with its own convergence from 256 to 384 nodes.
  long double FQ[9][9];
  TDERIVS DQ[9][9];
  long double QCONV = 0;
  for (int I = 1; I <= 8; ++I)
    for (int J = I + 1; J <= 8; ++J) {
      DIRECTAVERAGE(E[I], E[J], 384, FQ[I][J], DQ[I][J]);
      long double F256;
      TDERIVS D256;
      DIRECTAVERAGE(E[I], E[J], 256, F256, D256);
      QCONV = std::fmax(QCONV, std::fabs(F256 / FQ[I][J] - 1));
    }
  std::printf("quadrature: 384 nodes, change from 256 nodes at most %.1Le (relative, F)\n\n", QCONV);
  std::printf("| pair | D=2 F | D=2 dF | D=4 F | D=4 dF | D=6 F | D=6 dF | D=8 F | D=8 dF | D=10 F | D=10 dF |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
  const char* NAME[9] = {"", "Me", "Ve", "EM", "Ma", "Ju", "Sa", "Ur", "Ne"};
  for (int I = 1; I <= 8; ++I)
    for (int J = I + 1; J <= 8; ++J) {
      std::printf("| %s-%s |", NAME[I], NAME[J]);
      for (int DEG = 2; DEG <= 10; DEG += 2) {
        const TQUAD ALPHA = TQUAD(E[I][1]) / TQUAD(E[J][1]);
        const auto ROWS = SECROWS(SECULARPAIR(ALPHA, SECTOOLS(DEG)), I, J, E[I][1], E[J][1]);
        long double F;
        TDERIVS D;
        ROWSVALUE(ROWS, E[I], E[J], F, D);
        long double WORST = 0;
        for (int K = 1; K <= 12; ++K)
          if (K != 4 && K != 10) WORST = std::fmax(WORST, std::fabs(D[K] / DQ[I][J][K] - 1));
        std::printf(" %.0Le | %.0Le |", std::fabs(F / FQ[I][J] - 1), WORST);
      }
      std::printf("\n");
    }
  std::printf("\n| D | rows per planet (1..8) | generation, 2 threads |\n|---|---|---|\n");
  TAXES AXES;
  for (int N = 1; N <= 8; ++N) AXES[N] = E[N][1];
  for (int DEG = 2; DEG <= 10; DEG += 2) {
    const auto T0 = std::chrono::steady_clock::now();
    const TTERMSET S = GENERATETERMS(AXES, {DEG, 2});
    const double SECONDS = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
    std::printf("| %d |", DEG);
    for (int N = 1; N <= 8; ++N) std::printf(" %ld", S.ROWS[N]);
    std::printf(" | %.2f s |\n", SECONDS);
  }
}

}  // namespace

int main() { return RUNMAIN("termacc", BODY); }
