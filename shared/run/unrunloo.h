// unrunloo — the step loop shared by the three runs.
#pragma once
#include <functional>

#include "shared/core/unalltyp.h"
#include "shared/engine/unevergo.h"
#include "shared/run/unrunopt.h"

// What a run does after each record: the record is (T, V), days, and lies
// in the step the integrator I holds, from (TBEG, ZEROV) to (TEND, VECTV),
// whose dense output VARFROMPOLINOM(I, t - I.TBEG, I.ZEROV) gives the state
// at any t of it.
using TAFTERSTEP = std::function<void(const TEVERHART& I, long double T, const TVARALL& V)>;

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

// Integrates one run from a start state.
//   Given:    DAYS      100 years in days with the run's sign: +36525 or -36525
//             TSTART    start time, days
//             VSTART    start vector
//             WIDTH, DECIMALS  layout of the progress line (years, fixed
//                       point); WIDTH 0 for none
//             AFTERSTEP called after every record, after the progress line
//             GOON      asked after every record but the last; the run ends
//                       there when it says no (none: the run goes to its end)
//             PLAN      the step and the spacing of the records
//   Returned: true when the run went to its end, false when GOON ended it
// Notes:
//   With the plan's defaults, steps of DAYS (EVERGRATORFORD) until the end
//   time passes start + 100 DAYS strictly, a record at the end of each, so a
//   start at a whole number of years makes 101 steps. Otherwise
//   RECORDSPERRUN records at the plan's spacing: with the step of 100 years
//   the ends of the steps, with a longer step (EVERGRATORLONG) from the
//   steps' dense output, the first step taking what the run's length leaves
//   over whole steps. Every tenth record writes its time, in years, as a
//   line on standard output; a line that cannot be written (a closed pipe,
//   a full disk) is a RUNERROR. The first time in the process that a
//   planet's e or s passes its ACCURATEECC or ACCURATESINI, one warning goes
//   to stderr.
bool RUNSTEPS(long double DAYS, long double TSTART, const TVARALL& VSTART, int WIDTH, int DECIMALS,
              const TAFTERSTEP& AFTERSTEP, const TGOON& GOON = nullptr, const TSTEPPLAN& PLAN = {});
