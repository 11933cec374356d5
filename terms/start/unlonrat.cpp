/*
 * Finds how fast each planet's mean longitude advances: the Kepler rate plus a correction from the
 * other planets. EACHPAIR fills one gradient grid per pair, the grids are reduced to averages, and
 * a serial loop then sums those per planet and sends the sum through LAGRANGERATES.
 */
#include "terms/start/unlonrat.h"

#include <array>
#include <cmath>
#include <vector>

#include "shared/core/unallcon.h"
#include "terms/start/unlagnon.h"
#include "terms/start/unshoper.h"

TMASSES HELIOMASSES() {
  TMASSES M;
  for (int N = 1; N <= MAXIPA; ++N) {
    M.GM[N] = SQRGAUK / SYSTEMOFMASS[N];
    M.MU[N] = SQRGAUK + M.GM[N];
  }
  return M;
}

void MEANLONGITUDERATES(const TVARALL& V, const TMASSES& M, int NODES, int JOBS, TPLANETS& NU) {
  TARRAY<TNONSING, 1, 8> X;
  for (int N = 1; N <= MAXIPA; ++N)
    for (int B = 1; B <= 6; ++B) X[N][B] = V[8 * (B - 1) + N];
  // Averaged gradients of pair (I, J) for I and for J, in the slots of the pair.
  std::vector<std::array<long double, 12>> MEAN(MAXIPA * MAXIPA);
  EACHPAIR(JOBS, [&](int I, int J) {
    TPAIRGRID G;
    PAIRGRID(X[I], X[J], M.GM[I], M.GM[J], NODES, G);
    for (int K = 0; K < 6; ++K) {
      MEAN[MAXIPA * (I - 1) + J - 1][K] = GRIDMEAN(G.GI, NODES, K);
      MEAN[MAXIPA * (I - 1) + J - 1][6 + K] = GRIDMEAN(G.GJ, NODES, K);
    }
  });
  for (int N = 1; N <= MAXIPA; ++N) {
    long double G[6] = {};
    for (int P = 1; P <= MAXIPA; ++P) {
      if (P == N) continue;
      // A pair is stored once, under its smaller number: planets 2 and 5 share slot 8 * 1 + 4 =
      // 12, values 0..5 for planet 2 and 6..11 for planet 5.
      const auto& S = N < P ? MEAN[MAXIPA * (N - 1) + P - 1] : MEAN[MAXIPA * (P - 1) + N - 1];
      for (int K = 0; K < 6; ++K) G[K] += S[(N < P ? 0 : 6) + K];
    }
    long double F[6];
    LAGRANGERATES(X[N], M.MU[N], G, F);
    const long double A = X[N][1];
    NU[N] = std::sqrt(M.MU[N] / (A * A * A)) + F[1];
  }
}
