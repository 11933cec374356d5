// A solution that leaves the domain of the equations: the library's status
// says what orbfwd says when its run stops there, at the same step.
#include <gtest/gtest.h>

#include <memory>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecpat.h"
#include "shared/engine/unsecsol.h"
#include "shared/engine/untheleg.h"
#include "shared/files/unforstr.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unsecafi.h"
#include "tests/support/untestfx.h"

namespace {

TEST(STATUS, TheLibrarysFailureIsTheProgramsLine) {
  TTEMPDIR D;
  WRITESYNTHETICDATASET(D.PATH());
  // A term that pulls Mercury's eccentricity vector steadily along h (and
  // its inclination with it): the orbit leaves the domain some 4,000 years
  // into the run.
  WRITEFILE(D.FILE("roco0102.txt"), TERMFILE(1, TERMLINE(1, 2, 13.3L, {1, 0, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0})));
  const TRUNRESULT R = RUNIN(D.PATH(), ORBFWD_PATH);

  const std::unique_ptr<TSECMODEL> M = std::make_unique<TSECMODEL>();
  FORFACTOM(M->FAC);
  {
    TINSIDEDIR IN(D.PATH());
    RESECTXT(*M);
  }
  USESECPATH(*M, TSECPATH::FAITHFUL, 1);
  long double T;
  TKELALL E;
  READLASTELEMENTS(D.FILE("xearelem.txt"), T, E);
  TVARALL V;
  SINGUNELM(E, V);
  TSECSOLUTION S(*M, T * DAYSINYEAR, V);
  TSTATUS F;
  int STEPS = 0;
  while (STEPS < 101 && (F = SECSTEP(S, JULIANC)).OK()) ++STEPS;
  ASSERT_FALSE(F.OK()) << "the solution stays in the domain";
  EXPECT_EQ(R.STATUS, F.ENDING == TENDING::ERROR ? 1 : 3);
  // The last line: the run warns first when it passes the accuracy point of the series.
  const std::string LAST = R.ERR.substr(R.ERR.rfind('\n', R.ERR.size() - 2) + 1);
  EXPECT_EQ(LAST, "orbfwd: zearelem.txt: the run stopped after its record of year " +
                      FIXEDPOINT(100.0L * STEPS, 0, 5) + ": " + F.ERROR.WHAT + "\n");
}

}  // namespace
