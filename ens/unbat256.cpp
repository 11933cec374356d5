// unbat256 — the batch evaluation's kernel (unbatcod) compiled for AVX2.
#include "ens/unbatcod.h"

void BATCHSEGMENT256(TBATCHJOB& J) { RUNBATCHSEGMENT(J); }
