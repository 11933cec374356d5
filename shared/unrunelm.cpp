/*
 * Extends an element file by one run: its last record becomes a state vector, and each step's
 * result is turned back into elements and appended. The history is read in full before the file is
 * opened for appending.
 */
#include "shared/unrunelm.h"

#include "shared/unallcon.h"
#include "shared/unappend.h"
#include "shared/undirlok.h"
#include "shared/unhisfil.h"
#include "shared/untheleg.h"
#include "shared/unthelem.h"

void RUNELEMENTHISTORY(const std::string& FILENAME, long double DAYS, int WIDTH, int DECIMALS,
                       const TRUNOPTIONS& OPTIONS) {
  // Held until the function returns, so it covers both preparation and run.
  const TDIRLOCK LOCK;
  PREPARERUNS(OPTIONS);
  RUNELEMENTSONCE(FILENAME, DAYS, WIDTH, DECIMALS);
}

void RUNELEMENTSONCE(const std::string& FILENAME, long double DAYS, int WIDTH, int DECIMALS,
                     const TSHOWSTEP& SHOW, const TGOON& GOON) {
  long double TC = 0.0L;
  TKELALL EA{};
  READLASTELEMENTS(FILENAME, TC, EA);
  TVARALL EV;
  SINGUNELM(EA, EV);
  TAPPENDFILE FT(FILENAME);
  RUNSTEPS(DAYS, TC * DAYSINYEAR, EV, SHOW ? 0 : WIDTH, DECIMALS,
           [&](long double, const TVARALL&, long double ENDT, const TVARALL& ENDV) {
             SIMPLEELM(ENDV, EA);
             FT.APPEND(FORMATELEMENTS(ENDT / DAYSINYEAR, EA));
             // Called after APPEND has returned, so SHOW never announces a step before its record.
             if (SHOW) SHOW(ENDT);
           },
           GOON);
}
