// unfixhis — plausible element histories for the viewer's tests and pictures.
#pragma once
#include <string>
#include <vector>

#include "shared/core/unalltyp.h"

// A plausible state of the eight planets: mean elements of today, with
// eccentricities, inclinations and angles drifting slowly over the years.
//   Given:    T  time, years
//   Returned: slots 1..6 of every planet (a AU, e, s, M, omega, Omega radians)
TKELALL FIXTUREELEMENTS(long double T);

// Writes an element file of FIXTUREELEMENTS records, in the runs' exact format.
//   Given:    NAME   file name
//             TIMES  the records' times, years, in file order
void WRITEHISTORY(const std::string& NAME, const std::vector<long double>& TIMES);

// Writes a text file as it stands (bytes unchanged).
void WRITETEXT(const std::string& NAME, const std::string& TEXT);

// Makes a fresh empty directory under the test's temporary directory and
// makes it the current directory.
//   Given:    TAG  part of the directory's name
//   Returned: the directory's path
std::string ENTERFRESHDIR(const std::string& TAG);
