// The Everhart integrator: exactness, dense output, node times, predictor, tiny and negative steps,
// physics, and solutions that step independently.
#include "shared/engine/unevergo.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/shared/unldnear.h"

namespace {

// Every call of the right-hand side, in order.
std::vector<long double> TIMES;
std::vector<TVARALL> STATES;
std::vector<TVARALL> ALPHA2;  // EVERALFA[2] as it stood at the call

// CONTEXT is the integrator.
void LOG(void* CONTEXT, long double T, const TVARALL& V) {
  TIMES.push_back(T);
  STATES.push_back(V);
  ALPHA2.push_back(static_cast<const TEVERHART*>(CONTEXT)->EVERALFA[2]);
}

long double CONSTANT(int K) { return 0.1L * K - 2.3L; }

void CONSTANTRHS(void* CONTEXT, long double T, const TVARALL& V, TVARALL& F) {
  LOG(CONTEXT, T, V);
  for (int K = 1; K <= 48; ++K) F[K] = CONSTANT(K);
}

// Component K has a derivative that is a polynomial of degree (K - 1) % 9 in t,
// with coefficients c_m = (-1)^m (m + 1) / 4.
int DEGREE(int K) { return (K - 1) % 9; }
long double COEFFICIENT(int M) { return (M % 2 ? -1.0L : 1.0L) * (M + 1) / 4.0L; }

void POLYNOMIALRHS(void* CONTEXT, long double T, const TVARALL& V, TVARALL& F) {
  LOG(CONTEXT, T, V);
  for (int K = 1; K <= 48; ++K) {
    long double P = 0.0L;
    for (int M = DEGREE(K); M >= 0; --M) P = P * T + COEFFICIENT(M);
    F[K] = P;
  }
}

// Integral of component K's derivative from T0 to T1.
long double POLYNOMIALINTEGRAL(int K, long double T0, long double T1) {
  long double S = 0.0L;
  for (int M = 0; M <= DEGREE(K); ++M) S += COEFFICIENT(M) * (std::pow(T1, M + 1.0L) - std::pow(T0, M + 1.0L)) / (M + 1);
  return S;
}

// Oscillators: component K and K + 24 rotate at the rate W(K).
long double RATE(int K) { return 0.05L + 0.01L * K; }

void OSCILLATORRHS(void*, long double, const TVARALL& V, TVARALL& F) {
  for (int K = 1; K <= 24; ++K) {
    F[K] = RATE(K) * V[K + 24];
    F[K + 24] = -RATE(K) * V[K];
  }
}

class EVERGRATORTEST : public ::testing::Test {
 protected:
  void SetUp() override {
    I = TEVERHART();
    TIMES.clear();
    STATES.clear();
    ALPHA2.clear();
  }
  // Starts a run of the right-hand side F, which sees the integrator as its context.
  void START(TRIGHTHAND F, long double T, const TVARALL& V) { EVORINIT(I, F, &I, T, V); }
  void STEP(long double H) { EVERGRATORFORD(I, H); }
  TEVERHART I;
  long double& TBEG = I.TBEG;
  long double& TEND = I.TEND;
  TVARALL& ZEROV = I.ZEROV;
  TVARALL& VECTV = I.VECTV;
};

TVARALL RAMP(long double X0, long double DX) {
  TVARALL V;
  for (int K = 1; K <= 48; ++K) V[K] = X0 + DX * K;
  return V;
}

TEST_F(EVERGRATORTEST, ConstantDerivativeIsExact) {
  const TVARALL Y0 = RAMP(-1.0L, 0.37L);
  START(CONSTANTRHS, 730000.5L, Y0);
  STEP(36525.0L);
  EXPECT_EQ(TBEG, 730000.5L);
  EXPECT_EQ(TEND, 730000.5L + 36525.0L);
  for (int K = 1; K <= 48; ++K) {
    EXPECT_EQ(ZEROV[K], Y0[K]);
    EXPECT_EQ(VECTV[K], Y0[K] + 36525.0L * CONSTANT(K)) << K;
    for (int J = 2; J <= 8; ++J) EXPECT_EQ(I.EVERALFA[J][K], 0.0L);
  }
}

// Size of the terms b_j tau^j / j of component K's solution in powers of the
// offset tau from the step's start T0 (b_j the Taylor coefficients of the
// derivative at T0): the rounding of the integrator is relative to these,
// which may cancel to a much smaller result.
long double MAGNITUDE(int K, long double T0, long double TAU) {
  long double S = 1.0L;
  for (int J = 1; J <= DEGREE(K) + 1; ++J) {
    long double B = 0.0L, BINOMIAL = 1.0L;  // C(M, J - 1) for M = J - 1, J, ...
    for (int M = J - 1; M <= DEGREE(K); ++M) {
      B += COEFFICIENT(M) * BINOMIAL * std::pow(T0, static_cast<long double>(M - J + 1));
      BINOMIAL = BINOMIAL * (M + 1) / (M + 2 - J);
    }
    S += std::fabs(B) * std::pow(std::fabs(TAU), static_cast<long double>(J)) / J;
  }
  return S;
}

// Derivatives that are polynomials of degree <= 7 in t are integrated to
// rounding (2e-18 of the size of the terms here, measured 6e-19) in every
// step, forwards and backwards and over several steps, and the dense output
// reproduces the exact solution inside the step. Degree 8 is not reproduced inside the
// step: the check can fail.
TEST_F(EVERGRATORTEST, PolynomialDerivativesUpToDegreeSevenAreExact) {
  for (long double H : {2.0L, -2.0L, 0.75L}) {
    SetUp();
    const TVARALL Y0 = RAMP(0.5L, 0.1L);
    START(POLYNOMIALRHS, 1.0L, Y0);
    for (int STEPS = 1; STEPS <= 3; ++STEPS) {
      STEP(H);
      TVARALL Y;
      VARFROMPOLINOM(I, 0.0L, ZEROV, Y);
      for (int K = 1; K <= 48; ++K) EXPECT_EQ(Y[K], ZEROV[K]);
      VARFROMPOLINOM(I, H, ZEROV, Y);
      for (int K = 1; K <= 48; ++K) EXPECT_EQ(Y[K], VECTV[K]);
      for (long double F : {1.0L / 7.0L, 0.5L, 0.9L, 1.0L}) {
        VARFROMPOLINOM(I, F * H, ZEROV, Y);
        for (int K = 1; K <= 48; ++K) {
          const long double EXACT = ZEROV[K] + POLYNOMIALINTEGRAL(K, TBEG, TBEG + F * H);
          const long double SCALE = MAGNITUDE(K, TBEG, F * H) + std::fabs(ZEROV[K]);
          if (DEGREE(K) <= 7) {
            EXPECT_LDNEAR(Y[K], EXACT, 2e-18L * SCALE) << "h " << (double)H << " step " << STEPS << " K " << K;
          } else if (F == 0.5L) {
            EXPECT_GT(std::fabs(Y[K] - EXACT), 1e-12L * SCALE) << K;
          }
        }
      }
    }
    EXPECT_EQ(TEND, 1.0L + 3.0L * H);
  }
}

// 29 evaluations per step: at t0, then at t0 + h s_i for i = 2..8, four times over.
TEST_F(EVERGRATORTEST, TwentyNineEvaluationsAtTheNodes) {
  const long double S[8] = {0.0L,
                            0.056262560526922147L,
                            0.180240691736892365L,
                            0.352624717113169637L,
                            0.547153626330555383L,
                            0.734210177215410532L,
                            0.885320946839095768L,
                            0.977520613561287501L};
  for (long double H : {36525.0L, -36525.0L}) {
    SetUp();
    const TVARALL Y0 = RAMP(1.0L, 0.01L);
    START(CONSTANTRHS, -3652.5L, Y0);
    STEP(H);
    ASSERT_EQ(TIMES.size(), 29u);
    EXPECT_EQ(TIMES[0], -3652.5L);
    for (int K = 1; K <= 48; ++K) EXPECT_EQ(STATES[0][K], Y0[K]);
    for (int PASS = 0; PASS < 4; ++PASS)
      for (int J = 2; J <= 8; ++J) EXPECT_EQ(TIMES[1 + 7 * PASS + (J - 2)], -3652.5L + H * S[J - 1]) << PASS << " " << J;
  }
}

// After three steps the memory holds the alpha_2 and start times of steps 2
// and 3; the first step starts with an Euler step, the second from the first
// step's coefficients, the third from the linear prediction 2 A2 - A1.
TEST_F(EVERGRATORTEST, PredictorMemoryAfterThreeSteps) {
  const long double H = 0.5L;
  START(POLYNOMIALRHS, 1.0L, RAMP(0.5L, 0.1L));
  std::vector<TVARALL> A2;
  std::vector<long double> T0;
  for (int STEPS = 1; STEPS <= 3; ++STEPS) {
    TIMES.clear();
    STATES.clear();
    ALPHA2.clear();
    const TVARALL START = VECTV;
    STEP(H);
    EXPECT_EQ(I.MEMALPHA, STEPS == 1 ? 1 : 2);
    if (STEPS == 1) {
      // With all coefficients zero the first substep state is y0 + tau_2 F_1.
      TVARALL F1;
      POLYNOMIALRHS(&I, TBEG, START, F1);
      for (int K = 1; K <= 48; ++K) EXPECT_LDNEAR(STATES[1][K], START[K] + I.DIFT[2] * F1[K], 1e-18L) << K;
      for (int K = 1; K <= 48; ++K) EXPECT_EQ(ALPHA2[1][K], 0.0L);
    } else if (STEPS == 2) {
      for (int K = 1; K <= 48; ++K) EXPECT_EQ(ALPHA2[1][K], A2[0][K]) << K;
    } else {
      for (int K = 1; K <= 48; ++K) EXPECT_LDNEAR(ALPHA2[1][K], 2.0L * A2[1][K] - A2[0][K], 1e-18L * (1.0L + std::fabs(A2[1][K]))) << K;
    }
    A2.push_back(I.EVERALFA[2]);
    T0.push_back(TBEG);
  }
  for (int K = 1; K <= 48; ++K) {
    EXPECT_EQ(I.ALPHAMOM[1][K], A2[1][K]) << K;
    EXPECT_EQ(I.ALPHAMOM[2][K], A2[2][K]) << K;
  }
  EXPECT_EQ(I.ALPHAMOM[1][49], T0[1]);
  EXPECT_EQ(I.ALPHAMOM[2][49], T0[2]);
  EXPECT_NE(A2[1][9], A2[2][9]);  // the rows differ, so the check can fail
}

TEST_F(EVERGRATORTEST, TinyStepOnlyMovesTheEndToTheStart) {
  START(POLYNOMIALRHS, 1.0L, RAMP(0.5L, 0.1L));
  STEP(2.0L);
  const TPOLYROWS B = I.COEFEVER;
  const long double END = TEND;
  const TVARALL YEND = VECTV;
  for (long double H : {1e-13L, -1e-13L, 0.0L}) {
    TIMES.clear();
    TBEG = -5.0L;
    STEP(H);
    EXPECT_TRUE(TIMES.empty());
    EXPECT_EQ(TBEG, END);
    EXPECT_EQ(TEND, END);
    EXPECT_EQ(I.MEMALPHA, 1);
    for (int K = 1; K <= 48; ++K) {
      EXPECT_EQ(ZEROV[K], YEND[K]);
      EXPECT_EQ(VECTV[K], YEND[K]);
      for (int J = 1; J <= 8; ++J) EXPECT_EQ(I.COEFEVER[J][K], B[J][K]);
    }
  }
}

// Largest deviation from the closed form (cos, -sin) and from the conserved
// radius 1 of uncoupled oscillators over 200 days in steps of H.
TVARALL OSCILLATORSTART() {
  TVARALL Y;
  for (int K = 1; K <= 24; ++K) {
    Y[K] = 1.0L;
    Y[K + 24] = 0.0L;
  }
  return Y;
}

long double OSCILLATORERROR(long double H) {
  TEVERHART I;
  EVORINIT(I, OSCILLATORRHS, nullptr, 0.0L, OSCILLATORSTART());
  const TVARALL& Y = I.VECTV;
  long double WORST = 0.0L;
  const int STEPS = static_cast<int>(200.0L / H);
  for (int S = 1; S <= STEPS; ++S) {
    EVERGRATORFORD(I, H);
    for (int K = 1; K <= 24; ++K) {
      const long double ANGLE = RATE(K) * I.TEND;
      WORST = std::fmax(WORST, std::fabs(Y[K] - std::cos(ANGLE)));
      WORST = std::fmax(WORST, std::fabs(Y[K + 24] + std::sin(ANGLE)));
      WORST = std::fmax(WORST, std::fabs(std::hypot(Y[K], Y[K + 24]) - 1.0L));
    }
  }
  return WORST;
}

// Oscillators of up to 0.29 rad/day turning up to 9 times: against the closed
// form the error is 1.8e-9 for steps of 0.5 days and 1.1e-11 for 0.25 days
// (bounds 2.5e-9 and 1.6e-11). The four fixed passes from the predicted
// polynomial make the global error fall by 2^7 per halving of the step; a
// wrong coefficient anywhere would lower that order.
TEST_F(EVERGRATORTEST, OscillatorsFollowTheClosedFormAtTheExpectedOrder) {
  const long double COARSE = OSCILLATORERROR(0.5L), FINE = OSCILLATORERROR(0.25L);
  EXPECT_LT(COARSE, 2.5e-9L);
  EXPECT_LT(FINE, 1.6e-11L);
  EXPECT_GT(COARSE / FINE, 100.0L);
}

// Two solutions in one process, each with its integrator, stepped in turn:
// at the same times and with the second a step behind and half a step
// later, each gives bit for bit the states of its run alone. (Sharing the
// predictor's memory, the first pair would divide by a zero time
// difference, and the second would drift.)
TEST(EVERSOLUTIONS, InterleavedSolutionsGiveTheirSoloBits) {
  const long double H = 0.5L;
  auto SOLO = [&](long double T0, int STEPS) {
    TEVERHART I;
    EVORINIT(I, OSCILLATORRHS, nullptr, T0, OSCILLATORSTART());
    std::vector<TVARALL> ENDS;
    for (int S = 0; S < STEPS; ++S) {
      EVERGRATORFORD(I, H);
      ENDS.push_back(I.VECTV);
    }
    return ENDS;
  };
  for (const long double SHIFT : {0.0L, 0.25L}) {
    const int LAG = SHIFT == 0.0L ? 0 : 1;
    const std::vector<TVARALL> A = SOLO(0.0L, 12), B = SOLO(SHIFT, 12);
    TEVERHART IA, IB;
    EVORINIT(IA, OSCILLATORRHS, nullptr, 0.0L, OSCILLATORSTART());
    EVORINIT(IB, OSCILLATORRHS, nullptr, SHIFT, OSCILLATORSTART());
    for (int S = 0; S < 12 + LAG; ++S) {
      if (S < 12) {
        EVERGRATORFORD(IA, H);
        for (int K = 1; K <= 48; ++K) ASSERT_EQ(IA.VECTV[K], A[S][K]) << "first, step " << S << " K " << K;
      }
      if (S >= LAG) {
        EVERGRATORFORD(IB, H);
        for (int K = 1; K <= 48; ++K) ASSERT_EQ(IB.VECTV[K], B[S - LAG][K]) << "second, step " << S << " K " << K;
      }
    }
  }
}

}  // namespace
