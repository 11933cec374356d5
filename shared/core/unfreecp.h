// unfreecp — how many of this process's cores the machine's other work leaves free.
#pragma once
#include <vector>

// Measures, over an interval, the cores of the process's CPU affinity that
// other processes did not use: from the busy time of those cores
// (/proc/stat: user, nice, system, irq, softirq, steal) less the process's
// own CPU time.
class TFREECORES {
 public:
  // Starts the first interval now.
  TFREECORES();

  // The free cores over the interval since the last call (or since the
  // start), 0 .. the usable cores, and starts the next interval; -1 when
  // it cannot be measured (no /proc/stat, or an interval below 0.1 s).
  double SINCE();

  // A first guess before any interval: the usable cores less their share
  // of the machine's load average over the last minute.
  static double GUESS();

 private:
  bool READ(double& BUSY, double& OWN, double& WALL) const;

  std::vector<int> CPUS;  // the cores of the affinity
  double BUSY0 = 0.0, OWN0 = 0.0, WALL0 = 0.0;
  bool GOOD = false;
};
