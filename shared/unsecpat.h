// unsecpat — which evaluation of the secular derivatives the runs use.
#pragma once

// REFERENCE: the plain term-by-term sums. FAITHFUL: the same sums, bit for
// bit, by a faster route. FAST: a restructured evaluation that agrees with
// them to a few units in the last place.
enum class TSECPATH { REFERENCE, FAITHFUL, FAST };

// Chooses the evaluation for the rest of the process.
//   Given:    PATH     the evaluation
//             THREADS  threads for the sums, 0 for one per core
// Notes:
//   Called once the term tables are loaded and before the first evaluation.
void USESECPATH(TSECPATH PATH, int THREADS);
