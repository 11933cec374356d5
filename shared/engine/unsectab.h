// unsectab — the term tables of the planets' secular functions.
#pragma once
#include <cstdint>

#include "shared/core/unallcon.h"
#include "shared/core/unalltyp.h"

using TSECTABLE = TARRAY<TROWVAR, 1, MAXSEC>;

extern TARRAY<std::int32_t, 1, 8> MUSECU;  // number of terms of each planet
extern TARRAY<TSECTABLE, 1, 8> FUSECU;      // terms of each planet's secular function
