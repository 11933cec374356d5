// unrunfit — a run that extends the state history and its Chebyshev series.
#pragma once
#include "shared/run/unrunloo.h"
#include "shared/run/unrunopt.h"

// The two files of a fit and its direction.
struct TFITFILES {
  const char* STATE;   // the state history, one record per run
  const char* SERIES;  // the coefficient file
  int SENSE;           // +1 forward in time, -1 backward
};

// "yearnons.txt" and "yearcheb.txt", forward from the start; "xearnons.txt"
// and "xearcheb.txt", backward from it. Every block of either file runs from
// its earlier time to its later one, so both read alike.
extern const TFITFILES FORWARDFIT, BACKWARDFIT;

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

// The end of a fit's state history, as its runs continue it.
struct TSTATETAIL {
  long double FIRST = 0.0L;  // the time of the first record, years
  long double T = 0.0L;      // the time of the last record, years
  TVARALL EV{};              // its vector as the file holds it
  long LINES = 0;            // lines of the state file
  bool CHAINED = false;      // the coefficient file ends at T as the run before left it
};

// Reads and checks the whole state file of a fit for the runs that continue it.
//   Given:    FILES  the fit: FORWARDFIT or BACKWARDFIT
TSTATETAIL READSTATETAIL(const TFITFILES& FILES);

// One run of a fit from the end of its state history, once PREPARERUNS has
// been called.
//   Given:    FILES  the fit: FORWARDFIT or BACKWARDFIT
//             STEP   the integrator's step, years (TSTEPPLAN)
//             SHOW   told the end of every block appended; with SHOW the run
//                    writes no progress lines of its own
//             GOON   asked after every block; no ends the run there, without
//                    its final state (the next run drops its blocks)
//   Given and returned:
//             TAIL   the state file's end, as READSTATETAIL or the run
//                    before left it
//   Returned: true when the run went to its end and stored its state
// Notes:
//   Only at a run's end is the state stored that the next run starts
//   from, once it reads back within the readers' bounds. That record is read back from its text as the
//   file holds it, so the next run continues from it as a new process
//   would, without reading the files again; the coefficient file is then
//   known to end where this run left it. The backward fit appends its
//   blocks from the latest to the earliest, each written with its earlier
//   time first and c_1 of that orientation.
bool RUNFITFROM(const TFITFILES& FILES, int STEP, TSTATETAIL& TAIL, const TSHOWSTEP& SHOW = nullptr,
                const TGOON& GOON = nullptr);
