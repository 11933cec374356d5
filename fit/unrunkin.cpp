#include "fit/unrunkin.h"

#include <memory>

#include "fit/unrunfit.h"
#include "shared/core/unallcon.h"
#include "shared/files/unhisfil.h"
#include "shared/run/unrunelm.h"

namespace {

TDRIVENRUN ELEMENTRUN(const char* FILE, long double DAYS, const TSTEPPLAN& PLAN) {
  const auto TAIL = std::make_shared<TELEMENTTAIL>();
  return {FILE, DAYS > 0.0L ? 1 : -1, false,
          [=](long double& FIRST, long double& LAST) {
            *TAIL = READELEMENTTAIL(FILE, DAYS);
            FIRST = TAIL->FIRST;
            LAST = TAIL->T;
          },
          [=](const TSHOWSTEP& SHOW, const TGOON& GOON) { RUNELEMENTSFROM(FILE, DAYS, 0, 0, PLAN, *TAIL, SHOW, GOON); }};
}

}  // namespace

TDRIVENRUN DRIVENRUN(TDRIVEMODE MODE, const TSTEPPLAN& PLAN) {
  if (MODE == TDRIVEMODE::FORWARD) return ELEMENTRUN("zearelem.txt", JULIANC, PLAN);
  if (MODE == TDRIVEMODE::BACKWARD) return ELEMENTRUN("xearelem.txt", -JULIANC, PLAN);
  const auto TAIL = std::make_shared<TSTATETAIL>();
  return {"yearnons.txt", 1, true,
          [=](long double& FIRST, long double& LAST) {
            *TAIL = READSTATETAIL();
            FIRST = TAIL->FIRST;
            LAST = TAIL->T;
          },
          [=](const TSHOWSTEP& SHOW, const TGOON&) { RUNFITFROM(PLAN.STEP, *TAIL, SHOW); }};
}
