#include "shared/engine/unevelon.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/unevergo.h"

long double POLYSTEP = 0.0L;

namespace {

// A sweep that changes no component of the end state by more than this
// fraction of its size ends the step: the next would change it by about a
// thousandth of that on a step of 1,000 years.
constexpr long double SWEEPTOL = 1e-15L;

// The increment of every component over the whole step, from COEFEVER.
void INCREMENT(long double H, TVARALL& D) {
  for (int N = 1; N <= MAXVAR; ++N) {
    long double W = DIMCOEFV[8] * COEFEVER[8][N];
    for (int I = 7; I >= 1; --I) W = DIMCOEFV[I] * COEFEVER[I][N] + H * W;
    D[N] = H * W;
  }
}

// Carries the previous step's polynomial, which started OFFSET days before
// this step, on to this step's nodes: alpha_2..alpha_8 become the divided
// differences of F_1 (FUNB) and of that polynomial at tau_2..tau_8, and
// COEFEVER their power form with b_1 = F_1.
void PREDICTFULL(long double OFFSET, const TVARALL& FUNB) {
  TARRAY<TVARALL, 2, 8> G;
  for (int I = 2; I <= 8; ++I) {
    const long double X = OFFSET + DIFT[I];
    for (int N = 1; N <= MAXVAR; ++N) {
      long double P = COEFEVER[8][N];
      for (int J = 7; J >= 1; --J) P = COEFEVER[J][N] + X * P;
      G[I][N] = P;
    }
  }
  for (int I = 2; I <= 8; ++I) {
    const long double RI = 1.0L / DIFT[I];
    TEIGHT RD;
    for (int M = 3; M <= I; ++M) RD[M] = 1.0L / (DIFT[I] - DIFT[M - 1]);
    for (int N = 1; N <= MAXVAR; ++N) {
      long double A = (G[I][N] - FUNB[N]) * RI;
      for (int M = 3; M <= I; ++M) A = (A - EVERALFA[M - 1][N]) * RD[M];
      EVERALFA[I][N] = A;
    }
  }
  COEFEVER[1] = FUNB;
  COEFROMALPHA(8);
}

}  // namespace

void EVORLONGNULLO() {
  EVORCOEFNULLO();
  POLYSTEP = 0.0L;
}

int EVERGRATORLONG(long double STEPFULL, long double& TBEG, TVARALL& ZEROV, long double& TEND,
                   TVARALL& VECTV) {
  const long double OFFSET = POLYSTEP;
  FROMPREVIOUS(TBEG, ZEROV, TEND, VECTV);
  if (std::fabs(STEPFULL) < 1e-12L) return 0;
  COEFROMRECUR(STEPFULL);
  TVARALL FUNB;
  EVERRIGHTHAND(TBEG, ZEROV, FUNB);
  if (OFFSET != 0.0L)
    PREDICTFULL(OFFSET, FUNB);
  else
    COEFEVER[1] = FUNB;
  TVARALL LAST, NOW;
  INCREMENT(STEPFULL, LAST);
  int SWEEPS = 0;
  for (bool SETTLED = false; !SETTLED && SWEEPS < MAXSWEEPS; LAST = NOW) {
    EVERSWEEP(TBEG, ZEROV, FUNB);
    ++SWEEPS;
    INCREMENT(STEPFULL, NOW);
    SETTLED = true;
    for (int N = 1; N <= MAXVAR && SETTLED; ++N) {
      const long double SIZE = std::fmax(std::fabs(ZEROV[N]), std::fabs(ZEROV[N] + NOW[N]));
      SETTLED = std::fabs(NOW[N] - LAST[N]) <= SWEEPTOL * SIZE;
    }
  }
  TEND = TBEG + STEPFULL;
  VARFROMPOLINOM(STEPFULL, ZEROV, VECTV);
  POLYSTEP = STEPFULL;
  return SWEEPS;
}
