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
  //   Given:  OURS  threads of this process that are running or waiting
  //                 for a core now (the caller among them)
  // Notes:
  //   The busy time alone cannot see an overloaded machine: the cores this
  //   process holds count as free however many other threads wait for
  //   them. So the result is also at most the usable cores less the other
  //   threads that are running or waiting now (procs_running less OURS),
  //   in the share of the machine's cores that this process may use.
  double SINCE(int OURS);

  // A first guess before any interval: the usable cores less their share
  // of the machine's load average over the last minute.
  static double GUESS();

 private:
  bool READ(double& BUSY, double& OWN, double& WALL, long& RUNNING) const;

  std::vector<int> CPUS;  // the cores of the affinity
  double BUSY0 = 0.0, OWN0 = 0.0, WALL0 = 0.0;
  bool GOOD = false;
};
