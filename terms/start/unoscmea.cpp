/*
 * Converts between mean and osculating elements by computing the short-period oscillation that
 * separates them. SHORTPERIODPART gets the longitude rates first, since the kernel weights depend
 * on them, then integrates the gradients pair by pair and passes each planet's sums through
 * LAGRANGERATES. Adding that part gives osculating elements; the way back repeats the subtraction
 * until the mean state settles.
 */
#include "terms/start/unoscmea.h"

#include <cmath>
#include <vector>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "shared/engine/untheleg.h"
#include "shared/engine/unthelem.h"
#include "terms/start/unlagnon.h"
#include "terms/start/unshoper.h"

namespace {

// The integrals of one planet's gradient in one pair: K1-weighted sums of the
// six components and the K2-weighted sum of dR/dlambda.
struct TINTEGRAL {
  long double G[6];
  long double G2;
};

void INTEGRALS(const std::vector<long double>& GRID, const TKERNEL& K, TINTEGRAL& R) {
  for (int M = 0; M < 6; ++M) R.G[M] = GRIDSUM(GRID, K.K1, K.NODES, M);
  // Component 1 suffices: G2 serves only the axis rate, which is 2 a / L times dR/dlambda.
  R.G2 = GRIDSUM(GRID, K.K2, K.NODES, 1);
}

}  // namespace

void SHORTPERIODPART(const TVARALL& MEAN, const TMAPSETUP& S, TVARALL& DELTA) {
  TPLANETS NU;
  MEANLONGITUDERATES(MEAN, S.MASSES, S.NODES, S.JOBS, NU);
  TARRAY<TNONSING, 1, 8> X;
  for (int N = 1; N <= MAXIPA; ++N)
    for (int B = 1; B <= 6; ++B) X[N][B] = MEAN[8 * (B - 1) + N];
  // Slot 8 (I - 1) + J - 1 holds planet I's integrals in the pair with J.
  std::vector<TINTEGRAL> PART(MAXIPA * MAXIPA);
  EACHPAIR(S.JOBS, [&](int I, int J) {
    TPAIRGRID G;
    PAIRGRID(X[I], X[J], S.MASSES.GM[I], S.MASSES.GM[J], S.NODES, G);
    const TKERNEL K = SHORTKERNEL(NU[I], NU[J], S.NODES);
    INTEGRALS(G.GI, K, PART[MAXIPA * (I - 1) + J - 1]);
    // The reversed slot belongs to J: pair (2, 5) writes slots 12 and 33, so no two pairs touch
    // the same one.
    INTEGRALS(G.GJ, K, PART[MAXIPA * (J - 1) + I - 1]);
  });
  for (int N = 1; N <= MAXIPA; ++N) {
    long double G[6] = {}, G2[6] = {};
    for (int P = 1; P <= MAXIPA; ++P) {
      if (P == N) continue;
      const TINTEGRAL& T = PART[MAXIPA * (N - 1) + P - 1];
      for (int M = 0; M < 6; ++M) G[M] += T.G[M];
      G2[1] += T.G2;
    }
    long double D[6], D2[6];
    LAGRANGERATES(X[N], S.MASSES.MU[N], G, D);
    LAGRANGERATES(X[N], S.MASSES.MU[N], G2, D2);
    // D2[0] is the time integral of the axis's short-period part.
    const long double A = X[N][1], DNDA = -1.5L * std::sqrt(S.MASSES.MU[N] / (A * A * A)) / A;
    // A longer axis slows the mean motion, so lambda picks up dn/da = -1.5 n / a times the
    // integrated axis change. D[1] alone lacks this, because LAGRANGERATES leaves out the Kepler
    // rate.
    D[1] += DNDA * D2[0];
    for (int B = 1; B <= 6; ++B) DELTA[8 * (B - 1) + N] = D[B - 1];
  }
}

void MEANTOOSCULATING(const TVARALL& MEAN, const TMAPSETUP& S, TVARALL& OSC) {
  TVARALL D;
  SHORTPERIODPART(MEAN, S, D);
  for (int K = 1; K <= MAXVAR; ++K) OSC[K] = MEAN[K] + D[K];
}

int OSCULATINGTOMEAN(const TVARALL& OSC, const TMAPSETUP& S, TVARALL& MEAN) {
  // MEAN must be a separate object from OSC, which is read again in every iteration.
  MEAN = OSC;
  for (int IT = 1; IT <= 100; ++IT) {
    TVARALL D;
    SHORTPERIODPART(MEAN, S, D);
    long double MOVE = 0;
    for (int K = 1; K <= MAXVAR; ++K) {
      const long double NEXT = OSC[K] - D[K];
      const long double SCALE = K <= MAXIPA ? OSC[K] : 1;
      MOVE = std::fmax(MOVE, std::fabs(NEXT - MEAN[K]) / SCALE);
      MEAN[K] = NEXT;
    }
    if (MOVE <= 1e-15L) return IT;
  }
  RUNERROR("", 0, "mean elements that settle within 100 iterations");
}

int OSCULATINGTOMEANELEMENTS(const TKELALL& OSC, const TMAPSETUP& S, TKELALL& MEAN) {
  TVARALL V, M;
  SINGUNELM(OSC, V);
  const int IT = OSCULATINGTOMEAN(V, S, M);
  SIMPLEELM(M, MEAN);
  for (int N = 1; N <= MAXIPA; ++N) MEAN[N][7] = MEAN[N][8] = 0;
  return IT;
}
