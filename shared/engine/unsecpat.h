// unsecpat — which evaluation of the secular derivatives a model uses.
#pragma once
#include "shared/core/unalltyp.h"
#include "shared/engine/unallvar.h"
#include "shared/engine/unsecsys.h"

// Chooses the evaluation of a model and prepares its rows for it.
//   Given:    M        the model, its term tables loaded
//             PATH     the evaluation
//             THREADS  threads of the process's pool, 0 for one per usable core
//   Returned: M        PATH and the prepared rows
// Notes:
//   Called once the term tables are loaded and before the first evaluation,
//   and again after the tables change. The threads are capped at the number
//   of jobs an evaluation has (sixteen for FAITHFUL: two passes per planet).
//   FAST falls back to FAITHFUL for a set of rows none of which shares its
//   monomial with another. Until the first call the evaluation is
//   REFERENCE, and during it: a failure leaves no half-prepared path in use.
void USESECPATH(TSECMODEL& M, TSECPATH PATH, int THREADS);

// Sizes the thread pool as USESECPATH(M, PATH, THREADS) will, before the term
// tables are loaded, so that the load runs on it too.
// Notes:
//   The threads start before the load allocates anything: started later,
//   they would find the address space of a process under a limit taken by
//   the memory pools of the threads that read the files.
void USESECTHREADS(TSECPATH PATH, int THREADS);

// The secular derivatives by the evaluation of the scratch's model.
//   Given:    S  the scratch, its power tables filled from E (SIMPLEPOW)
//             E  element functions
//   Returned: W  as DERIVASEC
void DERIVAPATH(TSECWORK& S, const TKELALL& E, TKELALL& W);

// USESECPATH of the default model; the evaluation it uses (FAITHFUL where
// FAST fell back); DERIVAPATH of the default scratch.
void USESECPATH(TSECPATH PATH, int THREADS);
TSECPATH SECPATH();
void DERIVAPATH(const TKELALL& E, TKELALL& W);
