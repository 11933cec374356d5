// unredsec — loading one planet's points from both element files, and their ranges.
#pragma once
#include <cstdint>
#include <string>

#include "shared/core/unalltyp.h"

// Planet names, right-aligned to 7 characters.
extern const TARRAY<std::string, 1, 8> PLANETNAME;

// Rebuilds the point table and the ranges for one planet.
//   Given:    NP  planet 1..8
// Notes:
//   Reads "zearelem.txt", then "xearelem.txt", of the current directory;
//   TMIN and TMAX end as whole years (nearest, halfway cases to even).
void SECULARELEM(std::uint8_t NP);

// Clears the point table (names excepted) and sets the ranges' start values.
void ELEWITHULO();

// Reads both element files and keeps the points of one planet, in file order.
//   Given:    NP  planet 1..8
// Notes:
//   Sets MUNSAT; beyond MAXSAT points every further point overwrites the
//   last entry. Fills the information box after each file. Each file must
//   go its way (the backward one into the past) at one spacing, the same in
//   both: any multiple of 100 years that the runs' --every gave.
void TOREADELEMENTS(std::uint8_t NP);

// Fills one entry of the point table from an element record.
//   Given:    NS  entry 1..MAXSAT
//             ES  the record: a (AU), e, s, M, omega, Omega (radians)
void ELETODYNAR(std::int32_t NS, TELMREC ES);

// Finds TMIN, TMAX, EMIN, EMAX over entries 1..MUNSAT; box 3 spans 0..360.
// Notes:
//   With fewer than two points the start values are kept.
void FINDMINMAX();
