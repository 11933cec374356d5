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

// The end of an element-file history, as runs continue it.
struct TELEMENTTAIL {
  long double FIRST = 0.0L;  // the time of the first record, years
  long double T = 0.0L;      // the time of the last record, years
  TKELALL EA{};              // its elements as the file holds them
  long double STEP = 0.0L;   // the spacing, years, with the file's sign; 0 for one record
  long LINES = 0;            // lines of the file
};

// Reads and checks a whole element file for the runs that continue it.
//   Given:    FILENAME  element file of the current directory
//             DAYS      +36525 for a forward file, -36525 for a backward one
//   Returned: its end
// Notes:
//   The records must go the file's way at one spacing (TRECORDSTEPS), and
//   every line must end in CR LF, as the records appended will.
TELEMENTTAIL READELEMENTTAIL(const std::string& FILENAME, long double DAYS);

// One run from the end of an element file's history, once PREPARERUNS has
// been called.
//   Given:    FILENAME  element file of the current directory
//             DAYS      100 years in days, +36525 or -36525
//             WIDTH, DECIMALS  layout of the progress line
//             PLAN      the step and the spacing of the records
//             SHOW      told the end of every record appended; with SHOW
//                       the run writes no progress lines of its own
//             GOON      asked after every record; no ends the run there
//   Given and returned:
//             TAIL      the file's end, as READELEMENTTAIL or the run
//                       before left it
//   Returned: true when the run went to its end
// Notes:
//   A spacing of the file other than PLAN's is an error before anything is
//   written; a record that would not read back within the readers' bounds
//   (CHECKELEMENTRECORD) stops the run before it is written. The last record appended is read back from its text as the
//   file holds it, with its line, so the next run continues from the stored
//   17-digit record exactly as a new process would, without reading the
//   file again.
bool RUNELEMENTSFROM(const std::string& FILENAME, long double DAYS, int WIDTH, int DECIMALS, const TSTEPPLAN& PLAN,
                     TELEMENTTAIL& TAIL, const TSHOWSTEP& SHOW = nullptr, const TGOON& GOON = nullptr);
