// unsecapo — evaluation of one secular term.
#pragma once
#include "shared/core/unalltyp.h"
#include "shared/engine/unallvar.h"

// Exponents and multipliers of planet N in term V.
//   Given:    N  planet; V  term
//   Returned: I  exponents of N's (a, e, s); J  multipliers of N's (M, omega, Omega)
// Notes:
//   N = NPA picks planet A's share, any other N planet B's.
void TOVALINT(int N, const TROWVAR& V, TINTRES& I, TINTRES& J);

// Amplitude times the powers of the elements, from the power tables of S.
long double TOGETAMP(const TSECWORK& S, const TROWVAR& V);

// Argument of the term: the sum of multiplier times angle, not reduced.
long double TOGETARG(const TKELALL& E, const TROWVAR& V);

// Value of the term and its derivative by the argument.
//   Given:    WORK  the power tables, filled from E
//             E     element functions
//             V     term
//   Returned: X  P cos U (cosine term) or P sin U
//             Y  -P sin U or P cos U
void FORTWOVA(const TSECWORK& WORK, const TKELALL& E, const TROWVAR& V, long double& X, long double& Y);

// TOGETAMP and FORTWOVA with the default scratch.
long double TOGETAMP(const TROWVAR& V);
void FORTWOVA(const TKELALL& E, const TROWVAR& V, long double& X, long double& Y);

// Sets slots 1..8 of Z to 0.
void TONULDER(TKELONE& Z);

// Checks the table indices of term V as TOGETAMP and TOGETARG use them.
// Notes:
//   Through the checked accessors, so that a term prepared before its first
//   evaluation fails with the error that evaluation would give.
void TOCHECKTERM(const TROWVAR& V);
