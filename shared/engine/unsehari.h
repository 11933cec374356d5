// unsehari — right-hand side of the 48 secular equations.
#pragma once
#include "shared/core/unalltyp.h"
#include "shared/engine/unallvar.h"

// Time derivatives of the integration vector.
//   Given:    S  the scratch of the evaluation, over its model
//             T  time, days (the system does not depend on it)
//             V  integration vector
//   Returned: F  dV/dt, per day
//             S  its tables rewritten
// Notes:
//   One evaluation at a time per scratch. A state outside the domain of the
//   equations (a, e, s, see SIMPLEDOMAIN) is a RUNERROR; circular and
//   coplanar orbits give the limits of the equations.
void ALLRIGHTHAND(TSECWORK& S, long double T, const TVARALL& V, TVARALL& F);

// ALLRIGHTHAND as the integrator calls it (TRIGHTHAND): CONTEXT is the scratch.
void SECRIGHTHAND(void* CONTEXT, long double T, const TVARALL& V, TVARALL& F);

// ALLRIGHTHAND of the default scratch.
void ALLRIGHTHAND(long double T, const TVARALL& V, TVARALL& F);
