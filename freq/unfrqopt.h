// unfrqopt — the command line of orbfreq.
#pragma once
#include <string>
#include <vector>

#include "freq/unfrqrun.h"

struct TFREQCOMMAND {
  TFREQOPTIONS O;
  std::vector<std::string> PATHS;  // element files or directories
  std::string NBODY;               // N-body columns, "" for none
  long double FROM, TO;            // time window, years (-inf, +inf for none)
  bool CSV = false;                // comma-separated output
};

// Parses the command line of orbfreq.
//   Given:    ARGC, ARGV  the command line
//             HELP        usage text, printed for --help
//   Returned: the command; a bad option or value is a RUNERROR
TFREQCOMMAND FREQCOMMAND(int ARGC, char** ARGV, const char* HELP);
