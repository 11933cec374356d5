// unstatus — how a computation ended, as a value, for a caller that runs
// many computations and drops the ones that fail.
#pragma once
#include <functional>

#include "shared/core/unrunerr.h"

enum class TENDING {
  DONE,       // the computation ended normally
  ERROR,      // a RUNERROR
  FLOATFAULT  // an invalid operation, a division by zero or an overflow
};

struct TSTATUS {
  TENDING ENDING = TENDING::DONE;
  // The failure as the programs report it: the RUNERROR's file, line and
  // clause; for a fault its kind, "floating-point fault: overflow", the
  // text a program's trap prints.
  TRUNERROR ERROR{"", 0, ""};
  bool OK() const { return ENDING == TENDING::DONE; }
};

// Runs BODY with the floating-point faults as a status.
//   Given:    BODY  the computation, on the calling thread only
//   Returned: DONE, or the failure; the thread's floating-point
//             environment, traps and flags, is as it was before
// Notes:
//   While BODY runs the faults are masked on this thread, so that one does
//   not end the process as a trap: the computation runs on through
//   infinities and NaNs, and the flags are looked at when it ends. Where a
//   RUNERROR follows a fault (a NaN met by a domain check), the fault is
//   reported, as the trap would have reported it first. Where several kinds
//   were raised, the first of division by zero, overflow and invalid
//   operation is named: each of the later ones follows from the earlier in
//   the usual chains (x/0 or an overflow gives an infinity, an infinity
//   less itself is invalid).
TSTATUS TRYRUN(const std::function<void()>& BODY);
