// ungolden — whole runs pinned: the bytes every step of a session leaves,
// against the expectation stored in tests/runs/golden/.
#pragma once
#include <map>
#include <string>

#include "tests/support/untestfx.h"

// What a session of runs left, item by item: "STEP: FILE" for every file a
// step made or changed, "STEP: (stdout)", "(stderr)" and "(status)".
using TOUTCOMES = std::map<std::string, std::string>;

// Runs PROGRAM with ARGS in DIR and adds what it changed and printed.
//   Given:    STEP  the step's name in the expectation ("1 orbfwd")
//             DIR   the working directory, as the previous steps left it
//   Returned: O     the step's items, wall-clock times masked
//             the run's exit status
int GOLDENSTEP(TOUTCOMES& O, const std::string& STEP, const std::string& DIR, const std::string& PROGRAM,
               const std::vector<std::string>& ARGS = {});

// Compares the outcome with the expectation golden/NAME.txt, item by item
// (length, 64-bit FNV-1a checksum, last line).
// Notes:
//   With ORBSEC_GOLDEN_WRITE=1 in the environment the file is written from
//   the outcome instead: after a deliberate change of the programs' output
//   or of a data set, the new expectation is committed with the change.
void CHECKGOLDEN(const std::string& NAME, const TOUTCOMES& O);

// The small data set of the golden runs into DIR: the stored term rows,
// the J2000 record in both element files and the state file, an empty
// coefficient file.
void WRITEGOLDENSET(const std::string& DIR);
