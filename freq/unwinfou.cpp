/*
 * Finds the frequency at which a windowed complex signal is strongest. WINDOWSIGNAL prepares the
 * weights, PEAKSEARCH places the highest peak on a coarse FFT grid, and REFINEPEAK narrows a guess
 * such as that one inside a bracket, using direct sums at single frequencies. The direct sums
 * count time from the middle of the span and are divided by the sum of the weights. The samples
 * are passed apart from the weights, so a residual can be searched under the same window.
 */
#include "freq/unwinfou.h"

#include <cfloat>
#include <cmath>
#include <fftw3.h>
#include <mutex>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"

namespace {

// Samples after which the rotation recurrence restarts from sin and cos.
constexpr long RESTART = 1024;

// Zero padding of the peak search: grid spacing 1/PAD of 2 pi / span.
constexpr long PAD = 8;

// FFTW's planner is not thread-safe; its plans are.
std::mutex PLANNER;

// The FFT plan and its buffer of one thread, kept for the next search of the same length.
struct TFFTPLAN {
  long M = 0;
  fftwl_complex* BUF = nullptr;
  fftwl_plan PLAN = nullptr;
  // Destroying a plan touches FFTW's shared planner state, so it needs the lock just as planning
  // does.
  void RELEASE() {
    if (!PLAN) return;
    const std::lock_guard<std::mutex> LOCK(PLANNER);
    fftwl_destroy_plan(PLAN);
    fftwl_free(BUF);
    PLAN = nullptr;
  }
  ~TFFTPLAN() { RELEASE(); }
};

TFFTPLAN& PLANFOR(long M) {
  thread_local TFFTPLAN P;
  if (P.M != M) {
    // Must come before the lock below: RELEASE takes the same mutex, which is not recursive, so
    // the thread would block on itself.
    P.RELEASE();
    const std::lock_guard<std::mutex> LOCK(PLANNER);
    P.M = M;
    P.BUF = static_cast<fftwl_complex*>(fftwl_malloc(sizeof(fftwl_complex) * M));
    if (!P.BUF) RUNERROR("", 0, "memory for a transform of " + std::to_string(M) + " points");
    // The transform is in place, so executing it overwrites the input and the buffer has to be
    // filled again before each run.
    P.PLAN = fftwl_plan_dft_1d(static_cast<int>(M), P.BUF, P.BUF, FFTW_FORWARD, FFTW_ESTIMATE);
  }
  return P;
}

// The squared modulus peaks at the same frequency as the modulus and saves a square root.
long double AMPLITUDE2(const TWINDOWED& S, const std::vector<TCOMPLEX>& G, long double NU) {
  return std::norm(WINDOWEDFOURIER(S, G, NU));
}

}  // namespace

// The doubled index keeps the numerator an exact integer, so the times are symmetric about 0: N =
// 4 and STEP = 2 give -3, -1, 1, 3.
long double SAMPLETIME(long N, long K, long double STEP) {
  return (static_cast<long double>(2 * K - (N - 1)) / 2) * STEP;
}

TWINDOWED WINDOWSIGNAL(const std::vector<TCOMPLEX>& F, long double STEP, int P) {
  const long N = static_cast<long>(F.size());
  // One sample would make H zero, and with two both lie at X = -1 and 1, where the weights vanish
  // for P > 0 and WSUM could not divide.
  if (N < 3) RUNERROR("", 0, "at least 3 samples for a window, got " + std::to_string(N));
  TWINDOWED S{STEP, F, std::vector<long double>(N), std::vector<long double>(N), 0};
  const long double H = SAMPLETIME(N, N - 1, STEP);
  for (long K = 0; K < N; ++K) {
    S.X[K] = SAMPLETIME(N, K, STEP) / H;
    const long double C = 1 + std::cos(PI * S.X[K]);
    long double W = 1;
    // The power is built by multiplication; P = 0 leaves 1. Five samples with P = 2 get the
    // weights 0, 1, 4, 1, 0, and WSUM is 6.
    for (int J = 0; J < P; ++J) W *= C;
    S.W[K] = W;
    S.WSUM += W;
  }
  return S;
}

