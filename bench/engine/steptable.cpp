// What a run costs at a given integrator step: continues zearelem.txt in
// the current directory (made by orbinit) up to a target, run by run as
// orbrun forward does, and counts the evaluations of the right-hand side.
//   usage: steptable YEARS STEP [--every YEARS] [--fast] [--threads N]
// Prints one line: the step, the runs, the evaluations in all and per run,
// the mean sweeps of a step and the seconds taken. scripts/step-table.sh
// compares the histories of several steps.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "shared/engine/unelmini.h"
#include "shared/engine/untheleg.h"
#include "shared/engine/unthelem.h"
#include "shared/files/unappend.h"
#include "shared/files/unhisfil.h"
#include "shared/run/unrunloo.h"
#include "shared/run/unrunmai.h"
#include "shared/run/unrunopt.h"

namespace {

const char* const HELP = "usage: steptable YEARS STEP [--every YEARS] [--fast] [--threads N]\n";
const char* const HISTORY = "zearelem.txt";

}  // namespace

int main(int argc, char** argv) {
  return RUNMAIN("steptable", [&] {
    if (argc < 3) RUNERROR("", 0, std::string("a target and a step: ") + HELP);
    const long double TARGET = std::stold(argv[1]);
    std::vector<std::string> WORDS = {argv[0], "--step", argv[2]};
    for (int K = 3; K < argc; ++K) WORDS.push_back(argv[K]);
    std::vector<char*> ARGS;
    for (std::string& W : WORDS) ARGS.push_back(W.data());
    const TRUNOPTIONS O = RUNOPTIONS(static_cast<int>(ARGS.size()), ARGS.data(), HELP);
    const auto START = std::chrono::steady_clock::now();
    PREPARERUNS(O);
    long RUNS = 0, EVALUATIONS = 0;
    for (;;) {
      long double TC;
      TKELALL EA{};
      READLASTELEMENTS(HISTORY, TC, EA);
      if (TC >= TARGET) break;
      TVARALL EV;
      SINGUNELM(EA, EV);
      TAPPENDFILE FT(HISTORY);
      long MADE = 0;
      RUNSTEPS(JULIANC, TC * DAYSINYEAR, EV, 0, 0,
               [&](const TEVERHART& I, long double T, const TVARALL& V) {
                 SIMPLEELM(V, EA);
                 FT.APPEND(FORMATELEMENTS(T / DAYSINYEAR, EA));
                 MADE = I.EVALUATIONS;
               },
               nullptr, O.PLAN);
      EVALUATIONS += MADE;
      ++RUNS;
    }
    const double SECONDS = std::chrono::duration<double>(std::chrono::steady_clock::now() - START).count();
    // The steps of one run: the first takes what whole steps leave over.
    const long LENGTH = RECORDSPERRUN(O.PLAN.EVERY) * O.PLAN.EVERY;
    const long STEPS = RUNS * ((LENGTH + O.PLAN.STEP - 1) / O.PLAN.STEP);
    if (RUNS > 0)
      std::printf("step %d: %ld runs, %ld evaluations, %.1f per run, %.2f sweeps per step, %.2f s\n", O.PLAN.STEP,
                  RUNS, EVALUATIONS, static_cast<double>(EVALUATIONS) / RUNS,
                  static_cast<double>(EVALUATIONS - STEPS) / (7.0 * STEPS), SECONDS);
  });
}
