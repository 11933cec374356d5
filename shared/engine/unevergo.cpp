#include "shared/engine/unevergo.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/unsehari.h"

TEIGHT STEPRADA{};
TEIGHT DIMCOEFV{};
TEIGHT DIFT{};
TARRAY<TEIGHT, 1, 8> COEF{};
TPOLYROWS EVERALFA{};
TPOLYROWS COEFEVER{};
TARRAY<TMEMROW, 1, 2> ALPHAMOM{};
std::uint8_t MEMALPHA = 0;
TRIGHTHAND EVERRIGHTHAND = ALLRIGHTHAND;

void EVORINIT() {
  static const long double SPACING[8] = {0.0L,
                                         0.056262560526922147L,
                                         0.180240691736892365L,
                                         0.352624717113169637L,
                                         0.547153626330555383L,
                                         0.734210177215410532L,
                                         0.885320946839095768L,
                                         0.977520613561287501L};
  static const long double FACTOR[8] = {1.0L,
                                        0.5L,
                                        0.333333333333333333L,
                                        0.25L,
                                        0.2L,
                                        0.166666666666666667L,
                                        0.142857142857142857L,
                                        0.125L};
  for (int I = 1; I <= 8; ++I) {
    STEPRADA[I] = SPACING[I - 1];
    DIMCOEFV[I] = FACTOR[I - 1];
  }
}

void EVORCOEFNULLO() {
  for (int I = 1; I <= 8; ++I)
    for (int K = 1; K <= MAXVAR; ++K) COEFEVER[I][K] = EVERALFA[I][K] = 0.0L;
  for (int I = 1; I <= 2; ++I)
    for (int K = 1; K <= MAXVAU; ++K) ALPHAMOM[I][K] = 0.0L;
  MEMALPHA = 0;
}

void FROMPREVIOUS(long double& TBEG, TVARALL& ZEROV, long double& TEND, TVARALL& VECTV) {
  TBEG = TEND;
  ZEROV = VECTV;
}

void COEFROMRECUR(long double STEPFULL) {
  DIFT[1] = 0.0L;
  for (int I = 2; I <= 8; ++I) DIFT[I] = STEPFULL * STEPRADA[I];
  for (int I = 1; I <= 8; ++I)
    for (int J = 1; J <= 8; ++J) COEF[I][J] = I == J ? 1.0L : 0.0L;
  for (int I = 2; I <= 8; ++I) COEF[I][1] = -DIFT[I] * COEF[I - 1][1];
  for (int I = 3; I <= 8; ++I)
    for (int J = 2; J <= I - 1; ++J) COEF[I][J] = COEF[I - 1][J - 1] - DIFT[I] * COEF[I - 1][J];
}

void COEFROMALPHA(int ICUR) {
  for (int N = 1; N <= MAXVAR; ++N)
    for (int J = 2; J <= ICUR; ++J) {
      long double B = EVERALFA[J][N];
      for (int K = J + 1; K <= 8; ++K) B = B + EVERALFA[K][N] * COEF[K - 1][J - 1];
      COEFEVER[J][N] = B;
    }
}

void VARFROMPOLINOM(long double DSTEP, const TVARALL& ZEROV, TVARALL& VECTV) {
  for (int N = 1; N <= MAXVAR; ++N) {
    long double W = DIMCOEFV[8] * COEFEVER[8][N];
    for (int I = 7; I >= 1; --I) W = DIMCOEFV[I] * COEFEVER[I][N] + DSTEP * W;
    VECTV[N] = ZEROV[N] + DSTEP * W;
  }
}

void TOCHANGEALPHA(long double TBEG) {
  if (MEMALPHA != 2) return;
  const long double T1 = ALPHAMOM[1][MAXVAU], T2 = ALPHAMOM[2][MAXVAU];
  const long double D = (TBEG - T2) / (T2 - T1);
  for (int N = 1; N <= MAXVAR; ++N) {
    const long double A1 = ALPHAMOM[1][N], A2 = ALPHAMOM[2][N];
    EVERALFA[2][N] = A2 + D * (A2 - A1);
  }
  COEFROMALPHA(2);
}

void ALPHAVALTOMEM(long double TBEG) {
  MEMALPHA = static_cast<std::uint8_t>(MEMALPHA + 1);
  if (MEMALPHA == 3) {
    MEMALPHA = 2;
    ALPHAMOM[1] = ALPHAMOM[2];
  }
  for (int N = 1; N <= MAXVAR; ++N) ALPHAMOM[MEMALPHA][N] = EVERALFA[2][N];
  ALPHAMOM[MEMALPHA][MAXVAU] = TBEG;
}

void EVERGRATORFORD(long double STEPFULL, long double& TBEG, TVARALL& ZEROV, long double& TEND,
                    TVARALL& VECTV) {
  FROMPREVIOUS(TBEG, ZEROV, TEND, VECTV);
  if (std::fabs(STEPFULL) < 1e-12L) return;
  COEFROMRECUR(STEPFULL);
  TVARALL FUNB;
  EVERRIGHTHAND(TBEG, ZEROV, FUNB);
  COEFEVER[1] = FUNB;
  TOCHANGEALPHA(TBEG);
  for (int IT = 1; IT <= 4; ++IT) EVERSWEEP(TBEG, ZEROV, FUNB);
  TEND = TBEG + STEPFULL;
  VARFROMPOLINOM(STEPFULL, ZEROV, VECTV);
  ALPHAVALTOMEM(TBEG);
}

void EVERSWEEP(long double TBEG, const TVARALL& ZEROV, const TVARALL& FUNB) {
  TVARALL Y, FI;
  for (int I = 2; I <= 8; ++I) {
    VARFROMPOLINOM(DIFT[I], ZEROV, Y);
    EVERRIGHTHAND(TBEG + DIFT[I], Y, FI);
    const long double RI = 1.0L / DIFT[I];
    TEIGHT RD;  // 1 / (tau_i - tau_(m-1)) for m = 3..i
    for (int M = 3; M <= I; ++M) RD[M] = 1.0L / (DIFT[I] - DIFT[M - 1]);
    for (int N = 1; N <= MAXVAR; ++N) {
      long double A = (FI[N] - FUNB[N]) * RI;
      for (int M = 3; M <= I; ++M) A = (A - EVERALFA[M - 1][N]) * RD[M];
      EVERALFA[I][N] = A;
    }
    COEFROMALPHA(I);
  }
}
