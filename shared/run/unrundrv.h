// unrundrv — repeating a run until its history reaches a target time.
#pragma once
#include <functional>
#include <string>

#include "shared/run/unrunloo.h"
#include "shared/run/unrunopt.h"

// The run that the driver repeats.
enum class TDRIVEMODE { FORWARD, BACKWARD, FIT };

// The command line of the driver.
struct TDRIVEROPTIONS {
  TDRIVEMODE MODE = TDRIVEMODE::FORWARD;
  long double TARGET = 0.0L;  // years
  std::string DIR = ".";      // working directory
  TRUNOPTIONS RUN;            // passed on to every run
};

// Parses "MODE --to YEARS [-C DIR] [--reference | --fast] [--threads N]
// [--step YEARS] [--every YEARS]".
//   Given:    ARGC,ARGV  the command line
//             HELP       usage text, printed for --help (or -h), which then
//                        ends the program with status 0
//   Returned: the options; a missing or unknown mode, a missing target or
//             one that is not a number of years from -1e12 to 1e12,
//             --every for the fit, and every fault of the run options, are
//             errors
TDRIVEROPTIONS DRIVEROPTIONS(int ARGC, char** ARGV, const char* HELP);

// One kind of run as the driver sees it.
struct TDRIVENRUN {
  std::string FILE;   // the history file each run continues from its last record
  int SENSE;          // +1 when its times grow, -1 when they shrink
  std::string GROWS;  // the file a run appends to step by step
  // Reads and checks the whole history, once: the times of its first and
  // its last record, years. The runs continue from what it kept.
  std::function<void(long double& FIRST, long double& LAST)> READHISTORY;
  // One run (after PREPARERUNS and READHISTORY), from the end the run
  // before left: SHOW after every stored step, GOON asked after every
  // stored step; returns false when GOON ended it early.
  std::function<bool(const TSHOWSTEP& SHOW, const TGOON& GOON)> ONERUN;
};

// Repeats RUN in the directory O.DIR until the history's last time is at or
// beyond O.TARGET in the run's direction.
//   Given:    RUN  the run
//             O    target, directory, run options
//   Returned: exit status: 0 when the target is reached (or was already),
//             128 + the signal when SIGINT or SIGTERM stopped it
// Notes:
//   Holds the directory's lock throughout and loads the term files once.
//   A target behind the start of the history (the first record) for the
//   run's direction is an error found before anything is written; the
//   history's reader (READHISTORY) refuses one that does not run in it. A
//   first SIGINT or SIGTERM ends the work at the end of the current run, so
//   that the history ends where an uninterrupted one has a run boundary,
//   with a line on stderr saying where it stands: the same command then
//   writes what one command would have. A second one stops the run after
//   the step being written and cuts GROWS back to the run's start (the
//   state file is only written at a run's end), with its own line; a third
//   acts as if no handler were there. Progress goes to standard output: a
//   bar redrawn in place when it is a terminal, else a line per run.
int DRIVERUNS(const TDRIVENRUN& RUN, const TDRIVEROPTIONS& O);
