// unsectab — the term tables of the planets' secular functions.
#pragma once
#include <cstdint>

#include "shared/core/unallcon.h"
#include "shared/core/unalltyp.h"

using TSECTABLE = TARRAY<TROWVAR, 1, MAXSEC>;

// The terms of every planet's secular function, as read from the term files.
struct TSECTERMS {
  TARRAY<std::int32_t, 1, 8> MUSECU{};  // number of terms of each planet
  TARRAY<TSECTABLE, 1, 8> FUSECU;       // the terms, MUSECU[N] of them for planet N
};
