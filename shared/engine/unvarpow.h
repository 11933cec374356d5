// unvarpow — filling the power tables.
#pragma once
#include "shared/core/unalltyp.h"

// Fills APOWER, EPOWER and SPOWER from slots 1, 2 and 3 of every planet.
//   Given:    E  element functions
// Notes:
//   Powers come from repeated multiplication (and division, for negative
//   powers of a), so a^30 and a^-30 of a = 2 are exact and e^0 = 1 for e = 0.
//   The powers of a are formed again only when an axis changes its bits
//   (the axes never change during a run).
void SIMPLEPOW(const TKELALL& E);
