// ungenter — the 56 secular-term files of a set of semi-major axes.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "shared/core/unalltyp.h"
#include "terms/second/unslowra.h"

using TAXES = TARRAY<long double, 1, 8>;

// The degree a data set gets unless told otherwise.
constexpr int DEFAULTDEGREE = 8;

struct TTERMSET {
  std::vector<std::pair<std::string, std::string>> FILES;  // name and text of the 56 files
  TARRAY<long, 1, 8> ROWS;                                  // rows of each planet, all its files
};

// How a set of term files is made.
struct TGENOPTIONS {
  int DEG = DEFAULTDEGREE;   // total degree in e and s, even, 2..10
  int JOBS = 2;              // threads to use, 1 or more
  bool RELATIVITY = false;   // the relativistic precession of every perihelion (unrelrow; on
                             // by default on the command line: GENOPTIONSOF)
  bool SECONDORDER = true;   // add the second-order terms of the near-commensurabilities
  // The divisor of each second-order term with the secular rates of its slow
  // angles (RATES, from SLOWANGLERATES at the start), not k.n alone; on by
  // default on the command line, where the start is known.
  bool SLOWDIVISORS = false;
  TSLOWRATES RATES{};
};

// Computes the secular-term files.
//   Given:    AXES     semi-major axes of the eight planets, AU, all different
//             OPTIONS  degree and threads
//   Returned: the files and the row counts
// Notes:
//   Each of the 28 pairs is averaged once and written as the two files
//   (I, J) and (J, I). A planet with more than MAXSEC rows is an error.
//   With RELATIVITY, file (I, RELATIVITYPARTNER(I)) holds planet I's
//   relativity rows too, each last among the rows of its degree; every
//   other file, and every file made without the option, is unchanged.
//   With SECONDORDER, the pairs of SECONDHARMONICS get the secular terms of
//   second order in the masses as further blocks of the same files; without
//   it the files hold the first order alone.
TTERMSET GENERATETERMS(const TAXES& AXES, const TGENOPTIONS& OPTIONS);
