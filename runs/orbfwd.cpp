// orbfwd — continues the secular history of "zearelem.txt" forward by 10,100 years.
#include "shared/unallcon.h"
#include "shared/unrunelm.h"
#include "shared/unrunerr.h"
#include "shared/unrunopt.h"

namespace {
const char* const HELP =
    "usage: orbfwd [--reference | --fast] [--threads N]\n"
    "Continues the history in zearelem.txt of the current directory forward in time:\n"
    "101 steps of 100 years from its last record, one record appended per step.\n"
    "Reads the 56 secular-term files rocoIIJJ.txt of the same directory.\n"
    "One run at a time works in a directory: while another holds it, this one ends at once.\n"
    "options:\n"
    "  --reference  sum the series term by term, the plain way\n"
    "  --fast       a restructured evaluation, equal to a few units in the last place\n"
    "  --threads N  threads for the sums (default: one per core)\n";
}

int main(int argc, char** argv) {
  return RUNMAIN("orbfwd", [&] {
    const TRUNOPTIONS O = RUNOPTIONS(argc, argv, HELP);
    RUNELEMENTHISTORY("zearelem.txt", JULIANC, 16, 5, O);
  });
}
