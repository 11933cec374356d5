// unsecrow — the terms of one secular-term file, and their value as the runs evaluate them.
#pragma once
#include <vector>

#include "shared/core/unalltyp.h"
#include "terms/first/unsecave.h"

// The rows of file (I, J) from the averaged function of the pair.
//   Given:    F       averaged function of the pair, p the inner planet
//             I, J    the planets of the file (one of them p)
//             AI, AJ  their semi-major axes, AU (those F was built for)
//   Returned: cosine rows with NPA = I, NPB = J, amplitudes without mass
// Notes:
//   A monomial's coefficient g(alpha)/a_> becomes two rows with the axis
//   factors a_<^P a_>^(-1-P) and a_<^(P+1) a_>^(-2-P), amplitudes
//   ((P+1) g - alpha g')/alpha^P and (alpha g' - P g)/alpha^(P+1): their sum
//   has g and g' at the start axes. P = floor(alpha g'/g) makes both parts of
//   the sign of g and no larger than g, so nothing cancels. The cosine of
//   K.angles stands for the exponentials of K and -K together.
std::vector<TROWVAR> SECROWS(const TSECFUN& F, int I, int J, long double AI, long double AJ);

// The rows of file (I, J) of a series that does not depend on the axes.
//   Given:    F       series of the pair in the exponential form of unpoisso,
//                     even in the angles, p the inner planet (1/AU)
//             I, J    the planets of the file (one of them p)
//             AI, AJ  their semi-major axes, AU
//   Returned: cosine rows with NPA = I, NPB = J, both axis exponents 0
std::vector<TROWVAR> FLATROWS(const TPOISSON& F, int I, int J, long double AI, long double AJ);

// Value of a list of rows (amplitudes without mass) and its derivatives.
//   Given:    ROWS    rows of one file (I, J)
//             EI, EJ  element functions of planets I and J (slots 1..6)
//   Returned: F       the sum
//             DF      DF[1..6] derivatives in a, e, s, M, omega, Omega of I,
//                     DF[7..12] the same for J
void ROWSVALUE(const std::vector<TROWVAR>& ROWS, const TKELONE& EI, const TKELONE& EJ,
               long double& F, TARRAY<long double, 1, 12>& DF);
