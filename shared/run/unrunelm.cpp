#include "shared/run/unrunelm.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/files/unappend.h"
#include "shared/run/undirlok.h"
#include "shared/files/unforstr.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unrecspa.h"
#include "shared/engine/unelmvec.h"
#include "shared/engine/unvecelm.h"
#include "shared/files/unworkdi.h"

std::string ELEMENTRUNHELP(const std::string& PROGRAM, const std::string& FILENAME,
                           const std::string& DIRECTION) {
  return "Usage: " + PROGRAM + " [--reference | --fast] [--threads N] [--step YEARS] [--every YEARS]\n" +
         "Continues the history in " + FILENAME + " of the current directory " + DIRECTION + " in time:\n" +
         "101 steps of 100 years from its last record, one record appended per step (with\n"
         "--every, the records that cover 10,100 years at that spacing).\n"
         "Reads the 56 secular-term files rocoIIJJ.txt of the same directory.\n"
         "One run at a time works in a directory: while another holds it, this one ends at once.\n"
         "\nOptions:\n" +
         RUNOPTIONHELP + EVERYOPTIONHELP;
}

void RUNELEMENTHISTORY(const std::string& FILENAME, long double DAYS, int WIDTH, int DECIMALS,
                       const TRUNOPTIONS& OPTIONS) {
  const TDIRLOCK LOCK;
  PREPARERUNS(OPTIONS);
  RUNELEMENTSONCE(FILENAME, DAYS, WIDTH, DECIMALS, OPTIONS.PLAN);
}

void RUNELEMENTSONCE(const std::string& FILENAME, long double DAYS, int WIDTH, int DECIMALS,
                     const TSTEPPLAN& PLAN, const TSHOWSTEP& SHOW, const TGOON& GOON) {
  CHECKOWNFILES({FILENAME});
  long double TC = 0.0L;
  TKELALL EA{};
  TRECORDSTEPS STEPS(FILENAME, DAYS > 0.0L ? 1 : -1);
  READELEMENTRECORDS(FILENAME, [&](long double T, const TKELALL& E, long LINE) {
    STEPS.TAKE(T, LINE);
    TC = T;
    EA = E;
  });
  if (STEPS.STEP() != 0.0L && std::fabs(STEPS.STEP()) != PLAN.EVERY)
    RUNERROR(FILENAME, 0,
             "expected a record every " + std::to_string(PLAN.EVERY) + " years (--every), found one every " +
                 SPACINGTEXT(STEPS.STEP()) + " years; continue the file with --every " + SPACINGTEXT(STEPS.STEP()));
  TVARALL EV;
  SINGUNELM(EA, EV);
  TAPPENDFILE FT(FILENAME);
  TRUNPLACE PLACE(FILENAME, "the run stopped at its start, year " + FIXEDPOINT(TC, 0, 5));
  RUNSTEPS(DAYS, TC * DAYSINYEAR, EV, SHOW ? 0 : WIDTH, DECIMALS,
           [&](const TEVERHART&, long double T, const TVARALL& V) {
             SIMPLEELM(V, EA);
             FT.APPEND(FORMATELEMENTS(T / DAYSINYEAR, EA));
             PLACE.AT("the run stopped after its record of year " + FIXEDPOINT(T / DAYSINYEAR, 0, 5));
             if (SHOW) SHOW(T);
           },
           GOON, PLAN);
}
