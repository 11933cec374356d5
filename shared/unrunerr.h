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
[[noreturn]] void RUNERROR(const std::string& FILE, long LINE, const std::string& WHAT);

// Ends the computation for an index outside an array's bounds.
//   Given:    I      the index
//             LO,HI  the bounds
[[noreturn]] void OUTOFRANGE(long I, long LO, long HI);

// Runs the body of a program and reports its failure as one line on stderr.
//   Given:    PROGRAM  program name for messages
//             BODY     the work of the program
//   Returned: exit status: 0 when BODY returned, 1 after an error
// Notes:
//   Floating-point invalid operation, division by zero and overflow are
//   trapped while BODY runs; a trap prints "PROGRAM: floating-point fault: ..."
//   and ends the process with status 3. Files are written record by record,
//   so a trap never leaves a partial record behind.
int RUNMAIN(const char* PROGRAM, const std::function<void()>& BODY);
