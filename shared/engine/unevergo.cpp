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

// The right-hand side at (T, V), counted.
void EVALUATE(TEVERHART& I, long double T, const TVARALL& V, TVARALL& F) {
  ++I.EVALUATIONS;
  I.RIGHTHAND(I.CONTEXT, T, V, F);
}

// One sweep over the seven substeps: at each, the state from the present
// polynomial, the right-hand side there, and alpha_k and b_2..b_k renewed
// from the samples and FUNB, the derivative at the start (b_1).
void SWEEP(TEVERHART& I, const TVARALL& FUNB) {
  const TEIGHT& DIFT = I.DIFT;
  TVARALL Y, FI;
  for (int K = 2; K <= 8; ++K) {
    VARFROMPOLINOM(I, DIFT[K], I.ZEROV, Y);
    EVALUATE(I, I.TBEG + DIFT[K], Y, FI);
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
}

// A sweep of a long step that changes no component of the end state by
// more than this fraction of its size ends the step.
constexpr long double SWEEPTOL = 1e-15L;

// The increment of every component over the step H, from COEFEVER.
void INCREMENT(const TEVERHART& I, long double H, TVARALL& D) {
  for (int N = 1; N <= MAXVAR; ++N) {
    long double W = DIMCOEFV[8] * I.COEFEVER[8][N];
    for (int K = 7; K >= 1; --K) W = DIMCOEFV[K] * I.COEFEVER[K][N] + H * W;
    D[N] = H * W;
  }
}

// Carries the previous step's polynomial, which started OFFSET days before
// this step, on to this step's nodes: alpha_2..alpha_8 become the divided
// differences of F_1 (FUNB) and of that polynomial at tau_2..tau_8, and
// COEFEVER their power form with b_1 = F_1.
void PREDICTFULL(TEVERHART& I, long double OFFSET, const TVARALL& FUNB) {
  const TEIGHT& DIFT = I.DIFT;
  TARRAY<TVARALL, 2, 8> G;
  for (int K = 2; K <= 8; ++K) {
    const long double X = OFFSET + DIFT[K];
    for (int N = 1; N <= MAXVAR; ++N) {
      long double P = I.COEFEVER[8][N];
      for (int J = 7; J >= 1; --J) P = I.COEFEVER[J][N] + X * P;
      G[K][N] = P;
    }
  }
  for (int K = 2; K <= 8; ++K) {
    const long double RI = 1.0L / DIFT[K];
    TEIGHT RD;
    for (int M = 3; M <= K; ++M) RD[M] = 1.0L / (DIFT[K] - DIFT[M - 1]);
    for (int N = 1; N <= MAXVAR; ++N) {
      long double A = (G[K][N] - FUNB[N]) * RI;
      for (int M = 3; M <= K; ++M) A = (A - I.EVERALFA[M - 1][N]) * RD[M];
      I.EVERALFA[K][N] = A;
    }
  }
  I.COEFEVER[1] = FUNB;
  COEFROMALPHA(I, 8);
}

}  // namespace

void EVORINIT(TEVERHART& I, TRIGHTHAND RIGHTHAND, void* CONTEXT, long double TSTART, const TVARALL& VSTART) {
  I.RIGHTHAND = RIGHTHAND;
  I.CONTEXT = CONTEXT;
  I.TBEG = I.TEND = TSTART;
  I.ZEROV = I.VECTV = VSTART;
  I.EVALUATIONS = 0;
  EVORCOEFNULLO(I);
}

void EVORCOEFNULLO(TEVERHART& I) {
  for (int K = 1; K <= 8; ++K)
    for (int N = 1; N <= MAXVAR; ++N) I.COEFEVER[K][N] = I.EVERALFA[K][N] = 0.0L;
  for (int K = 1; K <= 2; ++K)
    for (int N = 1; N <= MAXVAU; ++N) I.ALPHAMOM[K][N] = 0.0L;
  I.MEMALPHA = 0;
  I.POLYSTEP = 0.0L;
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
  TVARALL FUNB;
  EVALUATE(I, I.TBEG, I.ZEROV, FUNB);
  I.COEFEVER[1] = FUNB;
  TOCHANGEALPHA(I, I.TBEG);
  for (int IT = 1; IT <= 4; ++IT) SWEEP(I, FUNB);
  I.TEND = I.TBEG + STEPFULL;
  VARFROMPOLINOM(I, STEPFULL, I.ZEROV, I.VECTV);
  ALPHAVALTOMEM(I, I.TBEG);
}

int EVERGRATORLONG(TEVERHART& I, long double STEPFULL) {
  const long double OFFSET = I.POLYSTEP;
  FROMPREVIOUS(I);
  if (std::fabs(STEPFULL) < 1e-12L) return 0;
  COEFROMRECUR(I, STEPFULL);
  TVARALL FUNB;
  EVALUATE(I, I.TBEG, I.ZEROV, FUNB);
  if (OFFSET != 0.0L)
    PREDICTFULL(I, OFFSET, FUNB);
  else
    I.COEFEVER[1] = FUNB;
  TVARALL LAST, NOW;
  INCREMENT(I, STEPFULL, LAST);
  int SWEEPS = 0;
  for (bool SETTLED = false; !SETTLED && SWEEPS < MAXSWEEPS; LAST = NOW) {
    SWEEP(I, FUNB);
    ++SWEEPS;
    INCREMENT(I, STEPFULL, NOW);
    SETTLED = true;
    for (int N = 1; N <= MAXVAR && SETTLED; ++N) {
      const long double SIZE = std::fmax(std::fabs(I.ZEROV[N]), std::fabs(I.ZEROV[N] + NOW[N]));
      SETTLED = std::fabs(NOW[N] - LAST[N]) <= SWEEPTOL * SIZE;
    }
  }
  I.TEND = I.TBEG + STEPFULL;
  VARFROMPOLINOM(I, STEPFULL, I.ZEROV, I.VECTV);
  I.POLYSTEP = STEPFULL;
  return SWEEPS;
}
