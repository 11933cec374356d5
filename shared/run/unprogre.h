// unprogre — the progress of a long computation for people: a bar on a
// terminal, plain lines elsewhere.
#pragma once
#include <chrono>
#include <string>

// A duration in the largest two units: "45s", "12m05s", "3h07m", "2d04h".
//   Given:    SECONDS  the duration, 0 or more
std::string DURATIONTEXT(double SECONDS);

// A time in years, as short as it is exact to 5 decimals: "10100", "-250.5".
std::string YEARSTEXT(long double YEARS);

// What a progress report says, from FROM to TARGET years, now at AT after
// SECONDS: the year reached, where this work started, the share of its way
// done, years per second, time left.
//   Returned: "year 30300 of 1000000 (from 0): 3.0% done, 162 years/s, 1h39m left";
//             the share is at most 100%; while no time or no year has
//             passed, the rate and the time left are "?"
std::string PROGRESSTEXT(long double FROM, long double AT, long double TARGET, double SECONDS);

// The bar of the same report, WIDTH characters between brackets, '#' for
// the share done.
std::string PROGRESSBAR(long double FROM, long double AT, long double TARGET, int WIDTH);

// Progress on standard output, from FROM towards TARGET years.
// With BAR (for a terminal) one line is redrawn in place, at most ten times
// a second; without, every run's end is a line of its own.
class TPROGRESS {
 public:
  TPROGRESS(long double FROMYEARS, long double TARGETYEARS, bool ASBAR);
  ~TPROGRESS();
  TPROGRESS(const TPROGRESS&) = delete;
  TPROGRESS& operator=(const TPROGRESS&) = delete;

  // The end of a stored step, years.
  void STEP(long double AT);
  // The end of a run, years.
  void RUN(long double AT);
  // A line of its own between the reports.
  void NOTE(const std::string& LINE);
  // Ends the bar's line, so that other output starts on a line of its own.
  void END();
  // Seconds since the object was made.
  double SECONDS() const;

 private:
  void DRAW(long double AT);

  long double FROM, TARGET;
  bool BAR;
  bool DRAWN = false;  // the bar's line is open
  std::chrono::steady_clock::time_point START, LASTDRAW;
};
