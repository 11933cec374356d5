// What a run costs at a given integrator step: repeats the forward run in
// the current directory (made by orbinit) up to a target, exactly as
// orbrun does, and counts the evaluations of the right-hand side.
//   usage: steptable YEARS STEP [--fast] [--threads N]
// Prints one line: the step, the runs, the evaluations in all and per run
// of 10,100 years, the mean sweeps of a step and the seconds taken.
// scripts/step-table.sh compares the histories of several steps.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "fit/unrunkin.h"
#include "shared/engine/unevergo.h"
#include "shared/run/unrundrv.h"
#include "shared/core/unrunerr.h"
#include "shared/run/unrunmai.h"
#include "shared/engine/unsehari.h"

namespace {

long EVALUATIONS = 0;

void COUNTED(long double T, const TVARALL& V, TVARALL& F) {
  ++EVALUATIONS;
  ALLRIGHTHAND(T, V, F);
}

const char* const HELP = "usage: steptable YEARS STEP [--fast] [--threads N]\n";

}  // namespace

int main(int argc, char** argv) {
  int STATUS = 0;
  const int FAILED = RUNMAIN("steptable", [&] {
    if (argc < 3) RUNERROR("", 0, "a target and a step (" + std::string(HELP) + ")");
    std::vector<std::string> WORDS = {argv[0], "forward", "--to", argv[1], "--step", argv[2]};
    for (int K = 3; K < argc; ++K) WORDS.push_back(argv[K]);
    std::vector<char*> ARGS;
    for (std::string& W : WORDS) ARGS.push_back(W.data());
    const TDRIVEROPTIONS O = DRIVEROPTIONS(static_cast<int>(ARGS.size()), ARGS.data(), HELP);
    EVERRIGHTHAND = COUNTED;
    TDRIVENRUN RUN = DRIVENRUN(O.MODE, O.RUN.PLAN);
    long RUNS = 0;
    const auto ONE = RUN.ONERUN;
    RUN.ONERUN = [&](const TSHOWSTEP& SHOW, const TGOON& GOON) {
      ++RUNS;
      ONE(SHOW, GOON);
    };
    const auto START = std::chrono::steady_clock::now();
    STATUS = DRIVERUNS(RUN, O);
    const double SECONDS = std::chrono::duration<double>(std::chrono::steady_clock::now() - START).count();
    // The steps of one run: the first takes what whole steps leave over.
    const long LENGTH = RECORDSPERRUN(O.RUN.PLAN.EVERY) * O.RUN.PLAN.EVERY;
    const long STEPS = RUNS * ((LENGTH + O.RUN.PLAN.STEP - 1) / O.RUN.PLAN.STEP);
    if (RUNS > 0)
      std::printf("step %d: %ld runs, %ld evaluations, %.1f per run, %.2f sweeps per step, %.2f s\n",
                  O.RUN.PLAN.STEP, RUNS, EVALUATIONS, static_cast<double>(EVALUATIONS) / RUNS,
                  static_cast<double>(EVALUATIONS - STEPS) / (7.0 * STEPS), SECONDS);
  });
  return FAILED != 0 ? FAILED : STATUS;
}
