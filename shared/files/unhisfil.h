// unhisfil — records of the element files and of the state file.
#pragma once
#include <functional>
#include <string>

#include "shared/core/unalltyp.h"

// Reads an element file ("zearelem.txt", "xearelem.txt") to its last record.
//   Given:    NAME    file name
//   Returned: TYEARS  time of the last record, years
//             EA      its elements: slots 1..6 of every planet, 7 and 8 zero
// Notes:
//   Planet blocks are taken in file order as planets 1..8; the planet
//   numbers at the ends of the A lines are skipped. The file must end right
//   after the line end of a record (blank lines after it are an error).
//   Every record must lie within the bounds of undomain: |time| <= 1e10
//   years, a from 0.1 to 1000 AU, e and s from 0 to 0.9, the angles within
//   -1000..1000 radians.
void READLASTELEMENTS(const std::string& NAME, long double& TYEARS, TKELALL& EA);

// What a reader of every record does with one: its time (years), its
// elements (slots 1..6 of every planet, 7 and 8 zero) and the number of its
// time line in the file.
using TELEMENTRECORD = std::function<void(long double TYEARS, const TKELALL& EA, long LINE)>;

// Reads every record of an element file, in file order, by the rules of
// READLASTELEMENTS.
//   Given:    NAME    file name
//             RECORD  called once per record
void READELEMENTRECORDS(const std::string& NAME, const TELEMENTRECORD& RECORD);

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

// Reads the state file ("yearnons.txt") to its last record.
//   Given:    NAME    file name
//   Returned: TYEARS  time of the last record, years
//             EV      its integration vector
// Notes:
//   The rest of the time line (the time stamp) and the planet numbers are
//   skipped. Every record must lie within the bounds of undomain: |time|
//   <= 1e10 years, a from 0.1 to 1000 AU, |lambda| <= 1e13 radians, e and s
//   (the lengths of their component pairs) from 0 to 0.9, each component 0
//   or a normal number.
void READLASTSTATE(const std::string& NAME, long double& TYEARS, TVARALL& EV);

// The same, with the time of the first record, years, and the number of records.
void READSTATEHISTORY(const std::string& NAME, long double& TYEARS, TVARALL& EV, long double& FIRST, long& RECORDS);

// The same for records held in memory: the text of file NAME from line
// FIRSTLINE on.
void READSTATETEXT(const std::string& NAME, const std::string& TEXT, long FIRSTLINE, long double& TYEARS,
                   TVARALL& EV);

// One 17-line record of the state file, with CR LF line ends.
//   Given:    TYEARS  time, years
//             EV      integration vector
//             STAMP   23-character time stamp
//   Returned: the record text
std::string FORMATSTATE(long double TYEARS, const TVARALL& EV, const std::string& STAMP);
