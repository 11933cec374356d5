// The evaluation paths: the faithful one bit for bit the reference sums on
// every kind of row and thread count, the restructured one against sums in
// quadruple precision, both after the tables change, and their errors.
#include "shared/engine/unsecpat.h"

#include <cmath>
#include <cstring>
#include <fenv.h>
#include <quadmath.h>
#include <vector>

#include <gtest/gtest.h>

#include "shared/engine/undomain.h"
#include "shared/engine/unsecsys.h"
#include "shared/files/unsecafi.h"
#include "shared/engine/unsecapo.h"
#include "shared/run/unrunmai.h"
#include "shared/engine/unsecura.h"
#include "shared/core/unthpool.h"
#include "shared/engine/unvarpow.h"
#include "terms/set/ungenter.h"
#include "tests/shared/untermfx.h"
#include "tests/support/untestfx.h"

namespace {

using TROWS = std::vector<TROWVAR>[8];

void LOAD(const TROWS& ROWS) {
  for (int N = 1; N <= 8; ++N) {
    MUSECU[N] = static_cast<std::int32_t>(ROWS[N - 1].size());
    for (std::size_t K = 0; K < ROWS[N - 1].size(); ++K) FUSECU[N][static_cast<long>(K) + 1] = ROWS[N - 1][K];
  }
}

class PATHTEST : public ::testing::Test {
 protected:
  // The traps of the runs: a path must not raise a flag they trap.
  void SetUp() override {
    FORFACTOM();
    feclearexcept(FE_ALL_EXCEPT);
    OLDTRAPS = feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  }
  void TearDown() override {
    USESECPATH(TSECPATH::REFERENCE, 1);
    for (int N = 1; N <= 8; ++N) MUSECU[N] = 0;
    fedisableexcept(FE_ALL_EXCEPT);
    feenableexcept(OLDTRAPS);
  }
  int OLDTRAPS = 0;
  static TKELALL EVALUATE(TSECPATH PATH, int THREADS, const TKELALL& E) {
    USESECPATH(PATH, THREADS);
    SIMPLEPOW(E);
    TKELALL W;
    DERIVAPATH(E, W);
    return W;
  }
};

bool SAMEBITS(const TKELALL& A, const TKELALL& B) {
  for (int N = 1; N <= 8; ++N)
    for (int K = 1; K <= 8; ++K)
      if (std::memcmp(&A[N][K], &B[N][K], 10) != 0) return false;
  return true;
}

// Every kind of row a table may hold, for every planet: the planet as A and
// as B, both planets the same and neither the planet, cosine, sine and
// lower-case c, negative and zero exponents, exponents 10, multipliers of
// all six angles up to 60 (arguments beyond pi/4 and up to about 500 rad),
// runs of rows with one argument, a zero amplitude.
void ALLKINDS(TROWS& ROWS) {
  for (int N = 1; N <= 8; ++N) {
    const int P = N % 8 + 1, Q = (N + 3) % 8 + 1, O = (N + 5) % 8 + 1;
    const long double F = 1.0L + 0.1L * N;
    ROWS[N - 1] = {
        TERM(N, P, 3e-7L * F, {2, 0, 1, 0, -1, 0}, {0, 1, 0, 0, -1, 0}, 'C'),
        TERM(N, P, 2e-7L * F, {2, 0, 1, 0, -2, 1}, {0, 1, 0, 0, -1, 0}, 'C'),
        TERM(P, N, -2e-7L * F, {1, 0, 2, 2, 3, -2}, {1, 0, 0, -1, 2, 1}, ' '),
        TERM(N, Q, 5e-8L * F, {0, 2, 0, 0, 1, 0}, {0, 0, 1, 0, 0, -1}, 'C'),
        TERM(N, Q, 1e-7L * F, {10, 1, 0, 10, 0, 2}, {2, -1, 0, 1, 0, 0}, 's'),
        TERM(Q, N, 4e-8L * F, {0, 0, 1, 3, 0, -3}, {0, 0, 0, 3, -2, 1}, 'c'),
        TERM(N, Q, 7e-7L * F, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 'C'),
        TERM(N, O, 0.0L, {1, 1, 1, 1, 1, 1}, {0, 1, 1, 0, 1, 1}, 'C'),
        TERM(N, O, 9e-9L * F, {3, 0, 0, 1, -30, 30}, {-60, 41, 7, 3, -33, 60}, 'C'),
        TERM(N, O, 9e-9L * F, {1, 2, 0, 1, 30, -30}, {-60, 41, 7, 3, -33, 60}, 'C'),
        TERM(N, N, 6e-8L * F, {1, 1, 2, 0, -1, -1}, {1, 2, 0, 0, -1, 1}, 'C'),
        TERM(P, Q, 8e-8L * F, {1, 0, 0, 1, 1, -2}, {0, 1, 1, 0, 0, -1}, 'C'),
    };
  }
}

// The generated series of degree 4 at the J2000 axes, loaded as the runs load them.
void GENERATED(int DEG) {
  const TKELALL E = J2000ELEMENTS();
  TAXES AXES;
  for (int N = 1; N <= 8; ++N) AXES[N] = E[N][1];
  TTEMPDIR D;
  for (const auto& F : GENERATETERMS(AXES, {DEG, 2}).FILES) WRITEFILE(D.FILE(F.first), F.second);
  TINSIDEDIR IN(D.PATH());
  RESECTXT();
}

// J2000 element functions with the angles of a state.
TKELALL J2000() {
  TKELALL E = J2000ELEMENTS();
  for (int N = 1; N <= 8; ++N) E[N][7] = E[N][8] = 0.0L;
  return E;
}

// The faithful sums are the reference sums, bit for bit, on every kind of
// row, for every thread count, at elements where e or s vanish, where the
// powers leave the range of doubles, and after the axes change.
TEST_F(PATHTEST, FaithfulIsTheReferenceBitForBit) {
  TROWS ROWS;
  ALLKINDS(ROWS);
  // Planet 3 with e = 0 and planet 6 with s = 0 may not divide by them:
  // their own shares of e and s are zero in their tables.
  for (TROWVAR& V : ROWS[2]) (V.NPA == 3 ? V.MEC[1] : V.MEC[3]) = 0;
  for (TROWVAR& V : ROWS[5]) (V.NPA == 6 ? V.MEC[2] : V.MEC[4]) = 0;
  LOAD(ROWS);
  TKELALL E = TESTELEMENTS();
  std::vector<TKELALL> CASES{E};
  E[3][2] = 0.0L;
  E[6][3] = 0.0L;
  CASES.push_back(E);
  E[4][2] = 1e-200L;  // e^10 far below the doubles
  CASES.push_back(E);
  E[5][2] = E[7][3] = ZEROSUBSTITUTE;  // the stand-in for an exact 0: its cube is 0
  CASES.push_back(E);
  for (int N = 1; N <= 8; ++N) E[N][1] *= 1.25L;  // other axes: the kept products are formed again
  CASES.push_back(E);
  for (const TKELALL& C : CASES) {
    const TKELALL R = EVALUATE(TSECPATH::REFERENCE, 1, C);
    for (int THREADS : {1, 2, 3, 8})
      EXPECT_TRUE(SAMEBITS(EVALUATE(TSECPATH::FAITHFUL, THREADS, C), R)) << THREADS << " threads";
    EXPECT_EQ(SECPATH(), TSECPATH::FAITHFUL);
  }
}

TEST_F(PATHTEST, FaithfulIsTheReferenceOnTheGeneratedSeries) {
  GENERATED(4);
  const TKELALL E = J2000();
  const TKELALL R = EVALUATE(TSECPATH::REFERENCE, 1, E);
  for (int THREADS : {1, 3, 8}) EXPECT_TRUE(SAMEBITS(EVALUATE(TSECPATH::FAITHFUL, THREADS, E), R));
}

// The derivatives summed in quadruple precision from the rows, and the
// scale of the rounding errors any way of summing them in 80 bits makes: the
// sum over the terms of their size, plus the size of their derivative by the
// argument times the size of the argument's parts (sum of |multiplier| times
// the angle, or 1 where the angle is smaller: the sines and cosines are only
// as good as the argument, or the powers they come from).
struct TQUADSUMS {
  __float128 W[9][7];
  __float128 ABS[9][7];
};

__float128 QPOW(long double X, int K) {
  __float128 R = 1;
  for (int I = 0; I < std::abs(K); ++I) R *= X;
  return K < 0 ? 1 / R : R;
}

TQUADSUMS QUADSUMS(const TKELALL& E) {
  TQUADSUMS Q{};
  for (int N = 1; N <= 8; ++N)
    for (long K = 1; K <= MUSECU[N]; ++K) {
      const TROWVAR& R = FUSECU[N][K];
      TINTRES I, J;
      TOVALINT(N, R, I, J);
      const TKELONE &A = E[R.NPA], &B = E[R.NPB];
      const __float128 P = R.AMP * QPOW(A[1], R.MEC[5]) * QPOW(B[1], R.MEC[6]) * QPOW(A[2], R.MEC[1]) *
                           QPOW(A[3], R.MEC[2]) * QPOW(B[2], R.MEC[3]) * QPOW(B[3], R.MEC[4]);
      __float128 U = 0, UABS = 0;
      for (int L = 1; L <= 3; ++L) {
        U += static_cast<__float128>(R.MAR[L]) * A[3 + L] + static_cast<__float128>(R.MAR[L + 3]) * B[3 + L];
        UABS += std::abs(R.MAR[L]) * std::fmax(1.0L, std::fabs(A[3 + L])) +
                std::abs(R.MAR[L + 3]) * std::fmax(1.0L, std::fabs(B[3 + L]));
      }
      const __float128 X = R.FCS == 'C' ? P * cosq(U) : P * sinq(U);
      const __float128 Y = R.FCS == 'C' ? -P * sinq(U) : P * cosq(U);
      for (int L = 1; L <= 3; ++L) {
        const __float128 C = I[L] != 0 ? I[L] * X / E[N][L] : 0, D = J[L] * Y;
        const __float128 DC = I[L] != 0 ? I[L] * Y / E[N][L] : 0, DD = J[L] * X;
        Q.W[N][L] += C;
        Q.ABS[N][L] += fabsq(C) + fabsq(DC) * UABS;
        Q.W[N][L + 3] += D;
        Q.ABS[N][L + 3] += fabsq(D) + fabsq(DD) * UABS;
      }
    }
  return Q;
}

// The largest error of W against the quadruple sums, in units of the
// rounding of the terms' absolute sum (2^-64 of it).
long double WORSTERROR(const TKELALL& W, const TQUADSUMS& Q) {
  long double WORST = 0.0L;
  for (int N = 1; N <= 8; ++N)
    for (int K = 1; K <= 6; ++K)
      if (Q.ABS[N][K] > 0)
        WORST = std::fmax(WORST, static_cast<long double>(fabsq(W[N][K] - Q.W[N][K]) / (Q.ABS[N][K] * static_cast<__float128>(0x1p-64L))));
  return WORST;
}

// The restructured sums are as close to the exact ones as the faithful sums
// (closer: fewer terms to round), the same for every thread count, and use
// the monomial structure of the generated series.
TEST_F(PATHTEST, FastIsAsCloseToTheExactSumsAsTheReference) {
  GENERATED(6);
  const TKELALL E = J2000();
  const TQUADSUMS Q = QUADSUMS(E);
  const TKELALL R = EVALUATE(TSECPATH::REFERENCE, 1, E);
  const TKELALL F = EVALUATE(TSECPATH::FAST, 1, E);
  EXPECT_EQ(SECPATH(), TSECPATH::FAST);
  // Measured: reference 20.6, fast 5.8 units (2^-64 of the scale of the rounding errors).
  EXPECT_LT(WORSTERROR(R, Q), 30.0L);
  EXPECT_LT(WORSTERROR(F, Q), 9.0L);
  for (int THREADS : {2, 3, 8}) EXPECT_TRUE(SAMEBITS(EVALUATE(TSECPATH::FAST, THREADS, E), F)) << THREADS;
}

// Monomials with more than two rows (second-order terms), rows of one planet
// alone that have no partner in the other planet's table, rows of both
// planets N or neither: grouped where they can be, one by one where not.
TEST_F(PATHTEST, FastTakesAnyNumberOfRowsPerMonomialAndRowsWithoutPartner) {
  TROWS ROWS;
  ALLKINDS(ROWS);
  for (int N = 1; N <= 8; ++N) {
    const int P = N % 8 + 1;
    for (int K = -3; K <= 3; ++K)
      ROWS[N - 1].push_back(TERM(N, P, 1e-7L / (4 + K), {2, 0, 1, 0, K, -K}, {0, 1, 0, 0, -1, 0}, 'C'));
    ROWS[N - 1].push_back(TERM(N, P, 3e-9L, {2, 0, 0, 0, -3, 0}, {0, 0, 0, 0, 0, 0}, 'C'));
    ROWS[N - 1].push_back(TERM(N, P, 2e-9L, {0, 2, 0, 0, -4, 0}, {0, 2, -2, 0, 0, 0}, 's'));
  }
  LOAD(ROWS);
  TKELALL E = TESTELEMENTS();
  for (int K = 0; K < 2; ++K) {
    const TQUADSUMS Q = QUADSUMS(E);
    const TKELALL F = EVALUATE(TSECPATH::FAST, 3, E);
    EXPECT_EQ(SECPATH(), TSECPATH::FAST);
    // Measured: fast 0.61, reference 1.7 units.
    EXPECT_LT(WORSTERROR(F, Q), 1.0L);
    EXPECT_LT(WORSTERROR(EVALUATE(TSECPATH::REFERENCE, 1, E), Q), 2.5L);
    // Again with other axes (the constants are folded again) and an e whose
    // powers leave the range of doubles (the powers are read in 80 bits).
    for (int N = 1; N <= 8; ++N) E[N][1] *= 0.8L;
    E[2][2] = 1e-200L;
  }
}

// A set in which no row shares its monomial with another is evaluated faithfully.
TEST_F(PATHTEST, FastFallsBackWhereNoMonomialIsShared) {
  TROWS ROWS;
  for (int N = 1; N <= 8; ++N)
    for (int K = 0; K < 5; ++K)
      ROWS[N - 1].push_back(TERM(N, (N + K) % 8 + 1, 1e-7L * (K + 1), {K, 1, 0, 0, -1, 0}, {0, K, 1, 0, 0, N}, 'C'));
  LOAD(ROWS);
  const TKELALL E = TESTELEMENTS();
  const TKELALL R = EVALUATE(TSECPATH::REFERENCE, 1, E);
  EXPECT_TRUE(SAMEBITS(EVALUATE(TSECPATH::FAST, 2, E), R));
  EXPECT_EQ(SECPATH(), TSECPATH::FAITHFUL);
}

// Preparing again after the tables change gives the sums of the new tables.
TEST_F(PATHTEST, EveryPathFollowsTheTablesWhenPreparedAgain) {
  const TKELALL E = TESTELEMENTS();
  TROWS ROWS;
  ALLKINDS(ROWS);
  LOAD(ROWS);
  for (TSECPATH PATH : {TSECPATH::FAITHFUL, TSECPATH::FAST}) {
    EVALUATE(PATH, 2, E);
    for (auto& R : ROWS) R.resize(R.size() - 3);
    LOAD(ROWS);
    const TKELALL W = EVALUATE(PATH, 2, E);
    if (PATH == TSECPATH::FAITHFUL)
      EXPECT_TRUE(SAMEBITS(W, EVALUATE(TSECPATH::REFERENCE, 1, E)));
    else
      EXPECT_LT(WORSTERROR(W, QUADSUMS(E)), 1.0L);
    ALLKINDS(ROWS);
    LOAD(ROWS);
  }
}

// A row that indexes outside the power tables fails when it is prepared,
// with the error its first evaluation gives in the reference sums.
TEST_F(PATHTEST, ABadRowFailsAsItsFirstEvaluationWould) {
  TROWS ROWS;
  ALLKINDS(ROWS);
  ROWS[4][3].MEC[3] = 11;
  ROWS[6][1].NPB = 9;
  for (int BAD = 4; BAD <= 6; BAD += 2) {
    LOAD(ROWS);
    USESECPATH(TSECPATH::REFERENCE, 1);
    SIMPLEPOW(TESTELEMENTS());
    TKELALL W;
    const std::string WHAT = ERROROF([&] { DERIVAPATH(TESTELEMENTS(), W); }).WHAT;
    EXPECT_EQ(WHAT, BAD == 4 ? "index 11 outside its bounds 0..10" : "index 9 outside its bounds 1..8");
    for (TSECPATH PATH : {TSECPATH::FAITHFUL, TSECPATH::FAST})
      EXPECT_EQ(ERROROF([&] { USESECPATH(PATH, 2); }).WHAT, WHAT);
    ROWS[4][3].MEC[3] = 0;
  }
}

// An amplitude that overflows once multiplied by a power of Jupiter's axis:
// every path, on one thread or several (the fault then on a worker), ends
// the process with the line of the caller's place and status 3.
TEST(PATHDeathTest, AnOverflowEndsEveryPathWithTheSameLine) {
  const struct {
    TSECPATH PATH;
    int THREADS;
  } CASES[] = {{TSECPATH::REFERENCE, 1}, {TSECPATH::FAITHFUL, 1}, {TSECPATH::FAITHFUL, 8},
               {TSECPATH::FAST, 1}, {TSECPATH::FAST, 8}};
  for (const auto& C : CASES)
    EXPECT_EXIT(std::exit(RUNMAIN("prog",
                                  [&] {
                                    FORFACTOM();
                                    TROWS ROWS;
                                    ALLKINDS(ROWS);
                                    ROWS[4][0] = TERM(5, 6, 1e4931L, {0, 0, 0, 0, 12, 0}, {0, 0, 0, 0, 0, 0}, 'C');
                                    LOAD(ROWS);
                                    USESECPATH(C.PATH, C.THREADS);
                                    const TKELALL E = TESTELEMENTS();
                                    SIMPLEPOW(E);
                                    TRUNPLACE PLACE("zearelem.txt", "at its start");
                                    TKELALL W;
                                    DERIVAPATH(E, W);
                                  })),
                ::testing::ExitedWithCode(3), "^prog: zearelem.txt: at its start: floating-point fault: overflow\n$")
        << static_cast<int>(C.PATH) << " on " << C.THREADS;
}

}  // namespace
