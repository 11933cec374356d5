// The spacing of a history file's records: one way at one spacing, and the
// same spacing in both files of a history.
#include "shared/files/unrecspa.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/untestfx.h"

namespace {

// Feeds lists of record years to TRECORDSTEPS and checks either the spacing it settles on or the
// first record it refuses. The first two records fix the step, and each later one must lie at the
// first year plus a whole number of steps. The closing test compares the spacings of two files,
// where only the size of the step counts.
struct TSEQUENCE {
  const char* NAME;
  // With 1 the second record must be later than the first, the -1 cases run backward, and 0 takes
  // either direction but still refuses an equal year.
  int SENSE;
  std::vector<long double> TIMES;  // records on lines 1, 18, 35, ...
  long double STEP;                // the spacing found, when all are accepted
  long LINE;                       // the line of the refused record, 0 for none
  const char* WHAT;
};

const TSEQUENCE SEQUENCES[] = {
    {"OneRecord", 1, {0.0L}, 0.0L, 0, ""},
    {"Forward", 1, {0.0L, 100.0L, 200.0L, 300.0L}, 100.0L, 0, ""},
    {"BackwardAtAThousand", -1, {0.0L, -1000.0L, -2000.0L}, -1000.0L, 0, ""},
    {"FromAFractionOfAYear", 1, {0.12346L, 1000.12346L, 2000.12346L}, 1000.0L, 0, ""},
    {"EitherWay", 0, {5.0L, -95.0L, -195.0L}, -100.0L, 0, ""},
    {"Repeated", 1, {0.0L, 100.0L, 100.0L}, 0.0L, 35,
     "expected the record of year 200.00000, a record every 100 years as from the first, found year 100.00000"},
    {"Swapped", 1, {0.0L, 100.0L, 300.0L, 200.0L}, 0.0L, 35,
     "expected the record of year 200.00000, a record every 100 years as from the first, found year 300.00000"},
    {"HalfAStep", 1, {0.0L, 100.0L, 150.0L}, 0.0L, 35,
     "expected the record of year 200.00000, a record every 100 years as from the first, found year 150.00000"},
    {"SpacingChanges", -1, {0.0L, -100.0L, -1100.0L}, 0.0L, 35,
     "expected the record of year -200.00000, a record every 100 years as from the first, found year -1100.00000"},
    {"BackwardInAForwardFile", 1, {0.0L, -100.0L}, 0.0L, 18,
     "expected the second record after the first (year 0.00000), found year -100.00000"},
    {"TheFirstTwice", 0, {7.0L, 7.0L}, 0.0L, 18,
     "expected the second record at another time than the first (year 7.00000), found year 7.00000"},
};

// GoogleTest finds this by the argument's type; without it a failure would print the raw bytes of
// the struct.
void PrintTo(const TSEQUENCE& S, std::ostream* OS) { *OS << S.NAME; }

class SPACING : public ::testing::TestWithParam<TSEQUENCE> {};

TEST_P(SPACING, OneWayAtOneSpacing) {
  const TSEQUENCE& C = GetParam();
  TRECORDSTEPS STEPS("zearelem.txt", C.SENSE);
  auto TAKEALL = [&] {
    for (std::size_t K = 0; K < C.TIMES.size(); ++K) STEPS.TAKE(C.TIMES[K], 1 + 17 * static_cast<long>(K));
  };
  if (C.LINE == 0) {
    TAKEALL();
    // Exact, so years with a fraction such as 0.12346 must still give 1000 without a rounding
    // remainder.
    EXPECT_EQ(STEPS.STEP(), C.STEP);
  } else {
    const TRUNERROR E = ERROROF(TAKEALL);
    EXPECT_EQ(E.FILE, "zearelem.txt");
    EXPECT_EQ(E.LINE, C.LINE);
    EXPECT_EQ(E.WHAT, C.WHAT);
  }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Times, SPACING, ::testing::ValuesIn(SEQUENCES),
                         [](const auto& I) { return std::string(I.param.NAME); });

TEST(CHECKSAMESPACING, BothFilesOfAHistoryTakeOneSpacing) {
  CHECKSAMESPACING("zearelem.txt", 1000.0L, "xearelem.txt", -1000.0L);
  // A step of 0 comes from a file with one record and agrees with any spacing, on either side.
  CHECKSAMESPACING("zearelem.txt", 0.0L, "xearelem.txt", -100.0L);
  CHECKSAMESPACING("zearelem.txt", 100.0L, "xearelem.txt", 0.0L);
  const TRUNERROR E = ERROROF([] { CHECKSAMESPACING("zearelem.txt", 1000.0L, "xearelem.txt", -100.0L); });
  EXPECT_EQ(E.FILE, "xearelem.txt");
  EXPECT_EQ(E.WHAT,
            "expected a record every 1000 years, as in zearelem.txt, found one every 100 years (both files of a "
            "history take one spacing, --every of the runs)");
  EXPECT_EQ(SPACINGTEXT(-12.5L), "12.5");
  EXPECT_EQ(SPACINGTEXT(10100.0L), "10100");
}

}  // namespace