TCOMPLEX WINDOWEDFOURIER(const TWINDOWED& S, const std::vector<TCOMPLEX>& G, long double NU) {
  const long N = static_cast<long>(G.size());
  if (N != static_cast<long>(S.W.size())) RUNERROR("", 0, "a signal of the window's length");
  // RC + i RS is exp(-i NU STEP), the factor that turns the phase from one sample to the next.
  const long double RC = std::cos(NU * S.STEP), RS = -std::sin(NU * S.STEP);
  long double SR = 0, SI = 0;
  for (long K0 = 0; K0 < N; K0 += RESTART) {
    const long double T0 = SAMPLETIME(N, K0, S.STEP);
    long double ER = std::cos(NU * T0), EI = -std::sin(NU * T0);
    const long K1 = K0 + RESTART < N ? K0 + RESTART : N;
    for (long K = K0; K < K1; ++K) {
      const long double GR = S.W[K] * G[K].real(), GI = S.W[K] * G[K].imag();
      SR += GR * ER - GI * EI;
      SI += GR * EI + GI * ER;
      // T holds the new real part until EI is updated, since that still needs the old ER.
      const long double T = ER * RC - EI * RS;
      EI = ER * RS + EI * RC;
      ER = T;
    }
  }
  // Dividing by WSUM makes a pure term A exp(i NU tau) return A itself, whatever the window.
  return TCOMPLEX(SR / S.WSUM, SI / S.WSUM);
}

// Same sums as WINDOWEDFOURIER with two further powers of x, gathered in one pass because
// REFINEPEAK needs the value and both derivatives at the same frequency.
void WINDOWEDMOMENTS(const TWINDOWED& S, const std::vector<TCOMPLEX>& G, long double NU,
                     std::array<TCOMPLEX, 3>& PHI) {
  const long N = static_cast<long>(G.size());
  if (N != static_cast<long>(S.W.size())) RUNERROR("", 0, "a signal of the window's length");
  const long double RC = std::cos(NU * S.STEP), RS = -std::sin(NU * S.STEP);
  long double SR[3] = {0, 0, 0}, SI[3] = {0, 0, 0};
  for (long K0 = 0; K0 < N; K0 += RESTART) {
    const long double T0 = SAMPLETIME(N, K0, S.STEP);
    long double ER = std::cos(NU * T0), EI = -std::sin(NU * T0);
    const long K1 = K0 + RESTART < N ? K0 + RESTART : N;
    for (long K = K0; K < K1; ++K) {
      const long double X = S.X[K];
      const long double GR = S.W[K] * G[K].real(), GI = S.W[K] * G[K].imag();
      const long double PR = GR * ER - GI * EI, PIM = GR * EI + GI * ER;
      SR[0] += PR;
      SI[0] += PIM;
      SR[1] += PR * X;
      SI[1] += PIM * X;
      SR[2] += PR * X * X;
      SI[2] += PIM * X * X;
      const long double T = ER * RC - EI * RS;
      EI = ER * RS + EI * RC;
      ER = T;
    }
  }
  for (int M = 0; M < 3; ++M) PHI[M] = TCOMPLEX(SR[M] / S.WSUM, SI[M] / S.WSUM);
}

long double PEAKSEARCH(const TWINDOWED& S, const std::vector<TCOMPLEX>& G, long double BAND) {
  const long N = static_cast<long>(G.size());
  // M is the first power of two not below PAD * N: 1000 samples give 8192 points.
  long M = 1;
  while (M < PAD * N) M *= 2;
  TFFTPLAN& P = PLANFOR(M);
  // The samples start at index 0 instead of being centred on the span; that shifts only the phase
  // of each bin, and only the modulus is compared.
  for (long K = 0; K < M; ++K) {
    P.BUF[K][0] = K < N ? S.W[K] * G[K].real() : 0;
    P.BUF[K][1] = K < N ? S.W[K] * G[K].imag() : 0;
  }
  fftwl_execute(P.PLAN);
  // Bin K holds frequency 2 pi K / (M STEP), bins above M/2 the negative ones.
  const long double DNU = 2 * PI / (static_cast<long double>(M) * S.STEP);
  long BEST = 0;
  // Starting below zero lets the first bin in the band win even for a signal of zeros; on equal
  // amplitudes the earlier bin stays.
  long double BESTA = -1;
  for (long K = 0; K < M; ++K) {
    const long double NU = (K <= M / 2 ? K : K - M) * DNU;
    if (std::fabs(NU) > BAND) continue;
    const long double A = P.BUF[K][0] * P.BUF[K][0] + P.BUF[K][1] * P.BUF[K][1];
    if (A > BESTA) {
      BESTA = A;
      BEST = K;
    }
  }
  return (BEST <= M / 2 ? BEST : BEST - M) * DNU;
}

