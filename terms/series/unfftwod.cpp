/*
 * Evaluates the 2-D Fourier sum of a square grid in place by running one radix-2 line transform
 * over the rows and then over the columns, with a single twiddle table shared by both.
 */
#include "terms/series/unfftwod.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"

namespace {

// One transform of N values spaced STRIDE apart, with the twiddles W[k] = exp(SIGN 2 pi i k / N).
void FFTLINE(TCOMPLEX* X, int N, int STRIDE, const std::vector<TCOMPLEX>& W) {
  for (int I = 1, J = 0; I < N; ++I) {
    int BIT = N >> 1;
    for (; J & BIT; BIT >>= 1) J ^= BIT;
    J ^= BIT;
    if (I < J) std::swap(X[I * STRIDE], X[J * STRIDE]);
  }
  for (int LEN = 2; LEN <= N; LEN <<= 1) {
    const int STEP = N / LEN;
    for (int I = 0; I < N; I += LEN)
      for (int K = 0; K < LEN / 2; ++K) {
        TCOMPLEX& A = X[(I + K) * STRIDE];
        TCOMPLEX& B = X[(I + K + LEN / 2) * STRIDE];
        const TCOMPLEX T = B * W[K * STEP];
        B = A - T;
        A = A + T;
      }
  }
}

}  // namespace

void FFTGRID(std::vector<TCOMPLEX>& X, int N, int SIGN) {
  if (N < 2 || (N & (N - 1)) != 0 || X.size() != static_cast<std::size_t>(N) * N || (SIGN != 1 && SIGN != -1))
    RUNERROR("", 0, "a square grid whose side is a power of two, and a sign of +1 or -1");
  std::vector<TCOMPLEX> W(N);
  for (int K = 0; K < N; ++K) {
    const long double PHI = 2 * PI * K / N;
    W[K] = TCOMPLEX(std::cos(PHI), SIGN * std::sin(PHI));
  }
  for (int U = 0; U < N; ++U) FFTLINE(&X[static_cast<std::size_t>(N) * U], N, 1, W);
  for (int V = 0; V < N; ++V) FFTLINE(&X[V], N, N, W);
}
