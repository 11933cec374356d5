// unrunerr — the one error type of the system, and where a run stands for its messages.
#pragma once
#include <string>

// A fault found while running: the file and line it concerns (empty and 0
// when none) and what was expected there.
struct TRUNERROR {
  std::string FILE;
  long LINE;
  std::string WHAT;
};

// Ends the current computation with an error.
//   Given:    FILE  file the fault concerns, or "" for none
//             LINE  line number in FILE (1-based), or 0 for none
//             WHAT  what was expected or went wrong, as a clause
// Notes:
//   While a TRUNPLACE is active, an error without a file is given the
//   place's file, and its clause goes before WHAT.
[[noreturn]] void RUNERROR(const std::string& FILE, long LINE, const std::string& WHAT);

// Ends the computation for an index outside an array's bounds.
//   Given:    I      the index
//             LO,HI  the bounds
[[noreturn]] void OUTOFRANGE(long I, long LO, long HI);

// Where a run stands, for the faults of its integration, which know no file.
// While the object lives, a RUNERROR without a file and a trapped
// floating-point fault are reported as "FILE: CLAUSE: what went wrong".
class TRUNPLACE {
 public:
  //   Given:    FILE    the file the run writes
  //             CLAUSE  where it stands ("the run stopped after its record of year 100.00000")
  TRUNPLACE(const std::string& FILE, const std::string& CLAUSE);
  ~TRUNPLACE();
  TRUNPLACE(const TRUNPLACE&) = delete;
  TRUNPLACE& operator=(const TRUNPLACE&) = delete;
  // Moves the place on.
  void AT(const std::string& CLAUSE);
};

// The place of the running TRUNPLACE as "FILE: CLAUSE: ", "" while there is none.
// Notes:
//   Safe in a signal handler: the text changes in one store of an index.
const char* PLACEPREFIX();

// A point at which a test may stop the program as a kill would.
//   Given:    WHAT  name of the point, for the test's own records
// Notes:
//   Test hook. When the environment variable ORBSEC_TEST_KILL_AT holds a
//   number K, the K-th point passed in the process (counted from 1) ends
//   it with SIGKILL: no destructor, no flush, no cleanup, as a kill by the
//   user or the system. Only the tests set the variable.
void TESTKILLPOINT(const char* WHAT);
