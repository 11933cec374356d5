// The Earth's history from the two element files: joined in time order at
// any record spacing, and the faults of a pair of files.
#include <gtest/gtest.h>

#include <cmath>

#include "clim/unclmhis.h"
#include "shared/files/unhisfil.h"
#include "tests/shared/unldnear.h"
#include "tests/clim/unclmfix.h"
#include "tests/support/untestfx.h"

namespace {

TEST(EarthHistory, BothFilesJoinInTimeOrderAtAnySpacingWithTheSharedEpochOnce) {
  TTEMPDIR D;
  WRITEMODEHISTORY(D.PATH(), 1000, -5000, 3000);
  const TEARTHHISTORY H = READEARTHHISTORY(D.FILE("xearelem.txt"), D.FILE("zearelem.txt"));
  EXPECT_EQ(H.T0, -5000);
  EXPECT_EQ(H.STEP, 1000);
  ASSERT_EQ(H.K.size(), 9u);
  EXPECT_EQ(H.TLAST(), 3000);
  for (std::size_t J = 0; J < H.K.size(); ++J) {
    const TMODEORBIT O = MODEORBIT(H.T0 + J * H.STEP);
    // The files hold 17 digits; sin(i/2) comes back from sin(i).
    EXPECT_LDNEAR(H.K[J], O.Z.real(), 4e-18L);
    EXPECT_LDNEAR(H.H[J], O.Z.imag(), 4e-18L);
    EXPECT_LDNEAR(H.Q[J], O.ZETA.real(), 4e-18L);
    EXPECT_LDNEAR(H.P[J], O.ZETA.imag(), 4e-18L);
  }
}

TEST(EarthHistory, FaultsOfThePairOfFilesNameTheFileAndLine) {
  TTEMPDIR D;
  WRITEMODEHISTORY(D.PATH(), 100, -1000, 1000);
  const std::string X = READFILE(D.FILE("xearelem.txt")), Z = READFILE(D.FILE("zearelem.txt"));
  const auto LINEAT = [](const std::string& TEXT, int RECORD) {  // first byte of record RECORD (0-based)
    std::size_t P = 0;
    for (int L = 0; L < 17 * RECORD; ++L) P = TEXT.find('\n', P) + 1;
    return P;
  };
  struct {
    const char* WHAT;
    std::string BACKWARD, FORWARD;
    const char* FILE;
    long LINE;
    const char* SAYS;
  } const CASES[] = {
      // A record missing: the step from 300 to 500 years.
      {"gap", X, Z.substr(0, LINEAT(Z, 4)) + Z.substr(LINEAT(Z, 5)), "zearelem.txt", 69,
       "expected the record of year 400.00000, a record every 100 years as from the first, found year 500.00000"},
      // The backward file at another spacing: every other record.
      {"spacing", X.substr(0, LINEAT(X, 1)) + X.substr(LINEAT(X, 2), LINEAT(X, 3) - LINEAT(X, 2)), Z,
       "xearelem.txt", 0, "expected a record every 100 years, as in"},
      // Another history's start in the backward file.
      {"start", WITHFIELD(X, 7, 1, "1.7000000000000000e-02"), Z, "zearelem.txt", 1,
       "expected the same elements of the Earth at the year 0.00000"},
      {"short", X.substr(0, LINEAT(X, 3)), Z.substr(0, LINEAT(Z, 4)), "", 0, "expected at least 8 records"},
  };
  for (const auto& C : CASES) {
    WRITEFILE(D.FILE("xearelem.txt"), C.BACKWARD);
    WRITEFILE(D.FILE("zearelem.txt"), C.FORWARD);
    const TRUNERROR E = ERROROF([&] { READEARTHHISTORY(D.FILE("xearelem.txt"), D.FILE("zearelem.txt")); });
    EXPECT_EQ(E.FILE, *C.FILE ? D.FILE(C.FILE) : "") << C.WHAT;
    EXPECT_EQ(E.LINE, C.LINE) << C.WHAT;
    EXPECT_NE(E.WHAT.find(C.SAYS), std::string::npos) << C.WHAT << ": " << E.WHAT;
  }
}

}  // namespace
