/*
 * Turns a parsed command line into the generator's options and refuses an odd degree or
 * contradictory relativity flags.
 */
#include "terms/set/ungenopt.h"

#include <string>

#include "shared/core/unrunerr.h"

TGENOPTIONS GENOPTIONSOF(const TOPTIONS& O) {
  TGENOPTIONS G;
  G.DEG = static_cast<int>(OPTIONINTEGER(O, "--degree", 2, 10, DEFAULTDEGREE));
  if (G.DEG % 2 != 0) RUNERROR("", 0, "an even degree after --degree, got " + std::to_string(G.DEG));
  G.JOBS = static_cast<int>(OPTIONINTEGER(O, "--jobs", 1, 64, 2));
  if (OPTIONFLAG(O, "--relativity") && OPTIONFLAG(O, "--no-relativity"))
    RUNERROR("", 0, "at most one of --relativity and --no-relativity");
  G.RELATIVITY = !OPTIONFLAG(O, "--no-relativity");
  G.SECONDORDER = !OPTIONFLAG(O, "--first-order");
  // Slow divisors exist only for second-order terms, so --first-order switches them off even
  // without --plain-divisors.
  G.SLOWDIVISORS = G.SECONDORDER && !OPTIONFLAG(O, "--plain-divisors");
  return G;
}
