// unplanar — the node equations of a planet whose orbit lies in the reference plane.
#pragma once
#include "shared/core/unalltyp.h"
#include "shared/engine/unallvar.h"

// Replaces d(s sin Omega)/dt of every planet with s = 0 by its limit.
//   Given:    S  the scratch of the evaluation
//             E  element functions as the evaluation used them, after
//                SIMPLEDOMAIN (s = 0 stands as ZEROSUBSTITUTE), with the
//                power tables of SIMPLEPOW filled from them
//             D  derivative triples from SIMPLEDER(E)
//   Returned: F  the 48 derivatives from EQUSECULA(E, D, W), slot N + 40
//                replaced for each such planet N
// Notes:
//   At s = 0 the node is the -pi/2 of DATANP, where d(s cos Omega)/dt is
//   -dR/ds / G and needs only the terms of first degree in s, which divide
//   back exactly. d(s sin Omega)/dt is (dR/domega - dR/dOmega) / (G s):
//   the terms in the perihelion alone add the same to both sums and cancel,
//   and beside them the terms of first degree in s, some 2^-8000 in size,
//   are rounded away. A second evaluation with the node turned to 0 and the
//   perihelion kept gives that derivative as -dR/ds / G in its turn.
//   The second evaluation is made only when some planet has s = 0.
void EQUPLANAR(TSECWORK& S, const TKELALL& E, const TKELDAN& D, TVARALL& F);

// EQUPLANAR with the default scratch.
void EQUPLANAR(const TKELALL& E, const TKELDAN& D, TVARALL& F);
