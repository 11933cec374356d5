// unevergo — fixed-step Everhart integrator on Gauss-Radau spacings, first order.
// E. Everhart, "An efficient integrator that uses Gauss-Radau spacings", in
// Dynamics of Comets: Their Origin and Evolution (IAU Colloq. 83), 1985, pp. 185-202.
#pragma once
#include <cstdint>

#include "shared/core/unalltyp.h"

using TEIGHT = TARRAY<long double, 1, 8>;
using TPOLYROWS = TARRAY<TVARALL, 1, 8>;
using TMEMROW = TARRAY<long double, 1, 49>;

extern const TEIGHT STEPRADA;  // node spacings as fractions of the step
extern const TEIGHT DIMCOEFV;  // 1/i

// The right-hand side an integrator evaluates: F = dV/dt at time T, days,
// with the context it was given.
using TRIGHTHAND = void (*)(void* CONTEXT, long double T, const TVARALL& V, TVARALL& F);

// One solution's integrator: the current step, the polynomial that
// describes it, the predictor's memory of the last two steps and the
// right-hand side. Solutions with integrators of their own step
// independently, in one process or on several threads.
struct TEVERHART {
  long double TBEG = 0.0L, TEND = 0.0L;  // start and end of the current step, days
  TVARALL ZEROV{}, VECTV{};              // states at TBEG and TEND
  TEIGHT DIFT{};                         // node offsets of the current step, days
  TARRAY<TEIGHT, 1, 8> COEF{};           // COEF[i][j]: tau^(j-1) in (tau - tau_2)...(tau - tau_i)
  TPOLYROWS EVERALFA{};                  // divided differences alpha_i
  TPOLYROWS COEFEVER{};                  // power-form coefficients b_i of the derivative
  TARRAY<TMEMROW, 1, 2> ALPHAMOM{};      // alpha_2 and start time of the last two steps
  std::uint8_t MEMALPHA = 0;             // valid rows of ALPHAMOM
  long double POLYSTEP = 0.0L;           // the step COEFEVER describes, days; 0 before the first long step
  long EVALUATIONS = 0;                  // of the right-hand side since EVORINIT
  TRIGHTHAND RIGHTHAND = nullptr;
  void* CONTEXT = nullptr;               // passed to RIGHTHAND
};

// Prepares an integrator for a run from (TSTART, VSTART).
//   Given:    RIGHTHAND, CONTEXT  the right-hand side and its context
//             TSTART, VSTART      start time, days, and state
//   Returned: I  both ends of the current step at the start, the polynomial
//                and the predictor memory cleared (EVORCOEFNULLO)
void EVORINIT(TEVERHART& I, TRIGHTHAND RIGHTHAND, void* CONTEXT, long double TSTART, const TVARALL& VSTART);

// Clears the polynomial, the divided differences and the predictor memory
// (POLYSTEP too).
void EVORCOEFNULLO(TEVERHART& I);

// Advances one step from the end of the previous one.
//   Given:    STEPFULL  step h, days (negative integrates backwards)
//   Given and returned:
//             I  on entry TEND, VECTV hold the end of the previous step
//                (the start); on return TBEG, ZEROV hold the start of this
//                step and TEND = TBEG + h, VECTV its end
// Notes:
//   29 evaluations of the right-hand side: at the start, then four passes
//   over the seven substeps. No convergence test. A step below 1e-12 days
//   only moves the end to the start. Afterwards COEFEVER describes the step.
void EVERGRATORFORD(TEVERHART& I, long double STEPFULL);

constexpr int MAXSWEEPS = 16;  // most sweeps of one long step

// Advances one step of any length from the end of the previous one, the
// seed's step made long.
//   Given:    STEPFULL  step h, days (negative integrates backwards)
//   Given and returned:
//             I  as for EVERGRATORFORD
//   Returned: the number of sweeps made, 1 to MAXSWEEPS (0 for a step
//             below 1e-12 days, which only moves the end to the start)
// Notes:
//   The first sweep starts from the previous long step's polynomial
//   carried on to the new nodes (all of it, where EVERGRATORFORD predicts
//   alpha_2 alone), or from the derivative at the start alone on the first
//   step after EVORINIT. Sweeps go on until one changes no component of
//   the end state by more than 1e-15 of its size, at most MAXSWEEPS: on a
//   step of 1,000 years of the planets the next sweep would change it by
//   about a thousandth of that. Steps may differ in length and direction.
//   Afterwards COEFEVER describes the step, as after EVERGRATORFORD.
int EVERGRATORLONG(TEVERHART& I, long double STEPFULL);

// State at an offset inside the current step, from COEFEVER.
//   Given:    I      the integrator after its step
//             DSTEP  offset from the start of the step, days
//             ZEROV  state at the start of the step
//   Returned: VECTV  ZEROV + sum of b_i DSTEP^i / i
void VARFROMPOLINOM(const TEVERHART& I, long double DSTEP, const TVARALL& ZEROV, TVARALL& VECTV);
