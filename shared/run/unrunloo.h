// unrunloo — the step loop shared by the three runs.
#pragma once
#include <functional>

#include "shared/core/unalltyp.h"
#include "shared/run/unrunopt.h"

// What a run does after each step: the step went from (BEGT, BEGV) to (ENDT, ENDV), days.
using TAFTERSTEP =
    std::function<void(long double BEGT, const TVARALL& BEGV, long double ENDT, const TVARALL& ENDV)>;

// How a caller that repeats runs follows one: told the end of every stored
// step, days.
using TSHOWSTEP = std::function<void(long double ENDT)>;

// Whether a run goes on to its next step.
using TGOON = std::function<bool()>;

// Makes what every run of the process needs: the mass factors, the term
// tables of the secular-term files of the current directory, the evaluation.
//   Given:    OPTIONS  evaluation path and threads
// Notes:
//   Once per process, before the first run, with the directory's lock
//   held: taking it completed any replacement of the directory's files that
//   a kill interrupted, so the tables come from the files that stay.
void PREPARERUNS(const TRUNOPTIONS& OPTIONS);

// Integrates one run of 101 steps from a start state.
//   Given:    DAYS      step, +36525 or -36525 days
//             TSTART    start time, days
//             VSTART    start vector
//             WIDTH, DECIMALS  layout of the progress line (years, fixed
//                       point); WIDTH 0 for none
//             AFTERSTEP called after every step, after the progress line
//             GOON      asked after every step but the last; the run ends
//                       there when it says no (none: the run goes to its end)
//   Returned: true when the run went to its end, false when GOON ended it
// Notes:
//   Steps until the end time passes start + 100 DAYS strictly, so a start at
//   a whole number of years makes 101 steps. Every tenth step writes the time
//   reached, in years, as a line on standard output; a line that cannot be
//   written (a closed pipe, a full disk) is a RUNERROR. The first time in
//   the process that a planet's e or s passes its ACCURATEECC or
//   ACCURATESINI, one warning goes to stderr.
bool RUNSTEPS(long double DAYS, long double TSTART, const TVARALL& VSTART, int WIDTH, int DECIMALS,
              const TAFTERSTEP& AFTERSTEP, const TGOON& GOON = nullptr);
