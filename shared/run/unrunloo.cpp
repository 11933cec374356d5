#include "shared/run/unrunloo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecmod.h"
#include "shared/engine/unevergo.h"
#include "shared/engine/unsehari.h"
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
  TEVERHART I;
  EVORINIT(I, SECRIGHTHAND, &DEFAULTWORK, TSTART, VSTART);
  const long double FIND = TSTART + 100.0L * DAYS;
  int NY = 0;
  do {
    EVERGRATORFORD(I, DAYS);
    if (++NY == 10) {
      if (WIDTH > 0) {
        const std::string LINE = FIXEDPOINT(I.TEND / DAYSINYEAR, WIDTH, DECIMALS);
        if (std::printf("%s\n", LINE.c_str()) < 0 || std::fflush(stdout) != 0)
          RUNERROR("", 0,
                   std::string("expected standard output to take the progress lines (") + std::strerror(errno) +
                       ")");
      }
      NY = 0;
    }
    AFTERSTEP(I);
  } while ((DAYS > 0.0L ? I.TEND <= FIND : I.TEND >= FIND) && (!GOON || GOON()));
}
