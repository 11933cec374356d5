// unrunfit — a run that extends the state history and its Chebyshev series.
#pragma once
#include "shared/run/unrunloo.h"
#include "shared/run/unrunopt.h"

// Continues "yearnons.txt" by one run of 101 steps and appends the series of
// every step to "yearcheb.txt", both in the current directory.
//   Given:    OPTIONS  evaluation path and threads
// Notes:
//   Takes the directory's lock, completes a replacement of the directory's
//   files that a kill interrupted, reads the secular-term files and the
//   whole state history and checks the end of the coefficient file
//   (CHECKCHEBFILE) before anything is written; drops the blocks a stopped
//   run left beyond the last state, appends one whole block per step and,
//   at the end, the final state with the time stamp of the wall clock. A
//   fault in the integration names the coefficient file and its last
//   block; the state file is then unchanged.
void RUNFITHISTORY(const TRUNOPTIONS& OPTIONS);

// One such run from the last record of "yearnons.txt", once PREPARERUNS has
// been called.
//   Given:    STEP  the integrator's step, years (TSTEPPLAN)
//             SHOW  told the end of every block appended; with SHOW the run
//                   writes no progress lines of its own
// Notes:
//   The state is read back from the file each time, as a new process would.
//   A run always goes to its end: only there is the state stored that the
//   next run starts from.
void RUNFITONCE(int STEP, const TSHOWSTEP& SHOW = nullptr);