long double REFINEPEAK(const TWINDOWED& S, const std::vector<TCOMPLEX>& G, long double LO, long double HI,
                       long double GUESS, long double TOL) {
  const long double GOLD = (3 - std::sqrt(5.0L)) / 2, ROOTEPS = std::sqrt(LDBL_EPSILON);
  long double A = LO, B = HI;
  // X is the best point so far, W the second best and V the earlier W; the parabola goes through
  // these three.
  long double X = GUESS, W = GUESS, V = GUESS;
  long double FX = -AMPLITUDE2(S, G, X), FW = FX, FV = FX;
  long double D = 0, E = 0;
  for (int IT = 0; IT < 200; ++IT) {
    // TOL1 is the smallest step worth taking; its part relative to X keeps trial points apart by
    // more than rounding can blur.
    const long double MID = (A + B) / 2, TOL1 = ROOTEPS * std::fabs(X) + TOL / 3, TOL2 = 2 * TOL1;
    if (std::fabs(X - MID) <= TOL2 - (B - A) / 2) break;
    long double P = 0, Q = 0, R = 0;
    if (std::fabs(E) > TOL1) {
      R = (X - W) * (FX - FV);
      Q = (X - V) * (FX - FW);
      P = (X - V) * Q - (X - W) * R;
      Q = 2 * (Q - R);
      // Q is made positive and the sign moved to P, so the bracket tests below can multiply by Q
      // without turning the inequalities.
      if (Q > 0)
        P = -P;
      else
        Q = -Q;
      R = E;
      E = D;
    }
    // The parabola is trusted only if its step is under half the step before last, held in R, and
    // lands inside the bracket. With P = Q = 0 the test fails and a golden section follows.
    if (std::fabs(P) < std::fabs(Q * R / 2) && P > Q * (A - X) && P < Q * (B - X)) {
      D = P / Q;  // parabolic step
      const long double U = X + D;
      if (U - A < TOL2 || B - U < TOL2) D = X < MID ? TOL1 : -TOL1;
    } else {
      E = (X < MID ? B : A) - X;  // golden section
      D = GOLD * E;
    }
    const long double U = X + (std::fabs(D) >= TOL1 ? D : (D > 0 ? TOL1 : -TOL1));
    const long double FU = -AMPLITUDE2(S, G, U);
    // The better of U and X stays inside, and the other becomes an end of the bracket.
    if (FU <= FX) {
      (U < X ? B : A) = X;
      V = W, FV = FW;
      W = X, FW = FX;
      X = U, FX = FU;
    } else {
      (U < X ? A : B) = U;
      if (FU <= FW || W == X) {
        V = W, FV = FW;
        W = U, FW = FU;
      } else if (FU <= FV || V == X || V == W) {
        V = U, FV = FU;
      }
    }
  }
  // A maximum is found by its values only to the square root of their
  // rounding; the zero of the slope d|PHI|^2/dnu = 2 Re(conj(PHI) PHI')
  // is found to the rounding itself, by Newton steps from Brent's point.
  const long N = static_cast<long>(G.size());
  // The same H that scaled S.X, so the powers of x turn back into powers of time.
  const long double H = SAMPLETIME(N, N - 1, S.STEP);
  for (int IT = 0; IT < 3; ++IT) {
    std::array<TCOMPLEX, 3> M;
    WINDOWEDMOMENTS(S, G, X, M);
    // PHI' = -i H M1, PHI'' = -H^2 M2.
    const TCOMPLEX D1 = TCOMPLEX(0, -H) * M[1], D2 = -H * H * M[2];
    // SLOPE and CURV are both half the true derivatives; the factor cancels in the Newton step.
    const long double SLOPE = (std::conj(M[0]) * D1).real();
    const long double CURV = std::norm(D1) + (std::conj(M[0]) * D2).real();
    // Without negative curvature Newton would head for a minimum; the negated test also stops on
    // NaN.
    if (!(CURV < 0)) break;
    const long double STEP = -SLOPE / CURV;
    if (!(std::fabs(STEP) < (HI - LO) / 2) || X + STEP < LO || X + STEP > HI) break;
    X += STEP;
    if (std::fabs(STEP) <= 1e-6L * TOL) break;
  }
  return X;
}
