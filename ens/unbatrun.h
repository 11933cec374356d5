// unbatrun — the members of an ensemble in batches: the eight lanes of the
// batch evaluation filled with members and their shadows, segment by segment.
#pragma once
#include <functional>
#include <vector>

#include "ens/unbatker.h"
#include "ens/unbatmon.h"
#include "ens/unensmem.h"

// Runs members to the target in batches.
//   Given:    C        the run (its model's term tables and factors)
//             MONOS    the batch's monomials of the model (BATCHMONOS)
//             KS       the members, each taken by the first thread with room for it
//             THREADS  threads, each with a batch of its own
//             ISA      the instruction set of the kernel
//             ENDED    told of every member that ends, with how
// Notes:
//   A member takes a lane, its shadow a second one; at the end of every
//   segment the lanes of members that ended take the next members. Each
//   member's folder is locked while it runs. A member runs in its lane as it
//   would alone: the lanes do not touch each other.
void RUNBATCHES(const TENSCONTEXT& C, const TBATCHMONOS& MONOS, const std::vector<long>& KS, int THREADS, TBATCHISA ISA,
                const std::function<void(long K, const TMEMBERSTATUS& S)>& ENDED);
