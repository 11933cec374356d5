// orbfwd — continues the secular history of "zearelem.txt" forward by 10,100 years.
#include <string>

#include "shared/core/unallcon.h"
#include "shared/run/unrunelm.h"
#include "shared/run/unrunmai.h"
#include "shared/run/unrunopt.h"

int main(int argc, char** argv) {
  return RUNMAIN("orbfwd", [&] {
    const std::string HELP = ELEMENTRUNHELP("orbfwd", "zearelem.txt", "forward");
    const TRUNOPTIONS O = RUNOPTIONS(argc, argv, HELP.c_str());
    RUNELEMENTHISTORY("zearelem.txt", JULIANC, 16, 5, O);
  });
}
