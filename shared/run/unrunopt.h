// unrunopt — the command line of the run programs.
#pragma once
#include <string>
#include <vector>

#include "shared/run/unoptarg.h"
#include "shared/engine/unsecpat.h"

// How a run steps and records, years. Both are multiples of 100.
struct TSTEPPLAN {
  int STEP = 100;   // the integrator's step: 100 is the seed's step, longer ones EVERGRATORLONG
  int EVERY = 100;  // the spacing of the records
};

constexpr int RUNYEARS = 10100;  // a run covers at least this

// Records of one run: the fewest at the spacing EVERY (years) that cover RUNYEARS.
int RECORDSPERRUN(int EVERY);

struct TRUNOPTIONS {
  TSECPATH PATH = TSECPATH::FAITHFUL;  // evaluation of the secular derivatives
  int THREADS = 0;                     // threads that read the series and form the sums, 0 for one per core
  TSTEPPLAN PLAN;                      // the step and the spacing of the records
};

// Parses the options of orbfwd, orbrev and orbfit.
//   Given:    ARGC,ARGV  the command line
//             SPACING    whether the run takes --every (orbfit does not: its
//                        blocks are 100 years each)
//             HELP       usage text, printed for --help (or -h) with a line
//                        on the series record of the directory (SERIESNOTE),
//                        which then ends the program with status 0
//   Returned: the options: --reference, --fast, --threads N, --step YEARS,
//             --every YEARS
// Notes:
//   An unknown option or an operand is an error.
TRUNOPTIONS RUNOPTIONS(int ARGC, char** ARGV, const char* HELP, bool SPACING = true);

// The help lines of the run options, one per option, for a program's usage
// text: those of every run, and that of --every for the element runs.
extern const char* const RUNOPTIONHELP;
extern const char* const EVERYOPTIONHELP;

// The run options by kind, for a program that takes them among its own.
extern const std::vector<std::string> RUNVALUEOPTIONS;  // options with a value, --every the last
extern const std::vector<std::string> RUNFLAGOPTIONS;   // flags

// The run options of a parsed command line; other options are left alone.
//   Given:    O  parsed with RUNVALUEOPTIONS and RUNFLAGOPTIONS among its options
//   Returned: the options; --reference with --fast, a bad --threads, a
//             --every that is not a multiple of 100 from 100 to RUNYEARS,
//             and a --step that is not a multiple of 100 from 100 to the
//             length of a run at that spacing, are errors
TRUNOPTIONS RUNOPTIONSOF(const TOPTIONS& O);
