// unbatker — the batch evaluation as the ensemble calls it: one segment of
// up to eight solutions of one model, stepped together in double precision,
// lane by lane, with the instruction set chosen when the program runs.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ens/unbatmon.h"
#include "ens/unensseg.h"

constexpr int BATCHLANES = 8;  // solutions of a batch

// One segment of a batch.
struct TBATCHJOB {
  // Given.
  const TBATCHMONOS* MONOS = nullptr;
  // The constants of the monomials (BATCHCONSTANTS): four per monomial for
  // every lane alike, or with LANEK four per monomial and lane, [monomial][4][lane].
  const double* K = nullptr;
  bool LANEK = false;
  double FAMUP[8] = {};  // k^2 (1 + m_1 + ... + m_N), AU^3/day^2
  TSEGPLAN PLAN;
  int SENSE = 1;
  double V0[48][BATCHLANES] = {};  // the start of every lane: component j (0-based) of lane l at [j][l]
  // Called at every sample (every SAMPLEYEARS of the segment) and every
  // record, Y years from its start, with the states of all lanes; a lane
  // the caller marks FAILED is left alone from then on.
  std::function<void(long Y, bool RECORD, const double (&V)[48][BATCHLANES])> AT;
  // Given and returned: the lanes that failed, with why and the years from
  // the start of the segment of the step in which they did; a lane failed
  // on entry (an empty one) is never looked at.
  bool FAILED[BATCHLANES] = {};
  std::string WHY[BATCHLANES];
  // Returned: the state of every lane at the end of the segment.
  double VEND[48][BATCHLANES] = {};
  long EVALUATIONS = 0;  // of the batch's right-hand side
};

// The instruction sets of the kernel.
enum class TBATCHISA { AVX512, AVX2, GENERIC };

// The segment on one instruction set: AVX-512 (F), AVX2, or the baseline of
// the x86-64 (SSE2). The lanes give the same bits on each.
void BATCHSEGMENT512(TBATCHJOB& J);
void BATCHSEGMENT256(TBATCHJOB& J);
void BATCHSEGMENTGEN(TBATCHJOB& J);

// The instruction set to use: the one asked for ("avx512", "avx2",
// "generic"), or for "" the widest the processor has.
//   Returned: the set; one the processor lacks is a RUNERROR
TBATCHISA BATCHISA(const std::string& ASKED);

// The name of a set ("avx512", "avx2", "generic").
const char* BATCHISANAME(TBATCHISA I);

// The segment on the set I.
void BATCHSEGMENT(TBATCHISA I, TBATCHJOB& J);
