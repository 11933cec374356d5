// unrunelm — a run that extends an element-file history (forward or backward).
#pragma once
#include <string>

#include "shared/run/unrunloo.h"
#include "shared/run/unrunopt.h"

// The usage text of a program that continues an element file, for RUNOPTIONS.
//   Given:    PROGRAM    the program ("orbfwd")
//             FILENAME   its element file ("zearelem.txt")
//             DIRECTION  "forward" or "backward"
//   Returned: the text, lines ending with a newline
std::string ELEMENTRUNHELP(const std::string& PROGRAM, const std::string& FILENAME,
                           const std::string& DIRECTION);

// Continues the history of an element file by one run of 101 steps.
//   Given:    FILENAME  element file of the current directory
//             DAYS      step, +36525 (forward) or -36525 days (backward)
//             WIDTH, DECIMALS  layout of the progress line
//             OPTIONS   evaluation path and threads
// Notes:
//   Takes the directory's lock, completes a replacement of the directory's
//   files that a kill interrupted, reads the secular-term files and the
//   whole history before anything is written, then appends one record per
//   step, each whole. A fault in the integration names the file and the
//   last record written.
void RUNELEMENTHISTORY(const std::string& FILENAME, long double DAYS, int WIDTH, int DECIMALS,
                       const TRUNOPTIONS& OPTIONS);

// One run of 101 steps from the last record of an element file, once
// PREPARERUNS has been called.
//   Given:    FILENAME  element file of the current directory
//             DAYS      step, +36525 or -36525 days
//             WIDTH, DECIMALS  layout of the progress line
//             PLAN      the step and the spacing of the records
//             SHOW      told the end of every record appended; with SHOW
//                       the run writes no progress lines of its own
//             GOON      asked after every record; no ends the run there
// Notes:
//   The history is read back from the file each time, so a run continues
//   from the stored 17-digit record exactly as a new process would.
void RUNELEMENTSONCE(const std::string& FILENAME, long double DAYS, int WIDTH, int DECIMALS,
                     const TSTEPPLAN& PLAN, const TSHOWSTEP& SHOW = nullptr, const TGOON& GOON = nullptr);
