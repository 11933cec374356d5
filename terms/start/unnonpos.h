// unnonpos — heliocentric position from the non-singular elements, with its derivatives.
#pragma once
#include "shared/core/unalltyp.h"

// The six elements of one planet in the order of the integration vector:
// a (AU), lambda (rad), k = e cos(varpi), h = e sin(varpi), q = s cos(Omega),
// p = s sin(Omega), with s = sin i.
using TNONSING = TARRAY<long double, 1, 6>;

// A position and its derivatives in the six elements.
struct TPOSDER {
  long double R[3];     // position, AU
  long double D[6][3];  // D[m] = dR/d(element m + 1)
};

// Position on the Keplerian ellipse of the elements.
//   Given:    X  a > 0, lambda, k, h, q, p with k^2 + h^2 < 1, q^2 + p^2 < 1
//   Returned: P  position in the reference frame and its six derivatives
// Notes:
//   Kepler's equation in the eccentric longitude F, F - k sin F + h cos F =
//   lambda, by Newton; with beta = 1/(1 + sqrt(1 - k^2 - h^2)) the position in
//   the orbit plane is a ((1 - beta h^2) cos F + beta h k sin F - k,
//   (1 - beta k^2) sin F + beta h k cos F - h). The plane's axes are the
//   reference axes turned by i about the node line, written through q, p and
//   c = cos i alone: (1 - p^2/(1+c), qp/(1+c), -p) and (qp/(1+c), 1 - q^2/(1+c), q).
//   Nothing divides by e or s, so the derivatives hold at e = 0 and s = 0.
//   They come by forward-mode differentiation, Kepler's equation by its
//   implicit derivative.
void NONSINGPOSITION(const TNONSING& X, TPOSDER& P);
