#include "shared/run/unrunloo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shared/core/unallcon.h"
#include "shared/engine/undomain.h"
#include "shared/engine/unsecsys.h"
#include "shared/engine/unevergo.h"
#include "shared/engine/unsehari.h"
#include "shared/files/unforstr.h"
#include "shared/core/unrunerr.h"
#include "shared/files/unsecafi.h"
#include "shared/engine/unsecpat.h"
#include "shared/engine/unthelem.h"
#include "shared/run/unrunmai.h"

void PREPARERUNS(const TRUNOPTIONS& OPTIONS) {
  FORFACTOM();
  USESECTHREADS(OPTIONS.PATH, OPTIONS.THREADS);
  RESECTXT();
  USESECPATH(OPTIONS.PATH, OPTIONS.THREADS);
}

namespace {

// The time of every tenth record on standard output.
void PROGRESSLINE(long double T, int WIDTH, int DECIMALS) {
  if (WIDTH <= 0) return;
  const std::string LINE = FIXEDPOINT(T / DAYSINYEAR, WIDTH, DECIMALS);
  if (std::printf("%s\n", LINE.c_str()) < 0 || std::fflush(stdout) != 0)
    RUNERROR("", 0,
             std::string("expected standard output to take the progress lines (") + std::strerror(errno) + ")");
}

// Warns, once in the process, when a planet's e or s passes the point where
// its series lose accuracy.
void WATCHACCURACY(long double T, const TVARALL& V) {
  static bool WARNED = false;
  if (WARNED) return;
  TKELALL E;
  SIMPLEELM(V, E);
  for (int N = 1; N <= MAXIPA && !WARNED; ++N)
    for (const bool ECC : {true, false}) {
      const long double X = E[N][ECC ? 2 : 3], BOUND = (ECC ? ACCURATEECC : ACCURATESINI)[N];
      if (WARNED || !(X > BOUND)) continue;
      RUNWARNING(std::string("the ") + (ECC ? "eccentricity" : "sine of the inclination") + " of planet " +
                 std::to_string(N) + " passed " + FIXEDPOINT(BOUND, 0, 2) + " at year " +
                 FIXEDPOINT(T / DAYSINYEAR, 0, 3) + " (" + FIXEDPOINT(X, 0, 4) +
                 "): beyond it the series of degree 8 are off by more than 1 % (docs/limits.md); "
                 "the run goes on while it stays below 1");
      WARNED = true;
    }
}

// The seed's run: steps of DAYS, a record at the end of each.
bool RUNSHORTSTEPS(long double DAYS, long double TSTART, const TVARALL& VSTART, int WIDTH, int DECIMALS,
                   const TAFTERSTEP& AFTERSTEP, const TGOON& GOON) {
  TEVERHART I;
  EVORINIT(I, SECRIGHTHAND, &DEFAULTWORK, TSTART, VSTART);
  const long double FIND = TSTART + 100.0L * DAYS;
  int NY = 0;
  do {
    EVERGRATORFORD(I, DAYS);
    if (++NY == 10) {
      PROGRESSLINE(I.TEND, WIDTH, DECIMALS);
      NY = 0;
    }
    WATCHACCURACY(I.TEND, I.VECTV);
    AFTERSTEP(I, I.TEND, I.VECTV);
    if (!(DAYS > 0.0L ? I.TEND <= FIND : I.TEND >= FIND)) return true;
  } while (!GOON || GOON());
  return false;
}

}  // namespace

bool RUNSTEPS(long double DAYS, long double TSTART, const TVARALL& VSTART, int WIDTH, int DECIMALS,
              const TAFTERSTEP& AFTERSTEP, const TGOON& GOON, const TSTEPPLAN& PLAN) {
  if (PLAN.STEP == 100 && PLAN.EVERY == 100) return RUNSHORTSTEPS(DAYS, TSTART, VSTART, WIDTH, DECIMALS, AFTERSTEP, GOON);
  // Places along the run are counted in whole years from its start, so that
  // which records fall in which step is decided exactly.
  const long double YEAR = DAYS / 100.0L;
  const long RECORDS = RECORDSPERRUN(PLAN.EVERY);
  const long LENGTH = RECORDS * PLAN.EVERY;
  const bool LONG = PLAN.STEP > 100;
  TEVERHART I;
  EVORINIT(I, SECRIGHTHAND, &DEFAULTWORK, TSTART, VSTART);
  long AT = 0;  // end of the last step, years from the start
  long K = 0;   // records made
  while (K < RECORDS) {
    const long H = AT == 0 && LENGTH % PLAN.STEP != 0 ? LENGTH % PLAN.STEP : PLAN.STEP;
    if (LONG)
      EVERGRATORLONG(I, H * YEAR);
    else
      EVERGRATORFORD(I, H * YEAR);
    AT += H;
    while (K < RECORDS && (K + 1) * PLAN.EVERY <= AT) {
      ++K;
      const long double T = TSTART + (K * PLAN.EVERY) * YEAR;
      TVARALL V;
      if (K * PLAN.EVERY == AT)
        V = I.VECTV;
      else
        VARFROMPOLINOM(I, T - I.TBEG, I.ZEROV, V);
      if (K % 10 == 0) PROGRESSLINE(T, WIDTH, DECIMALS);
      WATCHACCURACY(T, V);
      AFTERSTEP(I, T, V);
      if (K < RECORDS && GOON && !GOON()) return false;
    }
  }
  return true;
}
