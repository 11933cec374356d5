// unsecafi — the secular-term files, read into the term tables.
#pragma once
#include <string>

#include "shared/engine/unsecsys.h"

// Name of the secular-term file of the pair (I, J): "rocoIIJJ.txt".
std::string SECTERMFILE(int I, int J);

// Reads the 56 secular-term files of the current directory into the tables of a model.
//   Given:    M  the model, its gravitational factors made (FORFACTOM)
//   Returned: M  its term tables
// Notes:
//   Every amplitude of file (I, J) is multiplied by FAMUS[J]. The terms of planet I follow in the order of the files
//   (I, 1) ... (I, 8) and of their lines. Every row is checked against the
//   tables it will index (planets 1..8, exponents of e and s 0..10, of a
//   -30..30), amplitudes must lie within -1e300..1e300, and a planet left
//   without terms, or with more than MAXSEC, is an error, so faults show
//   here with their file and line. The planets' files are read in parallel
//   on the thread pool (unthpool) as it is sized; where several files are
//   faulty, the error is the one a reading in the order above meets first.
void RESECTXT(TSECMODEL& M);

// RESECTXT of the default model.
void RESECTXT();
