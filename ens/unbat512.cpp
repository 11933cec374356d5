// unbat512 — the batch evaluation's kernel (unbatcod) compiled for AVX-512.
#include "ens/unbatcod.h"

void BATCHSEGMENT512(TBATCHJOB& J) { RUNBATCHSEGMENT(J); }
