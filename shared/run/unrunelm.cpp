/*
 * Extends an element-file history by one run: the file's last record becomes the start vector, the
 * integration hands back states, and each is appended as text. RUNELEMENTHISTORY does this once,
 * under the directory's lock. A caller that repeats runs uses READELEMENTTAIL once and then
 * RUNELEMENTSFROM, which share TAIL, the end of the file as the next run must find it.
 */
#include "shared/run/unrunelm.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/files/unappend.h"
#include "shared/run/undirlok.h"
#include "shared/files/unforstr.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unrecspa.h"
#include "shared/engine/untheleg.h"
#include "shared/engine/unthelem.h"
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
  // Held until the function returns, and taken first because PREPARERUNS must read its tables
  // under the lock.
  const TDIRLOCK LOCK;
  PREPARERUNS(OPTIONS);
  TELEMENTTAIL TAIL = READELEMENTTAIL(FILENAME, DAYS);
  RUNELEMENTSFROM(FILENAME, DAYS, WIDTH, DECIMALS, OPTIONS.PLAN, TAIL);
}

TELEMENTTAIL READELEMENTTAIL(const std::string& FILENAME, long double DAYS) {
  CHECKOWNFILES({FILENAME});
  TELEMENTTAIL TAIL;
  long RECORDS = 0;
  TAIL.STEP = READELEMENTRECORDS(
      FILENAME,
      [&](long double T, const TKELALL& E, long) {
        // The first record sets FIRST; T and EA are overwritten by each record, so the last one
        // remains.
        if (RECORDS++ == 0) TAIL.FIRST = T;
        TAIL.T = T;
        TAIL.EA = E;
      },
      {DAYS > 0.0L ? 1 : -1, true});
  TAIL.LINES = 17 * RECORDS;
  return TAIL;
}

bool RUNELEMENTSFROM(const std::string& FILENAME, long double DAYS, int WIDTH, int DECIMALS, const TSTEPPLAN& PLAN,
                     TELEMENTTAIL& TAIL, const TSHOWSTEP& SHOW, const TGOON& GOON) {
  // A file of one record has STEP 0 and accepts any spacing. A backward file holds a negative
  // STEP, hence the absolute value.
  if (TAIL.STEP != 0.0L && std::fabs(TAIL.STEP) != PLAN.EVERY)
    RUNERROR(FILENAME, 0,
             "expected a record every " + std::to_string(PLAN.EVERY) + " years (--every), found one every " +
                 SPACINGTEXT(TAIL.STEP) + " years; continue the file with --every " + SPACINGTEXT(TAIL.STEP));
  TVARALL EV;
  SINGUNELM(TAIL.EA, EV);
  TAPPENDFILE FT(FILENAME);
  // Set before the first step, so that a fault there names the start year; the callback moves it
  // on only after a record is appended.
  TRUNPLACE PLACE(FILENAME, "the run stopped at its start, year " + FIXEDPOINT(TAIL.T, 0, 5));
  std::string LAST;  // the text of the last record appended
  long LASTLINE = 0;
  const bool WHOLE = RUNSTEPS(DAYS, TAIL.T * DAYSINYEAR, EV, SHOW ? 0 : WIDTH, DECIMALS,
           [&](const TEVERHART&, long double T, const TVARALL& V) {
             TKELALL EA{};
             SIMPLEELM(V, EA);
             LAST = FORMATELEMENTS(T / DAYSINYEAR, EA);
             // Checked before the append, so a record that fails never reaches the file.
             CHECKELEMENTRECORD(LAST);
             FT.APPEND(LAST);
             // LASTLINE is the record's first line, taken before LINES counts the record: 51 lines
             // give 52, then LINES is 68.
             LASTLINE = TAIL.LINES + 1;
             TAIL.LINES += 17;
             PLACE.AT("the run stopped after its record of year " + FIXEDPOINT(T / DAYSINYEAR, 0, 5));
             if (SHOW) SHOW(T);
           },
           GOON, PLAN);
  // With no record appended, TAIL still describes the file.
  if (LAST.empty()) return WHOLE;
  // Until here TAIL holds the old T and EA. Taking them from the text and not from V gives the
  // next run the digits of the file.
  READELEMENTTEXT(FILENAME, LAST, LASTLINE, [&](long double T, const TKELALL& E, long) {
    TAIL.T = T;
    TAIL.EA = E;
  });
  // Gives a file that began with one record its spacing, which the check at the top of the next
  // run compares.
  TAIL.STEP = (DAYS > 0.0L ? 1 : -1) * PLAN.EVERY;
  return WHOLE;
}
