// unvarpow — filling the power tables.
#pragma once
#include "shared/core/unalltyp.h"
#include "shared/engine/unallvar.h"

// Fills the power tables of S from slots 1, 2 and 3 of every planet.
//   Given:    E  element functions
//   Returned: S  APOWER, EPOWER and SPOWER
// Notes:
//   Powers come from repeated multiplication (and division, for negative
//   powers of a), so a^30 and a^-30 of a = 2 are exact and e^0 = 1 for e = 0.
//   The powers of a are formed again only when an axis changes its bits
//   (the axes never change during a run).
void SIMPLEPOW(TSECWORK& S, const TKELALL& E);

// SIMPLEPOW of the default scratch.
void SIMPLEPOW(const TKELALL& E);
