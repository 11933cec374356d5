// unfrqana — frequency analysis of a quasi-periodic complex signal.
// Frequency analysis after J. Laskar, Icarus 88, 266 (1990) and Physica D 67, 257 (1993).
#pragma once
#include <vector>

#include "freq/unwinfou.h"

// One term c exp(i nu tau) of a signal, tau in years from the middle of the span.
struct TTERM {
  long double NU;  // frequency, radians per year
  TCOMPLEX C;      // complex amplitude at the middle of the span
};

struct TANALYSISOPTIONS {
  int NTERMS = 10;           // terms to find, the fixed ones included
  int WINDOWP = 1;           // order of the cos^p window (1 Hann)
  long double BAND = 0;      // largest |frequency| searched, radians per year
  long double TOL = 0;       // tolerance of every frequency, radians per year
};

struct TANALYSIS {
  std::vector<TTERM> TERMS;  // in the order found, the fixed ones first
  bool CONVERGED = true;     // false when a re-refinement did not settle
};

// Frequency analysis: window, peak search, refinement, least squares,
// subtraction, iteration.
//   Given:    F      samples at equal steps
//             STEP   sampling step, years
//             O      options
//             FIXED  frequencies taken as known (radians per year): their
//                    amplitudes are fitted, their frequencies kept
//   Returned: the terms found
// Notes:
//   Each new term is the highest peak of the windowed amplitude of the
//   residual in the band, refined by maximising that amplitude. The complex
//   amplitudes of all terms then come from the window-weighted least-squares
//   fit to the samples, and every free frequency is refined again against
//   the samples minus all other terms, until none moves by more than 10 TOL.
//   The search ends early when the residual holds nothing above the
//   rounding of the samples, or when its peak, or the refinement after it,
//   brings two frequencies within half the resolution 2 pi / span of each
//   other (such a pair cannot be told apart on this span; the terms before
//   it are kept).
TANALYSIS FREQANALYSIS(const std::vector<TCOMPLEX>& F, long double STEP, const TANALYSISOPTIONS& O,
                       const std::vector<long double>& FIXED = {});

// The signal of a set of terms at the samples.
//   Given:    TERMS  terms; N  samples; STEP  step, years
//   Returned: sum of the terms at the N sample times
std::vector<TCOMPLEX> TERMSIGNAL(const std::vector<TTERM>& TERMS, long N, long double STEP);
