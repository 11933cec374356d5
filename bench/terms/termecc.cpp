// termecc — how the accuracy of the secular series falls as one planet's
// eccentricity or inclination grows: for each planet and each of its
// neighbours, the relative error of F and of its derivatives at degree D
// against direct double averaging, with the other elements at J2000.
// Arguments: degree (8), nodes per mean anomaly (384), one planet (all).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "shared/core/unallcon.h"
#include "shared/run/unrunmai.h"
#include "terms/first/unsecave.h"
#include "terms/first/unsecrow.h"
#include "terms/start/unjstart.h"
#include "tests/support/undirave.h"

namespace {

using TDERIVS = TARRAY<long double, 1, 12>;

// Largest relative error of F and of its derivatives (those in M aside) of the rows at EI, EJ.
void ERRORS(const std::vector<TROWVAR>& ROWS, const TKELONE& EI, const TKELONE& EJ, int NODES, long double& EF,
            long double& ED) {
  long double FQ, F;
  TDERIVS DQ, D;
  DIRECTAVERAGE(EI, EJ, NODES, FQ, DQ);
  ROWSVALUE(ROWS, EI, EJ, F, D);
  EF = std::fabs(F / FQ - 1);
  ED = 0;
  for (int K = 1; K <= 12; ++K)
    if (K != 4 && K != 10 && DQ[K] != 0) ED = std::fmax(ED, std::fabs(D[K] / DQ[K] - 1));
}

void BODY(int ARGC, char** ARGV) {
  const int DEG = ARGC > 1 ? std::atoi(ARGV[1]) : 8;
  const int NODES = ARGC > 2 ? std::atoi(ARGV[2]) : 384;
  const int ONLY = ARGC > 3 ? std::atoi(ARGV[3]) : 0;  // one planet, 0 for all
  TKELALL E;
  STARTJ2000(E, JPLTABLE1);
  const char* NAME[9] = {"", "Me", "Ve", "EM", "Ma", "Ju", "Sa", "Ur", "Ne"};
  const long double VALUES[] = {0.05L, 0.1L, 0.15L, 0.2L, 0.25L, 0.3L, 0.4L, 0.5L};
  std::printf("degree %d, %d nodes; relative error of F / largest of the derivatives\n\n", DEG, NODES);
  for (const int SLOT : {2, 3}) {
    std::printf("| %s of | pair |", SLOT == 2 ? "e" : "s");
    for (long double V : VALUES) std::printf(" %.2Lf |", V);
    std::printf("\n|---|---|");
    for (std::size_t K = 0; K < std::size(VALUES); ++K) std::printf("---|");
    std::printf("\n");
    for (int P = 1; P <= 8; ++P)
      for (const int Q : {P - 1, P + 1}) {
        if (Q < 1 || Q > 8 || (ONLY != 0 && P != ONLY)) continue;
        const int I = std::min(P, Q), J = std::max(P, Q);
        const TQUAD ALPHA = TQUAD(E[I][1]) / TQUAD(E[J][1]);
        const auto ROWS = SECROWS(SECULARPAIR(ALPHA, SECTOOLS(DEG)), I, J, E[I][1], E[J][1]);
        std::printf("| %s | %s-%s |", NAME[P], NAME[I], NAME[J]);
        for (long double V : VALUES) {
          TKELONE EI = E[I], EJ = E[J];
          (P == I ? EI : EJ)[SLOT] = V;
          long double EF, ED;
          ERRORS(ROWS, EI, EJ, NODES, EF, ED);
          std::printf(" %.0Le/%.0Le |", EF, ED);
          std::fflush(stdout);
        }
        std::printf("\n");
      }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) { return RUNMAIN("termecc", [&] { BODY(argc, argv); }); }
