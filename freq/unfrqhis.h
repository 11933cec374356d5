// unfrqhis — element histories for the frequency analysis: the element
// files of a working directory, the columns of an N-body run, a time window.
#pragma once
#include <string>
#include <vector>

#include "freq/unwinfou.h"
#include "shared/core/unalltyp.h"
#include "shared/engine/unsecsys.h"

// A history at equal time steps, planets 1..8.
struct THISTORY {
  std::string SOURCE;                           // the files read, for the report
  std::vector<long double> T;                   // years, increasing at equal steps
  TARRAY<std::vector<TCOMPLEX>, 1, 8> Z;        // e exp(i varpi), varpi = omega + Omega
  TARRAY<std::vector<TCOMPLEX>, 1, 8> ZETA;     // s exp(i Omega), s = sin i
  TARRAY<std::vector<long double>, 1, 8> A;     // semi-major axes, AU
};

// Joins element files ("xearelem.txt", "zearelem.txt") into one history.
//   Given:    PATHS  element files or directories; a directory stands for
//                    those of its xearelem.txt and zearelem.txt that exist
//   Returned: all records in time order
// Notes:
//   A backward file runs from the common first epoch into the past, a
//   forward file into the future: the records of all files are sorted by
//   time, and a time found in two files (the shared first epoch) is kept
//   once, provided both hold the same elements there. Each file must go
//   one way at one spacing, the same in all (any that the runs' --every
//   gave), and the joined records must be equally spaced.
THISTORY READELEMENTHISTORY(const std::vector<std::string>& PATHS);

// Reads the columns of an N-body run.
//   Given:    NAME  text file: per line t (years), then for each planet
//                   a (AU), e, s = sin I, M, omega, Omega (radians)
//   Returned: the history; lines must be in increasing time at equal steps
THISTORY READNBODYHISTORY(const std::string& NAME);

// The records of a history inside a time window.
//   Given:    H         history
//             FROM, TO  window, years, inclusive; -inf and +inf for none
//   Returned: the records with FROM <= t <= TO
THISTORY SELECTSPAN(const THISTORY& H, long double FROM, long double TO);

// Mean semi-major axis of every planet over the history, AU.
TPLANETS MEANAXES(const THISTORY& H);
