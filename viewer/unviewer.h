// unviewer — the viewer's sequence: the key-driven loop over the planets, and the picture export.
#pragma once
#include <string>

// Shows the planets one by one as the keys ask, from Mercury on.
// Notes:
//   Escape, Q or X (either case) end at once, 1..8 choose the next planet,
//   9 ends, any other key shows the planet after the one shown (and ends
//   after Neptune). Of the keys waiting when a drawing ends, only the last
//   counts. The graphics are closed on every way out, errors included.
void VIEWPLANETS();

// Draws each planet in turn and writes DIR/planet-1.png .. DIR/planet-8.png.
//   Given:    DIR  an existing directory
void PLANETSTOPNG(const std::string& DIR);
