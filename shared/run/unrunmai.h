// unrunmai — the guard around every program: standard descriptors, signals,
// floating-point traps, and every failure as one line on stderr.
#pragma once
#include <functional>
#include <string>

#include "shared/core/unrunerr.h"

// Writes a warning as one line on stderr, "PROGRAM: WHAT", and goes on.
void RUNWARNING(const std::string& WHAT);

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
//   TRUNPLACE, if any) and ends the process with status 3, also when the
//   parent started the program with SIGFPE blocked. Files are
//   written record by record, so a trap never leaves a partial record
//   behind. Running out of memory is one line and status 1, as is standard
//   output that cannot be written.
int RUNMAIN(const char* PROGRAM, const std::function<void()>& BODY);
