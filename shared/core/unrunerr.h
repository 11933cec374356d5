// unrunerr — the one error type of the system and the guard around every program.
#pragma once
#include <functional>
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

// A point at which a test may stop the program as a kill would.
//   Given:    WHAT  name of the point, for the test's own records
// Notes:
//   Test hook. When the environment variable ORBSEC_TEST_KILL_AT holds a
//   number K, the K-th point passed in the process (counted from 1) ends
//   it with SIGKILL: no destructor, no flush, no cleanup, as a kill by the
//   user or the system. Only the tests set the variable.
void TESTKILLPOINT(const char* WHAT);

// Runs the body of a program and reports its failure as one line on stderr.
//   Given:    PROGRAM  program name for messages
//             BODY     the work of the program
//   Returned: exit status: 0 when BODY returned, 1 after an error
// Notes:
//   Before BODY, standard input, output and error that are closed are
//   opened on /dev/null, so that no file the program opens takes their
//   place; SIGPIPE and SIGXFSZ are ignored, so a write to a closed pipe or
//   beyond the file-size limit fails as an error the writer reports (and
//   cuts back) instead of killing the process. Floating-point invalid
//   operation, division by zero and overflow are trapped while BODY runs; a
//   trap prints "PROGRAM: floating-point fault: ..." (after the place of a
//   TRUNPLACE, if any) and ends the process with status 3. Files are
//   written record by record, so a trap never leaves a partial record
//   behind. Running out of memory is one line and status 1, as is standard
//   output that cannot be written.
int RUNMAIN(const char* PROGRAM, const std::function<void()>& BODY);
