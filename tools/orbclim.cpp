// orbclim — the Earth's obliquity, climatic precession and insolation from a history.
#include <cstdio>
#include <filesystem>
#include <string>

#include "clim/unclmopt.h"
#include "clim/unclmrun.h"
#include "shared/core/unrunerr.h"
#include "shared/run/unrunmai.h"
#include "terms/set/undirset.h"

namespace {

// CLIMOPTIONS receives this text together with the arguments. The options and defaults it
// describes are not handled in this file, so a change to an option there needs the matching change
// here.
const char* const HELP =
    "usage: orbclim [options] [DIR]\n"
    "Writes the climate forcing of the Earth's orbit in the history of DIR (default the\n"
    "current directory) as a CSV table: the time, the obliquity and the general\n"
    "precession of the Earth's axis, integrated from J2000 under the motion of the\n"
    "orbit in xearelem.txt and zearelem.txt, the eccentricity, the longitude of the\n"
    "perihelion from the moving equinox (heliocentric, 102.9 deg at J2000), the\n"
    "climatic precession e sin varpi, and the insolation at the top of the atmosphere.\n"
    "Rows are at the multiples of the step within the span.\n"
    "options:\n"
    "  --from YEARS        first time (default: the first record of the history)\n"
    "  --to YEARS          last time (default: the last record)\n"
    "  --step YEARS        step of the table (default 1000)\n"
    "  --kyr               times in kyr: the table's first column, --from, --to, --step\n"
    "  --insolation LIST   daily mean insolation (W/m2) at LAT:TIME, separated by commas,\n"
    "                      LAT as 65N, 65S or -65, TIME one of march-equinox,\n"
    "                      june-solstice, september-equinox, december-solstice, or\n"
    "                      spring-equinox, summer-solstice, autumn-equinox,\n"
    "                      winter-solstice of the latitude's hemisphere, or lon=DEGREES\n"
    "                      (true solar longitude), or day=DAY (1 to 366, the vernal\n"
    "                      equinox on day 80 of 365); default 65N:june-solstice, \"none\"\n"
    "                      for none\n"
    "  --caloric LATS      energy of the caloric summer and winter half-years (GJ/m2)\n"
    "  --above LIST        energy of the days above a threshold (GJ/m2) at LAT:W/M2,\n"
    "                      as 65N:275\n"
    "  --annual LATS       annual mean insolation (W/m2)\n"
    "  --s0 W/M2           solar constant at 1 AU (default 1365)\n"
    "  --moon-recession CM the Moon receding by CM cm/yr, its torque as distance^-3\n"
    "                      (default 0: today's Moon; lunar laser ranging gives 3.82)\n"
    "  --ellipticity F     factor on the Earth's dynamical ellipticity (default 1)\n"
    "  --la2004-format     four columns t (kyr), e, obliquity (rad), varpi (rad) with\n"
    "                      Fortran exponents and no header, as the published solutions\n"
    "  --output FILE       write FILE (replaced whole) instead of standard output\n"
    "  --help              this text\n";

// Holds the whole table as one string before sending it anywhere, so a failure while it is
// computed cannot leave half a table in the output.
void BODY(int ARGC, char** ARGV) {
  const TCLIMOPTIONS O = CLIMOPTIONS(ARGC, ARGV, HELP);
  const std::string TEXT = CLIMATETABLE(O);
  // An empty OUTPUT means standard output; otherwise it is the path of the file to replace.
  if (O.OUTPUT.empty()) {
    // fwrite may only fill the buffer and still report success, so the flush is needed to notice a
    // full disk or a closed pipe. The flush is tried only when the whole length was accepted.
    if (std::fwrite(TEXT.data(), 1, TEXT.size(), stdout) != TEXT.size() || std::fflush(stdout) != 0)
      RUNERROR("", 0, "cannot write the table to standard output");
    return;
  }
  const std::filesystem::path P(O.OUTPUT);
  // WRITEFILESET takes a directory and names inside it, so the path is split: "out/clim.csv" gives
  // "out" and "clim.csv". A bare "clim.csv" has an empty parent, which is replaced by "." for the
  // current directory.
  WRITEFILESET(P.parent_path().empty() ? "." : P.parent_path().string(), {{P.filename().string(), TEXT}});
}

}  // namespace

// The body runs inside RUNMAIN, whose result becomes the exit status of the program.
int main(int argc, char** argv) { return RUNMAIN("orbclim", [&] { BODY(argc, argv); }); }
