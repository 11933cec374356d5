// The default data set as orbinit makes it, and one run of each program on
// it, pinned byte for byte against tests/runs/golden/default.txt. A change
// of the default data set regenerates that file in the same commit
// (ORBSEC_GOLDEN_WRITE=1, see tests/runs/ungolden.h).
#include <gtest/gtest.h>

#include "tests/runs/ungolden.h"

namespace {

TEST(GOLDEN, DefaultSetRunsWriteTheirPinnedBytes) {
  TTEMPDIR D;
  TOUTCOMES O;
  ASSERT_EQ(GOLDENSTEP(O, "1 orbinit", D.PATH(), ORBINIT_PATH, {"."}), 0) << O["1 orbinit: (stderr)"];
  EXPECT_EQ(GOLDENSTEP(O, "2 orbfwd", D.PATH(), ORBFWD_PATH), 0) << O["2 orbfwd: (stderr)"];
  EXPECT_EQ(GOLDENSTEP(O, "3 orbrev", D.PATH(), ORBREV_PATH), 0) << O["3 orbrev: (stderr)"];
  EXPECT_EQ(GOLDENSTEP(O, "4 orbfit", D.PATH(), ORBFIT_PATH), 0) << O["4 orbfit: (stderr)"];
  CHECKGOLDEN("default", O);
}

}  // namespace
