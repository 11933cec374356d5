/*
 * Selects how the secular derivatives are evaluated and routes each evaluation there. USESECPATH
 * prepares the chosen path and sizes the thread pool; DERIVAPATH then follows INUSE.
 */
#include "shared/unsecpat.h"

#include <algorithm>

#include "shared/unallcon.h"
#include "shared/unsecmon.h"
#include "shared/unsecpre.h"
#include "shared/unsecura.h"
#include "shared/unthpool.h"

namespace {

TSECPATH INUSE = TSECPATH::REFERENCE;

struct TSUMS {
  const TKELALL* E;
  TKELALL* W;
};

// One planet's sums of the faithful evaluation.
void PLANETJOB(void* CONTEXT, int K) {
  TSUMS& S = *static_cast<TSUMS*>(CONTEXT);
  // Jobs count from 0 and planets from 1; each job is given its own entry of W.
  DERIVAPREP(K + 1, *S.E, (*S.W)[K + 1]);
}

int THREADSFOR(int THREADS, int JOBS) {
  // More threads than jobs would idle: 16 threads for 6 jobs become 6.
  return std::max(1, std::min(THREADS == 0 ? USABLECORES() : THREADS, JOBS));
}

}  // namespace

void USESECPATH(TSECPATH PATH, int THREADS) {
  INUSE = PATH;
  if (PATH == TSECPATH::REFERENCE) {
    TOPOOLSIZE(1);
    return;
  }
  if (PATH == TSECPATH::FAST) {
    const int JOBS = TOPREPMONO();
    if (JOBS > 0) {
      TOPOOLSIZE(THREADSFOR(THREADS, JOBS));
      return;
    }
    // Without jobs from TOPREPMONO the run falls back, and SECPATH reports FAITHFUL.
    INUSE = TSECPATH::FAITHFUL;
  }
  TOPREPROWS();
  TOPOOLSIZE(THREADSFOR(THREADS, MAXIPA));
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
    default: {
      TSUMS S{&E, &W};
      POOLRUN(MAXIPA, PLANETJOB, &S);
      break;
    }
  }
}
