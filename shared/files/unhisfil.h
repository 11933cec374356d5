// unhisfil — records of the element files and of the state file.
#pragma once
#include <functional>
#include <string>

#include "shared/core/unalltyp.h"

// How a history is to be read, beyond the bounds of its values.
struct THISTORYUSE {
  // The way its times go: +1 growing, -1 shrinking, 0 either (TRECORDSTEPS).
  int SENSE = 0;
  // The reader appends to the file: every line must end in CR LF, as the
  // records it appends will.
  bool APPENDS = false;
};

// Reads an element file ("zearelem.txt", "xearelem.txt") to its last record.
//   Given:    NAME    file name
//             USE     direction and line ends required
//   Returned: TYEARS  time of the last record, years
//             EA      its elements: slots 1..6 of every planet, 7 and 8 zero
//             the spacing of the records, years, signed; 0 for one record
// Notes:
//   Planet blocks are taken in file order as planets 1..8, and each A line
//   must end with the number of its planet. The file must end right after
//   the line end of a record (blank lines after it are an error). Every
//   record must lie within the bounds of undomain: |time| <= 1e10 years, a
//   from 0.1 to 1000 AU, 0 <= e < 1 and 0 <= s < 1, the angles within
//   -1000..1000 radians; the times must go the way of USE at one spacing,
//   that of the first two records (TRECORDSTEPS). Every fault is a RUNERROR
//   naming the file and the line.
long double READLASTELEMENTS(const std::string& NAME, long double& TYEARS, TKELALL& EA, const THISTORYUSE& USE = {});

// What a reader of every record does with one: its time (years), its
// elements (slots 1..6 of every planet, 7 and 8 zero) and the number of its
// time line in the file.
using TELEMENTRECORD = std::function<void(long double TYEARS, const TKELALL& EA, long LINE)>;

// Reads every record of an element file, in file order, by the rules of
// READLASTELEMENTS.
//   Given:    NAME    file name
//             RECORD  called once per record
//             USE     direction and line ends required
//   Returned: the spacing of the records, as READLASTELEMENTS
long double READELEMENTRECORDS(const std::string& NAME, const TELEMENTRECORD& RECORD, const THISTORYUSE& USE = {});

// The same for records held in memory: the text of file NAME from line
// FIRSTLINE on (a record a run has just appended, read back as the file
// would be).
void READELEMENTTEXT(const std::string& NAME, const std::string& TEXT, long FIRSTLINE,
                     const TELEMENTRECORD& RECORD);

// True when two records hold the same elements, slots 1..6 of every planet
// equal: the test for two element files that meet at one time.
bool SAMEELEMENTS(const TKELALL& X, const TKELALL& Y);

// One 17-line record of an element file, with CR LF line ends.
//   Given:    TYEARS  time, years
//             EA      slots 1..6 of every planet
//   Returned: the record text
std::string FORMATELEMENTS(long double TYEARS, const TKELALL& EA);

// Requires a record about to be appended to an element file to read back
// within the bounds of READLASTELEMENTS.
//   Given:    RECORD  the text, from FORMATELEMENTS
// Notes:
//   An e or s that reached 1, or that its 17 digits round to 1, is a
//   RUNERROR without a file, for the place of the run (TRUNPLACE): so a run
//   never writes what its readers refuse.
void CHECKELEMENTRECORD(const std::string& RECORD);

// Reads the state file ("yearnons.txt") to its last record.
//   Given:    NAME    file name
//             USE     direction and line ends required
//   Returned: TYEARS  time of the last record, years
//             EV      its integration vector
//             the spacing of the records (a run), years, signed; 0 for one
// Notes:
//   The rest of the time line (the time stamp) is skipped; both lines of a
//   planet end with its number. Every record must lie within the bounds of
//   undomain: |time| <= 1e10 years, a from 0.1 to 1000 AU, |lambda| <= 1e13
//   radians, e and s (the lengths of their component pairs) at least 0 and
//   below 1, each component 0 or a normal number. The times must go the way
//   of USE, each step within 100 years of the first (a run from a time that
//   is not a whole number of years may make 100 steps instead of 101).
long double READLASTSTATE(const std::string& NAME, long double& TYEARS, TVARALL& EV, const THISTORYUSE& USE = {});

// The same, with the time of the first record, years, and the number of records.
long double READSTATEHISTORY(const std::string& NAME, long double& TYEARS, TVARALL& EV, long double& FIRST,
                             long& RECORDS, const THISTORYUSE& USE = {});

// The same for records held in memory: the text of file NAME from line
// FIRSTLINE on.
void READSTATETEXT(const std::string& NAME, const std::string& TEXT, long FIRSTLINE, long double& TYEARS,
                   TVARALL& EV);

// Requires a record about to be appended to the state file to read back
// within the bounds of READLASTSTATE, as CHECKELEMENTRECORD does.
void CHECKSTATERECORD(const std::string& RECORD);

// One 17-line record of the state file, with CR LF line ends.
//   Given:    TYEARS  time, years
//             EV      integration vector
//             STAMP   23-character time stamp
//   Returned: the record text
std::string FORMATSTATE(long double TYEARS, const TVARALL& EV, const std::string& STAMP);
