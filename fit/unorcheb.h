// unorcheb — Chebyshev fit of one integrator step on the Chebyshev-Lobatto points.
// Interpolation at the Chebyshev-Lobatto points, as in J. C. Mason and D. C. Handscomb,
// Chebyshev Polynomials (Chapman & Hall/CRC, 2003).
#pragma once
#include "shared/core/unalltyp.h"
#include "shared/engine/unevergo.h"

constexpr int MPOL = 8;   // highest degree the tables hold
constexpr int NPOL = 10;  // most nodes the tables hold

using TPONT = TARRAY<long double, 1, NPOL>;  // node abscissae in [-1, 1], increasing
using TCHEP = TARRAY<long double, 0, MPOL>;  // T_0(x)..T_8(x) at one abscissa
using TCHER = TARRAY<TCHEP, 0, NPOL>;        // row j: Chebyshev values at node j (row 0 unused)
using TPOCOEF = TARRAY<TVARALL, 0, MPOL>;    // row m: coefficient of T_m of each component

// Chebyshev polynomials of the first kind at one abscissa.
//   Given:    MP  highest degree wanted, 0..8
//             XP  abscissa
//   Returned: VP  T_0..T_MP at XP (T_0 and T_1 always), 0 above MP
void CHEBYSHEVPOLINO(int MP, long double XP, TCHEP& VP);

// Nodes and Chebyshev values for fits of degree MP.
//   Given:    MP  degree of the fit, 0..8
//   Returned: NP  number of nodes, MP + 2
//             PO  nodes cos((NP - j) pi / (MP + 1)), j = 1..NP, from -1 to 1
//             VR  rows 1..NP: T_0..T_MP at each node
//             PC  all zero
void POINTSFORAPPROX(int MP, int& NP, TPONT& PO, TCHER& VR, TPOCOEF& PC);

// Fits every component over the step just integrated.
//   Given:    I               the integrator after the step
//             MP, NP, PO, VR  from POINTSFORAPPROX
//             ZA, ZB          start and end of the step, days
//             VA              state at ZA
//   Returned: PC              rows 0..MP: value(t) ~ PC[0] + sum PC[m] T_m(x),
//                             x = (t - (ZA + ZB)/2) / ((ZB - ZA)/2); rows above MP untouched
// Notes:
//   The samples are the integrator's dense output (VARFROMPOLINOM), so this
//   must come after the step and before the next one. It is the discrete
//   transform on the Lobatto points with the end samples weighted by 1/2:
//   exact for components of degree <= MP in time. Sums below 1e-16 in
//   magnitude are set to 0 before the scaling by 1/(MP + 1), and PC[0]
//   holds c_0/2, the constant term of the series as it stands.
void TOCHEBYSHEVCOEF(const TEVERHART& I, int MP, int NP, const TPONT& PO, const TCHER& VR, long double ZA,
                     long double ZB, const TVARALL& VA, TPOCOEF& PC);

// The same fit over a part ZA..ZB of the step the integrator holds, sampled
// at offsets from the step's start (I.TBEG, I.ZEROV): for a step that is
// ZA..ZB, what TOCHEBYSHEVCOEF gives with VA = I.ZEROV.
void TOCHEBYSHEVBLOCK(const TEVERHART& I, int MP, int NP, const TPONT& PO, const TCHER& VR, long double ZA,
                      long double ZB, TPOCOEF& PC);
