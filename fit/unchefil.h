// unchefil — blocks of the coefficient file "yearcheb.txt": writing, reading, evaluating.
#pragma once
#include <string>

#include "fit/unorcheb.h"
#include "shared/files/unreadtx.h"

constexpr int CHEBDEGREE = 2;  // degree of the series in the coefficient file

// One block: the series of the 48 components over one step.
struct TCHEBBLOCK {
  long double TSTART;                            // start of the step, years
  long double TEND;                              // end of the step, years
  TARRAY<TARRAY<long double, 0, CHEBDEGREE>, 1, 48> C;  // C[n][m]: coefficient of T_m of component n
};

// One 50-line block of the coefficient file, with CR LF line ends.
//   Given:    TSTART, TEND  the step, years, TSTART < TEND
//             PC            rows 0..2 from TOCHEBYSHEVCOEF (row 0 the constant term as it stands)
//   Returned: the block text: two time lines of 14 characters (3 decimals),
//             then for kind K = 1..6 and planet N = 1..8 a 75-character line
//             with K and N in 3 characters each and c_0, c_1, c_2 of component
//             8(K - 1) + N, each as two blanks and FLOATWITHPOWER(c, 23)
std::string FORMATCHEBBLOCK(long double TSTART, long double TEND, const TPOCOEF& PC);

// Checks a coefficient file before a run appends to it, reading only its end.
//   Given:    NAME   the file
//             TLAST  time of the last record of the state file, years
//             SENSE  +1 for the forward fit, -1 for the backward one, whose
//                    blocks follow each other to earlier times
//   Returned: the bytes the file keeps: all of them, or fewer when it ends
//             with the blocks of a run that stopped before it wrote its
//             final state
// Notes:
//   Blocks must have the layout the run writes, lines and all (CR LF line
//   ends, 75-character coefficient lines, kinds and planets in order). The
//   file may be empty. Otherwise, read backwards (forward fit; the backward
//   one mirrored): the blocks that start at TLAST or later must be at most
//   one run's 101, a chain starting at TLAST (they are the ones to drop);
//   the block before them must end at TLAST; and the blocks of the run
//   before, up to 101 of them, must follow each other without gap or
//   overlap. Anything else is a RUNERROR with the line.
long long CHECKCHEBFILE(const std::string& NAME, long double TLAST, int SENSE = 1);

// Reads the next block of a coefficient file.
//   Given:    F  the file, positioned at the start of a block
//   Returned: B  the block
// Notes:
//   The kind and planet numbers must run in the order the run writes them;
//   times must lie within -1e10..1e10 years and coefficients below 1e100 in
//   magnitude (what two exponent digits hold).
void READCHEBBLOCK(TTEXTIN& F, TCHEBBLOCK& B);

// Value of one component from its series.
//   Given:    B  a block
//             N  component 1..48, 8(K - 1) + N of the file's kind K and planet N
//             T  time, years (meant for TSTART <= T <= TEND)
//   Returned: c_0 + c_1 x + c_2 (2x^2 - 1), x = (2T - TSTART - TEND) / (TEND - TSTART)
long double CHEBVALUE(const TCHEBBLOCK& B, int N, long double T);
