// How far the restructured sums stand from the faithful ones, evaluation by
// evaluation, along one forward run (101 steps) of the data set in the
// current directory. The run is integrated with the faithful sums; at every
// evaluation the restructured sums are formed too and compared slot by
// slot: in units in the last place of the faithful value, and in units of
// the rounding scale of the sum, 2^-64 times the sum of the sizes of its
// terms (where the terms cancel, any order of summation in 80 bits errs by
// some units of that scale, whatever the ulp of the result). For the worst
// case of each measure it gives how far both values stand from the sum of
// the faithful terms in quadruple precision.
//   usage: fastulps   (in a directory made by orbinit; takes two minutes)
#include <cmath>
#include <cstdio>
#include <quadmath.h>

#include "shared/core/unallcon.h"
#include "shared/engine/undomain.h"
#include "shared/engine/unsecsys.h"
#include "shared/engine/unevergo.h"
#include "shared/files/unhisfil.h"
#include "shared/run/unrunmai.h"
#include "shared/files/unsecafi.h"
#include "shared/engine/unsecapo.h"
#include "shared/engine/unsecmon.h"
#include "shared/engine/unsecpre.h"
#include "shared/engine/unsecuro.h"
#include "shared/engine/untheled.h"
#include "shared/engine/untheleg.h"
#include "shared/engine/unthelem.h"
#include "shared/engine/unvarpow.h"

namespace {

// A largest difference, where it was, and there the distances of the
// faithful and the restructured value from the quadruple-precision sum,
// in the same unit.
struct TWORST {
  long double X = 0.0L;
  long STEP = 0;
  int N = 0, K = 0;
  long double FAITHFUL = 0.0L, FAST = 0.0L;
  void TAKE(long double Y, long S, int PLANET, int SLOT, long double F, long double R) {
    if (Y > X) X = Y, STEP = S, N = PLANET, K = SLOT, FAITHFUL = F, FAST = R;
  }
};

TWORST ULPS, SCALED;
long EVALUATIONS = 0;

long double ULP(long double X) {
  X = std::fabs(X);
  return std::nextafter(X, INFINITY) - X;
}

// The sum of the sizes of the terms of every slot, and their sum in
// quadruple precision, the rows as DERIVASEC takes them.
void TERMSIZES(const TKELALL& E, TKELALL& A, __float128 (&Q)[9][7]) {
  for (int N = 1; N <= 8; ++N) {
    TONULDER(A[N]);
    for (int K = 1; K <= 6; ++K) Q[N][K] = 0;
    for (long R = 1; R <= MUSECU[N]; ++R) {
      TINTRES I, J;
      long double X, Y;
      TOVALINT(N, FUSECU[N][R], I, J);
      FORTWOVA(E, FUSECU[N][R], X, Y);
      for (int L = 1; L <= 3; ++L) {
        if (I[L] != 0) {
          const long double T = (static_cast<long double>(I[L]) * X) / E[N][L];
          A[N][L] += std::fabs(T);
          Q[N][L] += static_cast<__float128>(T);
        }
        const long double T = static_cast<long double>(J[L]) * Y;
        A[N][L + 3] += std::fabs(T);
        Q[N][L + 3] += static_cast<__float128>(T);
      }
    }
  }
}

void BOTHSUMS(void*, long double, const TVARALL& V, TVARALL& F) {
  TKELALL E, W, WF, A;
  __float128 Q[9][7];
  TKELDAN D;
  SIMPLEELM(V, E);
  SIMPLEDOMAIN(E);
  SIMPLEDER(E, D);
  SIMPLEPOW(E);
  DERIVAPREP(E, W);
  DERIVAMONO(E, WF);
  TERMSIZES(E, A, Q);
  const long STEP = EVALUATIONS++ / 29;
  for (int N = 1; N <= 8; ++N)
    for (int K = 1; K <= 6; ++K) {
      const long double D = std::fabs(WF[N][K] - W[N][K]);
      const long double DF = static_cast<long double>(fabsq(static_cast<__float128>(W[N][K]) - Q[N][K]));
      const long double DR = static_cast<long double>(fabsq(static_cast<__float128>(WF[N][K]) - Q[N][K]));
      if (W[N][K] != 0.0L) {
        const long double U = ULP(W[N][K]);
        ULPS.TAKE(D / U, STEP, N, K, DF / U, DR / U);
      }
      if (A[N][K] != 0.0L) {
        const long double U = 0x1p-64L * A[N][K];
        SCALED.TAKE(D / U, STEP, N, K, DF / U, DR / U);
      }
    }
  EQUSECULA(E, D, W, F);
}

}  // namespace

int main() {
  return RUNMAIN("fastulps", [] {
    FORFACTOM();
    RESECTXT();
    TOPREPROWS();
    if (TOPREPMONO() == 0) RUNERROR("", 0, "a set of terms with shared monomials");
    long double T;
    TKELALL EA;
    READLASTELEMENTS("zearelem.txt", T, EA);
    TVARALL V;
    SINGUNELM(EA, V);
    TEVERHART I;
    EVORINIT(I, BOTHSUMS, nullptr, T * DAYSINYEAR, V);
    for (int STEP = 0; STEP < 101; ++STEP) EVERGRATORFORD(I, JULIANC);
    std::printf("%ld evaluations\n", EVALUATIONS);
    std::printf("largest difference: %.0Lf ulp of the faithful value (planet %d, slot %d, step %ld)\n", ULPS.X,
                ULPS.N, ULPS.K, ULPS.STEP + 1);
    std::printf("  there, from the exact sum: faithful %.0Lf, restructured %.0Lf ulp\n", ULPS.FAITHFUL, ULPS.FAST);
    std::printf("largest difference: %.2Lf units of 2^-64 times the sum of the sizes of the terms (planet %d, slot %d, step %ld)\n",
                SCALED.X, SCALED.N, SCALED.K, SCALED.STEP + 1);
    std::printf("  there, from the exact sum: faithful %.2Lf, restructured %.2Lf units\n", SCALED.FAITHFUL, SCALED.FAST);
  });
}
