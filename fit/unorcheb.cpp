/*
 * Fits Chebyshev series to the variables of an integrator step. POINTSFORAPPROX must come first:
 * it sets the nodes and the polynomial values there. FITOVER then samples the dense output at
 * those nodes and sums, with MP, NP, PO and VR unchanged from that call.
 */
#include "fit/unorcheb.h"

#include <cmath>
#include <string>

#include "shared/core/unallcon.h"
#include "shared/engine/unevergo.h"

namespace {

void CHECKDEGREE(int MP) {
  if (MP < 0 || MP > MPOL) RUNERROR("", 0, "a Chebyshev degree from 0 to 8, got " + std::to_string(MP));
}


// The fit over ZA..ZB from the dense output of the step that started at
// (ZS, VS): samples VARFROMPOLINOM(I, t - ZS, VS).
void FITOVER(const TEVERHART& I, int MP, int NP, const TPONT& PO, const TCHER& VR, long double ZA, long double ZB,
             long double ZS, const TVARALL& VS, TPOCOEF& PC) {
  CHECKDEGREE(MP);
  if (NP != MP + 2) RUNERROR("", 0, "MP + 2 nodes for a fit of degree " + std::to_string(MP));
  const long double SX = (ZB + ZA) * 0.5L;
  const long double TM = (ZB - ZA) * 0.5L;
  for (int J = 1; J <= NP; ++J) {
    const TCHEP& V = VR[J];
    // The node is moved from -1..1 to ZA..ZB, then counted from the step's start ZS, which may lie
    // outside that interval.
    const long double DT = (PO[J] * TM + SX) - ZS;
    TVARALL VC;
    VARFROMPOLINOM(I, DT, VS, VC);
    for (int M = 0; M <= MP; ++M)
      for (int N = 1; N <= MAXVAR; ++N) {
        // End nodes weigh half as much as inner ones. For MP = 2 a constant 1 sums to 1 + 2 + 2 +
        // 1 = 6; divided by 3 and halved below, it gives 1 again.
        if (J == 1)
          PC[M][N] = VC[N] * V[M];
        else if (J < NP)
          PC[M][N] = PC[M][N] + (2.0L * VC[N]) * V[M];
        else
          PC[M][N] = PC[M][N] + V[M] * VC[N];
      }
  }
  for (int M = 0; M <= MP; ++M)
    for (int N = 1; N <= MAXVAR; ++N) {
      if (std::fabs(PC[M][N]) < 1e-16L) PC[M][N] = 0.0L;
      PC[M][N] = PC[M][N] / (MP + 1);
    }
  for (int N = 1; N <= MAXVAR; ++N) PC[0][N] = 0.5L * PC[0][N];
}

}  // namespace

void CHEBYSHEVPOLINO(int MP, long double XP, TCHEP& VP) {
  CHECKDEGREE(MP);
  for (int M = 2; M <= MPOL; ++M) VP[M] = 0.0L;
  VP[0] = 1.0L;
  VP[1] = XP;
  for (int M = 2; M <= MP; ++M) VP[M] = (XP * 2.0L) * VP[M - 1] - VP[M - 2];
}

void POINTSFORAPPROX(int MP, int& NP, TPONT& PO, TCHER& VR, TPOCOEF& PC) {
  CHECKDEGREE(MP);
  for (int M = 0; M <= MPOL; ++M)
    for (int N = 1; N <= MAXVAR; ++N) PC[M][N] = 0.0L;
  for (int J = 1; J <= NPOL; ++J) PO[J] = 0.0L;
  NP = MP + 2;
  const long double Q = PI / (MP + 1);
  for (int J = 1; J <= NP; ++J) {
    // The nodes rise from -1 to 1: MP = 2 gives -1, -0.5, 0.5 and 1.
    PO[J] = std::cos((NP - J) * Q);
    CHEBYSHEVPOLINO(MP, PO[J], VR[J]);
  }
}

void TOCHEBYSHEVCOEF(const TEVERHART& I, int MP, int NP, const TPONT& PO, const TCHER& VR, long double ZA,
                     long double ZB, const TVARALL& VA, TPOCOEF& PC) {
  FITOVER(I, MP, NP, PO, VR, ZA, ZB, ZA, VA, PC);
}

void TOCHEBYSHEVBLOCK(const TEVERHART& I, int MP, int NP, const TPONT& PO, const TCHER& VR, long double ZA,
                      long double ZB, TPOCOEF& PC) {
  // Sampling from the step's own start lets ZA..ZB be just a part of the step.
  FITOVER(I, MP, NP, PO, VR, ZA, ZB, I.TBEG, I.ZEROV, PC);
}
