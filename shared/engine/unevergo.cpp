#include "shared/engine/unevergo.h"

#include <cmath>

#include "shared/core/unallcon.h"

const TEIGHT STEPRADA = {{0.0L, 0.056262560526922147L, 0.180240691736892365L, 0.352624717113169637L,
                          0.547153626330555383L, 0.734210177215410532L, 0.885320946839095768L,
                          0.977520613561287501L}};
const TEIGHT DIMCOEFV = {{1.0L, 0.5L, 0.333333333333333333L, 0.25L, 0.2L, 0.166666666666666667L,
                          0.142857142857142857L, 0.125L}};

namespace {

// The end of the previous step becomes the start of the next.
void FROMPREVIOUS(TEVERHART& I) {
  I.TBEG = I.TEND;
  I.ZEROV = I.VECTV;
}

// DIFT and COEF for the step h.
void COEFROMRECUR(TEVERHART& I, long double STEPFULL) {
  TEIGHT& DIFT = I.DIFT;
  TARRAY<TEIGHT, 1, 8>& COEF = I.COEF;
  DIFT[1] = 0.0L;
  for (int K = 2; K <= 8; ++K) DIFT[K] = STEPFULL * STEPRADA[K];
  for (int K = 1; K <= 8; ++K)
    for (int J = 1; J <= 8; ++J) COEF[K][J] = K == J ? 1.0L : 0.0L;
  for (int K = 2; K <= 8; ++K) COEF[K][1] = -DIFT[K] * COEF[K - 1][1];
  for (int K = 3; K <= 8; ++K)
    for (int J = 2; J <= K - 1; ++J) COEF[K][J] = COEF[K - 1][J - 1] - DIFT[K] * COEF[K - 1][J];
}

// b_2..b_ICUR from the alphas.
void COEFROMALPHA(TEVERHART& I, int ICUR) {
  for (int N = 1; N <= MAXVAR; ++N)
    for (int J = 2; J <= ICUR; ++J) {
      long double B = I.EVERALFA[J][N];
      for (int K = J + 1; K <= 8; ++K) B = B + I.EVERALFA[K][N] * I.COEF[K - 1][J - 1];
      I.COEFEVER[J][N] = B;
    }
}

// Predicts alpha_2 for a step starting at TBEG from the last two steps.
void TOCHANGEALPHA(TEVERHART& I, long double TBEG) {
  if (I.MEMALPHA != 2) return;
  const long double T1 = I.ALPHAMOM[1][MAXVAU], T2 = I.ALPHAMOM[2][MAXVAU];
  const long double D = (TBEG - T2) / (T2 - T1);
  for (int N = 1; N <= MAXVAR; ++N) {
    const long double A1 = I.ALPHAMOM[1][N], A2 = I.ALPHAMOM[2][N];
    I.EVERALFA[2][N] = A2 + D * (A2 - A1);
  }
  COEFROMALPHA(I, 2);
}

// Remembers alpha_2 of the step that started at TBEG.
void ALPHAVALTOMEM(TEVERHART& I, long double TBEG) {
  I.MEMALPHA = static_cast<std::uint8_t>(I.MEMALPHA + 1);
  if (I.MEMALPHA == 3) {
    I.MEMALPHA = 2;
    I.ALPHAMOM[1] = I.ALPHAMOM[2];
  }
  for (int N = 1; N <= MAXVAR; ++N) I.ALPHAMOM[I.MEMALPHA][N] = I.EVERALFA[2][N];
  I.ALPHAMOM[I.MEMALPHA][MAXVAU] = TBEG;
}

}  // namespace

void EVORINIT(TEVERHART& I, TRIGHTHAND RIGHTHAND, void* CONTEXT, long double TSTART, const TVARALL& VSTART) {
  I.RIGHTHAND = RIGHTHAND;
  I.CONTEXT = CONTEXT;
  I.TBEG = I.TEND = TSTART;
  I.ZEROV = I.VECTV = VSTART;
  EVORCOEFNULLO(I);
}

void EVORCOEFNULLO(TEVERHART& I) {
  for (int K = 1; K <= 8; ++K)
    for (int N = 1; N <= MAXVAR; ++N) I.COEFEVER[K][N] = I.EVERALFA[K][N] = 0.0L;
  for (int K = 1; K <= 2; ++K)
    for (int N = 1; N <= MAXVAU; ++N) I.ALPHAMOM[K][N] = 0.0L;
  I.MEMALPHA = 0;
}

void VARFROMPOLINOM(const TEVERHART& I, long double DSTEP, const TVARALL& ZEROV, TVARALL& VECTV) {
  for (int N = 1; N <= MAXVAR; ++N) {
    long double W = DIMCOEFV[8] * I.COEFEVER[8][N];
    for (int K = 7; K >= 1; --K) W = DIMCOEFV[K] * I.COEFEVER[K][N] + DSTEP * W;
    VECTV[N] = ZEROV[N] + DSTEP * W;
  }
}

void EVERGRATORFORD(TEVERHART& I, long double STEPFULL) {
  FROMPREVIOUS(I);
  if (std::fabs(STEPFULL) < 1e-12L) return;
  COEFROMRECUR(I, STEPFULL);
  const long double TBEG = I.TBEG;
  const TEIGHT& DIFT = I.DIFT;
  TVARALL FUNB;
  I.RIGHTHAND(I.CONTEXT, TBEG, I.ZEROV, FUNB);
  I.COEFEVER[1] = FUNB;
  TOCHANGEALPHA(I, TBEG);
  TVARALL Y, FI;
  for (int IT = 1; IT <= 4; ++IT)
    for (int K = 2; K <= 8; ++K) {
      VARFROMPOLINOM(I, DIFT[K], I.ZEROV, Y);
      I.RIGHTHAND(I.CONTEXT, TBEG + DIFT[K], Y, FI);
      const long double RI = 1.0L / DIFT[K];
      TEIGHT RD;  // 1 / (tau_k - tau_(m-1)) for m = 3..k
      for (int M = 3; M <= K; ++M) RD[M] = 1.0L / (DIFT[K] - DIFT[M - 1]);
      for (int N = 1; N <= MAXVAR; ++N) {
        long double A = (FI[N] - FUNB[N]) * RI;
        for (int M = 3; M <= K; ++M) A = (A - I.EVERALFA[M - 1][N]) * RD[M];
        I.EVERALFA[K][N] = A;
      }
      COEFROMALPHA(I, K);
    }
  I.TEND = TBEG + STEPFULL;
  VARFROMPOLINOM(I, STEPFULL, I.ZEROV, I.VECTV);
  ALPHAVALTOMEM(I, TBEG);
}
