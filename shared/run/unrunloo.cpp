#include "shared/run/unrunloo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shared/core/unallcon.h"
#include "shared/engine/undomain.h"
#include "shared/engine/unelmini.h"
#include "shared/engine/unevergo.h"
#include "shared/files/unforstr.h"
#include "shared/core/unrunerr.h"
#include "shared/files/unsecafi.h"
#include "shared/engine/unsecpat.h"
#include "shared/engine/unthelem.h"
#include "shared/run/unrunmai.h"

namespace {

// Warns, once in the process, when a planet's e or s passes the point where
// its series lose accuracy.
void WATCHACCURACY(long double ENDT, const TVARALL& ENDV) {
  static bool WARNED = false;
  if (WARNED) return;
  TKELALL E;
  SIMPLEELM(ENDV, E);
  for (int N = 1; N <= MAXIPA && !WARNED; ++N)
    for (const bool ECC : {true, false}) {
      const long double X = E[N][ECC ? 2 : 3], BOUND = (ECC ? ACCURATEECC : ACCURATESINI)[N];
      if (WARNED || !(X > BOUND)) continue;
      RUNWARNING(std::string("the ") + (ECC ? "eccentricity" : "sine of the inclination") + " of planet " +
                 std::to_string(N) + " passed " + FIXEDPOINT(BOUND, 0, 2) + " at year " +
                 FIXEDPOINT(ENDT / DAYSINYEAR, 0, 3) + " (" + FIXEDPOINT(X, 0, 4) +
                 "): beyond it the series of degree 8 are off by more than 1 % (docs/limits.md); "
                 "the run goes on while it stays below 1");
      WARNED = true;
    }
}

}  // namespace

void PREPARERUNS(const TRUNOPTIONS& OPTIONS) {
  FORFACTOM();
  USESECTHREADS(OPTIONS.PATH, OPTIONS.THREADS);
  RESECTXT();
  USESECPATH(OPTIONS.PATH, OPTIONS.THREADS);
}

bool RUNSTEPS(long double DAYS, long double TSTART, const TVARALL& VSTART, int WIDTH, int DECIMALS,
              const TAFTERSTEP& AFTERSTEP, const TGOON& GOON) {
  EVORINIT();
  EVORCOEFNULLO();
  long double BEGT = TSTART, ENDT = TSTART;
  TVARALL BEGV = VSTART, ENDV = VSTART;
  const long double FIND = BEGT + 100.0L * DAYS;
  int NY = 0;
  do {
    EVERGRATORFORD(DAYS, BEGT, BEGV, ENDT, ENDV);
    if (++NY == 10) {
      if (WIDTH > 0) {
        const std::string LINE = FIXEDPOINT(ENDT / DAYSINYEAR, WIDTH, DECIMALS);
        if (std::printf("%s\n", LINE.c_str()) < 0 || std::fflush(stdout) != 0)
          RUNERROR("", 0,
                   std::string("expected standard output to take the progress lines (") + std::strerror(errno) +
                       ")");
      }
      NY = 0;
    }
    WATCHACCURACY(ENDT, ENDV);
    AFTERSTEP(BEGT, BEGV, ENDT, ENDV);
    if (!(DAYS > 0.0L ? ENDT <= FIND : ENDT >= FIND)) return true;
  } while (!GOON || GOON());
  return false;
}
