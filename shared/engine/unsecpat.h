// unsecpat — which evaluation of the secular derivatives the runs use.
#pragma once
#include "shared/core/unalltyp.h"

// REFERENCE: the plain term-by-term sums. FAITHFUL: the same sums, bit for
// bit, by a faster route. FAST: a restructured evaluation that agrees with
// them to a few units in the last place.
enum class TSECPATH { REFERENCE, FAITHFUL, FAST };

// Chooses the evaluation for the rest of the process.
//   Given:    PATH     the evaluation
//             THREADS  threads for the sums, 0 for one per usable core
// Notes:
//   Called once the term tables are loaded and before the first evaluation,
//   and again after the tables change: it prepares the rows for the path.
//   The threads are capped at the number of jobs an evaluation has
//   (sixteen for FAITHFUL: two passes per planet). FAST falls back to FAITHFUL for a set of
//   rows none of which shares its monomial with another. Until the first
//   call the evaluation is REFERENCE.
void USESECPATH(TSECPATH PATH, int THREADS);

// Sizes the thread pool as USESECPATH(PATH, THREADS) will, before the term
// tables are loaded, so that the load runs on it too.
// Notes:
//   The threads start before the load allocates anything: started later,
//   they would find the address space of a process under a limit taken by
//   the memory pools of the threads that read the files.
void USESECTHREADS(TSECPATH PATH, int THREADS);

// The evaluation in use (FAITHFUL where FAST fell back).
TSECPATH SECPATH();

// The secular derivatives by the evaluation in use, for ALLRIGHTHAND.
//   Given:    E  element functions (SIMPLEPOW filled from the same E)
//   Returned: W  as DERIVASEC
void DERIVAPATH(const TKELALL& E, TKELALL& W);
