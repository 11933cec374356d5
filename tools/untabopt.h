// untabopt — the command line of orbtable.
#pragma once
#include <string>

#include "tools/untabcsv.h"
#include "tools/untabhis.h"

struct TTABOPTIONS {
  std::string DIR;          // directory of the history files, "" for the current one
  bool SERIES = false;      // evaluate the coefficient file instead of the element files
  bool HASSTEP = false;     // a grid step was given
  long double STEP = 100;   // grid step, years (SERIES: 100 when none was given)
  TTABSPAN SPAN;            // times to write
  TTABLAYOUT LAYOUT;        // planets and form
  bool SUMMARY = false;     // the short summary instead of the CSV table
  std::string OUTPUT;       // file to write, "" for standard output
};

// Parses the command line of orbtable.
//   Given:    ARGC,ARGV  the command line
//             HELP       usage text, printed for --help, which then ends the
//                        program with status 0
//   Returned: the options; anything unknown or out of range is a RUNERROR
TTABOPTIONS TABOPTIONS(int ARGC, char** ARGV, const char* HELP);
