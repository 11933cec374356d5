#include "shared/engine/unsecpat.h"

#include <algorithm>

#include "shared/core/unallcon.h"
#include "shared/core/unthpool.h"
#include "shared/engine/unsecmon.h"
#include "shared/engine/unsecpre.h"
#include "shared/engine/unsecura.h"

namespace {

// The pool for an evaluation of JOBS jobs: THREADS of them, or with 0 as
// many as the free cores, up to one per usable core.
void POOLFOR(int THREADS, int JOBS) {
  if (THREADS == 0)
    TOPOOLAUTO(std::min(USABLECORES(), JOBS));
  else
    TOPOOLSIZE(std::max(1, std::min(THREADS, JOBS)));
}

}  // namespace

void USESECPATH(TSECMODEL& M, TSECPATH PATH, int THREADS) {
  M.PATH = TSECPATH::REFERENCE;
  M.PREP = nullptr;
  M.MONO = nullptr;
  int JOBS = 1;
  if (PATH == TSECPATH::FAST) {
    JOBS = TOPREPMONO(M);
    if (JOBS == 0) PATH = TSECPATH::FAITHFUL;
  }
  if (PATH == TSECPATH::FAITHFUL) {
    TOPREPROWS(M);
    JOBS = 2 * MAXIPA;  // the two passes of every planet
  }
  POOLFOR(THREADS, JOBS);
  M.PATH = PATH;
}

void USESECTHREADS(TSECPATH PATH, int THREADS) {
  // FAST has more jobs than there are cores (pieces of every pair).
  const int JOBS = PATH == TSECPATH::REFERENCE ? 1 : PATH == TSECPATH::FAITHFUL ? 2 * MAXIPA : 1 << 15;
  POOLFOR(THREADS, JOBS);
}

void DERIVAPATH(TSECWORK& S, const TKELALL& E, TKELALL& W) {
  switch (S.MODEL->PATH) {
    case TSECPATH::REFERENCE:
      DERIVASEC(S, E, W);
      break;
    case TSECPATH::FAST:
      DERIVAMONO(S, E, W);
      break;
    case TSECPATH::FAITHFUL:
      DERIVAPREP(S, E, W);
      break;
  }
}

void USESECPATH(TSECPATH PATH, int THREADS) { USESECPATH(DEFAULTMODEL, PATH, THREADS); }

TSECPATH SECPATH() { return DEFAULTMODEL.PATH; }

void DERIVAPATH(const TKELALL& E, TKELALL& W) { DERIVAPATH(DEFAULTWORK, E, W); }
