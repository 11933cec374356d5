// orbens — ensembles: many solutions of one data set, their starts
// perturbed, run over a span on the threads of one process or the ranks of
// an MPI job, with a report of their extremes, separations, Lyapunov
// exponents and Mercury's eccentricity.
#include "ens/unensmpi.h"
#include "ens/unensrun.h"
#include "shared/run/unrunmai.h"

namespace {

// The limits and defaults quoted here are plain text and must be kept in step with the code that
// reads the options. A segment follows from --every: records every 100 years give 101 of them,
// 10,100 years, while records every 1000 years give 11, so 11,000 years. With random:1e-9 a
// variable is multiplied by a factor from 1 - 1e-9 up to, but not including, 1 + 1e-9.
const char* const HELP =
    "usage: orbens DIR [--from DATASET --members N --perturb HOW] [--seed S] [--to YEARS]\n"
    "              [--reference | --faithful | --fast | --batch] [--step YEARS] [--every YEARS]\n"
    "              [--backward] [--lyapunov K] [--distance D0] [--threads N] [--thresholds LIST]\n"
    "Makes the ensemble DIR of N members from the data set DATASET (a working directory made\n"
    "by orbinit), each a working directory DIR/memberNNNN with its start perturbed, runs the\n"
    "members to year YEARS, and writes the report: extremes.csv, members.csv, lyapunov.csv and\n"
    "mercury.csv in DIR. Run again, it goes on where it stopped (after a kill too) and takes\n"
    "the ensemble's settings from DIR/ensemble.txt; those given must agree with them. Under\n"
    "mpirun (or srun) the ranks share the members.\n"
    "options:\n"
    "  --from DATASET   the data set of a new ensemble\n"
    "  --members N      members, 1 to 1000000; member 0 is the data set's start unperturbed\n"
    "  --perturb HOW    ELEMENT:PLANET:SIZE, the element (a, e, i, lambda, varpi or node) of\n"
    "                   one planet times 1 + SIZE u, or random:SIZE, each of the 48 variables\n"
    "                   times 1 + SIZE u, u uniform on [-1, 1) from the seed and the member\n"
    "  --seed S         the seed of the perturbations and the shadows' directions (default 1)\n"
    "  --to YEARS       run every member until its last record is at YEARS or beyond\n"
    "  --reference, --faithful (default), --fast  the evaluation, as for the runs\n"
    "  --batch          the members in batches, in double precision (docs/ensembles.md)\n"
    "  --step YEARS     the integrator's step, a multiple of 100 up to a segment (default 100)\n"
    "  --every YEARS    a record every YEARS, a multiple of 100 up to 1000000 (default 100);\n"
    "                   a segment is the fewest records that cover 10,100 years\n"
    "  --backward       run into the past (xearelem.txt)\n"
    "  --lyapunov K     members 0 .. K-1 carry a shadow for the largest Lyapunov exponent\n"
    "  --distance D0    the shadow's distance, renormalised at every segment (default 1e-10)\n"
    "  --threads N      members at a time in each process (default: one per core)\n"
    "  --thresholds LIST  Mercury's eccentricities counted in mercury.csv (default\n"
    "                   0.3,0.4,0.5,0.6,0.7)\n";

}  // namespace

int main(int argc, char** argv) {
  // Comes before the options are read and gets the addresses of argc and argv, so ENSRUN sees them
  // as this call leaves them.
  ENSMPISTART(&argc, &argv);
  // Both variables live outside the lambda because they are needed after RUNMAIN has returned,
  // also when ENSRUN did not finish.
  bool AGREED = false;
  int STATUS = 0;
  const int FAILED = RUNMAIN("orbens", [&] { STATUS = ENSRUN(argc, argv, HELP, AGREED); });
  // A failure with AGREED still false skips the abort and goes through the ordinary ENSMPIEND; one
  // with AGREED true calls ENSABORT with the failure's status first.
  if (FAILED != 0 && AGREED) ENSABORT(FAILED);
  ENSMPIEND();
  // A failure outranks the status of ENSRUN: FAILED 0 with STATUS 3 gives 3, FAILED 1 gives 1
  // whatever STATUS holds.
  return FAILED != 0 ? FAILED : STATUS;
}
