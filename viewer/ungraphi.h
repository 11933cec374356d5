// ungraphi — the frame of the viewer's screen: panel, boxes, titles, axes, information box.
#pragma once
#include <cstdint>

#include "shared/core/unalltyp.h"

// Opens the graphics, paints the background and the panel, measures the character cell.
void INITGRAPHFORVIEW();

// Sets the corners of the six boxes and paints them white with blue frames.
void TOFIGURESIXBOXES();

// Draws the titles, axes and arrows of boxes 1, 2, 3, 5, 6 and sets their axis fields.
void BOXTITLEWITHAXES();

// Repaints the information box (box 4) with the planet and the number of points.
//   Given:    NS  number of points
//             ES  element record; only its name SNAME is used
void FOURPARTINFORM(std::int32_t NS, TELMREC ES);
