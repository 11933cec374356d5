// ungrapal — the five plots: planet name, plot area, ticks, labels and one dot per point.
#pragma once
#include <cstdint>

#include "viewer/ungravar.h"

// Draws the plots of boxes 1, 2, 3, 5 and 6 from the loaded points.
void SIXBOXESWITHELEM();

// Draws one plot: name, ticks, labels, the time-zero mark and the dots.
//   Given:    I  box number, also the index of the value EL[I] plotted
//             B  the box
void XY_POINTS(std::uint8_t I, TB B);

// Writes the planet name, sets the plot area of the box and draws its ticks.
//   Given:    PB  the box
void BOXNUMBER(TB PB);

// Writes the value and time labels and the time-zero mark of one box.
//   Given:    I  box number
//             B  the box
void BOXVALUES(std::uint8_t I, TB B);
