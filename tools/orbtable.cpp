// orbtable — the histories as a CSV table for numpy, spreadsheets and plots.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "shared/core/unrunerr.h"
#include "shared/files/unreplac.h"
#include "shared/run/undirrea.h"
#include "shared/run/unrunmai.h"
#include "tools/untabcsv.h"
#include "tools/untabhis.h"
#include "tools/untabinv.h"
#include "tools/untabopt.h"

namespace {

const char* const HELP =
    "Usage: orbtable [options]\n"
    "Writes the history of the planets as a CSV table with a header row: the time in\n"
    "years from J2000, then for each planet a (AU), e, i (deg), varpi and Omega (deg,\n"
    "0 to 360), e cos varpi, e sin varpi, sin i cos Omega and sin i sin Omega, angles\n"
    "from the fixed ecliptic and equinox of J2000. The rows are the epochs of\n"
    "xearelem.txt (backward) and zearelem.txt (forward) in time order, the shared\n"
    "epoch once.\n"
    "\n"
    "Options:\n"
    "  -C DIR          read the files in DIR instead of the current directory\n"
    "  --cheb          evaluate the Chebyshev series of yearcheb.txt (and of the\n"
    "                  backward fit's xearcheb.txt) instead, on a regular grid of times\n"
    "  --step YEARS    the spacing of the rows: the epochs every YEARS years from\n"
    "                  --from, or from the first whole multiple of YEARS in the\n"
    "                  history (refused where the grid falls between records); with\n"
    "                  --cheb the grid of the series in the same way (default 100)\n"
    "  --planets LIST  the planets to write, numbers 1 to 8 or names, separated by\n"
    "                  commas (default all eight)\n"
    "  --from YEARS    first time to write (default: the first epoch)\n"
    "  --to YEARS      last time to write (default: the last epoch)\n"
    "  --time-unit U   the time column in yr (default), kyr or Myr\n"
    "  --ages          ages instead of times: positive before J2000, in kyr unless\n"
    "                  --time-unit says otherwise, the rows from the youngest on\n"
    "  --plane P       ecliptic (default): angles from the J2000 ecliptic and equinox;\n"
    "                  invariable: i, Omega, varpi and the four products referred to\n"
    "                  the plane normal to the planets' total angular momentum at\n"
    "                  each epoch, Omega from its ascending node on the J2000 ecliptic\n"
    "  --long          one row per planet and epoch: time, planet number, nine columns\n"
    "  --summary       instead of the table, e and i of each planet at the first and\n"
    "                  the last epoch and their ranges, as text\n"
    "  --output FILE   write FILE (replaced whole) instead of standard output\n"
    "  --help          this text\n";

// An empty DIR gives the bare name, which means the current directory; "data" gives
// "data/yearcheb.txt".
std::string INDIR(const std::string& DIR, const char* NAME) {
  return DIR.empty() ? NAME : (std::filesystem::path(DIR) / NAME).string();
}

// Takes the epochs through a chain of steps, each working on the result of the one before: read,
// thin to the grid, turn to the chosen plane, format, write. Output starts only after the text is
// complete.
void BODY(int ARGC, char** ARGV) {
  const TTABOPTIONS O = TABOPTIONS(ARGC, ARGV, HELP);
  const std::string CHEB = INDIR(O.DIR, "yearcheb.txt"), CHEBBACK = INDIR(O.DIR, "xearcheb.txt"),
                    BACKWARD = INDIR(O.DIR, "xearelem.txt"), FORWARD = INDIR(O.DIR, "zearelem.txt");
  std::error_code E;
  std::vector<std::string> SERIES = {CHEB};
  // The backward series is optional and joins the list only if it exists. The two element files
  // are listed without such a test.
  if (std::filesystem::exists(CHEBBACK, E)) SERIES.push_back(CHEBBACK);
  std::vector<TTABEPOCH> EPOCHS;
  READUNMIXED(O.SERIES ? SERIES : std::vector<std::string>{BACKWARD, FORWARD}, [&] {
    // The two sources treat the step differently: a series can be evaluated at the grid times at
    // once, so STEP goes into the reading, while element records exist only at their own epochs
    // and are picked out afterwards. The assignment replaces EPOCHS, so a second pass does not
    // double the rows.
    EPOCHS = O.SERIES ? SERIESEPOCHS(CHEB, CHEBBACK, O.SPAN, O.STEP) : ELEMENTEPOCHS(BACKWARD, FORWARD, O.SPAN);
  });
  // Without --step the element records keep their own spacing; the default step matters to the
  // series alone.
  if (!O.SERIES && O.HASSTEP) EPOCHS = EPOCHSONGRID(EPOCHS, O.SPAN, O.STEP);
  // Changes the epochs in place, and so has to come before the formatting, where the table and the
  // summary both read them. After the thinning it has only the remaining rows to convert.
  if (O.LAYOUT.INVARIABLE) TOINVARIABLEPLANE(EPOCHS);
  const std::string TEXT = O.SUMMARY ? TABSUMMARY(EPOCHS, O.LAYOUT) : TABCSV(EPOCHS, O.LAYOUT);
  if (O.OUTPUT.empty()) {
    // The flush belongs to the check: fwrite can succeed into the buffer although the disk is
    // full.
    if (std::fwrite(TEXT.data(), 1, TEXT.size(), stdout) != TEXT.size() || std::fflush(stdout) != 0)
      RUNERROR("", 0, "cannot write the table to standard output");
    return;
  }
  // Reached only with the finished text in hand, so an error in reading or converting leaves an
  // earlier file of that name as it was.
  REPLACEFILE(O.OUTPUT, TEXT);
}

}  // namespace

int main(int argc, char** argv) { return RUNMAIN("orbtable", [&] { BODY(argc, argv); }); }
