// unrunelm — a run that extends an element-file history (forward or backward).
#pragma once
#include <string>

#include "shared/unrunopt.h"

// Continues the history of an element file by one run of 101 steps.
//   Given:    FILENAME  element file of the current directory
//             DAYS      step, +36525 (forward) or -36525 days (backward)
//             WIDTH, DECIMALS  layout of the progress line
//             OPTIONS   evaluation path and threads
// Notes:
//   Finishes an interrupted replacement of the directory's files and reads
//   the secular-term files and the whole history before anything is
//   written, then appends one record per step, each whole. A fault in the
//   integration names the file and the last record written.
void RUNELEMENTHISTORY(const std::string& FILENAME, long double DAYS, int WIDTH, int DECIMALS,
                       const TRUNOPTIONS& OPTIONS);
