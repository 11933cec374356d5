// unclmtab — the climate table: its times, its columns and its two layouts.
#pragma once
#include <string>
#include <vector>

#include "clim/unclmorb.h"
#include "clim/unclmspn.h"

// The orbit and the axis at one time of the table.
struct TCLIMROW {
  long double T;        // years from J2000
  long double E;        // eccentricity
  long double VARPI;    // longitude of perihelion from the moving equinox, radians, 0..2 pi
  long double EPSILON;  // obliquity, radians
  long double PSI;      // general precession since J2000, radians
};

// What an insolation column shows.
enum class TINSOLKIND {
  DAILY,    // daily mean at a true longitude or a calendar day, W/m^2
  CALORIC,  // the caloric summer and winter half-years: two columns, GJ/m^2
  ABOVE,    // the energy of the days above a threshold, GJ/m^2
  ANNUAL,   // the annual mean, W/m^2
};

struct TINSOLCOLUMN {
  TINSOLKIND KIND;
  long double PHI;        // latitude, radians
  bool ISDAY = false;     // DAILY: WHEN is a calendar day rather than a true longitude
  long double WHEN = 0;   // DAILY: true longitude (radians) or calendar day
  long double LEVEL = 0;  // ABOVE: the threshold, W/m^2
  std::string LABEL;      // what the column names: "65N june-solstice", "65N above 275 W/m2"
};

// The times of a table: the multiples of STEP from FROM to TO.
//   Given:    ORBIT     the Earth's orbit, which must hold J2000 and FROM..TO
//             FROM, TO  years from J2000, FROM <= TO
//             STEP      years, above 0
//             SOURCE    the history's files, for messages
//             KYR       whether the user counts in kyr, for messages
//   Returned: the times, increasing; none is an error
std::vector<long double> TABLETIMES(const TEARTHORBIT& ORBIT, long double FROM, long double TO, long double STEP,
                                    const std::string& SOURCE, bool KYR);

// The orbit and the axis at the times of a table.
//   Given:    ORBIT  the Earth's orbit;  M  the spin model;  TIMES  increasing, years
std::vector<TCLIMROW> CLIMATEROWS(const TEARTHORBIT& ORBIT, const TSPINMODEL& M, const std::vector<long double>& TIMES);

// The table as CSV with a header row naming every column and its unit.
//   Given:    ROWS     the rows
//             COLUMNS  the insolation columns, after the six of the orbit and axis
//             S0       solar constant, W/m^2, named in the insolation columns' units
//             KYR      time in kyr rather than years
std::string CLIMATECSV(const std::vector<TCLIMROW>& ROWS, const std::vector<TINSOLCOLUMN>& COLUMNS, long double S0,
                       bool KYR);

// The table in the four-column layout of the published solutions (La2004):
// time (kyr), e, obliquity (rad), varpi (rad), Fortran exponents, no header.
std::string LA2004TABLE(const std::vector<TCLIMROW>& ROWS);
