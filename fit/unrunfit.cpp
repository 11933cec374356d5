#include "fit/unrunfit.h"

#include "fit/unchefil.h"
#include "fit/ungetida.h"
#include "fit/unorcheb.h"
#include "shared/core/unallcon.h"
#include "shared/files/unappend.h"
#include "shared/run/undirlok.h"
#include "shared/files/unforstr.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unworkdi.h"

namespace {

// The backward fit's series in the layout of the forward one: the block
// runs from the earlier time to the later, so x changes sign and with it
// the coefficient of degree 1.
std::string BACKWARDBLOCK(long double BEGT, long double ENDT, TPOCOEF PC) {
  for (int N = 1; N <= MAXVAR; ++N) PC[1][N] = -PC[1][N];
  return FORMATCHEBBLOCK(ENDT / DAYSINYEAR, BEGT / DAYSINYEAR, PC);
}

}  // namespace

const TFITFILES FORWARDFIT = {"yearnons.txt", "yearcheb.txt", 1};
const TFITFILES BACKWARDFIT = {"xearnons.txt", "xearcheb.txt", -1};

void RUNFITHISTORY(const TRUNOPTIONS& OPTIONS) {
  const TDIRLOCK LOCK;
  PREPARERUNS(OPTIONS);
  TSTATETAIL TAIL = READSTATETAIL(FORWARDFIT);
  RUNFITFROM(FORWARDFIT, OPTIONS.PLAN.STEP, TAIL);
}

TSTATETAIL READSTATETAIL(const TFITFILES& FILES) {
  CHECKOWNFILES({FILES.STATE, FILES.SERIES});
  TSTATETAIL TAIL;
  long RECORDS = 0;
  READSTATEHISTORY(FILES.STATE, TAIL.T, TAIL.EV, TAIL.FIRST, RECORDS, {FILES.SENSE, true});
  TAIL.LINES = 17 * RECORDS;
  return TAIL;
}

bool RUNFITFROM(const TFITFILES& FILES, int STEP, TSTATETAIL& TAIL, const TSHOWSTEP& SHOW, const TGOON& GOON) {
  const char* const STATEFILE = FILES.STATE;
  const char* const COEFFILE = FILES.SERIES;
  int KP = 0;
  TPONT PO;
  TCHER VR;
  TPOCOEF PC;
  POINTSFORAPPROX(CHEBDEGREE, KP, PO, VR, PC);
  const long double TC = TAIL.T;
  // A clock that gives no stamp stops the run before it appends a block.
  STRCURTIDA();
  TAPPENDFILE FC(COEFFILE);
  const long long KEEP = TAIL.CHAINED ? FC.SIZE() : CHECKCHEBFILE(COEFFILE, TC, FILES.SENSE);
  // Opened now, though written only at the end: a state file that cannot
  // take the final record stops the run before any block is appended.
  TAPPENDFILE FT(STATEFILE);
  // Blocks of a run that stopped before its final state go: this run writes them again.
  if (KEEP < FC.SIZE()) FC.CUTBACK(KEEP);
  TRUNPLACE PLACE(COEFFILE, "the run stopped at its start, year " + FIXEDPOINT(TC, 0, 3));
  long double LASTT = TC * DAYSINYEAR;
  TVARALL LASTV = TAIL.EV;
  const bool WHOLE = RUNSTEPS(FILES.SENSE * JULIANC, TC * DAYSINYEAR, TAIL.EV, SHOW ? 0 : 15, 3,
           [&](const TEVERHART& I, long double T, const TVARALL& V) {
             TOCHEBYSHEVBLOCK(I, CHEBDEGREE, KP, PO, VR, LASTT, T, PC);
             FC.APPEND(FILES.SENSE > 0 ? FORMATCHEBBLOCK(LASTT / DAYSINYEAR, T / DAYSINYEAR, PC)
                                       : BACKWARDBLOCK(LASTT, T, PC));
             PLACE.AT("the run stopped after its block " + std::string(FILES.SENSE > 0 ? "ending" : "starting") +
                      " at year " + FIXEDPOINT(T / DAYSINYEAR, 0, 3));
             LASTT = T;
             LASTV = V;
             if (SHOW) SHOW(T);
           },
           GOON, TSTEPPLAN{STEP, 100});
  // The blocks of a run stopped early go with the next run (CHECKCHEBFILE).
  if (!WHOLE) return false;
  const std::string LAST = FORMATSTATE(LASTT / DAYSINYEAR, LASTV, STRCURTIDA());
  CHECKSTATERECORD(LAST);
  FT.APPEND(LAST);
  READSTATETEXT(STATEFILE, LAST, TAIL.LINES + 1, TAIL.T, TAIL.EV);
  TAIL.LINES += 17;
  TAIL.CHAINED = true;
  return true;
}
