// untabcsv — the text of a table: CSV of the epochs, and a short summary.
#pragma once
#include <string>
#include <vector>

#include "tools/untabval.h"

// How the time column is written.
struct TTABTIME {
  long double YEARS = 1.0L;  // years per unit: 1, 1000 or 1e6
  std::string UNIT = "yr";   // "yr", "kyr" or "Myr"
  bool AGES = false;         // ages, positive before J2000, the rows from the youngest on
};

// Which planets a table shows and in which form.
struct TTABLAYOUT {
  std::vector<int> PLANETS;  // planet numbers 1..8, increasing
  bool LONGFORM = false;     // one row per planet and epoch instead of one per epoch
  TTABTIME TIME;             // the time column
  bool INVARIABLE = false;   // the angle columns refer to the invariable plane
};

// A number as CSV text: 17 significant digits, no padding.
std::string TABNUMBER(long double X);

// The whole CSV table, header row first, lines ending in LF.
//   Given:    EPOCHS  the epochs in time order
//             LAYOUT  planets and form
//   Returned: the text
// Notes:
//   Wide form: the time, then for each planet its nine columns, each named
//   with the planet and its unit. Long form: the time, the planet number,
//   then the nine columns. With LAYOUT.INVARIABLE the names of the seven
//   columns of angles say "invariable"; the values are written as given.
std::string TABCSV(const std::vector<TTABEPOCH>& EPOCHS, const TTABLAYOUT& LAYOUT);

// A short text table: for each planet e and i at the first and the last
// epoch and their smallest and largest values.
//   Given:    EPOCHS  the epochs in time order, at least one
//             LAYOUT  planets (the form is not used)
//   Returned: the text, lines ending in LF
std::string TABSUMMARY(const std::vector<TTABEPOCH>& EPOCHS, const TTABLAYOUT& LAYOUT);

// The planet's name as the tables write it.
const char* TABPLANETNAME(int N);
