// orbfit — continues "yearnons.txt" by 10,100 years and appends the Chebyshev
// series of every 100-year step to "yearcheb.txt".
#include <string>

#include "fit/unrunfit.h"
#include "shared/run/unrunmai.h"
#include "shared/run/unrunopt.h"

namespace {

// The first literal is wrapped in std::string so that + can append RUNOPTIONHELP. The 101 steps of
// 100 years make up the 10,100 years of one run.
const std::string HELP =
    std::string("Usage: orbfit [--reference | --fast] [--threads N] [--step YEARS]\n"
    "Continues the state history in yearnons.txt of the current directory forward in time:\n"
    "101 steps of 100 years from its last record. After every 100 years the degree-2 Chebyshev\n"
    "series of all 48 variables over them is appended to yearcheb.txt; at the end the\n"
    "final state is appended to yearnons.txt. Both files must exist (yearcheb.txt may be\n"
    "empty). Reads the 56 secular-term files rocoIIJJ.txt of the same directory.\n"
    "One run at a time works in a directory: while another holds it, this one ends at once.\n"
    "\nOptions:\n") +
    RUNOPTIONHELP;

}  // namespace

// Options are read inside the lambda, so an error in them passes through RUNMAIN just as one in
// the fit does, and its result is the exit status.
int main(int argc, char** argv) {
  return RUNMAIN("orbfit", [&] {
    const TRUNOPTIONS O = RUNOPTIONS(argc, argv, HELP.c_str(), false);
    RUNFITHISTORY(O);
  });
}
