// unwinfou — the windowed Fourier integral of an equally sampled complex signal.
#pragma once
#include <array>
#include <complex>
#include <vector>

using TCOMPLEX = std::complex<long double>;

// A complex signal at equal time steps, with the weights of its window.
// Times are counted from the middle of the span, where the window peaks.
struct TWINDOWED {
  long double STEP;               // sampling step, years
  std::vector<TCOMPLEX> F;        // samples
  std::vector<long double> W;     // window weights, one per sample
  std::vector<long double> X;     // times from the middle in units of half the span, -1..1
  long double WSUM;               // sum of the weights
};

// The samples under the cos^p window of Laskar's frequency analysis.
//   Given:    F     samples, at least 3
//             STEP  sampling step, years
//             P     window order: 0 rectangular, 1 Hann, 2, ...
//   Returned: the windowed signal, weights (1 + cos(pi tau / H))^P with
//             tau from the middle of the span and H half the span
TWINDOWED WINDOWSIGNAL(const std::vector<TCOMPLEX>& F, long double STEP, int P);

// Time of sample K from the middle of the span.
//   Given:    N  number of samples; K  0..N-1; STEP  step, years
//   Returned: years
long double SAMPLETIME(long N, long K, long double STEP);

// Windowed Fourier integral at one frequency.
//   Given:    S   windowed signal
//             G   samples to transform (S.F, or a residual of the same length)
//             NU  frequency, radians per year
//   Returned: sum_k w_k g_k exp(-i NU tau_k) / sum_k w_k
// Notes:
//   exp(-i NU tau_k) comes from a rotation recurrence, restarted from sin
//   and cos every 1024 samples so that its rounding stays near 1e-16.
TCOMPLEX WINDOWEDFOURIER(const TWINDOWED& S, const std::vector<TCOMPLEX>& G, long double NU);

// Windowed Fourier integrals of G, G x and G x^2 at one frequency, with
// x = tau / H the time from the middle in units of half the span.
//   Given:    S, G, NU  as for WINDOWEDFOURIER
//   Returned: PHI[m] = sum_k w_k g_k x_k^m exp(-i NU tau_k) / sum_k w_k, m = 0, 1, 2
void WINDOWEDMOMENTS(const TWINDOWED& S, const std::vector<TCOMPLEX>& G, long double NU,
                     std::array<TCOMPLEX, 3>& PHI);

// Frequency of the highest peak of the windowed amplitude in a band.
//   Given:    S     windowed signal
//             G     samples to transform
//             BAND  largest |frequency| searched, radians per year
//   Returned: the frequency of the largest |windowed Fourier integral| on a
//             grid of spacing 1/8 of 2 pi / span (a zero-padded FFT)
long double PEAKSEARCH(const TWINDOWED& S, const std::vector<TCOMPLEX>& G, long double BAND);

// Frequency of the maximum of |windowed Fourier integral| near a guess.
//   Given:    S, G    as for WINDOWEDFOURIER
//             LO, HI  bracket, radians per year, LO < HI
//             GUESS   starting point inside the bracket
//             TOL     absolute tolerance, radians per year
//   Returned: the frequency of the largest amplitude in the bracket
// Notes:
//   Brent's minimisation (parabolic steps guarded by golden sections) of
//   -|PHI|^2, then Newton steps on the slope of |PHI|^2, which place the
//   peak to the rounding of the sums rather than to its square root (for
//   a term 1e-4 of the signal, 1e-12 instead of 1e-7 of the resolution).
long double REFINEPEAK(const TWINDOWED& S, const std::vector<TCOMPLEX>& G, long double LO, long double HI,
                       long double GUESS, long double TOL);
