// unrunloo — the step loop shared by the three runs.
#pragma once
#include <functional>

#include "shared/unalltyp.h"

// What a run does after each step: the step went from (BEGT, BEGV) to (ENDT, ENDV), days.
using TAFTERSTEP =
    std::function<void(long double BEGT, const TVARALL& BEGV, long double ENDT, const TVARALL& ENDV)>;

// Integrates one run of 101 steps from a start state.
//   Given:    DAYS      step, +36525 or -36525 days
//             TSTART    start time, days
//             VSTART    start vector
//             WIDTH, DECIMALS  layout of the progress line (years, fixed point)
//             AFTERSTEP called after every step, after the progress line
// Notes:
//   Steps until the end time passes start + 100 DAYS strictly, so a start at
//   a whole number of years makes 101 steps. Every tenth step writes the time
//   reached, in years, as a line on standard output; a line that cannot be
//   written (a closed pipe, a full disk) is a RUNERROR.
void RUNSTEPS(long double DAYS, long double TSTART, const TVARALL& VSTART, int WIDTH, int DECIMALS,
              const TAFTERSTEP& AFTERSTEP);
