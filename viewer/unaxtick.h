// unaxtick — round values for the ticks of an axis, and their labels.
#pragma once
#include <string>
#include <vector>

// The ticks of one axis.
struct TTICKS {
  std::vector<long double> AT;  // tick values, increasing
  int DECIMALS = 0;             // decimals that tell neighbouring ticks apart
  int EXPONENT = 0;             // the step is 1, 2 or 5 times 10^EXPONENT
  bool OFFSET = false;          // labels count from FROM: the values are too long
  long double FROM = 0.0L;      // with OFFSET, the value the labels count from
};

// Round ticks on a range: the multiples of one step of 1, 2 or 5 times a
// power of ten that lie in it, as many as fit.
//   Given:    LO, HI    the range, LO < HI
//             MAXCOUNT  the most ticks that fit, 1 or more
//             MAXCHARS  the longest label that fits, characters
//   Returned: the ticks; the smallest such step that gives at most MAXCOUNT
//             of them; when a label of that many decimals would exceed
//             MAXCHARS, the labels count from the first tick (OFFSET)
TTICKS ROUNDTICKS(long double LO, long double HI, int MAXCOUNT, int MAXCHARS);

// The one tick of a range of a single value.
//   Given:    V         the value
//             MAXCHARS  the longest label that fits
//   Returned: one tick at V, with as many decimals as fit, at most 12
TTICKS ONETICK(long double V, int MAXCHARS);

// The label of a tick.
//   Given:    T  the ticks; V  one of them
//   Returned: V with T.DECIMALS decimals, or with OFFSET its distance from
//             T.FROM in units of 10^EXPONENT ("0", "+2e-7", "+4e-7")
std::string TICKLABEL(const TTICKS& T, long double V);
