// untabhis — the epochs of a table: the merged element files, or the
// Chebyshev series of the coefficient file on a regular grid.
#pragma once
#include <string>
#include <vector>

#include "tools/untabval.h"

// A closed range of times, years from J2000; either end may be open.
struct TTABSPAN {
  bool HASFROM = false;
  long double FROM = 0.0L;
  bool HASTO = false;
  long double TO = 0.0L;
};

// Every epoch of the backward and the forward element file in time order.
//   Given:    BACKWARD, FORWARD  the two element files ("xearelem.txt", "zearelem.txt")
//             SPAN               the times to keep
//   Returned: the epochs within SPAN, each time once
// Notes:
//   Both files must exist and read as element files, each going its way
//   (the backward one into the past) at one spacing, the same in both (any
//   multiple of 100 years that the runs' --every gave). An epoch stored more
//   than once (the start record both files share) must hold the same
//   elements each time; otherwise the two histories do not belong together
//   and the later occurrence is reported as the error. No epoch within SPAN
//   is an error.
std::vector<TTABEPOCH> ELEMENTEPOCHS(const std::string& BACKWARD, const std::string& FORWARD,
                                     const TTABSPAN& SPAN);

// The epochs on a regular grid of times.
//   Given:    EPOCHS  epochs in time order, at least one
//             SPAN    first time of the grid (an open start is the first
//                     whole multiple of STEP at or after the first epoch)
//                     and last time (an open end is the last epoch)
//             STEP    grid step, years, above 0
//   Returned: the epochs at FROM, FROM + STEP, ... that lie between the
//             first and the last epoch
// Notes:
//   Values are never interpolated: a grid time between two epochs is a
//   RUNERROR that names it and the spacing of the epochs there.
std::vector<TTABEPOCH> EPOCHSONGRID(const std::vector<TTABEPOCH>& EPOCHS, const TTABSPAN& SPAN, long double STEP);

// The series of the coefficient files evaluated on a regular grid.
//   Given:    NAME      the forward fit's coefficient file ("yearcheb.txt")
//             BACKWARD  the backward fit's ("xearcheb.txt"), read when it is there
//             SPAN      first and last time of the grid; an open start is
//                       the first whole multiple of STEP at or after the
//                       first block's start, an open end the last block's end
//             STEP      grid step, years, above 0
//   Returned: the epochs FROM, FROM + STEP, ... up to TO
// Notes:
//   Each time is evaluated in the block that starts last at or before it;
//   of blocks that start at the same time (written again by a run that was
//   restarted) the later one in the file counts, and the forward file's
//   before the backward file's. A grid time that no block covers is an
//   error.
std::vector<TTABEPOCH> SERIESEPOCHS(const std::string& NAME, const std::string& BACKWARD, const TTABSPAN& SPAN,
                                    long double STEP);
