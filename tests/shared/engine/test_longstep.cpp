// Long steps of the integrator: the predictor carries a polynomial exactly,
// the sweeps reach the order of the collocation, steps of any length follow
// one another, and the sweeps stop at their bound.
#include <cmath>

#include <gtest/gtest.h>

#include "shared/engine/unevergo.h"

namespace {

int CALLS = 0;

// Component K has a derivative that is a polynomial of degree (K - 1) % 8 <= 7
// in t, with coefficients c_m = (-1)^m (m + 1) / 4.
int DEGREE(int K) { return (K - 1) % 8; }
long double COEFFICIENT(int M) { return (M % 2 ? -1.0L : 1.0L) * (M + 1) / 4.0L; }

void POLYNOMIALRHS(void*, long double T, const TVARALL&, TVARALL& F) {
  ++CALLS;
  for (int K = 1; K <= 48; ++K) {
    long double P = 0.0L;
    for (int M = DEGREE(K); M >= 0; --M) P = P * T + COEFFICIENT(M);
    F[K] = P;
  }
}

// Component K's solution from y = 0 at t = 0, and the size of its terms.
long double POLYNOMIALSOLUTION(int K, long double T) {
  long double S = 0.0L;
  for (int M = 0; M <= DEGREE(K); ++M) S += COEFFICIENT(M) * std::pow(T, M + 1.0L) / (M + 1);
  return S;
}
long double POLYNOMIALSIZE(int K, long double T) {
  long double S = 0.0L;
  for (int M = 0; M <= DEGREE(K); ++M) S += std::fabs(COEFFICIENT(M) * std::pow(T, M + 1.0L)) / (M + 1);
  return S;
}

// Oscillators: components K and K + 24 turn at the rate RATE(K), rad/day.
long double RATE(int K) { return 0.05L + 0.01L * K; }

void OSCILLATORRHS(void*, long double, const TVARALL& V, TVARALL& F) {
  ++CALLS;
  for (int K = 1; K <= 24; ++K) {
    F[K] = RATE(K) * V[K + 24];
    F[K + 24] = -RATE(K) * V[K];
  }
}

class LONGSTEP : public ::testing::Test {
 protected:
  void SetUp() override { CALLS = 0; }
  void START(TRIGHTHAND F, long double T, const TVARALL& V) { EVORINIT(I, F, nullptr, T, V); }
  int STEP(long double H) { return EVERGRATORLONG(I, H); }
  TEVERHART I;
  long double& TBEG = I.TBEG;
  long double& TEND = I.TEND;
  TVARALL& ZEROV = I.ZEROV;
  TVARALL& VECTV = I.VECTV;
};

// A derivative that is a polynomial of degree <= 7 in time: the first step
// needs a second sweep to see that the first got it right; after it the
// previous polynomial carried on to the new nodes is exact, and one sweep
// confirms it where the step stays the same or shrinks (a longer step or a
// turn back carries the rounding of the polynomial far enough to take a
// second). The states at the ends and inside the steps are the exact
// solution to rounding: within 7.5e-18 of the size of the largest terms
// along the way, at t = 5.75, where terms of up to t^8 / 8 cancel (bound
// 1.5e-17).
TEST_F(LONGSTEP, ThePredictorCarriesAPolynomialExactly) {
  TVARALL Y0;
  for (int K = 1; K <= 48; ++K) Y0[K] = 0.0L;
  START(POLYNOMIALRHS, 0.0L, Y0);
  const long double STEPS[] = {0.5L, 2.0L, 2.0L, 1.25L, -3.0L, 0.75L};
  const bool SAMEASBEFORE[] = {false, false, true, true, false, true};
  for (int S = 0; S < 6; ++S) {
    CALLS = 0;
    const int SWEEPS = STEP(STEPS[S]);
    EXPECT_EQ(SWEEPS, SAMEASBEFORE[S] ? 1 : 2) << "step " << S;
    EXPECT_EQ(CALLS, 1 + 7 * SWEEPS);
    for (long double F : {0.3L, 0.8L, 1.0L}) {
      TVARALL Y;
      VARFROMPOLINOM(I, F * STEPS[S], ZEROV, Y);
      const long double T = TBEG + F * STEPS[S];
      for (int K = 1; K <= 48; ++K) {
        const long double E = std::fabs(Y[K] - POLYNOMIALSOLUTION(K, T)) / POLYNOMIALSIZE(K, 5.75L);
        EXPECT_LE(E, 1.5e-17L) << "step " << S << " K " << K;
      }
    }
  }
}

// Largest deviation from the closed form of the oscillators over 240 days in
// steps of H, at the ends of the steps and, MID, in their middles.
void OSCILLATORERROR(long double H, long double& ENDS, long double& MID, int& MOSTSWEEPS) {
  TVARALL Y;
  for (int K = 1; K <= 24; ++K) {
    Y[K] = 1.0L;
    Y[K + 24] = 0.0L;
  }
  TEVERHART I;
  EVORINIT(I, OSCILLATORRHS, nullptr, 0.0L, Y);
  ENDS = MID = 0.0L;
  MOSTSWEEPS = 0;
  const int STEPS = static_cast<int>(240.0L / H);
  for (int S = 1; S <= STEPS; ++S) {
    const int SWEEPS = EVERGRATORLONG(I, H);
    if (S > 1) MOSTSWEEPS = std::max(MOSTSWEEPS, SWEEPS);
    TVARALL YM;
    VARFROMPOLINOM(I, 0.5L * H, I.ZEROV, YM);
    for (int K = 1; K <= 24; ++K) {
      const long double A = RATE(K) * I.TEND, B = RATE(K) * (I.TBEG + 0.5L * H);
      ENDS = std::fmax(ENDS, std::fmax(std::fabs(I.VECTV[K] - std::cos(A)), std::fabs(I.VECTV[K + 24] + std::sin(A))));
      MID = std::fmax(MID, std::fmax(std::fabs(YM[K] - std::cos(B)), std::fabs(YM[K + 24] + std::sin(B))));
    }
  }
}

// Oscillators of up to 0.29 rad/day turning up to eleven times, in steps of
// 2 and 1 days (up to 0.58 and 0.29 rad a step): the ends of the steps are
// 1.6e-14 and 5.9e-16 from the closed form (bounds 2.5e-14 and 1e-15), where
// four fixed passes from the seed's predictor are 1.8e-9 away at a quarter
// of the step; the middles, from the polynomial of degree 8 in time, 2.8e-13
// and 5.4e-16 (bounds 4e-13 and 8e-16), falling by 2^9 on halving the step.
TEST_F(LONGSTEP, ConvergedSweepsFollowTheClosedForm) {
  long double COARSE, COARSEMID, FINE, FINEMID;
  int COARSESWEEPS, FINESWEEPS;
  OSCILLATORERROR(2.0L, COARSE, COARSEMID, COARSESWEEPS);
  OSCILLATORERROR(1.0L, FINE, FINEMID, FINESWEEPS);
  EXPECT_LT(COARSE, 2.5e-14L);
  EXPECT_LT(FINE, 1e-15L);
  EXPECT_LT(COARSEMID, 4e-13L);
  EXPECT_LT(FINEMID, 8e-16L);
  EXPECT_GT(COARSEMID / FINEMID, 256.0L);
  EXPECT_LT(FINESWEEPS, COARSESWEEPS);
}

// A step far too long for the sweeps to settle stops at their bound; one
// below 1e-12 days only moves the end to the start.
TEST_F(LONGSTEP, SweepsStopAtTheirBoundAndTinyStepsDoNothing) {
  TVARALL Y;
  for (int K = 1; K <= 48; ++K) Y[K] = K <= 24 ? 1.0L : 0.0L;
  START(OSCILLATORRHS, 0.0L, Y);
  EXPECT_EQ(STEP(30.0L), MAXSWEEPS);
  EXPECT_EQ(CALLS, 1 + 7 * MAXSWEEPS);
  CALLS = 0;
  const TVARALL END = VECTV;
  EXPECT_EQ(STEP(1e-13L), 0);
  EXPECT_EQ(CALLS, 0);
  EXPECT_EQ(TBEG, 30.0L);
  EXPECT_EQ(TEND, 30.0L);
  for (int K = 1; K <= 48; ++K) EXPECT_EQ(ZEROV[K], END[K]);
}

}  // namespace
