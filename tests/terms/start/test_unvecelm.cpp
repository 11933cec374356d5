// Osculating elements of state vectors: exact round trips through the
// classical position and velocity of an ellipse, the frame rotation, and the
// J2000 state of the N-body reference against its own table of elements.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/core/unallcon.h"
#include "terms/start/unvecelm.h"

namespace {

// Position and velocity on the ellipse of (a, e, i, M, omega, Omega), the
// perifocal frame turned by Omega, i and omega.
void STATEOF(const long double X[6], long double MU, long double R[3], long double V[3]) {
  const long double A = X[0], E = X[1], I = X[2], M = X[3], W = X[4], N = X[5];
  long double EA = M;
  for (int K = 0; K < 60; ++K) EA -= (EA - E * std::sin(EA) - M) / (1 - E * std::cos(EA));
  const long double B = std::sqrt(1 - E * E), RR = A * (1 - E * std::cos(EA)), F = std::sqrt(MU * A) / RR;
  const long double PX = A * (std::cos(EA) - E), PY = A * B * std::sin(EA);
  const long double VX = -F * std::sin(EA), VY = F * B * std::cos(EA);
  const long double CW = std::cos(W), SW = std::sin(W), CN = std::cos(N), SN = std::sin(N);
  const long double CI = std::cos(I), SI = std::sin(I);
  const long double P[3] = {CW * CN - SW * SN * CI, CW * SN + SW * CN * CI, SW * SI};
  const long double Q[3] = {-SW * CN - CW * SN * CI, -SW * SN + CW * CN * CI, CW * SI};
  for (int K = 0; K < 3; ++K) {
    R[K] = PX * P[K] + PY * Q[K];
    V[K] = VX * P[K] + VY * Q[K];
  }
}

long double ANGLEDIFF(long double X, long double Y) { return std::remainder(X - Y, 2 * PI); }

TEST(VECTORTOELEMENTS, GivesBackTheElementsOfTheClassicalEllipse) {
  // a, e, i, M, omega, Omega (rad): planets' orbits, a nearly coplanar and a
  // nearly circular one, angles in every quadrant.
  const long double MU = 2.9591220828559110e-4L * (1 + 1 / 1047.3486L);
  const long double CASES[][6] = {
      {5.2026L, 0.0485L, 0.0227L, 0.35L, -1.53L, 1.75L},   {0.387L, 0.2056L, 0.1223L, 3.05L, 0.508L, 0.844L},
      {1.0000L, 0.0167L, 1.7e-6L, -2.1L, 2.9L, -3.0L},     {30.11L, 0.0095L, 0.0309L, -1.0L, -1.4L, 2.3L},
      {9.555L, 1e-9L, 0.0434L, 1.2L, 0.9L, -0.4L},         {19.2L, 0.3L, 0.8L, -3.1L, 3.1L, 3.1L},
  };
  for (const auto& X : CASES) {
    long double R[3], V[3];
    STATEOF(X, MU, R, V);
    TKELONE E;
    ASSERT_TRUE(VECTORTOELEMENTS(R, V, MU, E));
    SCOPED_TRACE(X[0]);
    // Measured: 1e-18 relative in a, 4e-19 in e and s, 3e-18 rad in the
    // angles; on the nearly circular orbit omega and M each to 2e-10 rad
    // (the perihelion is ill defined), their sum to 1e-17.
    EXPECT_LT(std::fabs(E[1] / X[0] - 1), 1e-17L);
    EXPECT_LT(std::fabs(E[2] - X[1]), 2e-18L);
    EXPECT_LT(std::fabs(E[3] - std::sin(X[2])), 2e-18L);
    EXPECT_LT(std::fabs(ANGLEDIFF(E[6], X[5])), 2e-17L);
    EXPECT_LT(std::fabs(ANGLEDIFF(E[4] + E[5], X[3] + X[4])), 2e-17L);
    const long double TOL = X[1] < 1e-6L ? 1e-9L : 2e-17L / std::fmin(1.0L, 100 * X[1]);
    EXPECT_LT(std::fabs(ANGLEDIFF(E[5], X[4])), TOL);
    EXPECT_EQ(E[7], 0.0L);
  }
}

TEST(VECTORTOELEMENTS, RefusesWhatIsNoProgradeEllipse) {
  const long double MU = 2.9591220828559110e-4L;
  const long double R[3] = {1, 0, 0};
  const long double ESCAPE = std::sqrt(2 * MU);
  const long double HYPERBOLIC[3] = {0, ESCAPE * 1.0001L, 0}, RETROGRADE[3] = {0, -0.017L, 0};
  const long double BOUND[3] = {0, ESCAPE * 0.9999L, 0};
  TKELONE E;
  E[1] = -1;
  EXPECT_FALSE(VECTORTOELEMENTS(R, HYPERBOLIC, MU, E));
  EXPECT_FALSE(VECTORTOELEMENTS(R, RETROGRADE, MU, E));
  EXPECT_EQ(E[1], -1.0L) << "left alone";
  EXPECT_TRUE(VECTORTOELEMENTS(R, BOUND, MU, E));
  EXPECT_NEAR(static_cast<double>(E[2]), 0.9996, 1e-6);
}

TEST(EQUATORTOECLIPTIC, TurnsTheEclipticPoleUpAndKeepsTheEquinox) {
  const long double EPS = 84381.448L / 3600 * PI / 180;
  long double POLE[3] = {0, -std::sin(EPS), std::cos(EPS)}, EQUINOX[3] = {1, 0, 0};
  EQUATORTOECLIPTIC(POLE);
  EQUATORTOECLIPTIC(EQUINOX);
  EXPECT_LT(std::fabs(POLE[0]) + std::fabs(POLE[1]) + std::fabs(POLE[2] - 1), 2e-19L);
  EXPECT_EQ(EQUINOX[0], 1.0L);
  EXPECT_EQ(EQUINOX[1], 0.0L);
  EXPECT_EQ(EQUINOX[2], 0.0L);
}

TEST(VECTORTOELEMENTS, TheNBodyReferenceStateHasItsTabulatedElements) {
  // Two lines of the J2000 state of the direct N-body run of the real planets
  // (heliocentric, J2000 ecliptic, AU and AU/day) and the osculating elements
  // its documentation gives for them (mu = k^2 (1 + m), degrees, 8 decimals;
  // the Earth's inclination of 1e-4 degrees there is 7e-9 degrees smaller,
  // as cos i = h_z / |h| in double precision gives it).
  struct {
    long double MASS, X[6], A, E, I, L, VARPI, NODE;
  } CASES[] = {
      {1 / 1047.3486L,
       {4.00108177124544095e+00L, 2.93886250495484047e+00L, -1.01754804461336404e-01L, -4.56844413112831183e-03L,
        6.44294256849595789e-03L, 7.55716429623488206e-05L},
       5.20426737L, 0.04876688L, 1.30427874L, 34.37651158L, 15.52470823L, 100.48874407L},
      {1 / 328900.5614L,
       {-1.77163775934600060e-01L, 9.67218147101013170e-01L, -1.03850377274392724e-06L, -1.72030969543105067e-02L,
        -3.16400351456901400e-03L, 2.26856125696845496e-08L},
       0.99999639L, 0.01670261L, 0.00009579L, 100.46344236L, 102.91841819L, 139.55312402L},
  };
  for (const auto& C : CASES) {
    TKELONE E;
    ASSERT_TRUE(VECTORTOELEMENTS(C.X, C.X + 3, 2.9591220828559110e-4L * (1 + C.MASS), E));
    const long double DEG = 180 / PI;
    const auto TURN = [](long double X) { return X < 0 ? X + 360 : X; };
    EXPECT_NEAR(static_cast<double>(E[1]), static_cast<double>(C.A), 6e-9);
    EXPECT_NEAR(static_cast<double>(E[2]), static_cast<double>(C.E), 6e-9);
    EXPECT_NEAR(static_cast<double>(std::asin(E[3]) * DEG), static_cast<double>(C.I), 1e-8);
    EXPECT_NEAR(static_cast<double>(TURN(std::remainder((E[4] + E[5] + E[6]) * DEG, 360))),
                static_cast<double>(C.L), 6e-9);
    EXPECT_NEAR(static_cast<double>(TURN(std::remainder((E[5] + E[6]) * DEG, 360))), static_cast<double>(C.VARPI),
                6e-9);
    EXPECT_NEAR(static_cast<double>(TURN(E[6] * DEG)), static_cast<double>(C.NODE), 6e-9);
  }
}

}  // namespace
