// unlagnon — Lagrange's planetary equations in the non-singular elements.
#pragma once
#include "terms/start/unnonpos.h"

// The rates of the six elements that a disturbing function drives.
//   Given:    X   a (AU), lambda, k, h, q, p of the planet
//             MU  gravitational parameter of its Kepler motion, AU^3/day^2
//             G   G[m] = dR/d(element m + 1), R the disturbing function per
//                 unit mass, AU^2/day^2 per unit of the element
//   Returned: F   F[m] = d(element m + 1)/dt, per day, without the Kepler
//                 rate n = sqrt(MU/a^3) of lambda
// Notes:
//   With L = sqrt(MU a), G = L sqrt(1 - e^2), c = cos i = sqrt(1 - s^2),
//   B = sqrt(1 - e^2)/(L (1 + sqrt(1 - e^2))) and C = c/(G (1 + c)), the
//   Poisson brackets of the elements are {a, lambda} = -2a/L, {lambda, k} =
//   -B k, {lambda, h} = -B h, {lambda, q} = -C q, {lambda, p} = -C p,
//   {k, h} = sqrt(1 - e^2)/L, {k, q} = C h q, {k, p} = C h p, {h, q} = -C k q,
//   {h, p} = -C k p, {q, p} = c/G, and dx/dt = -sum_y {x, y} dR/dy. None of
//   them divides by e or s. The equations are exact for osculating elements
//   defined with MU when the perturbing acceleration is the gradient of R in
//   the planet's position.
void LAGRANGERATES(const TNONSING& X, long double MU, const long double G[6], long double F[6]);
