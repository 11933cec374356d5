#include "fit/unrunkin.h"

#include "fit/unrunfit.h"
#include "shared/core/unallcon.h"
#include "shared/files/unhisfil.h"
#include "shared/run/unrunelm.h"

namespace {

TDRIVENRUN ELEMENTRUN(const char* FILE, long double DAYS) {
  return {FILE, DAYS > 0.0L ? 1 : -1, FILE,
          [FILE, DAYS] {
            long double T = 0.0L;
            TKELALL EA{};
            READLASTELEMENTS(FILE, T, EA, {DAYS / DAYSINYEAR, true});
            return T;
          },
          [FILE, DAYS](const TSHOWSTEP& SHOW, const TGOON& GOON) {
            return RUNELEMENTSONCE(FILE, DAYS, 0, 0, SHOW, GOON);
          }};
}

}  // namespace

TDRIVENRUN DRIVENRUN(TDRIVEMODE MODE) {
  if (MODE == TDRIVEMODE::FORWARD) return ELEMENTRUN("zearelem.txt", JULIANC);
  if (MODE == TDRIVEMODE::BACKWARD) return ELEMENTRUN("xearelem.txt", -JULIANC);
  return {"yearnons.txt", 1, "yearcheb.txt",
          [] {
            long double T = 0.0L;
            TVARALL EV;
            READLASTSTATE("yearnons.txt", T, EV, FITHISTORY);
            return T;
          },
          [](const TSHOWSTEP& SHOW, const TGOON& GOON) { return RUNFITONCE(SHOW, GOON); }};
}
