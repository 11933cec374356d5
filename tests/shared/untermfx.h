// untermfx — secular terms built in memory for the unit tests.
#pragma once
#include <initializer_list>

#include "shared/core/unalltyp.h"

// One term: planets A and B, amplitude, exponents MEC[1..6], multipliers MAR[1..6], kind letter.
TROWVAR TERM(int NPA, int NPB, long double AMP, std::initializer_list<int> MEC, std::initializer_list<int> MAR,
             char FCS);

// Element functions of the eight planets with every slot 1..6 distinct and
// away from the singular points (e, s between 0.05 and 0.4); slots 7, 8 zero.
TKELALL TESTELEMENTS();
