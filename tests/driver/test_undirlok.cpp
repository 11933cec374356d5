// The lock of a working directory: a second holder, in another process or in
// this one, is refused at once; the lock file goes with the lock.
#include "shared/run/undirlok.h"

#include <gtest/gtest.h>

#include "shared/files/unhisfil.h"
#include "tests/support/untestfx.h"

namespace {

TEST(TDIRLOCK, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  TTEMPDIR D;
  WRITESYNTHETICTERMS(D.PATH());
  const std::string START = FORMATELEMENTS(0.0L, J2000ELEMENTS());
  WRITEFILE(D.FILE("zearelem.txt"), START);
  const TINSIDEDIR IN(D.PATH());
  {
    const TDIRLOCK LOCK;
    EXPECT_TRUE(EXISTS(D.FILE(LOCKFILE)));
    const TRUNRESULT R = RUNIN(D.PATH(), ORBFWD_PATH);
    EXPECT_EQ(R.STATUS, 1);
    EXPECT_EQ(R.ERR, "orbfwd: another run is working in this directory (it holds .orblock); wait for it to end\n");
    EXPECT_EQ(READFILE(D.FILE("zearelem.txt")), START);
    const TRUNERROR E = ERROROF([] { const TDIRLOCK AGAIN; });
    EXPECT_EQ(E.WHAT, "another run is working in this directory (it holds .orblock); wait for it to end");
  }
  EXPECT_FALSE(EXISTS(D.FILE(LOCKFILE)));
  // Named from elsewhere, as a program that makes a directory names it.
  {
    const TDIRLOCK LOCK(D.PATH());
    EXPECT_EQ(ERROROF([] { const TDIRLOCK AGAIN; }).WHAT,
              "another run is working in this directory (it holds .orblock); wait for it to end");
    EXPECT_EQ(ERROROF([&] { const TDIRLOCK AGAIN(D.PATH()); }).WHAT,
              "another run is working in " + D.PATH() + " (it holds " + D.FILE(LOCKFILE) + "); wait for it to end");
  }
  EXPECT_FALSE(EXISTS(D.FILE(LOCKFILE)));
  // A lock file left behind by a process that was killed is taken over.
  WRITEFILE(D.FILE(LOCKFILE), "");
  { const TDIRLOCK LOCK; }
  EXPECT_FALSE(EXISTS(D.FILE(LOCKFILE)));
}

}  // namespace
