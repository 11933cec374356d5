// The series type truncated by total degree, and Poisson series built on it.
#include <gtest/gtest.h>

#include <cmath>

#include "terms/series/unpoisso.h"
#include "tests/support/untestfx.h"

namespace {

TEST(SeriesByDegree, MonomialTableHoldsEveryTupleOfDegreeAtMostD) {
  // Number of monomials of NV variables up to degree D is binomial(NV + D, NV).
  struct CASE {
    int NV, DEG, COUNT;
  } CASES[] = {{1, 10, 11}, {2, 10, 66}, {4, 10, 1001}, {4, 2, 15}, {3, 0, 1}};
  for (const CASE& C : CASES) {
    const TMONOMIALS& M = MONOMIALS(C.NV, C.DEG);
    ASSERT_EQ(static_cast<int>(M.EXP.size()), C.COUNT) << C.NV << " " << C.DEG;
    for (std::size_t K = 0; K < M.EXP.size(); ++K) {
      // SERINDEX must invert the table: looking up the exponents of entry K gives K back, which
      // also rules out a tuple stored twice.
      EXPECT_EQ(SERINDEX(M, M.EXP[K]), static_cast<int>(K));
      if (K > 0) {
        // Entries run in order of total degree, equal degrees being allowed to follow each other.
        EXPECT_LE(M.TOTAL[K - 1], M.TOTAL[K]);
      }
    }
  }
}

TEST(SeriesByDegree, ProductIsTheBinomialExpansionCutAtTheDegree) {
  // (1 + x + y)^5 truncated at degree 3: coefficient of x^a y^b is 5!/(a! b! (5-a-b)!).
  const int DEG = 3;
  TSERDEG B = SERCONST(2, DEG, 1);
  SERADDTO(B, TEXPONENTS{1, 0, 0, 0}, 1);
  SERADDTO(B, TEXPONENTS{0, 1, 0, 0}, 1);
  TSERDEG P = SERCONST(2, DEG, 1);
  // P starts at 1, so five passes give the fifth power, cut at degree 3 after each product. The
  // cut loses nothing below it, since multiplying never lowers a degree.
  for (int K = 0; K < 5; ++K) P = SERPRODUCT(P, B);
  const int FACT[] = {1, 1, 2, 6, 24, 120};
  for (int A = 0; A <= 5; ++A)
    for (int C = 0; A + C <= 5; ++C) {
      // For x y this is 120 / (1 * 1 * 6) = 20. Tuples of degree 4 and 5 have no entry in the
      // table, and SERCOEF has to read them as 0.
      const TQUAD WANT = A + C <= DEG ? TQUAD(FACT[5]) / (FACT[A] * FACT[C] * FACT[5 - A - C]) : 0;
      EXPECT_EQ(LD(SERCOEF(P, TEXPONENTS{A, C, 0, 0})), LD(WANT)) << A << " " << C;
    }
}

TEST(SeriesByDegree, TermsAboveTheDegreeAreDroppedNotWrapped) {
  TSERDEG X3 = SERZERO(2, 5), Y3 = SERZERO(2, 5);
  SERADDTO(X3, TEXPONENTS{3, 0, 0, 0}, 2);
  SERADDTO(Y3, TEXPONENTS{0, 3, 0, 0}, 3);
  const TSERDEG P = SERPRODUCT(X3, Y3);
  // A series without terms reports one more than its truncation degree, here 5 + 1.
  EXPECT_EQ(SERMINDEGREE(P), 6);  // the zero series
  EXPECT_EQ(SERINDEX(*P.M, TEXPONENTS{3, 3, 0, 0}), -1);
  // X3 is now 2 x^3 + y^2, so the product with 3 y^3 loses 6 x^3 y^3 (degree 6) and keeps 3 y^5,
  // exactly at the limit.
  SERADDTO(X3, TEXPONENTS{0, 2, 0, 0}, 1);
  const TSERDEG Q = SERPRODUCT(X3, Y3);
  EXPECT_EQ(LD(SERCOEF(Q, TEXPONENTS{0, 5, 0, 0})), 3.0L);
  EXPECT_EQ(SERMINDEGREE(Q), 5);
}

TEST(SeriesByDegree, EmbeddingMovesVariablesAndKeepsValues) {
  TSERDEG A = SERZERO(2, 4);
  SERADDTO(A, TEXPONENTS{1, 2, 0, 0}, 5);
  SERADDTO(A, TEXPONENTS{0, 0, 0, 0}, -1);
  const TSERDEG B = SEREMBED(A, 4, TEXPONENTS{3, 1, 0, 0});
  EXPECT_EQ(LD(SERCOEF(B, TEXPONENTS{0, 2, 0, 1})), 5.0L);
  // The 7 and 9 fill the places no variable moved to, and would change the value if a term used
  // them.
  const TQUAD XA[2] = {0.5, 0.25}, XB[4] = {7, 0.25, 9, 0.5};
  EXPECT_EQ(LD(SERVALUE(A, XA)), LD(SERVALUE(B, XB)));
}

TEST(PoissonSeries, ProductOfCosinesIsTheSumFormulaAndTruncates) {
  // (x cos a)(y cos b) = (xy/2)(cos(a+b) + cos(a-b)); (x^2 cos a) x^2 cos b vanishes at degree 3.
  const int DEG = 3;
  TSERDEG X = SERZERO(2, DEG), Y = SERZERO(2, DEG);
  SERADDTO(X, TEXPONENTS{1, 0, 0, 0}, 1);
  SERADDTO(Y, TEXPONENTS{0, 1, 0, 0}, 1);
  TPOISSON A = POIZERO(2, DEG), B = POIZERO(2, DEG);
  POIADDCOSINE(A, TANGLES{1, 0, 0, 0}, X);
  POIADDCOSINE(B, TANGLES{0, 1, 0, 0}, Y);
  const TPOISSON P = POIPRODUCT(A, B);
  // Each cosine is stored as two exponentials of opposite angles with half the coefficient, so the
  // product has 2 * 2 terms of 1/4 each.
  EXPECT_EQ(P.TERMS.size(), 4u);
  EXPECT_EQ(LD(SERCOEF(POITERM(P, TANGLES{1, -1, 0, 0}), TEXPONENTS{1, 1, 0, 0})), 0.25L);
  const TQUAD XS[2] = {0.375, 0.625}, PHI[4] = {0.5, -1.25, 0, 0};
  const long double WANT = 0.375L * 0.625L * std::cos(0.5L) * std::cos(-1.25L);
  EXPECT_LE(std::fabs(LD(POIVALUE(P, XS, PHI)) - WANT), 3e-20L);
  TPOISSON C = POIZERO(2, DEG);
  POIADDCOSINE(C, TANGLES{0, 1, 0, 0}, SERPRODUCT(X, X));
  // The product would have degree 4; its terms must be removed, not kept with zero coefficients.
  EXPECT_TRUE(POIPRODUCT(C, POIPRODUCT(A, A)).TERMS.empty());
}

}  // namespace
