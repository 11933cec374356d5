/*
 * Storage for the term counts, zero at start, and the term rows.
 */
#include "shared/engine/unsectab.h"

TARRAY<std::int32_t, 1, 8> MUSECU{};
TARRAY<TSECTABLE, 1, 8> FUSECU;
