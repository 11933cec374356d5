// untheleg — element functions to the integration vector.
#pragma once
#include "shared/core/unalltyp.h"

// The integration vector of the planets' elements.
//   Given:    E  slots 1..6 (a, e, s, M, omega, Omega) of every planet
//   Returned: V  all 48 components; lambda = (M + omega) + Omega, not reduced
void SINGUNELM(const TKELALL& E, TVARALL& V);
