/*
 * Defines the point table and ranges shared by loading and drawing.
 */
#include "viewer/unconvar.h"

TELMDIM ELMSAT;
std::int32_t MUNSAT = 0;
long double TMIN = 0.0L, TMAX = 0.0L;
TARRAY<long double, 1, 6> EMIN;
TARRAY<long double, 1, 6> EMAX;
