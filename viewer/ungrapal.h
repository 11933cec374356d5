// ungrapal — the five plots: planet name, plot area, round ticks with labels, and the points.
#pragma once
#include <cstdint>

#include "viewer/ungravar.h"

// Draws the plots of boxes 1, 2, 3, 5 and 6 from the loaded points.
void SIXBOXESWITHELEM();

// Draws one plot: name, ticks and labels, then the points.
//   Given:    I  box number, also the index of the value EL[I] plotted
//             B  the box
// Notes:
//   Up to one point per pixel column of the plot area each point is a dot;
//   with more points than columns, each column gets a line from the lowest
//   to the highest of its points (their envelope), so that a long history
//   shows its range instead of a solid field of dots.
void XY_POINTS(std::uint8_t I, TB B);

// Writes the planet name and sets the plot area of the box.
//   Given:    PB  the box
void BOXNUMBER(TB PB);

// Draws the ticks and labels of one box: on the value axis at round values
// (one tick, with as many digits as fit, when the values are all equal;
// labels counted from an offset written at the box's top left when their
// digits do not fit), on the time axis at round times in millions of years
// with "Myr" at its end.
//   Given:    I  box number
//             B  the box
void BOXVALUES(std::uint8_t I, TB B);
