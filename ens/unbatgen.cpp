// unbatgen — the batch evaluation's kernel (unbatcod) compiled for the baseline of the x86-64 (SSE2).
#include "ens/unbatcod.h"

void BATCHSEGMENTGEN(TBATCHJOB& J) { RUNBATCHSEGMENT(J); }
