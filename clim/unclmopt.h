// unclmopt — the command line of orbclim.
#pragma once
#include <string>
#include <vector>

#include "clim/unclmtab.h"

struct TCLIMOPTIONS {
  std::string DIR = ".";               // the working directory
  bool HASFROM = false, HASTO = false;  // span given
  long double FROM = 0, TO = 0;        // years from J2000
  long double STEP = 1000;             // years
  bool KYR = false;                    // times in kyr on the command line and in the table
  std::vector<TINSOLCOLUMN> COLUMNS;   // insolation columns: daily, caloric, above, annual
  long double S0 = 1365;               // W/m^2
  long double RECESSION = 0;           // km per year
  long double ELLIPTICITY = 1;         // factor on the dynamical ellipticity
  bool LA2004 = false;                 // the four-column layout
  std::string OUTPUT;                  // file to write, "" for standard output
};

// Parses the command line of orbclim.
//   Given:    ARGC, ARGV  the command line
//             HELP        usage text, printed for --help
//   Returned: the options; a bad option or value is a RUNERROR, before
//             anything is read or written
TCLIMOPTIONS CLIMOPTIONS(int ARGC, char** ARGV, const char* HELP);

// A latitude as written on the command line: "65N", "65.5S", "-30".
//   Returned: true with PHI (radians) for a latitude from 90S to 90N
bool PARSELATITUDE(const std::string& TEXT, long double& PHI);
