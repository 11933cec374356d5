// The lock of a working directory: a second holder, in another process or in
// this one, is refused at once, whatever becomes of the files of the
// directory; whoever takes it tidies what a killed replacement left.
#include "shared/run/undirlok.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shared/files/unhisfil.h"
#include "shared/files/unreplac.h"
#include "tests/support/untestfx.h"

namespace {

const char* const HELD = "another program is working in this directory; wait for it to end";

TEST(TDIRLOCK, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  TTEMPDIR D;
  WRITESYNTHETICTERMS(D.PATH());
  const std::string START = FORMATELEMENTS(0.0L, J2000ELEMENTS());
  WRITEFILE(D.FILE("zearelem.txt"), START);
  const TINSIDEDIR IN(D.PATH());
  const auto FILES = SNAPSHOT(D.PATH());
  {
    const TDIRLOCK LOCK;
    // The lock is the directory's own: no file of it that could be removed.
    EXPECT_EQ(SNAPSHOT(D.PATH()), FILES);
    const TRUNRESULT R = RUNIN(D.PATH(), ORBFWD_PATH);
    EXPECT_EQ(R.STATUS, 1);
    EXPECT_EQ(R.ERR, std::string("orbfwd: ") + HELD + "\n");
    EXPECT_EQ(READFILE(D.FILE("zearelem.txt")), START);
    EXPECT_EQ(ERROROF([] { const TDIRLOCK AGAIN; }).WHAT, HELD);
    EXPECT_EQ(ERROROF([&] { const TDIRLOCK AGAIN(D.PATH()); }).WHAT,
              "another program is working in " + D.PATH() + "; wait for it to end");
    const TDIRLOCK TRY(".", false);
    EXPECT_FALSE(TRY.HELD());
  }
  const TDIRLOCK AFTER(".", false);
  EXPECT_TRUE(AFTER.HELD());
}

// A replacement killed after its commit is completed, and the scratch of one
// killed before it removed, by the next holder.
TEST(TDIRLOCK, TheHolderCompletesAReplacementAndRemovesStaleScratch) {
  TTEMPDIR D;
  WRITEFILE(D.FILE("a.txt"), "old a");
  std::filesystem::create_directory(D.FILE(".orbsec-replace"));
  WRITEFILE(D.FILE(".orbsec-replace/a.txt"), "new a");
  WRITEFILE(D.FILE(".orbsec-replace/@backup"), "");
  std::filesystem::create_directory(D.FILE(".orbsec-new-abc123"));
  WRITEFILE(D.FILE(".orbsec-new-abc123/b.txt"), "never committed");
  EXPECT_TRUE(REPLACEMENTPENDING(D.PATH()));
  EXPECT_TRUE(SCRATCHPRESENT(D.PATH()));
  { const TDIRLOCK LOCK(D.PATH()); }
  EXPECT_EQ(SNAPSHOT(D.PATH()), (std::map<std::string, std::string>{{"a.txt", "new a"}}));
  EXPECT_FALSE(REPLACEMENTPENDING(D.PATH()));
  EXPECT_FALSE(SCRATCHPRESENT(D.PATH()));
}

}  // namespace
