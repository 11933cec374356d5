// unensopt — the command line of orbens.
#pragma once
#include <string>
#include <vector>

#include "ens/unensrec.h"

struct TENSOPTIONS {
  std::string DIR;              // the ensemble directory
  // The settings of the record; each one given (GIVEN) must agree with an
  // existing ensemble's, those not given are its own.
  TENSRECORD REC;
  std::vector<std::string> GIVEN;  // "from", "members", ... as named in the record
  bool HASTARGET = false;
  long double TARGET = 0.0L;    // years
  int THREADS = 0;              // members at a time on each process, 0: one per usable core
  std::vector<long double> THRESHOLDS = {0.3L, 0.4L, 0.5L, 0.6L, 0.7L};  // of Mercury's e, for the report
  std::string ISA;              // the instruction set of the batch evaluation, "" for the best one
};

// Parses the command line.
//   Given:    ARGC,ARGV  the command line; HELP its usage text (--help)
//   Returned: the options; every value out of its range is a RUNERROR
//             saying what was expected
TENSOPTIONS ENSOPTIONS(int ARGC, char** ARGV, const char* HELP);

// Takes the settings not given from an existing ensemble's record and
// requires the given ones to agree with it.
//   Given:    O     the options; NAME the record's file (for messages)
//             R     the record
//   Returned: O.REC the ensemble's settings
void AGREEWITHRECORD(TENSOPTIONS& O, const TENSRECORD& R, const std::string& NAME);
