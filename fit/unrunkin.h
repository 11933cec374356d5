// unrunkin — the three runs as the driver repeats them.
#pragma once
#include "shared/run/unrundrv.h"

// The forward run of "zearelem.txt", the backward run of "xearelem.txt", or
// the approximation run of "yearnons.txt" and "yearcheb.txt".
//   Given:    MODE  the run
//             PLAN  the step and the spacing of the records (the fit: the step)
//   Returned: its history file, direction and one run
TDRIVENRUN DRIVENRUN(TDRIVEMODE MODE, const TSTEPPLAN& PLAN);
