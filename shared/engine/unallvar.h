// unallvar — powers of the elements for the current evaluation.
#pragma once
#include "shared/core/unalltyp.h"

using TAPOWERS = TARRAY<TARRAY<long double, -30, 30>, 1, 8>;
using TESPOWERS = TARRAY<TARRAY<long double, 0, 10>, 1, 8>;

extern TAPOWERS APOWER;   // APOWER[N][k] = a_N^k
extern TESPOWERS EPOWER;  // EPOWER[N][k] = e_N^k
extern TESPOWERS SPOWER;  // SPOWER[N][k] = s_N^k
