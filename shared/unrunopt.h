// unrunopt — the command line of the run programs.
#pragma once
#include "shared/unsecpat.h"

struct TRUNOPTIONS {
  TSECPATH PATH = TSECPATH::FAITHFUL;  // evaluation of the secular derivatives
  int THREADS = 0;                     // threads for the sums, 0 for one per core
};

// Parses the options of orbfwd, orbrev and orbfit.
//   Given:    ARGC,ARGV  the command line
//             HELP       usage text, printed for --help (or -h) with a line
//                        on the series record of the directory (SERIESNOTE),
//                        which then ends the program with status 0
//   Returned: the options: --reference, --fast, --threads N
// Notes:
//   An unknown option or an operand is an error.
TRUNOPTIONS RUNOPTIONS(int ARGC, char** ARGV, const char* HELP);
