#include "fit/unrunfit.h"

#include "fit/unchefil.h"
#include "fit/ungetida.h"
#include "fit/unorcheb.h"
#include "shared/unallcon.h"
#include "shared/unappend.h"
#include "shared/undirlok.h"
#include "shared/unhisfil.h"

namespace {
const char* const STATEFILE = "yearnons.txt";
const char* const COEFFILE = "yearcheb.txt";
}  // namespace

void RUNFITHISTORY(const TRUNOPTIONS& OPTIONS) {
  const TDIRLOCK LOCK;
  PREPARERUNS(OPTIONS);
  RUNFITONCE();
}

void RUNFITONCE(const TSHOWSTEP& SHOW) {
  int KP = 0;
  TPONT PO;
  TCHER VR;
  TPOCOEF PC;
  POINTSFORAPPROX(CHEBDEGREE, KP, PO, VR, PC);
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
  RUNSTEPS(JULIANC, TC * DAYSINYEAR, EV, SHOW ? 0 : 15, 3,
           [&](long double BEGT, const TVARALL& BEGV, long double ENDT, const TVARALL& ENDV) {
             TOCHEBYSHEVCOEF(CHEBDEGREE, KP, PO, VR, BEGT, ENDT, BEGV, PC);
             FC.APPEND(FORMATCHEBBLOCK(BEGT / DAYSINYEAR, ENDT / DAYSINYEAR, PC));
             LASTT = ENDT;
             LASTV = ENDV;
             if (SHOW) SHOW(ENDT);
           });
  FT.APPEND(FORMATSTATE(LASTT / DAYSINYEAR, LASTV, STRCURTIDA()));
}
