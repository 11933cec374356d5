// Right-hand side of the secular system: the special cases of Lagrange's equations.
#include "shared/engine/unsehari.h"

#include <cmath>

#include <gtest/gtest.h>

#include "shared/engine/undomain.h"
#include "shared/engine/unsecsys.h"
#include "shared/files/unsecafi.h"
#include "shared/engine/unsecura.h"
#include "shared/engine/unsecuro.h"
#include "shared/engine/untheled.h"
#include "shared/engine/untheleg.h"
#include "shared/engine/unthelem.h"
#include "shared/engine/unvarpow.h"
#include "terms/set/undirset.h"
#include "terms/set/ungenter.h"
#include "tests/shared/unldnear.h"
#include "tests/shared/untermfx.h"
#include "tests/support/untestfx.h"

namespace {

class ALLRIGHTHANDTEST : public ::testing::Test {
 protected:
  void SetUp() override {
    FORFACTOM();
    for (int N = 1; N <= 8; ++N) MUSECU[N] = 0;
    SINGUNELM(TESTELEMENTS(), V);
    SIMPLEELM(V, E);  // the element functions the right-hand side will see
  }
  void TearDown() override {
    for (int N = 1; N <= 8; ++N) MUSECU[N] = 0;
  }
  // Gives every planet N the single term ROW(N).
  template <class F>
  void ONETERM(F ROW) {
    for (int N = 1; N <= 8; ++N) {
      MUSECU[N] = 1;
      FUSECU[N][1] = ROW(N);
    }
  }
  TVARALL V;
  TKELALL E;
};

TEST_F(ALLRIGHTHANDTEST, NoSecularTermsLeaveOnlyTheMeanMotion) {
  TVARALL F;
  ALLRIGHTHAND(0.0L, V, F);
  for (int N = 1; N <= 8; ++N) {
    EXPECT_EQ(F[N], 0.0L);
    EXPECT_LDREL(F[N + 8], std::sqrt(FAMUP[N] / std::pow(E[N][1], 3.0L)), 2e-19L) << N;
  }
  for (int K = 17; K <= 48; ++K) EXPECT_EQ(F[K], 0.0L) << K;
}

// R = A sin M: only dR/dM = A cos M. Then da/dt = 2/(n a) dR/dM, dlambda/dt = n,
// de/dt = (1 - e^2)/(n a^2 e) dR/dM along (cos varpi, sin varpi), the
// inclination vector at rest. Agreement to 1e-18 relative.
TEST_F(ALLRIGHTHANDTEST, OnlyTheDerivativeByTheMeanAnomaly) {
  ONETERM([](int N) { return TERM(N, N % 8 + 1, 1e-6L * N, {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, 'S'); });
  TVARALL F;
  ALLRIGHTHAND(0.0L, V, F);
  for (int N = 1; N <= 8; ++N) {
    const long double A = E[N][1], ECC = E[N][2], n = std::sqrt(FAMUP[N] / (A * A * A));
    const long double DRDM = 1e-6L * N * std::cos(E[N][4]);
    const long double VARPI = E[N][5] + E[N][6];
    const long double DEDT = (1.0L - ECC * ECC) / (n * A * A * ECC) * DRDM;
    EXPECT_LDREL(F[N], 2.0L / (n * A) * DRDM, 1e-18L) << N;
    EXPECT_EQ(F[N + 8], E[N][7]) << N;
    EXPECT_LDNEAR(F[N + 16], std::cos(VARPI) * DEDT, 1e-18L * std::fabs(DEDT)) << N;
    EXPECT_LDNEAR(F[N + 24], std::sin(VARPI) * DEDT, 1e-18L * std::fabs(DEDT)) << N;
    EXPECT_EQ(F[N + 32], 0.0L) << N;
    EXPECT_EQ(F[N + 40], 0.0L) << N;
  }
}

// R = A cos Omega: only dR/dOmega = -A sin Omega. Then ds/dt =
// -sqrt(1 - s^2)/(n a^2 sqrt(1 - e^2) s) dR/dOmega along (cos Omega, sin Omega),
// the node at rest, a and the eccentricity vector at rest, dlambda/dt = n.
TEST_F(ALLRIGHTHANDTEST, OnlyTheDerivativeByTheNode) {
  ONETERM([](int N) { return TERM(N, N % 8 + 1, 1e-6L * N, {0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, 'C'); });
  TVARALL F;
  ALLRIGHTHAND(0.0L, V, F);
  for (int N = 1; N <= 8; ++N) {
    const long double A = E[N][1], ECC = E[N][2], S = E[N][3], n = std::sqrt(FAMUP[N] / (A * A * A));
    const long double DRDO = -1e-6L * N * std::sin(E[N][6]);
    const long double DSDT = -std::sqrt(1.0L - S * S) / (n * A * A * std::sqrt(1.0L - ECC * ECC) * S) * DRDO;
    EXPECT_EQ(F[N], 0.0L) << N;
    EXPECT_EQ(F[N + 8], E[N][7]) << N;
    EXPECT_EQ(F[N + 16], 0.0L) << N;
    EXPECT_EQ(F[N + 24], 0.0L) << N;
    EXPECT_LDNEAR(F[N + 32], std::cos(E[N][6]) * DSDT, 1e-18L * std::fabs(DSDT)) << N;
    EXPECT_LDNEAR(F[N + 40], std::sin(E[N][6]) * DSDT, 1e-18L * std::fabs(DSDT)) << N;
  }
}

TEST_F(ALLRIGHTHANDTEST, IndependentOfTimeAndLeavesTheVectorAlone) {
  ONETERM([](int N) { return TERM(N, N % 8 + 1, 1e-6L, {2, 1, 1, 1, -1, 0}, {1, 2, 1, -1, -1, 1}, 'C'); });
  const TVARALL COPY = V;
  TVARALL F1, F2;
  ALLRIGHTHAND(0.0L, V, F1);
  ALLRIGHTHAND(-3.6525e8L, V, F2);
  for (int K = 1; K <= 48; ++K) {
    EXPECT_EQ(F1[K], F2[K]) << K;
    EXPECT_EQ(V[K], COPY[K]) << K;
  }
}

// Which elements of planet 3 are exactly 0 in a case below.
struct ZEROCASE {
  const char* NAME;
  bool E, S;
};

// Planet 3 feels Jupiter through the two Laplace-Lagrange coupling terms
// R = A1 e3 e5 cos(varpi3 - varpi5) + A2 s3 s5 cos(Omega3 - Omega5)
//   = A1 (k3 k5 + h3 h5) + A2 (p3 p5 + q3 q5),
// with k, h = e (cos, sin) varpi and p, q = s (cos, sin) Omega. In the
// Poincare variables, at e3 = 0: dk3/dt = -A1 h5 / L, dh3/dt = A1 k5 / L,
// and at s3 = 0: dp3/dt = -A2 q5 / G, dq3/dt = A2 p5 / G, with L = sqrt(mu a)
// and G = L sqrt(1 - e^2). The second term is also what the node
// derivative must not lose beside the first (see EQUPLANAR). Agreement to
// 1e-18 relative (measured 4.3e-19).
TEST_F(ALLRIGHTHANDTEST, CircularAndCoplanarOrbitsTakeTheLimitOfTheEquations) {
  const long double A1 = -3e-9L, A2 = 7e-9L;
  MUSECU[3] = 2;
  FUSECU[3][1] = TERM(3, 5, A1, {1, 0, 1, 0, 0, 0}, {0, 1, 1, 0, -1, -1}, 'C');
  FUSECU[3][2] = TERM(3, 5, A2, {0, 1, 0, 1, 0, 0}, {0, 0, 1, 0, 0, -1}, 'C');
  const ZEROCASE CASES[] = {{"circular", true, false}, {"coplanar", false, true}, {"both", true, true}};
  for (const ZEROCASE& C : CASES) {
    SCOPED_TRACE(C.NAME);
    TVARALL W = V;
    // Minus zeros: the same orbit.
    if (C.E) W[19] = -0.0L, W[27] = 0.0L;
    if (C.S) W[35] = 0.0L, W[43] = -0.0L;
    TKELALL EW;
    SIMPLEELM(W, EW);
    const long double L = std::sqrt(EW[3][1] * FAMUP[3]), G = L * std::sqrt(1.0L - EW[3][2] * EW[3][2]);
    TVARALL F;
    ALLRIGHTHAND(0.0L, W, F);
    for (int K = 1; K <= 48; ++K) EXPECT_TRUE(std::isfinite(F[K])) << K;
    EXPECT_EQ(F[3], 0.0L);
    if (C.E) {
      EXPECT_LDREL(F[19], -A1 * W[29] / L, 1e-18L);
      EXPECT_LDREL(F[27], A1 * W[21] / L, 1e-18L);
    }
    if (C.S) {
      EXPECT_LDREL(F[35], -A2 * W[45] / G, 1e-18L);
      EXPECT_LDREL(F[43], A2 * W[37] / G, 1e-18L);
    }
    if (C.E && C.S) {
      EXPECT_EQ(F[11], EW[3][7]) << "the mean longitude moves at the mean motion";
    }
  }
}

// The same limits for the series the generator makes, where many terms
// share each sum: planet P with e or s of exactly 0 against the value at 0
// extrapolated from 1e-5, 2e-5 and 4e-5 along the same direction (cubic
// Richardson). They agree to 2e-12 relative (measured 1.1e-12, the rounding
// noise of the extrapolation); without the second evaluation of EQUPLANAR
// d(s sin Omega)/dt would be lost altogether.
TEST_F(ALLRIGHTHANDTEST, LimitsAgreeWithTheExtrapolationForGeneratedSeries) {
  TTEMPDIR DIR;
  TAXES AXES;
  for (int N = 1; N <= 8; ++N) AXES[N] = E[N][1];
  TGENOPTIONS O;  // the first-order set of degree 4
  O.DEG = 4;
  O.SECONDORDER = false;
  WRITEFILESET(DIR.PATH(), GENERATETERMS(AXES, O).FILES);
  {
    TINSIDEDIR HERE(DIR.PATH());
    RESECTXT();
  }
  long double WORST = 0.0L;
  for (int P : {1, 4, 8})
    for (int SLOT : {19, 35}) {  // e (k, h) or s (p, q) of planet P
      TVARALL Z = V;
      Z[SLOT - 3 + P] = Z[SLOT + 5 + P] = 0.0L;
      TVARALL F0, F1, F2, F4;
      ALLRIGHTHAND(0.0L, Z, F0);
      // DATANP puts a zero pair at -pi/2: the direction (0, -h).
      for (auto [H, F] : {std::pair<long double, TVARALL*>{1e-5L, &F1}, {2e-5L, &F2}, {4e-5L, &F4}}) {
        TVARALL X = Z;
        X[SLOT + 5 + P] = -H;
        ALLRIGHTHAND(0.0L, X, *F);
      }
      for (int K = 1; K <= 48; ++K) {
        const long double REF = (8.0L * F1[K] - 6.0L * F2[K] + F4[K]) / 3.0L;
        const long double ERR = std::fabs(F0[K] - REF) / (std::fabs(REF) + 1e-30L);
        EXPECT_LE(ERR, 2e-12L) << "planet " << P << " slot " << SLOT << " component " << K;
        WORST = std::fmax(WORST, ERR);
      }
    }
  EXPECT_GT(WORST, 1e-16L) << "the extrapolation is not exact, so the bound is near the error";
}

// Positive e and s, however small, take the plain chain of the equations
// bit for bit: only exact zeros are replaced.
TEST_F(ALLRIGHTHANDTEST, PositiveEAndSAreLeftAsTheyAre) {
  ONETERM([](int N) { return TERM(N, N % 8 + 1, 1e-6L, {1, 1, 1, 1, -1, 0}, {0, 1, 2, 0, -1, -2}, 'C'); });
  TVARALL W = V;
  W[17] = 1e-2470L, W[25] = 0.0L;  // e of planet 1 whose square is subnormal
  W[36] = 0.0L, W[44] = 3e-300L;   // s of planet 4 far below any real orbit
  TVARALL F, PLAIN;
  ALLRIGHTHAND(0.0L, W, F);
  TKELALL EW, WD;
  TKELDAN D;
  SIMPLEELM(W, EW);
  SIMPLEDER(EW, D);
  SIMPLEPOW(EW);
  DERIVASEC(EW, WD);
  EQUSECULA(EW, D, WD, PLAIN);
  for (int K = 1; K <= 48; ++K) EXPECT_EQ(F[K], PLAIN[K]) << K;
}

TEST_F(ALLRIGHTHANDTEST, StatesOutsideTheDomainAreErrors) {
  const struct {
    int SLOT;
    long double VALUE;
    const char* WHAT;
  } CASES[] = {
      {2, 0.05L, "expected the semi-major axis of planet 2 from 0.1 to 1000 AU, reached 0.05"},
      {7, 1200.0L, "expected the semi-major axis of planet 7 from 0.1 to 1000 AU, reached 1200"},
      {19, 1.0L, "expected the eccentricity of planet 3 below 1, reached 1"},
      {45, -1.5L, "expected the sine of the inclination of planet 5 below 1, reached 1.5"},
      {30, NAN, "expected the eccentricity of planet 6 below 1, reached nan"},
  };
  for (const auto& C : CASES) {
    TVARALL W = V;
    W[C.SLOT] = C.VALUE;
    if (C.SLOT == 19) W[27] = 0.0L;
    if (C.SLOT == 45) W[37] = 0.0L;
    TVARALL F;
    EXPECT_EQ(ERROROF([&] { ALLRIGHTHAND(0.0L, W, F); }).WHAT, C.WHAT);
  }
}

}  // namespace
