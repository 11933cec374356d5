// termacc — accuracy of the secular-term files at the J2000 start state, pair by pair.
// Prints, for every degree 2..10, the relative error of F and of its
// derivatives against direct double averaging, that of the second-order
// series of the main harmonics against the bracket formula on harmonics by
// quadrature, and the rows per planet with and without the second-order terms.
#include <chrono>
#include <cmath>
#include <cstdio>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "shared/run/unrunmai.h"
#include "tests/support/undirave.h"
#include "terms/set/ungenter.h"
#include "terms/second/unharmon.h"
#include "terms/start/unjstart.h"
#include "terms/second/unmeanmo.h"
#include "terms/first/unsecave.h"
#include "terms/first/unsecrow.h"

namespace {

using TDERIVS = TARRAY<long double, 1, 12>;

// Relative error at the J2000 elements of the second-order series of single
// harmonics, per degree, against the bracket formula on harmonics by quadrature.
void SECONDORDERTABLE(const TKELALL& E) {
  TQPLANETS A;
  for (int N = 1; N <= 8; ++N) A[N] = E[N][1];
  const TMEANMOTION M = MEANMOTIONS(A);
  std::printf("\n| pair | harmonic | D=2 | D=4 | D=6 | D=8 | D=10 |\n|---|---|---|---|---|---|---|\n");
  const struct {
    int P, Q, KP, KQ;
  } CASES[] = {{5, 6, 2, -5}, {5, 6, 1, -2}, {5, 6, 2, -3}, {5, 6, 1, -1}, {6, 7, 1, -3}, {7, 8, 1, -2}};
  const char* NAME[9] = {"", "Me", "Ve", "EM", "Ma", "Ju", "Sa", "Ur", "Ne"};
  for (const auto& C : CASES) {
    TBRAPAIR B;
    const int PLANET[2] = {C.P, C.Q};
    for (int K = 0; K < 2; ++K) {
      B.MASS[K] = 1 / TQUAD(SYSTEMOFMASS[PLANET[K]]);
      B.AXIS[K] = A[PLANET[K]];
      const TQUAD MU = TQUAD(SQRGAUK) * (1 + B.MASS[K]);
      B.ACTION[K] = QSQRT(MU * A[PLANET[K]]);
      B.DNDL[K] = -3 * M.KEPLER[PLANET[K]] / B.ACTION[K];
    }
    const long double NP = static_cast<long double>(M.KEPLER[C.P] + M.RATE[C.P]);
    const long double NQ = static_cast<long double>(M.KEPLER[C.Q] + M.RATE[C.Q]);
    const long double WANT = DIRECTSECOND(E[C.P], E[C.Q], C.KP, C.KQ, B, NP, NQ, 256);
    const TQUAD DIV = C.KP * TQUAD(NP) + C.KQ * TQUAD(NQ);
    const TQUAD X[4] = {E[C.P][2], E[C.P][3], E[C.Q][2], E[C.Q][3]};
    const TQUAD PHI[4] = {TQUAD(E[C.P][5]) + E[C.P][6], E[C.P][6], TQUAD(E[C.Q][5]) + E[C.Q][6], E[C.Q][6]};
    std::printf("| %s-%s | (%d, %d) |", NAME[C.P], NAME[C.Q], C.KP, C.KQ);
    for (int DEG = 2; DEG <= 10; DEG += 2) {
      const int D = std::abs(C.KP + C.KQ);
      if (2 * D - 2 > DEG) {
        std::printf(" - |");
        continue;
      }
      TPOISSON U = POIZERO(4, DEG), V = POIZERO(4, DEG);
      ADDSECONDORDER(HARMONICPAIR(A[C.P] / A[C.Q], HARMTOOLS(C.KP, C.KQ, DEG + 2 - D)), B, DEG, U, V);
      const long double GOT = static_cast<long double>(POIVALUE(U, X, PHI) / DIV + POIVALUE(V, X, PHI) / (DIV * DIV));
      std::printf(" %.0Le |", std::fabs(GOT / WANT - 1));
    }
    std::printf("\n");
  }
}

void BODY() {
  TKELALL E;
  STARTJ2000(E, JPLTABLE1);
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
  SECONDORDERTABLE(E);
  std::printf("\n| D | terms | rows per planet (1..8) | generation, 2 threads |\n|---|---|---|---|\n");
  TAXES AXES;
  for (int N = 1; N <= 8; ++N) AXES[N] = E[N][1];
  for (int DEG = 2; DEG <= 10; DEG += 2)
    for (const bool SECOND : {false, true}) {
      const auto T0 = std::chrono::steady_clock::now();
      TGENOPTIONS O;
      O.DEG = DEG;
      O.SECONDORDER = SECOND;
      const TTERMSET S = GENERATETERMS(AXES, O);
      const double SECONDS = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
      std::printf("| %d | %s |", DEG, SECOND ? "with second order" : "first order");
      for (int N = 1; N <= 8; ++N) std::printf(" %ld", S.ROWS[N]);
      std::printf(" | %.2f s |\n", SECONDS);
    }
}

}  // namespace

int main() { return RUNMAIN("termacc", BODY); }
