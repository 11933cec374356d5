// unserrec — the series record: which secular-term files a working directory holds.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "shared/core/unalltyp.h"

// Name of the record in a working directory.
extern const char* const SERIESRECORD;

// What the record says about the 56 term files beside it.
struct TSERIESRECORD {
  std::string PROGRAM;  // the program that wrote them ("orbinit", "orbterms")
  std::string MADE;     // when, the 23-character time stamp
  // The generator's options by name and value, in its own order
  // ({"degree", "10"}, ...): a new option is one more pair.
  std::vector<std::pair<std::string, std::string>> OPTIONS;
  TARRAY<long double, 1, 8> AXES;  // the semi-major axes they are exact at, AU
  // From where in the histories they hold: "the start records", or the last
  // record of each history when they replaced other term files.
  std::string FROM;
};

// The record as text, lines with CR LF.
//   Given:    R  the record
//   Returned: a title line, then one line per field: "program", "made",
//             one per option, "axes" (eight 25-character fields), "from",
//             each name padded to 12 characters
std::string FORMATSERIESRECORD(const TSERIESRECORD& R);

// Reads a record.
//   Given:    NAME  the file
//   Returned: the record; a line of an unknown name is taken as an option
// Notes:
//   Every failure is a RUNERROR with the file and line.
TSERIESRECORD READSERIESRECORD(const std::string& NAME);

// One line on the series of the current directory, for the runs' help.
//   Returned: "Term files: ..." from the record, or why there is none
std::string SERIESNOTE();
