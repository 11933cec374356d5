/*
 * Records the options, axes and origin of a generated set as named text, so the set tells how it
 * was made.
 */
#include "terms/set/ungenrec.h"

TSERIESRECORD GENERATEDRECORD(const TGENOPTIONS& OPTIONS, const TAXES& AXES, const std::string& PROGRAM,
                              const std::string& MADE, const std::string& FROM) {
  TSERIESRECORD R;
  R.PROGRAM = PROGRAM;
  R.MADE = MADE;
  R.OPTIONS.emplace_back("degree", std::to_string(OPTIONS.DEG));
  R.OPTIONS.emplace_back("relativity", OPTIONS.RELATIVITY ? "yes" : "no");
  R.OPTIONS.emplace_back("second-order", OPTIONS.SECONDORDER ? "yes" : "no");
  // A first-order set has no such divisors, so its record leaves the entry out.
  if (OPTIONS.SECONDORDER)
    R.OPTIONS.emplace_back("divisors", OPTIONS.SLOWDIVISORS ? "k.n + rates of the slow angles at the start" : "k.n");
  R.AXES = AXES;
  R.FROM = FROM;
  return R;
}
