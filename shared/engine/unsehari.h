// unsehari — right-hand side of the 48 secular equations.
#pragma once
#include "shared/core/unalltyp.h"

// Time derivatives of the integration vector.
//   Given:    T  time, days (the system does not depend on it)
//             V  integration vector
//   Returned: F  dV/dt, per day
// Notes:
//   Rewrites the power tables; one evaluation at a time. A state outside
//   the domain of the equations (a, e, s, see SIMPLEDOMAIN) is a RUNERROR;
//   circular and coplanar orbits give the limits of the equations.
void ALLRIGHTHAND(long double T, const TVARALL& V, TVARALL& F);
