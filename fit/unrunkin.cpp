/*
 * Packs a history as a TDRIVENRUN: its files, its direction and two callbacks that share one tail.
 * The first callback reads the tail from disk and reports the first and last times; the second
 * continues from that tail, so it must be called after the first. DRIVENRUN picks the history from
 * the mode and, for a fit, from the target.
 */
#include "fit/unrunkin.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "fit/unrunfit.h"
#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unreadtx.h"
#include "shared/run/unrunelm.h"

namespace {

TDRIVENRUN ELEMENTRUN(const char* FILE, long double DAYS, const TSTEPPLAN& PLAN) {
  // Both lambdas capture by value; through the pointer they still work on one tail, so what the
  // first reads the second sees.
  const auto TAIL = std::make_shared<TELEMENTTAIL>();
  return {FILE, DAYS > 0.0L ? 1 : -1, FILE,
          [=](long double& FIRST, long double& LAST) {
            *TAIL = READELEMENTTAIL(FILE, DAYS);
            FIRST = TAIL->FIRST;
            LAST = TAIL->T;
          },
          [=](const TSHOWSTEP& SHOW, const TGOON& GOON) {
            return RUNELEMENTSFROM(FILE, DAYS, 0, 0, PLAN, *TAIL, SHOW, GOON);
          }};
}

// FILES is captured by reference and must outlive the returned run, as the globals FORWARDFIT and
// BACKWARDFIT do.
TDRIVENRUN FITRUN(const TFITFILES& FILES, const TSTEPPLAN& PLAN) {
  const auto TAIL = std::make_shared<TSTATETAIL>();
  return {FILES.STATE, FILES.SENSE, FILES.SERIES,
          [&FILES, TAIL](long double& FIRST, long double& LAST) {
            std::error_code E;
            if (FILES.SENSE < 0 && !std::filesystem::exists(FILES.STATE, E))
              RUNERROR(FILES.STATE, 0,
                       "expected the state file of the backward fit, which orbinit makes (for a directory made "
                       "before: head -n 17 yearnons.txt > xearnons.txt and an empty xearcheb.txt)");
            *TAIL = READSTATETAIL(FILES);
            FIRST = TAIL->FIRST;
            LAST = TAIL->T;
          },
          [&FILES, PLAN, TAIL](const TSHOWSTEP& SHOW, const TGOON& GOON) {
            return RUNFITFROM(FILES, PLAN.STEP, *TAIL, SHOW, GOON);
          }};
}

// The time of the first record of a state file, if it can be read.
bool FIRSTSTATETIME(const std::string& NAME, long double& T) {
  std::error_code E;
  if (!std::filesystem::is_regular_file(NAME, E)) return false;
  T = TTEXTIN(NAME).READREAL("the time of a record (years)");
  return true;
}

}  // namespace

TDRIVENRUN DRIVENRUN(TDRIVEMODE MODE, const TSTEPPLAN& PLAN, long double TARGET, const std::string& DIR) {
  if (MODE == TDRIVEMODE::FORWARD) return ELEMENTRUN("zearelem.txt", JULIANC, PLAN);
  if (MODE == TDRIVEMODE::BACKWARD) return ELEMENTRUN("xearelem.txt", -JULIANC, PLAN);
  long double START = 0.0L;
  // START is compared only once it has been read; without a state file the forward fit is chosen.
  // With a first record at 0, a target of -500 goes backward and a target of 0 forward.
  const bool PAST = FIRSTSTATETIME((std::filesystem::path(DIR) / FORWARDFIT.STATE).string(), START) && TARGET < START;
  return FITRUN(PAST ? BACKWARDFIT : FORWARDFIT, PLAN);
}
