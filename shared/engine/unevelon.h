// unevelon — long steps of the Everhart integrator: the previous step's
// polynomial as predictor, and sweeps until the polynomial settles.
#pragma once
#include "shared/core/unalltyp.h"

constexpr int MAXSWEEPS = 16;  // most sweeps of one step

// Length of the step whose polynomial COEFEVER holds, days; 0 before the
// first step of a run.
extern long double POLYSTEP;

// Clears the polynomial and the predictor memory (EVORCOEFNULLO) and
// forgets the previous step. Once per run, before the first step.
void EVORLONGNULLO();

// Advances one step of any length from the end of the previous one.
//   Given:    STEPFULL  step h, days (negative integrates backwards)
//   Given and returned:
//             TEND, VECTV  on entry the end of the previous step (the start);
//                          on return the end of this step, TEND = TBEG + h
//             TBEG, ZEROV  on return the start of this step
//   Returned: the number of sweeps made, 1 to MAXSWEEPS (0 for a step
//             below 1e-12 days, which only moves the end to the start)
// Notes:
//   The first sweep starts from the previous step's polynomial carried on
//   to the new nodes (all of it, not only alpha_2), or from the derivative
//   at the start alone on a run's first step. Sweeps go on until one
//   changes no component of the end state by more than a rounding of its
//   size, at most MAXSWEEPS. Steps may differ in length. Afterwards
//   COEFEVER describes the step, as after EVERGRATORFORD.
int EVERGRATORLONG(long double STEPFULL, long double& TBEG, TVARALL& ZEROV, long double& TEND,
                   TVARALL& VECTV);
