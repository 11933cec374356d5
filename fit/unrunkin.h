// unrunkin — the three runs as the driver repeats them.
#pragma once
#include <string>

#include "shared/run/unrundrv.h"

// The forward run of "zearelem.txt", the backward run of "xearelem.txt", or
// an approximation run: forward in "yearnons.txt" and "yearcheb.txt", or
// backward in "xearnons.txt" and "xearcheb.txt" when the target lies before
// the first record of "yearnons.txt", where both fits start.
//   Given:    MODE    the run
//             PLAN    the step and the spacing of the records (the fit: the step)
//             TARGET  the driver's target, years
//             DIR     the working directory
//   Returned: its history file, direction and one run
TDRIVENRUN DRIVENRUN(TDRIVEMODE MODE, const TSTEPPLAN& PLAN, long double TARGET, const std::string& DIR);
