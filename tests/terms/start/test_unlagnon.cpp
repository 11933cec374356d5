// The non-singular position against the classical ellipse, and Lagrange's
// equations in the non-singular elements against Gauss's form (the rates as
// the change of the osculating elements under a velocity kick).
#include <gtest/gtest.h>

#include <cmath>

#include "shared/core/unallcon.h"
#include "terms/start/unlagnon.h"
#include "terms/start/unnonpos.h"
#include "tests/shared/unldnear.h"

namespace {

struct TCLASSIC {
  long double A, E, I, M, W, N;  // AU, -, rad (i < pi/2)
};

const long double MU = 2.9591220828559110E-0004L * 1.001L;

TNONSING NONSING(const TCLASSIC& C) {
  TNONSING X;
  const long double VARPI = C.W + C.N, S = std::sin(C.I);
  X[1] = C.A;
  X[2] = C.M + VARPI;
  X[3] = C.E * std::cos(VARPI);
  X[4] = C.E * std::sin(VARPI);
  X[5] = S * std::cos(C.N);
  X[6] = S * std::sin(C.N);
  return X;
}

// Position and velocity on the classical ellipse.
void STATE(const TCLASSIC& C, long double R[3], long double V[3]) {
  long double E = C.M;
  for (int K = 0; K < 60; ++K) E -= (E - C.E * std::sin(E) - C.M) / (1 - C.E * std::cos(E));
  const long double CW = std::cos(C.W), SW = std::sin(C.W), CN = std::cos(C.N), SN = std::sin(C.N),
                    CI = std::cos(C.I), SI = std::sin(C.I);
  const long double P[3] = {CW * CN - SW * SN * CI, CW * SN + SW * CN * CI, SW * SI};
  const long double Q[3] = {-SW * CN - CW * SN * CI, -SW * SN + CW * CN * CI, CW * SI};
  const long double B = std::sqrt(1 - C.E * C.E), N = std::sqrt(MU / (C.A * C.A * C.A));
  const long double X = C.A * (std::cos(E) - C.E), Y = C.A * B * std::sin(E);
  const long double EDOT = N / (1 - C.E * std::cos(E));
  const long double VX = -C.A * std::sin(E) * EDOT, VY = C.A * B * std::cos(E) * EDOT;
  for (int K = 0; K < 3; ++K) {
    R[K] = X * P[K] + Y * Q[K];
    V[K] = VX * P[K] + VY * Q[K];
  }
}

long double DOT(const long double* A, const long double* B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }

// Osculating non-singular elements of a state: the orbit normal gives q, p;
// the Laplace vector gives k, h in the plane's axes; the eccentric longitude
// follows from the in-plane position.
TNONSING ELEMENTSOF(const long double R[3], const long double V[3]) {
  const long double W[3] = {R[1] * V[2] - R[2] * V[1], R[2] * V[0] - R[0] * V[2], R[0] * V[1] - R[1] * V[0]};
  const long double HN = std::sqrt(DOT(W, W)), RN = std::sqrt(DOT(R, R));
  TNONSING X;
  X[1] = 1 / (2 / RN - DOT(V, V) / MU);
  X[5] = -W[1] / HN;
  X[6] = W[0] / HN;
  const long double Q = X[5], P = X[6], C = W[2] / HN, U = 1 / (1 + C);
  const long double F[3] = {1 - P * P * U, Q * P * U, -P}, G[3] = {Q * P * U, 1 - Q * Q * U, Q};
  const long double VW[3] = {V[1] * W[2] - V[2] * W[1], V[2] * W[0] - V[0] * W[2], V[0] * W[1] - V[1] * W[0]};
  long double EV[3];
  for (int K = 0; K < 3; ++K) EV[K] = VW[K] / MU - R[K] / RN;
  const long double K = DOT(EV, F), H = DOT(EV, G);
  X[3] = K;
  X[4] = H;
  const long double RHO = std::sqrt(1 - K * K - H * H), BETA = 1 / (1 + RHO);
  const long double XA = DOT(R, F) / X[1] + K, YA = DOT(R, G) / X[1] + H;
  const long double CF = ((1 - BETA * K * K) * XA - H * K * BETA * YA) / RHO;
  const long double SF = ((1 - BETA * H * H) * YA - H * K * BETA * XA) / RHO;
  const long double FL = std::atan2(SF, CF);
  X[2] = FL - K * std::sin(FL) + H * std::cos(FL);
  return X;
}

const TCLASSIC ORBITS[] = {
    {0.3871L, 0.2056L, 0.1222L, 2.1L, 0.51L, 0.84L},
    {5.2029L, 0.0484L, 0.0228L, -0.3L, -1.5L, 1.75L},
    {1.0L, 0.6L, 1.2L, 3.0L, 2.2L, -2.9L},
    {9.5L, 1e-4L, 3e-7L, -2.5L, 0.3L, -0.7L},
};

// An orbit in both forms: the non-singular elements with the position and
// its derivatives from them, and the classical position and velocity.
struct TFORMS {
  TNONSING X;
  TPOSDER P;
  long double R[3], V[3];
};
TFORMS FORMSOF(const TCLASSIC& C) {
  TFORMS F;
  F.X = NONSING(C);
  NONSINGPOSITION(F.X, F.P);
  STATE(C, F.R, F.V);
  return F;
}

TEST(NonSingularPosition, AgreesWithTheClassicalEllipseAndItsDerivatives) {
  // The position to rounding; the forward-mode derivatives against central
  // differences with steps of 1e-6, whose truncation leaves up to 9e-11 of
  // the axis.
  for (const TCLASSIC& C : ORBITS) {
    const auto [X, P, R, V] = FORMSOF(C);
    for (int K = 0; K < 3; ++K) EXPECT_LDNEAR(P.R[K] / C.A, R[K] / C.A, 1e-18L) << C.A << " " << K;
    for (int M = 0; M < 6; ++M) {
      const long double STEP = 1e-6L * (M == 0 ? C.A : 1);
      TNONSING XP = X, XM = X;
      XP[M + 1] += STEP;
      XM[M + 1] -= STEP;
      TPOSDER PP, PM;
      NONSINGPOSITION(XP, PP);
      NONSINGPOSITION(XM, PM);
      for (int K = 0; K < 3; ++K) {
        const long double FD = (PP.R[K] - PM.R[K]) / (2 * STEP);
        EXPECT_NEAR(P.D[M][K] * (M == 0 ? 1 : 1 / C.A), FD * (M == 0 ? 1 : 1 / C.A), 2e-10L)
            << C.A << " element " << M + 1 << " axis " << K;
      }
    }
  }
}

TEST(NonSingularPosition, HasDerivativesAtZeroEccentricityAndInclination) {
  // At e = s = 0 the ellipse is the circle at angle lambda: dR/dk and dR/dh
  // are a (-1 - sin^2, ...) etc.; checked against central differences, which
  // pass through the singular point of the classical elements.
  TNONSING X;
  X[1] = 2;
  X[2] = 0.7L;
  X[3] = X[4] = X[5] = X[6] = 0;
  TPOSDER P;
  NONSINGPOSITION(X, P);
  EXPECT_LDNEAR(P.R[0], 2 * std::cos(0.7L), 1e-18L);
  EXPECT_LDNEAR(P.R[1], 2 * std::sin(0.7L), 1e-18L);
  EXPECT_EQ(P.R[2], 0.0L);
  for (int M = 2; M < 6; ++M) {
    TNONSING XP = X, XM = X;
    XP[M + 1] = 1e-6L;
    XM[M + 1] = -1e-6L;
    TPOSDER PP, PM;
    NONSINGPOSITION(XP, PP);
    NONSINGPOSITION(XM, PM);
    for (int K = 0; K < 3; ++K) EXPECT_NEAR(P.D[M][K], (PP.R[K] - PM.R[K]) / 2e-6L, 1e-11L) << M << " " << K;
  }
  // The out-of-plane derivatives: z = Y q - X p for small q, p.
  EXPECT_LDNEAR(P.D[4][2], 2 * std::sin(0.7L), 1e-18L);
  EXPECT_LDNEAR(P.D[5][2], -2 * std::cos(0.7L), 1e-18L);
}

TEST(LagrangeEquations, AgreeWithTheVelocityKickOfAUniformForce) {
  // R = F . r has the gradient F in the position; Gauss's form of the same
  // equations is d(element)/dt = d(element)/dv . F. Central differences of
  // the state-to-element map with a kick of 1e-7 of the speed leave errors
  // of rounding and truncation below 5e-12 of the largest rate (measured
  // 3.2e-12, at e = 1e-4 where the Laplace vector cancels); a wrong bracket
  // would be wrong by its whole size.
  const long double FORCE[3][3] = {{1, 0, 0}, {0.3L, -0.8L, 0.5L}, {0, 0, 1}};
  for (const TCLASSIC& C : ORBITS) {
    const auto [X, P, R, V] = FORMSOF(C);
    const TNONSING BACK = ELEMENTSOF(R, V);
    for (int M = 1; M <= 6; ++M) {
      const long double D = BACK[M] - X[M];
      EXPECT_LDNEAR(M == 2 ? std::remainder(D, 2 * PI) : D, 0, 2e-17L * (M == 1 ? C.A : 1)) << "round trip " << M;
    }
    const long double SPEED = std::sqrt(DOT(V, V));
    for (const auto& FV : FORCE) {
      long double G[6], RATE[6];
      for (int M = 0; M < 6; ++M) G[M] = DOT(FV, P.D[M]);
      LAGRANGERATES(X, MU, G, RATE);
      const long double EPS = 1e-7L * SPEED;
      long double VP[3], VM[3];
      for (int K = 0; K < 3; ++K) {
        VP[K] = V[K] + EPS * FV[K];
        VM[K] = V[K] - EPS * FV[K];
      }
      const TNONSING XP = ELEMENTSOF(R, VP), XM = ELEMENTSOF(R, VM);
      // Each rate relative to the largest of the six (the axis taken per AU).
      long double GAUSS[6], BIG = 0;
      for (int M = 0; M < 6; ++M) {
        GAUSS[M] = (XP[M + 1] - XM[M + 1]) / (2 * EPS) / (M == 0 ? C.A : 1);
        BIG = std::fmax(BIG, std::fabs(GAUSS[M]));
      }
      for (int M = 0; M < 6; ++M)
        EXPECT_NEAR(RATE[M] / (M == 0 ? C.A : 1) / BIG, GAUSS[M] / BIG, 5e-12L) << "a " << C.A << " element " << M + 1;
    }
  }
}

}  // namespace
