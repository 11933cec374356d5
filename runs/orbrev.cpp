// orbrev — continues the secular history of "xearelem.txt" backward by 10,100 years.
#include <string>

#include "shared/core/unallcon.h"
#include "shared/run/unrunelm.h"
#include "shared/run/unrunmai.h"
#include "shared/run/unrunopt.h"

int main(int argc, char** argv) {
  return RUNMAIN("orbrev", [&] {
    const std::string HELP = ELEMENTRUNHELP("orbrev", "xearelem.txt", "backward");
    const TRUNOPTIONS O = RUNOPTIONS(argc, argv, HELP.c_str());
    RUNELEMENTHISTORY("xearelem.txt", -JULIANC, 15, 3, O);
  });
}
