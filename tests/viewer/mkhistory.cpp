// mkhistory — writes a plausible pair of element files into the current directory:
// "zearelem.txt" from year 0 forward and "xearelem.txt" from year 0 backward,
// N records each at 100-year spacing (default 2001: 200,000 years each way).
#include <cstdlib>
#include <vector>

#include "shared/run/unrunmai.h"
#include "tests/viewer/unfixhis.h"

int main(int argc, char** argv) {
  return RUNMAIN("mkhistory", [&] {
    const long N = argc > 1 ? std::atol(argv[1]) : 2001;
    if (argc > 2 || N < 1 || N > 100000) RUNERROR("", 0, "one argument, the number of records 1..100000");
    std::vector<long double> FORWARD, BACKWARD;
    for (long K = 0; K < N; ++K) {
      FORWARD.push_back(100.0L * K);
      BACKWARD.push_back(-100.0L * K);
    }
    WRITEHISTORY("zearelem.txt", FORWARD);
    WRITEHISTORY("xearelem.txt", BACKWARD);
  });
}
