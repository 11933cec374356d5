// unsecfil — the text of one secular-term file "rocoIIJJ.txt".
#pragma once
#include <string>
#include <vector>

#include "shared/core/unalltyp.h"

// One term line: NPA, NPB, the amplitude with 21 significant digits (enough
// to read back the same 80-bit value), MEC[1..6], MAR[1..6], two blanks and FCS.
std::string TERMROWTEXT(const TROWVAR& R);

// The whole file of the pair (I, J).
//   Given:    ROWS    its rows (NPA = I, NPB = J)
//             I, J    the planets
//             DEG     truncation degree in e and s
//             AI, AJ  the axes the amplitudes are exact at, AU
//   Returned: the text: two free lines, one block per even total degree in
//             e and s (split so that no block exceeds MAXARR rows), each a
//             title, a free line, the count and the rows, then the end marker
//             "end of secular terms"; CR LF line ends
std::string SECTERMTEXT(const std::vector<TROWVAR>& ROWS, int I, int J, int DEG, long double AI,
                        long double AJ);

// The same with the rows of the second-order terms (none: the text above),
// as blocks of their own after the first order, one per even degree,
// titled "second-order terms of degree D in e and s".
std::string SECTERMTEXT(const std::vector<TROWVAR>& ROWS, const std::vector<TROWVAR>& SECOND, int I, int J,
                        int DEG, long double AI, long double AJ);
