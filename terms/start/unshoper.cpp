/*
 * Samples the mutual disturbance of two planets over a square grid of both mean longitudes and
 * supplies the weights that reduce such samples to time integrals. PAIRGRID computes the orbit
 * points of each planet once and combines them N * N times. SHORTKERNEL builds its weights in
 * Fourier space and transforms them to the grid, so that GRIDSUM needs no transform of the
 * gradients. Grids and weights share the point index N t_i + t_j and must have the same NODES.
 */
#include "terms/start/unshoper.h"

#include <array>
#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "terms/series/unfftwod.h"
#include "terms/series/unparjob.h"

namespace {

// A power of two shares no bit with its predecessor: 64 & 63 is 0, while 48 & 47 is 32.
bool POWEROFTWO(int N) { return N >= 2 && (N & (N - 1)) == 0; }

// Positions of one planet at the N grid values of its mean longitude.
std::vector<TPOSDER> ORBITPOINTS(const TNONSING& X, int N) {
  std::vector<TPOSDER> P(N);
  for (int T = 0; T < N; ++T) {
    TNONSING Y = X;
    Y[2] = X[2] + 2 * PI * T / N;
    NONSINGPOSITION(Y, P[T]);
  }
  return P;
}

long double DOT(const long double* A, const long double* B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }

}  // namespace

void PAIRGRID(const TNONSING& XI, const TNONSING& XJ, long double GMI, long double GMJ, int NODES,
              TPAIRGRID& G) {
  if (!POWEROFTWO(NODES)) RUNERROR("", 0, "a power of two for the grid points per mean longitude");
  const int N = NODES;
  const std::vector<TPOSDER> OI = ORBITPOINTS(XI, N), OJ = ORBITPOINTS(XJ, N);
  // The indirect accelerations r / r^3 of each point.
  std::vector<std::array<long double, 3>> UI(N), UJ(N);
  for (int T = 0; T < N; ++T) {
    const long double RI = std::sqrt(DOT(OI[T].R, OI[T].R)), RJ = std::sqrt(DOT(OJ[T].R, OJ[T].R));
    for (int K = 0; K < 3; ++K) {
      UI[T][K] = OI[T].R[K] / (RI * RI * RI);
      UJ[T][K] = OJ[T].R[K] / (RJ * RJ * RJ);
    }
  }
  G.NODES = N;
  G.GI.assign(6 * static_cast<std::size_t>(N) * N, 0);
  G.GJ.assign(6 * static_cast<std::size_t>(N) * N, 0);
  for (int TI = 0; TI < N; ++TI)
    for (int TJ = 0; TJ < N; ++TJ) {
      long double D[3];
      for (int K = 0; K < 3; ++K) D[K] = OI[TI].R[K] - OJ[TJ].R[K];
      const long double DIST = std::sqrt(DOT(D, D));
      const long double D3 = 1 / (DIST * DIST * DIST);
      // Gradients in the positions of i and of j.
      long double AI[3], AJ[3];
      for (int K = 0; K < 3; ++K) {
        AI[K] = GMJ * (-D[K] * D3 - UJ[TJ][K]);
        AJ[K] = GMI * (D[K] * D3 - UI[TI][K]);
      }
      const std::size_t AT = 6 * (static_cast<std::size_t>(N) * TI + TJ);
      for (int M = 0; M < 6; ++M) {
        // By the chain rule, the gradient in position times the derivative of that position in
        // each element. Only the disturbed planet's own elements enter.
        G.GI[AT + M] = DOT(AI, OI[TI].D[M]);
        G.GJ[AT + M] = DOT(AJ, OJ[TJ].D[M]);
      }
    }
}

TKERNEL SHORTKERNEL(long double NUI, long double NUJ, int NODES) {
  if (!POWEROFTWO(NODES)) RUNERROR("", 0, "a power of two for the grid points per mean longitude");
  const int N = NODES;
  std::vector<TCOMPLEX> A(static_cast<std::size_t>(N) * N), B(A.size());
  for (int U = 0; U < N; ++U)
    for (int V = 0; V < N; ++V) {
      // Upper indices stand for negative multipliers: with N = 64, U = 63 is -1 and U = 31 stays
      // 31.
      const int KI = U < N / 2 ? U : U - N, KJ = V < N / 2 ? V : V - N;
      if ((KI == 0 && KJ == 0) || U == N / 2 || V == N / 2) continue;
      const long double W = KI * NUI + KJ * NUJ;
      // From four nodes up, equal rates end here, as the multipliers (1, -1) then give W = 0.
      if (W == 0) RUNERROR("", 0, "mean longitudes without an exact commensurability on the grid");
      A[static_cast<std::size_t>(N) * U + V] = TCOMPLEX(0, -1 / W);  // 1 / (i w)
      B[static_cast<std::size_t>(N) * U + V] = TCOMPLEX(-1 / (W * W), 0);  // 1 / (i w)^2
    }
  FFTGRID(A, N, -1);
  FFTGRID(B, N, -1);
  TKERNEL K{N, std::vector<long double>(A.size()), std::vector<long double>(A.size())};
  const long double NN = static_cast<long double>(N) * N;
  for (std::size_t X = 0; X < A.size(); ++X) {
    // Opposite multipliers hold conjugate values, so the sums are real and the imaginary parts
    // dropped here are rounding only.
    K.K1[X] = A[X].real() / NN;
    K.K2[X] = B[X].real() / NN;
  }
  return K;
}

long double GRIDMEAN(const std::vector<long double>& G, int NODES, int M) {
  const std::size_t NN = static_cast<std::size_t>(NODES) * NODES;
  long double S = 0;
  for (std::size_t X = 0; X < NN; ++X) S += G[6 * X + M];
  // The mean is the k = 0 term, which the weights of SHORTKERNEL leave out.
  return S / NN;
}

long double GRIDSUM(const std::vector<long double>& G, const std::vector<long double>& W, int NODES, int M) {
  const std::size_t NN = static_cast<std::size_t>(NODES) * NODES;
  long double S = 0;
  for (std::size_t X = 0; X < NN; ++X) S += W[X] * G[6 * X + M];
  return S;
}

void EACHPAIR(int JOBS, const std::function<void(int I, int J)>& WORK) {
  std::vector<std::pair<int, int>> PAIRS;
  for (int I = 1; I <= MAXIPA; ++I)
    for (int J = I + 1; J <= MAXIPA; ++J) PAIRS.emplace_back(I, J);
  // The list flattens the triangle of pairs into one task index: K = 0 is (1, 2), K = 7 is (2, 3).
  PARALLEL(PAIRS.size(), JOBS, [&](std::size_t K) { WORK(PAIRS[K].first, PAIRS[K].second); });
}
