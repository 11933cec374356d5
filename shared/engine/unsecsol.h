// unsecsol — one solution of the secular system: its scratch and its
// integrator over a model it shares, stepped with its failures as a status.
#pragma once
#include "shared/core/unalltyp.h"
#include "shared/core/unstatus.h"
#include "shared/engine/unallvar.h"
#include "shared/engine/unevergo.h"
#include "shared/engine/unsecsys.h"

struct TSECSOLUTION {
  //   Given:    MODEL          the model, prepared for its evaluation
  //                            (USESECPATH); it must outlive the solution
  //             TSTART, VSTART start time, days, and state
  TSECSOLUTION(const TSECMODEL& MODEL, long double TSTART, const TVARALL& VSTART);
  TSECSOLUTION(const TSECSOLUTION&) = delete;
  TSECSOLUTION& operator=(const TSECSOLUTION&) = delete;

  TSECWORK WORK;  // its jobs on the thread that steps it
  TEVERHART I;    // its current step, from I.TBEG to I.TEND
};

// Advances a solution by one step of the integrator.
//   Given:    H  step, days
//   Returned: S  the step made (EVERGRATORFORD)
//             DONE, or the failure with the message the programs give for
//             it: a state outside the domain of the equations (ERROR), a
//             floating-point fault (FLOATFAULT), as TRYRUN reports them
// Notes:
//   After a failure the solution stands where the failure found it, to be
//   dropped; other solutions, and the model, are untouched.
TSTATUS SECSTEP(TSECSOLUTION& S, long double H);
