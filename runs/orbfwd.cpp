// orbfwd — continues the secular history of "zearelem.txt" forward by 10,100 years.
#include "shared/unallcon.h"
#include "shared/unrunelm.h"
#include "shared/unrunerr.h"

namespace {
const char* const HELP =
    "usage: orbfwd\n"
    "Continues the history in zearelem.txt of the current directory forward in time:\n"
    "101 steps of 100 years from its last record, one record appended per step.\n"
    "Reads the 56 secular-term files rocoIIJJ.txt of the same directory.\n";
}

int main(int argc, char** argv) {
  return RUNMAIN("orbfwd", [&] {
    NOARGUMENTS(argc, argv, HELP);
    RUNELEMENTHISTORY("zearelem.txt", JULIANC, 16, 5);
  });
}
