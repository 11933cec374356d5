// unclmhis — the Earth-Moon barycentre's orbit from the two element files of
// a working directory, as the smooth variables the climate needs.
#pragma once
#include <string>
#include <vector>

// The orbit of planet 3 at equally spaced records.
struct TEARTHHISTORY {
  std::string SOURCE;          // the files read, for messages
  long double T0 = 0.0L;       // time of the first record, years from J2000
  long double STEP = 0.0L;     // record spacing, years, above 0
  std::vector<long double> K;  // e cos(varpi), varpi = omega + Omega
  std::vector<long double> H;  // e sin(varpi)
  std::vector<long double> P;  // sin(i/2) sin(Omega)
  std::vector<long double> Q;  // sin(i/2) cos(Omega)
  long double TLAST() const { return T0 + (K.size() - 1) * STEP; }
};

// Joins the backward and the forward element file of a directory.
//   Given:    BACKWARD, FORWARD  the files ("xearelem.txt", "zearelem.txt")
//   Returned: the Earth's orbit at every record, in time order
// Notes:
//   The angles are those of the files, from the fixed ecliptic and equinox
//   of J2000. An epoch held by both files (the start) must hold the same
//   elements of the Earth in both; each file must go its way at one
//   spacing, any that the runs' --every gave, the same in both, and the
//   joined records number at least eight (the interpolation needs them).
TEARTHHISTORY READEARTHHISTORY(const std::string& BACKWARD, const std::string& FORWARD);
