// unevergo — fixed-step Everhart integrator on Gauss-Radau spacings, first order.
#pragma once
#include <cstdint>

#include "shared/core/unalltyp.h"

using TEIGHT = TARRAY<long double, 1, 8>;
using TPOLYROWS = TARRAY<TVARALL, 1, 8>;
using TMEMROW = TARRAY<long double, 1, 49>;

extern TEIGHT STEPRADA;                      // node spacings as fractions of the step
extern TEIGHT DIMCOEFV;                      // 1/i
extern TEIGHT DIFT;                          // node offsets of the current step, days
extern TARRAY<TEIGHT, 1, 8> COEF;            // COEF[i][j]: tau^(j-1) in (tau - tau_2)...(tau - tau_i)
extern TPOLYROWS EVERALFA;                   // divided differences alpha_i
extern TPOLYROWS COEFEVER;                   // power-form coefficients b_i of the derivative
extern TARRAY<TMEMROW, 1, 2> ALPHAMOM;       // alpha_2 and start time of the last two steps
extern std::uint8_t MEMALPHA;                // valid rows of ALPHAMOM

// The right-hand side the integrator evaluates; ALLRIGHTHAND unless a test sets another.
using TRIGHTHAND = void (*)(long double T, const TVARALL& V, TVARALL& F);
extern TRIGHTHAND EVERRIGHTHAND;

// Fills STEPRADA and DIMCOEFV. Once per run, before the first step.
void EVORINIT();

// Clears the polynomial, the divided differences and the predictor memory.
void EVORCOEFNULLO();

// Advances one step from the end of the previous one.
//   Given:    STEPFULL  step h, days (negative integrates backwards)
//   Given and returned:
//             TEND, VECTV  on entry the end of the previous step (the start);
//                          on return the end of this step, TEND = TBEG + h
//             TBEG, ZEROV  on return the start of this step
// Notes:
//   29 evaluations of the right-hand side: at the start, then four passes
//   over the seven substeps. No convergence test. A step below 1e-12 days
//   only moves the end to the start. Afterwards COEFEVER describes the step.
void EVERGRATORFORD(long double STEPFULL, long double& TBEG, TVARALL& ZEROV, long double& TEND,
                    TVARALL& VECTV);

// One sweep over the seven substeps: at each, the state from the present
// polynomial, the right-hand side there, and alpha_i and b_2..b_i renewed.
//   Given:    TBEG   start of the step, days (COEFROMRECUR done for it)
//             ZEROV  state at TBEG
//             FUNB   derivative at TBEG (b_1)
void EVERSWEEP(long double TBEG, const TVARALL& ZEROV, const TVARALL& FUNB);

// State at an offset inside the current step, from COEFEVER.
//   Given:    DSTEP  offset from the start of the step, days
//             ZEROV  state at the start of the step
//   Returned: VECTV  ZEROV + sum of b_i DSTEP^i / i
void VARFROMPOLINOM(long double DSTEP, const TVARALL& ZEROV, TVARALL& VECTV);

// The end of the previous step becomes the start of the next.
void FROMPREVIOUS(long double& TBEG, TVARALL& ZEROV, long double& TEND, TVARALL& VECTV);

// DIFT and COEF for the step h.
void COEFROMRECUR(long double STEPFULL);

// b_2..b_ICUR from the alphas.
void COEFROMALPHA(int ICUR);

// Predicts alpha_2 for a step starting at TBEG from the last two steps.
void TOCHANGEALPHA(long double TBEG);

// Remembers alpha_2 of the step that started at TBEG.
void ALPHAVALTOMEM(long double TBEG);
