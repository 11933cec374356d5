// ungenopt — the generator's options on the command line of orbinit and orbterms.
#pragma once
#include "shared/run/unoptarg.h"
#include "terms/set/ungenter.h"

// The generator's options of a parsed command line.
//   Given:    O  parsed with "--degree" and "--jobs" among its options with a
//                value, "--relativity", "--no-relativity" and "--first-order"
//                among its flags
//   Returned: the options: an even --degree D, 2 to 10 (default DEFAULTDEGREE),
//             --jobs N, 1 to 64 (default 2), relativity unless --no-relativity,
//             and the second-order terms unless --first-order, their divisors
//             with the slow angles' rates unless --plain-divisors (the caller
//             puts in the rates of its start); a value outside those, or both
//             relativity flags, is a RUNERROR
TGENOPTIONS GENOPTIONSOF(const TOPTIONS& O);
