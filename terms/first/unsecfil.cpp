/*
 * Formats term rows as fixed-width lines and gathers them into counted blocks. SECTERMTEXT writes
 * the heading, then handles the first-order and second-order lists alike: it checks rows against
 * the pair, groups them by degree and cuts the groups into blocks, with TERMROWTEXT giving each
 * line. The text is returned to the caller and no file is opened here.
 */
#include "terms/first/unsecfil.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"

namespace {

const char* const CRLF = "\r\n";

std::string AXISTEXT(long double A) {
  char B[48];
  std::snprintf(B, sizeof B, "%.20Le", A);
  return B;
}

}  // namespace

std::string TERMROWTEXT(const TROWVAR& R) {
  char B[256];
  // The 8-bit fields promote to int in the call, which is why %d fits them.
  std::snprintf(B, sizeof B, "%2d%3d%29.20Le%4d%4d%4d%4d%4d%4d%4d%4d%4d%4d%4d%4d  %c", R.NPA, R.NPB,
                R.AMP, R.MEC[1], R.MEC[2], R.MEC[3], R.MEC[4], R.MEC[5], R.MEC[6], R.MAR[1], R.MAR[2],
                R.MAR[3], R.MAR[4], R.MAR[5], R.MAR[6], R.FCS);
  return B;
}

std::string SECTERMTEXT(const std::vector<TROWVAR>& ROWS, int I, int J, int DEG, long double AI,
                        long double AJ) {
  return SECTERMTEXT(ROWS, {}, I, J, DEG, AI, AJ);
}

std::string SECTERMTEXT(const std::vector<TROWVAR>& ROWS, const std::vector<TROWVAR>& SECOND, int I, int J,
                        int DEG, long double AI, long double AJ) {
  std::string T = "Doubly averaged direct interaction of planets " + std::to_string(I) + " and " +
                  std::to_string(J) + ", amplitudes in 1/AU without the mass factor";
  if (!SECOND.empty()) T += ", with the second-order terms of the near-commensurabilities";
  T += CRLF;
  T += "degree " + std::to_string(DEG) + " in e and s; exact at a" + std::to_string(I) + " = " +
       AXISTEXT(AI) + " AU, a" + std::to_string(J) + " = " + AXISTEXT(AJ) + " AU" + CRLF;
  for (const auto* PART : {&ROWS, &SECOND}) {
    std::map<int, std::vector<const TROWVAR*>> BYDEGREE;
    for (const TROWVAR& R : *PART) {
      // The order of the pair counts: a row of (J, I) is rejected as well.
      if (R.NPA != I || R.NPB != J) RUNERROR("", 0, "rows of the file's own pair of planets");
      // The map yields degrees in rising order and keeps the input order within a degree. It holds
      // pointers into the caller's vectors, which stay unchanged while the text is built.
      BYDEGREE[R.MEC[1] + R.MEC[2] + R.MEC[3] + R.MEC[4]].push_back(&R);
    }
    const std::string KIND = PART == &ROWS ? "terms" : "second-order terms";
    // A degree with MAXARR + 1 rows gives a block of MAXARR rows and another of one row, each with
    // its own title and count. An empty list gives no block at all.
    for (const auto& [D, LIST] : BYDEGREE)
      for (std::size_t FIRST = 0; FIRST < LIST.size(); FIRST += MAXARR) {
        const std::size_t LAST = std::min(LIST.size(), FIRST + MAXARR);
        T += KIND + " of degree " + std::to_string(D) + " in e and s" + CRLF;
        T += " NPA NPB amplitude, exponents of e, s, e, s, a, a, multipliers of M, w, W, M, w, W" +
             std::string(CRLF);
        T += std::to_string(LAST - FIRST) + CRLF;
        for (std::size_t K = FIRST; K < LAST; ++K) T += TERMROWTEXT(*LIST[K]) + CRLF;
      }
  }
  T += "end of secular terms";
  T += CRLF;
  return T;
}
