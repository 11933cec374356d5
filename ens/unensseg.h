// unensseg — a member's segment: the run of the integrator from one stored
// record to the next restart, its steps, records and samples.
#pragma once

// How a segment steps, records and samples, years from its start.
struct TSEGPLAN {
  int STEP = 100;     // the integrator's step; the first takes what LENGTH leaves over whole steps
  int EVERY = 100;    // the spacing of the records
  long RECORDS = 0;   // records of a segment: the fewest at EVERY that cover 10,100 years
  long LENGTH = 0;    // RECORDS * EVERY
  bool LONG = false;  // steps of EVERGRATORLONG (STEP above 100), else EVERGRATORFORD
};

// Years between two samples of the elements for the extremes.
constexpr long SAMPLEYEARS = 100;

// The plan of the segments of an ensemble.
//   Given:    STEP, EVERY  multiples of 100 years, STEP at most the length
//                          of a segment at EVERY
//   Returned: the plan, a segment being what a run of orbrun is
TSEGPLAN SEGMENTPLAN(int STEP, int EVERY);

// The length of the step that follows the end AT of the last one, years
// from the start of the segment (0 for the first step).
long SEGMENTSTEP(const TSEGPLAN& P, long AT);
