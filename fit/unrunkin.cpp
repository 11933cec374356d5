#include "fit/unrunkin.h"

#include "fit/unrunfit.h"
#include "shared/core/unallcon.h"
#include "shared/files/unhisfil.h"
#include "shared/run/unrunelm.h"

namespace {

TDRIVENRUN ELEMENTRUN(const char* FILE, long double DAYS, const TSTEPPLAN& PLAN) {
  return {FILE, DAYS > 0.0L ? 1 : -1, false,
          [FILE] {
            long double T = 0.0L;
            TKELALL EA{};
            READLASTELEMENTS(FILE, T, EA);
            return T;
          },
          [FILE, DAYS, PLAN](const TSHOWSTEP& SHOW, const TGOON& GOON) {
            RUNELEMENTSONCE(FILE, DAYS, 0, 0, PLAN, SHOW, GOON);
          }};
}

}  // namespace

TDRIVENRUN DRIVENRUN(TDRIVEMODE MODE, const TSTEPPLAN& PLAN) {
  if (MODE == TDRIVEMODE::FORWARD) return ELEMENTRUN("zearelem.txt", JULIANC, PLAN);
  if (MODE == TDRIVEMODE::BACKWARD) return ELEMENTRUN("xearelem.txt", -JULIANC, PLAN);
  return {"yearnons.txt", 1, true,
          [] {
            long double T = 0.0L;
            TVARALL EV;
            READLASTSTATE("yearnons.txt", T, EV);
            return T;
          },
          [PLAN](const TSHOWSTEP& SHOW, const TGOON&) { RUNFITONCE(PLAN.STEP, SHOW); }};
}
