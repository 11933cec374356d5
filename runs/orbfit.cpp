// orbfit — continues "yearnons.txt" by 10,100 years and appends the Chebyshev
// series of every 100-year step to "yearcheb.txt".
#include "fit/unchefil.h"
#include "fit/ungetida.h"
#include "fit/unorcheb.h"
#include "shared/unallcon.h"
#include "shared/unappend.h"
#include "shared/unelmini.h"
#include "shared/unhisfil.h"
#include "shared/unrunerr.h"
#include "shared/unrunloo.h"
#include "shared/unsecafi.h"

namespace {

const char* const HELP =
    "usage: orbfit\n"
    "Continues the state history in yearnons.txt of the current directory forward in time:\n"
    "101 steps of 100 years from its last record. After every step the degree-2 Chebyshev\n"
    "series of all 48 variables over the step is appended to yearcheb.txt; at the end the\n"
    "final state is appended to yearnons.txt. Both files must exist (yearcheb.txt may be\n"
    "empty). Reads the 56 secular-term files rocoIIJJ.txt of the same directory.\n";

const char* const STATEFILE = "yearnons.txt";
const char* const COEFFILE = "yearcheb.txt";

void RUNFIT() {
  int KP = 0;
  TPONT PO;
  TCHER VR;
  TPOCOEF PC;
  POINTSFORAPPROX(CHEBDEGREE, KP, PO, VR, PC);
  FORFACTOM();
  RESECTXT();
  long double TC = 0.0L;
  TVARALL EV;
  READLASTSTATE(STATEFILE, TC, EV);
  TAPPENDFILE FC(COEFFILE);
  CHECKCHEBEND(COEFFILE);
  // Opened now, though written only at the end: a state file that cannot
  // take the final record stops the run before any block is appended.
  TAPPENDFILE FT(STATEFILE);
  long double LASTT = TC * DAYSINYEAR;
  TVARALL LASTV = EV;
  RUNSTEPS(JULIANC, TC * DAYSINYEAR, EV, 15, 3,
           [&](long double BEGT, const TVARALL& BEGV, long double ENDT, const TVARALL& ENDV) {
             TOCHEBYSHEVCOEF(CHEBDEGREE, KP, PO, VR, BEGT, ENDT, BEGV, PC);
             FC.APPEND(FORMATCHEBBLOCK(BEGT / DAYSINYEAR, ENDT / DAYSINYEAR, PC));
             LASTT = ENDT;
             LASTV = ENDV;
           });
  FT.APPEND(FORMATSTATE(LASTT / DAYSINYEAR, LASTV, STRCURTIDA()));
}

}  // namespace

int main(int argc, char** argv) {
  return RUNMAIN("orbfit", [&] {
    NOARGUMENTS(argc, argv, HELP);
    RUNFIT();
  });
}
