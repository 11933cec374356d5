// unrunfit — a run that extends the state history and its Chebyshev series.
#pragma once
#include "shared/unrunopt.h"

// Continues "yearnons.txt" by one run of 101 steps and appends the series of
// every step to "yearcheb.txt", both in the current directory.
//   Given:    OPTIONS  evaluation path and threads
// Notes:
//   Reads the secular-term files and the whole state history before
//   anything is written; appends one whole block per step and, at the end,
//   the final state with the time stamp of the wall clock.
void RUNFITHISTORY(const TRUNOPTIONS& OPTIONS);
