/*
 * Derives a segment's length from its record spacing and puts any short step first.
 */
#include "ens/unensseg.h"

#include "shared/run/unrunopt.h"

TSEGPLAN SEGMENTPLAN(int STEP, int EVERY) {
  TSEGPLAN P;
  P.STEP = STEP;
  P.EVERY = EVERY;
  P.RECORDS = RECORDSPERRUN(EVERY);
  P.LENGTH = P.RECORDS * EVERY;
  P.LONG = STEP > 100;
  return P;
}

long SEGMENTSTEP(const TSEGPLAN& P, long AT) {
  // A LENGTH of 10200 with STEP 400 starts with 200, then takes 25 whole steps.
  return AT == 0 && P.LENGTH % P.STEP != 0 ? P.LENGTH % P.STEP : P.STEP;
}
