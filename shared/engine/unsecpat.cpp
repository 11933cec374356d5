#include "shared/engine/unsecpat.h"

#include <algorithm>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecmon.h"
#include "shared/engine/unsecpre.h"
#include "shared/engine/unsecura.h"
#include "shared/core/unthpool.h"

namespace {

TSECPATH INUSE = TSECPATH::REFERENCE;

int THREADSFOR(int THREADS, int JOBS) {
  return std::max(1, std::min(THREADS == 0 ? USABLECORES() : THREADS, JOBS));
}

}  // namespace

void USESECPATH(TSECPATH PATH, int THREADS) {
  // The plain sums until the new path is prepared: a failure leaves no
  // half-prepared path in use.
  INUSE = TSECPATH::REFERENCE;
  int JOBS = 1;
  if (PATH == TSECPATH::FAST) {
    JOBS = TOPREPMONO();
    if (JOBS == 0) PATH = TSECPATH::FAITHFUL;
  }
  if (PATH == TSECPATH::FAITHFUL) {
    TOPREPROWS();
    JOBS = 2 * MAXIPA;  // the two passes of every planet
  }
  TOPOOLSIZE(THREADSFOR(THREADS, JOBS));
  INUSE = PATH;
}

void USESECTHREADS(TSECPATH PATH, int THREADS) {
  // FAST has more jobs than there are cores (pieces of every pair).
  const int JOBS = PATH == TSECPATH::REFERENCE ? 1 : PATH == TSECPATH::FAITHFUL ? 2 * MAXIPA : 1 << 15;
  TOPOOLSIZE(THREADSFOR(THREADS, JOBS));
}

TSECPATH SECPATH() { return INUSE; }

void DERIVAPATH(const TKELALL& E, TKELALL& W) {
  switch (INUSE) {
    case TSECPATH::REFERENCE:
      DERIVASEC(E, W);
      break;
    case TSECPATH::FAST:
      DERIVAMONO(E, W);
      break;
    case TSECPATH::FAITHFUL:
      DERIVAPREP(E, W);
      break;
  }
}
