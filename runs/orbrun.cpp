// orbrun — repeats the forward, backward or approximation run until the
// history reaches a target time, with progress on the way.
#include <string>

#include "fit/unrunkin.h"
#include "shared/run/unrundrv.h"
#include "shared/run/unrunmai.h"

namespace {

// Whole runs mean that the target is usually passed: from a last record at year 0, --to 25000
// forward takes three runs and ends at 30,300. With --every 1000 a run is 11 records, 11,000
// years, and the same target is reached at 33,000. The stop statuses are 128 plus the signal
// number, 2 for SIGINT and 15 for SIGTERM.
const std::string HELP =
    std::string("Usage: orbrun forward|backward|fit --to YEARS [-C DIR] [--reference | --fast] [--threads N]\n"
    "              [--step YEARS] [--every YEARS]\n"
    "Repeats the run of orbfwd (forward: zearelem.txt), orbrev (backward: xearelem.txt) or\n"
    "orbfit (fit: yearnons.txt and yearcheb.txt; with YEARS before their start, the same fit\n"
    "into the past in xearnons.txt and xearcheb.txt) in one process until the last record of\n"
    "the history is at YEARS or beyond it (below it going back). It makes whole runs of 10,100\n"
    "years (at --every, of the records that cover them), each from the last stored record,\n"
    "and writes exactly what as many separate runs\n"
    "of that program write; the term files are read once. A history that already reaches\n"
    "YEARS is left as it is; a target behind its first record is refused.\n"
    "Progress goes to standard output: a bar on a terminal, otherwise a line per run.\n"
    "SIGINT (Ctrl-C) or SIGTERM stops it at the end of the current run with status 130 or\n"
    "143; the same command continues from there and writes what one uninterrupted command\n"
    "writes. A second signal stops it at once and takes back the records of the unfinished\n"
    "run, which the same command writes again.\n"
    "One run at a time works in a directory: while another holds it, this one ends at once.\n"
    "\nOptions:\n"
    "  --to YEARS   the target time, years (from J2000 in a data set made by orbinit)\n"
    "  -C DIR       work in DIR instead of the current directory\n") +
    RUNOPTIONHELP + EVERYOPTIONHELP + "               (forward and backward: the fit keeps blocks of 100 years)\n";

}  // namespace

int main(int argc, char** argv) {
  // Kept apart from FAILED so that a stop by signal, which is no error, can still reach the shell
  // as 130 or 143.
  int STATUS = 0;
  const int FAILED = RUNMAIN("orbrun", [&] {
    const TDRIVEROPTIONS O = DRIVEROPTIONS(argc, argv, HELP.c_str());
    // DRIVENRUN turns the mode, plan, target and directory into the run that DRIVERUNS repeats;
    // its result becomes the exit status unless RUNMAIN reports a failure.
    STATUS = DRIVERUNS(DRIVENRUN(O.MODE, O.RUN.PLAN, O.TARGET, O.DIR), O);
  });
  return FAILED != 0 ? FAILED : STATUS;
}
