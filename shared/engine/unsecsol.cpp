/*
 * The integrator gets the address of the solution's own scratch, which SECRIGHTHAND casts back at
 * each evaluation.
 */
#include "shared/engine/unsecsol.h"

#include "shared/engine/unsehari.h"

TSECSOLUTION::TSECSOLUTION(const TSECMODEL& MODEL, long double TSTART, const TVARALL& VSTART) : WORK(MODEL) {
  EVORINIT(I, SECRIGHTHAND, &WORK, TSTART, VSTART);
}

TSTATUS SECSTEP(TSECSOLUTION& S, long double H) {
  return TRYRUN([&] { EVERGRATORFORD(S.I, H); });
}
