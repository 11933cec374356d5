// The epochs of a table: both element files merged in time order with the
// shared epoch once, and the coefficient file on a regular grid.
#include "tools/untabhis.h"

#include <cmath>

#include <gtest/gtest.h>

#include "fit/unchefil.h"
#include "shared/files/unhisfil.h"
#include "tests/shared/unldnear.h"
#include "tests/support/untestfx.h"

namespace {

// J2000 elements with the Earth's eccentricity marking the time: 0.01 + T 1e-6.
TKELALL AT(long double T) {
  TKELALL E = J2000ELEMENTS();
  E[3][2] = 0.01L + T * 1e-6L;
  return E;
}

std::string RECORDS(std::initializer_list<long double> TIMES) {
  std::string S;
  for (long double T : TIMES) S += FORMATELEMENTS(T, AT(T));
  return S;
}

class ELEMENTEPOCHSTEST : public ::testing::Test {
 protected:
  void WRITE(const std::string& BACK, const std::string& FORW) {
    WRITEFILE(X(), BACK);
    WRITEFILE(Z(), FORW);
  }
  std::string X() const { return D.FILE("xearelem.txt"); }
  std::string Z() const { return D.FILE("zearelem.txt"); }
  TTEMPDIR D;
};

TEST_F(ELEMENTEPOCHSTEST, BothFilesInTimeOrderTheSharedEpochOnce) {
  WRITE(RECORDS({0, -100, -200}), RECORDS({0, 100}));
  const std::vector<TTABEPOCH> R = ELEMENTEPOCHS(X(), Z(), TTABSPAN{});
  const long double TIMES[] = {-200, -100, 0, 100};
  ASSERT_EQ(R.size(), 4u);
  for (int K = 0; K < 4; ++K) {
    EXPECT_EQ(R[K].T, TIMES[K]);
    // The values of the record of that time, read back from its 17 digits.
    EXPECT_LDNEAR(R[K].P[3].E, 0.01L + TIMES[K] * 1e-6L, 1e-18L) << K;
    EXPECT_EQ(R[K].P[5].A, J2000ELEMENTS()[5][1]);
  }
}

TEST_F(ELEMENTEPOCHSTEST, TheSpanKeepsTheEpochsWithinItsEnds) {
  WRITE(RECORDS({0, -100, -200, -300}), RECORDS({0, 100, 200}));
  const struct {
    TTABSPAN SPAN;
    std::vector<long double> TIMES;
  } CASES[] = {
      {{true, -200, true, 100}, {-200, -100, 0, 100}},  // both ends included
      {{true, -150, false, 0}, {-100, 0, 100, 200}},
      {{false, 0, true, -250}, {-300}},
      {{true, 50, true, 60}, {}},
  };
  for (const auto& C : CASES) {
    if (C.TIMES.empty()) {
      const TRUNERROR E = ERROROF([&] { ELEMENTEPOCHS(X(), Z(), C.SPAN); });
      EXPECT_EQ(E.WHAT, "expected an epoch from 50.00000 to 60.00000 in " + X() + " or " + Z());
      continue;
    }
    const std::vector<TTABEPOCH> R = ELEMENTEPOCHS(X(), Z(), C.SPAN);
    ASSERT_EQ(R.size(), C.TIMES.size());
    for (std::size_t K = 0; K < R.size(); ++K) EXPECT_EQ(R[K].T, C.TIMES[K]);
  }
}

TEST_F(ELEMENTEPOCHSTEST, HistoriesThatDoNotBelongTogetherAndBadFiles) {
  // The forward file starts from another state at year 0.
  TKELALL OTHER = AT(0);
  OTHER[8][6] += 1e-15L;
  WRITE(RECORDS({0, -100}), FORMATELEMENTS(0, OTHER) + RECORDS({100}));
  TRUNERROR E = ERROROF([&] { ELEMENTEPOCHS(X(), Z(), TTABSPAN{}); });
  EXPECT_EQ(E.FILE, Z());
  EXPECT_EQ(E.LINE, 1);
  EXPECT_EQ(E.WHAT, "expected the same elements at the year 0.00000 as " + X() +
                        ", line 1 (the two histories do not belong together)");

  // A record cut short is the reader's error, with its line.
  WRITE(RECORDS({0, -100}), RECORDS({0, 100}).substr(0, 17 * 80 + 200));
  E = ERROROF([&] { ELEMENTEPOCHS(X(), Z(), TTABSPAN{}); });
  EXPECT_EQ(E.FILE, Z());
  EXPECT_GT(E.LINE, 17);

  WRITEFILE(X(), RECORDS({0}));
  std::remove(Z().c_str());
  E = ERROROF([&] { ELEMENTEPOCHS(X(), Z(), TTABSPAN{}); });
  EXPECT_EQ(E.FILE, Z());
  EXPECT_EQ(E.WHAT, "cannot open the file for reading");
}

// Records of the runs' --every: any one spacing, the same in both files;
// another within a file or between them is refused where it shows.
TEST_F(ELEMENTEPOCHSTEST, CoarseSpacingsReadBackAndBothFilesTakeOne) {
  WRITE(RECORDS({0, -1000, -2000}), RECORDS({0, 1000}));
  const std::vector<TTABEPOCH> R = ELEMENTEPOCHS(X(), Z(), TTABSPAN{});
  ASSERT_EQ(R.size(), 4u);
  for (int K = 0; K < 4; ++K) EXPECT_EQ(R[K].T, -2000 + 1000 * K);
  WRITE(RECORDS({0, -100}), RECORDS({0, 1000, 2000}));
  TRUNERROR E = ERROROF([&] { ELEMENTEPOCHS(X(), Z(), TTABSPAN{}); });
  EXPECT_EQ(E.FILE, X());
  EXPECT_EQ(E.WHAT, "expected a record every 1000 years, as in " + Z() +
                        ", found one every 100 years (both files of a history take one spacing, --every of the runs)");
  WRITE(RECORDS({0, -1000}), RECORDS({0, 1000, 2100}));
  E = ERROROF([&] { ELEMENTEPOCHS(X(), Z(), TTABSPAN{}); });
  EXPECT_EQ(E.FILE, Z());
  EXPECT_EQ(E.LINE, 35);
  EXPECT_EQ(E.WHAT, "expected the record of year 2000.00000, a record every 1000 years as from the first, found "
                    "year 2100.00000");
}

// Two blocks over [0, 100] and [100, 200]. Over the first, the Earth's
// e cos(varpi) is 0.03 + 0.01 T1 + 0.002 T2 and e sin(varpi) 0.04; over the
// second both are constant, 0.05 and 0; s cos(Omega) is 0.5 throughout.
TPOCOEF COEFFICIENTS(bool SECOND) {
  TPOCOEF PC{};
  for (int N = 1; N <= 8; ++N) PC[0][N] = N;  // the axes
  PC[0][19] = SECOND ? 0.05L : 0.03L;
  PC[1][19] = SECOND ? 0.0L : 0.01L;
  PC[2][19] = SECOND ? 0.0L : 0.002L;
  PC[0][27] = SECOND ? 0.0L : 0.04L;
  PC[0][35] = 0.5L;
  return PC;
}

TEST(SERIESEPOCHS, GridOverTheBlocksInClosedForm) {
  TTEMPDIR D;
  // The first block is written twice, as by a run that was restarted: the
  // later copy counts.
  TPOCOEF WRONG = COEFFICIENTS(false);
  WRONG[0][19] = 0.9L;
  WRITEFILE(D.FILE("yearcheb.txt"), FORMATCHEBBLOCK(0, 100, WRONG) + FORMATCHEBBLOCK(0, 100, COEFFICIENTS(false)) +
                                        FORMATCHEBBLOCK(100, 200, COEFFICIENTS(true)));
  const std::vector<TTABEPOCH> R = SERIESEPOCHS(D.FILE("yearcheb.txt"), D.FILE("xearcheb.txt"), TTABSPAN{}, 50);
  ASSERT_EQ(R.size(), 5u);
  // x = -1 and 0 of the first block, then the second block from its start on.
  const long double K[] = {0.03L - 0.01L + 0.002L, 0.03L - 0.002L, 0.05L, 0.05L, 0.05L};
  const long double H[] = {0.04L, 0.04L, 0.0L, 0.0L, 0.0L};
  for (int J = 0; J < 5; ++J) {
    const TTABVALUES& V = R[J].P[3];
    EXPECT_EQ(R[J].T, 50.0L * J);
    EXPECT_EQ(V.A, 3.0L);
    EXPECT_LDNEAR(V.ECOS, K[J], 1e-19L) << J;
    EXPECT_LDNEAR(V.ESIN, H[J], 1e-19L) << J;
    EXPECT_LDNEAR(V.E, std::sqrt(K[J] * K[J] + H[J] * H[J]), 1e-19L) << J;
    EXPECT_LDNEAR(V.VARPI, std::atan2(H[J], K[J]) * 180 / 3.14159265358979323846264338327950288L, 1e-15L) << J;
    EXPECT_LDNEAR(V.I, 30.0L, 1e-16L);
    EXPECT_EQ(V.NODE, 0.0L);
  }
  // The evaluator of the coefficient file gives the same numbers.
  TTEXTIN F(D.FILE("yearcheb.txt"));
  TCHEBBLOCK B;
  READCHEBBLOCK(F, B);
  READCHEBBLOCK(F, B);
  EXPECT_EQ(R[1].P[3].ECOS, CHEBVALUE(B, 19, 50));

  // A chosen span and step, ends included.
  const std::vector<TTABEPOCH> S = SERIESEPOCHS(D.FILE("yearcheb.txt"), D.FILE("xearcheb.txt"), TTABSPAN{true, 25, true, 175}, 37.5L);
  ASSERT_EQ(S.size(), 5u);
  EXPECT_EQ(S.back().T, 175.0L);
}

TEST(SERIESEPOCHS, TimesNoBlockCoversAreErrors) {
  TTEMPDIR D;
  const std::string NAME = D.FILE("yearcheb.txt");
  WRITEFILE(NAME, FORMATCHEBBLOCK(0, 100, COEFFICIENTS(false)) + FORMATCHEBBLOCK(200, 300, COEFFICIENTS(true)));
  const struct {
    TTABSPAN SPAN;
    long double STEP;
    std::string WHAT;
  } CASES[] = {
      {{}, 50, "expected a block covering the year 150.00000"},
      {{true, -50, true, 0}, 50, "expected a block covering the year -50.00000"},
      {{true, 300, true, 301}, 1, "expected a block covering the year 301.00000"},
  };
  for (const auto& C : CASES) {
    const TRUNERROR E = ERROROF([&] { SERIESEPOCHS(NAME, NAME + ".none", C.SPAN, C.STEP); });
    EXPECT_EQ(E.FILE, NAME);
    EXPECT_EQ(E.WHAT, C.WHAT);
  }
  EXPECT_EQ(ERROROF([&] { SERIESEPOCHS(NAME, NAME + ".none", TTABSPAN{}, 1e-4L); }).WHAT,
            "expected at most 1000000 grid times; take a longer step");
  WRITEFILE(NAME, "");
  EXPECT_EQ(ERROROF([&] { SERIESEPOCHS(NAME, NAME + ".none", TTABSPAN{}, 100); }).WHAT,
            "expected at least one block of coefficients (orbfit writes them)");
}

}  // namespace
