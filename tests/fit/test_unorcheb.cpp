// The Chebyshev fit of one step: nodes and Chebyshev values, exact fits of
// components of degree <= 2 in time through the integrator's dense output,
// and the 1e-16 threshold on the unscaled sums.
#include <gtest/gtest.h>

#include <cmath>

#include "fit/unorcheb.h"
#include "shared/core/unallcon.h"
#include "shared/engine/unevergo.h"
#include "shared/engine/unsehari.h"
#include "tests/shared/unldnear.h"

namespace {

TEST(CHEBYSHEVNODES, DegreeTwoHasFourLobattoPointsAndTheirValues) {
  int NP = 0;
  TPONT PO;
  TCHER VR;
  TPOCOEF PC;
  for (int M = 0; M <= MPOL; ++M) PC[M][17] = 9.0L;
  POINTSFORAPPROX(2, NP, PO, VR, PC);
  ASSERT_EQ(NP, 4);
  const long double X[4] = {-1.0L, -0.5L, 0.5L, 1.0L};
  for (int J = 1; J <= 4; ++J) {
    // The ends are exact; the inner two are rounded cosines of 2pi/3 and pi/3.
    EXPECT_LDNEAR(PO[J], X[J - 1], J == 1 || J == 4 ? 0.0L : 2e-19L) << J;
    EXPECT_EQ(VR[J][0], 1.0L);
    EXPECT_EQ(VR[J][1], PO[J]);
    EXPECT_LDNEAR(VR[J][2], 2.0L * X[J - 1] * X[J - 1] - 1.0L, 4e-19L);
    for (int M = 3; M <= MPOL; ++M) EXPECT_EQ(VR[J][M], 0.0L);
  }
  for (int J = 5; J <= NPOL; ++J) EXPECT_EQ(PO[J], 0.0L);
  for (int M = 0; M <= MPOL; ++M) EXPECT_EQ(PC[M][17], 0.0L) << "PC is cleared";
}

TEST(CHEBYSHEVNODES, DegreeZeroHasTheTwoEndsAndStillFillsTOne) {
  int NP = 0;
  TPONT PO;
  TCHER VR;
  TPOCOEF PC;
  POINTSFORAPPROX(0, NP, PO, VR, PC);
  ASSERT_EQ(NP, 2);
  EXPECT_EQ(PO[1], -1.0L);
  EXPECT_EQ(PO[2], 1.0L);
  for (int J = 1; J <= 2; ++J) {
    EXPECT_EQ(VR[J][0], 1.0L);
    EXPECT_EQ(VR[J][1], PO[J]);
    for (int M = 2; M <= MPOL; ++M) EXPECT_EQ(VR[J][M], 0.0L);
  }
}

TEST(CHEBYSHEVNODES, DegreeEightMatchesTheCosineForm) {
  // T_m(cos theta) = cos(m theta): an independent check of the recurrence
  // and of the node angles (NP - j) pi / (MP + 1).
  int NP = 0;
  TPONT PO;
  TCHER VR;
  TPOCOEF PC;
  POINTSFORAPPROX(8, NP, PO, VR, PC);
  ASSERT_EQ(NP, 10);
  for (int J = 1; J <= NP; ++J) {
    const long double THETA = (NP - J) * PI / 9.0L;
    EXPECT_LDNEAR(PO[J], std::cos(THETA), 2e-19L);
    if (J > 1) {
      EXPECT_LT(PO[J - 1], PO[J]);
    }
    for (int M = 0; M <= 8; ++M) EXPECT_LDNEAR(VR[J][M], std::cos(M * THETA), 4e-18L) << J << " " << M;
  }
}

TEST(CHEBYSHEVNODES, DegreeAboveTheTablesIsAnError) {
  int NP = 0;
  TPONT PO;
  TCHER VR;
  TPOCOEF PC;
  EXPECT_THROW(POINTSFORAPPROX(9, NP, PO, VR, PC), TRUNERROR);
  TCHEP VP;
  EXPECT_THROW(CHEBYSHEVPOLINO(-1, 0.5L, VP), TRUNERROR);
}

// A test system whose components are known functions of time over the step
// [T0, T0 + H]: the derivative depends on t only, with degree <= 2, so the
// integrator's dense output is exact to rounding.
constexpr long double T0 = 3652500.0L, H = 36525.0L, SX = T0 + H / 2, TM = H / 2;

long double XOF(long double T) { return (T - SX) / TM; }

// Value of component N at time T.
long double EXACT(int N, long double T) {
  const long double U = T - T0, X = XOF(T);
  switch (N) {
    case 1: return 30.0L;
    case 2: return 2.0L + 3e-4L * U;
    case 3: return 2.0L * X * X - 1.0L;
    case 4: return 0.7L - 2e-6L * U + 5e-10L * U * U;
    case 5: return (4.0L * X * X - 3.0L) * X;
    case 6: return 1.5e-17L;
    case 7: return 1.7e-17L;
    case 8: return 1e-3L * U;
    default: return 0.0L;
  }
}

void TIMERIGHTHAND(void*, long double T, const TVARALL&, TVARALL& F) {
  const long double U = T - T0, X = XOF(T);
  for (int N = 1; N <= MAXVAR; ++N) F[N] = 0.0L;
  F[2] = 3e-4L;
  F[3] = 4.0L * X / TM;
  F[4] = -2e-6L + 1e-9L * U;
  F[5] = (12.0L * X * X - 3.0L) / TM;
  F[8] = 1e-3L;
}

struct EXPECTEDFIT {
  int N;
  const char* WHAT;
  long double C0, C1, C2;
  long double TOL;  // proven agreement of each coefficient
};

// c_0 of the linear component is its mid-point value, c_1 half its change.
// The quadratic 0.7 - 2e-6 u + 5e-10 u^2 with u = TM (1 + x) has
// c_0 = 0.7 - 2e-6 TM + 1.5 * 5e-10 TM^2, c_1 = -2e-6 TM + 2 * 5e-10 TM^2,
// c_2 = 0.5 * 5e-10 TM^2. T_3 falls on the one Lobatto mode the degree-2
// fit drops, so it fits to 0.
const EXPECTEDFIT FITS[] = {
    {1, "constant", 30.0L, 0.0L, 0.0L, 0.0L},
    {2, "linear", 2.0L + 3e-4L * TM, 3e-4L * TM, 0.0L, 4e-18L},
    {3, "T2 of the mapped time", 0.0L, 0.0L, 1.0L, 2e-18L},
    {4, "quadratic", 0.7L - 2e-6L * TM + 1.5L * 5e-10L * TM * TM, -2e-6L * TM + 2.0L * 5e-10L * TM * TM,
     0.5L * 5e-10L * TM * TM, 2e-18L},
    // The integrator's dense output of T3 carries up to 5e-17 of rounding.
    {5, "T3 of the mapped time", 0.0L, 0.0L, 0.0L, 4e-17L},
    {6, "constant whose sums stay below 1e-16", 0.0L, 0.0L, 0.0L, 0.0L},
    {7, "constant whose sum 6c reaches 1e-16", 1.7e-17L, 0.0L, 0.0L, 1e-34L},
};

struct FITSTEP : ::testing::Test {
  TVARALL START{};
  TEVERHART I;
  const long double& TBEG = I.TBEG;
  const long double& TEND = I.TEND;
  const TVARALL& ZEROV = I.ZEROV;
  const TVARALL& VECTV = I.VECTV;
  TPONT PO;
  TCHER VR;
  TPOCOEF PC;
  int NP = 0;
  void SetUp() override {
    for (int N = 1; N <= MAXVAR; ++N) START[N] = EXACT(N, T0);
    EVORINIT(I, TIMERIGHTHAND, nullptr, T0, START);
    EVERGRATORFORD(I, H);
  }
};

TEST_F(FITSTEP, PolynomialsOfDegreeTwoAreReproducedEndsIncluded) {
  POINTSFORAPPROX(2, NP, PO, VR, PC);
  TOCHEBYSHEVCOEF(I, 2, NP, PO, VR, TBEG, TEND, ZEROV, PC);
  for (const EXPECTEDFIT& E : FITS) {
    SCOPED_TRACE(E.WHAT);
    EXPECT_LDNEAR(PC[0][E.N], E.C0, E.TOL);
    EXPECT_LDNEAR(PC[1][E.N], E.C1, E.TOL);
    EXPECT_LDNEAR(PC[2][E.N], E.C2, E.TOL);
    if (E.TOL == 0.0L) {
      EXPECT_EQ(PC[1][E.N], 0.0L);
      EXPECT_EQ(PC[2][E.N], 0.0L);
    }
  }
  // The series of components 1..4 and 8 equal the functions at both ends
  // (the series is not forced through them) and inside.
  for (int N : {1, 2, 3, 4, 8})
    for (long double X : {-1.0L, -0.9L, -0.3L, 0.2L, 0.75L, 1.0L}) {
      const long double SERIES = PC[0][N] + PC[1][N] * X + PC[2][N] * (2.0L * X * X - 1.0L);
      EXPECT_LDNEAR(SERIES, EXACT(N, SX + TM * X), 3e-18L) << N << " at x = " << static_cast<double>(X);
    }
  EXPECT_LDNEAR(PC[0][8] - PC[1][8] + PC[2][8], ZEROV[8], 3e-18L);
  EXPECT_LDNEAR(PC[0][8] + PC[1][8] + PC[2][8], VECTV[8], 3e-18L);
}

TEST_F(FITSTEP, ThresholdActsOnTheUnscaledSums) {
  // 1.5e-17 and 1.7e-17 both lie below 1e-16, but only the sum 6c of the
  // first does: a threshold on the scaled coefficient would zero both.
  POINTSFORAPPROX(2, NP, PO, VR, PC);
  TOCHEBYSHEVCOEF(I, 2, NP, PO, VR, TBEG, TEND, ZEROV, PC);
  EXPECT_EQ(PC[0][6], 0.0L);
  EXPECT_GT(PC[0][7], 1.69e-17L);
  // Components that stay 0 come out as exact zeros.
  for (int M = 0; M <= 2; ++M) EXPECT_EQ(PC[M][48], 0.0L);
}

TEST_F(FITSTEP, DegreeZeroGivesTheMeanOfTheEndsAndLeavesHigherRows) {
  POINTSFORAPPROX(0, NP, PO, VR, PC);
  for (int M = 1; M <= MPOL; ++M)
    for (int N = 1; N <= MAXVAR; ++N) PC[M][N] = 7.0L;
  TOCHEBYSHEVCOEF(I, 0, NP, PO, VR, TBEG, TEND, ZEROV, PC);
  for (int N : {1, 2, 3, 4, 8}) EXPECT_LDNEAR(PC[0][N], (ZEROV[N] + VECTV[N]) / 2, 2e-18L) << N;
  for (int M = 1; M <= MPOL; ++M) EXPECT_EQ(PC[M][2], 7.0L);
}

}  // namespace
