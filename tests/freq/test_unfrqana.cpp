// The frequency analysis on synthetic quasi-periodic signals of known terms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "freq/unfrqana.h"
#include "shared/core/unallcon.h"
#include "tests/shared/unldnear.h"

namespace {

struct TKNOWN {
  long double NU;   // "/yr
  long double AMP;  // modulus
  long double PH;   // phase at the middle of the span, radians
};

// N samples at STEP years of the sum of the terms, times from the middle.
std::vector<TCOMPLEX> SIGNAL(const std::vector<TKNOWN>& T, long N, long double STEP) {
  std::vector<TCOMPLEX> F(N);
  for (long K = 0; K < N; ++K) {
    const long double TAU = (K - (N - 1) / 2.0L) * STEP;
    for (const TKNOWN& X : T) F[K] += std::polar(X.AMP, X.NU * ARCSEC * TAU + X.PH);
  }
  return F;
}

TANALYSISOPTIONS OPTIONS(int NTERMS, int P) {
  TANALYSISOPTIONS O;
  O.NTERMS = NTERMS;
  O.WINDOWP = P;
  O.BAND = 80 * ARCSEC;
  O.TOL = 1e-8L * ARCSEC;
  return O;
}

// The found term nearest to X.
const TTERM& NEAREST(const TANALYSIS& A, long double NU) {
  return *std::min_element(A.TERMS.begin(), A.TERMS.end(), [&](const TTERM& P, const TTERM& Q) {
    return std::fabs(P.NU / ARCSEC - NU) < std::fabs(Q.NU / ARCSEC - NU);
  });
}

struct TCASE {
  const char* NAME;
  int P;                      // window order
  std::vector<TKNOWN> TERMS;
  long double TOLNU;          // "/yr
  long double TOLAMP;         // relative
};

// Span 200,000 years at 100-year steps: resolution 6.48 "/yr.
const TCASE CASES[] = {
    {"separated, Hann", 1,
     {{4.0L, 1.0L, 0.3L}, {26.0L, 0.3L, 1.2L}, {-27.0L, 0.1L, -2.0L}, {47.8L, 0.01L, 0.1L}, {-60.0L, 1e-3L, 2.5L},
      {12.5L, 3e-4L, -0.7L}},
     3e-10L, 2e-8L},
    {"separated, rectangular", 0,
     {{4.0L, 1.0L, 0.3L}, {26.0L, 0.3L, 1.2L}, {-27.0L, 0.1L, -2.0L}, {47.8L, 0.01L, 0.1L}, {-60.0L, 1e-3L, 2.5L},
      {12.5L, 3e-4L, -0.7L}},
     3e-10L, 2e-8L},
    {"separated, cos^2", 2,
     {{4.0L, 1.0L, 0.3L}, {26.0L, 0.3L, 1.2L}, {-27.0L, 0.1L, -2.0L}, {47.8L, 0.01L, 0.1L}, {-60.0L, 1e-3L, 2.5L},
      {12.5L, 3e-4L, -0.7L}},
     3e-10L, 2e-8L},
    // Closer than the main lobe of the window (0.77 and 1.08 of the resolution).
    {"close pair", 1, {{4.0L, 1.0L, 0.3L}, {9.0L, 0.2L, 2.0L}, {30.0L, 0.05L, -1.0L}}, 3e-10L, 2e-8L},
    {"weak beside strong", 1, {{10.0L, 1.0L, 0.0L}, {17.0L, 1e-3L, 1.0L}, {-3.0L, 0.02L, 3.0L}}, 3e-10L, 2e-8L},
};

TEST(FrequencyAnalysis, RecoversEveryTermOfAFiniteSum) {
  // A finite sum is the fixed point of the iteration: every frequency,
  // amplitude and phase comes back to the rounding of the sums (measured:
  // 1.2e-10 "/yr, 1e-8 of the amplitude of a term 3e-4 of the largest,
  // 1.6e-11 rad in phase).
  for (const TCASE& C : CASES) {
    SCOPED_TRACE(C.NAME);
    const TANALYSIS A = FREQANALYSIS(SIGNAL(C.TERMS, 2001, 100), 100, OPTIONS(10, C.P));
    EXPECT_TRUE(A.CONVERGED);
    ASSERT_EQ(A.TERMS.size(), C.TERMS.size()) << "the search stops when only rounding is left";
    for (const TKNOWN& K : C.TERMS) {
      const TTERM& T = NEAREST(A, K.NU);
      EXPECT_LDNEAR(T.NU / ARCSEC, K.NU, C.TOLNU);
      EXPECT_LDNEAR(std::abs(T.C), K.AMP, C.TOLAMP * K.AMP);
      EXPECT_LDNEAR(std::arg(T.C * std::polar(1.0L, -K.PH)), 0, 5e-11L);
    }
  }
}

TEST(FrequencyAnalysis, TermsLeftOutBiasTheOthersLessOnLongerSpans) {
  // Six terms, three asked for: the three strongest absorb the leakage of the
  // others through the window's side lobes, which fall as the span grows
  // (measured: 0.028 "/yr over 1 Myr, 7.5e-5 over 4 Myr, for g5 beside 3.13
  // and 5.21).
  const std::vector<TKNOWN> T = {{4.27L, 0.042L, 0.3L}, {26.06L, 0.016L, 1.2L}, {-26.94L, 0.006L, -1.0L},
                                 {3.13L, 0.002L, 2.5L}, {5.21L, 5e-4L, 0.7L}, {47.85L, 2.6e-4L, 0.1L}};
  struct {
    long N;
    long double TOL;  // "/yr, on the three found
  } SPANS[] = {{10001, 3e-2L}, {40001, 1e-4L}};
  for (const auto& S : SPANS) {
    SCOPED_TRACE(S.N);
    const TANALYSIS A = FREQANALYSIS(SIGNAL(T, S.N, 100), 100, OPTIONS(3, 1));
    ASSERT_EQ(A.TERMS.size(), 3u);
    for (int K = 0; K < 3; ++K) EXPECT_LDNEAR(NEAREST(A, T[K].NU).NU / ARCSEC, T[K].NU, S.TOL);
  }
}

TEST(FrequencyAnalysis, KnownFrequenciesKeepTheirValuesAndGetTheirAmplitudes) {
  const std::vector<TKNOWN> T = {{4.0L, 1.0L, 0.3L}, {26.0L, 0.3L, 1.2L}, {-27.0L, 0.1L, -2.0L}};
  // The second known frequency is a little off: it stays where it was put.
  const std::vector<long double> FIXED = {4.0L * ARCSEC, 26.001L * ARCSEC};
  const TANALYSIS A = FREQANALYSIS(SIGNAL(T, 2001, 100), 100, OPTIONS(3, 1), FIXED);
  ASSERT_EQ(A.TERMS.size(), 3u);
  EXPECT_EQ(A.TERMS[0].NU, FIXED[0]);
  EXPECT_EQ(A.TERMS[1].NU, FIXED[1]);
  EXPECT_LDNEAR(std::abs(A.TERMS[0].C), 1.0L, 2e-5L);
  EXPECT_LDNEAR(A.TERMS[2].NU / ARCSEC, -27.0L, 1e-4L);
  // With both exact the fit is exact.
  const TANALYSIS B = FREQANALYSIS(SIGNAL(T, 2001, 100), 100, OPTIONS(3, 1), {4.0L * ARCSEC, 26.0L * ARCSEC});
  EXPECT_LDNEAR(std::abs(B.TERMS[1].C), 0.3L, 1e-12L);
  EXPECT_LDNEAR(B.TERMS[2].NU / ARCSEC, -27.0L, 1e-9L);
}

TEST(FrequencyAnalysis, StopsWhenNothingOrNothingSeparableIsLeft) {
  // A zero signal has no terms; one exponential has one.
  EXPECT_TRUE(FREQANALYSIS(std::vector<TCOMPLEX>(501), 100, OPTIONS(5, 1)).TERMS.empty());
  EXPECT_EQ(FREQANALYSIS(SIGNAL({{7.0L, 0.5L, 1.0L}}, 501, 100), 100, OPTIONS(5, 1)).TERMS.size(), 1u);
  // Two terms a fifth of the resolution apart cannot be told apart: one term.
  const TANALYSIS A = FREQANALYSIS(SIGNAL({{4.0L, 1.0L, 0.0L}, {5.3L, 0.8L, 1.0L}}, 2001, 100), 100, OPTIONS(5, 1));
  EXPECT_EQ(A.TERMS.size(), 1u);
}

}  // namespace
