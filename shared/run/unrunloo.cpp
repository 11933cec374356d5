#include "shared/run/unrunloo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shared/core/unallcon.h"
#include "shared/engine/unelmini.h"
#include "shared/engine/unevergo.h"
#include "shared/files/unforstr.h"
#include "shared/core/unrunerr.h"
#include "shared/files/unsecafi.h"
#include "shared/engine/unsecpat.h"

void PREPARERUNS(const TRUNOPTIONS& OPTIONS) {
  FORFACTOM();
  USESECTHREADS(OPTIONS.PATH, OPTIONS.THREADS);
  RESECTXT();
  USESECPATH(OPTIONS.PATH, OPTIONS.THREADS);
}

void RUNSTEPS(long double DAYS, long double TSTART, const TVARALL& VSTART, int WIDTH, int DECIMALS,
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
    AFTERSTEP(BEGT, BEGV, ENDT, ENDV);
  } while ((DAYS > 0.0L ? ENDT <= FIND : ENDT >= FIND) && (!GOON || GOON()));
}
