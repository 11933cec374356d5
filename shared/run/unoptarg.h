// unoptarg — command lines of options, flags and operands.
#pragma once
#include <map>
#include <string>
#include <vector>

// A parsed command line: options with values, flags, and plain arguments.
struct TOPTIONS {
  std::map<std::string, std::string> VALUES;  // "--degree" -> "8"
  std::vector<std::string> FLAGS;              // "--force"
  std::vector<std::string> ARGS;               // operands in order
};

// Parses ARGV against the known options; "--help" or "-h" prints HELP and
// ends the program with status 0.
//   Given:    WITHVALUE  options that take a value ("--degree 8" or "--degree=8")
//             FLAGS      options without a value
//   Returned: the parsed line; an unknown option, a missing value or a
//             repeated option is a RUNERROR
TOPTIONS PARSEOPTIONS(int ARGC, char** ARGV, const std::vector<std::string>& WITHVALUE,
                      const std::vector<std::string>& FLAGS, const char* HELP);

// An option's value as an integer in LO..HI, or DEFAULT when not given.
long OPTIONINTEGER(const TOPTIONS& O, const std::string& NAME, long LO, long HI, long DEFAULT);

// strtold on TEXT with the floating-point traps held, so that a number out
// of range gives an infinite or tiny value instead of a trap.
//   Given:    TEXT   the text
//   Returned: the value; USED the characters converted, RANGE whether the
//             conversion reported ERANGE
long double HELDSTRTOLD(const std::string& TEXT, std::size_t& USED, bool& RANGE);

// Whether TEXT, the whole of it, is a finite decimal number (no blanks, in
// the range of long double), with that number as X.
bool TOREAL(const std::string& TEXT, long double& X);

// True when the flag was given.
bool OPTIONFLAG(const TOPTIONS& O, const std::string& NAME);
