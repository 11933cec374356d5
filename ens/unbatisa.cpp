/*
 * Finds out which vector sets the processor has, settles on one, and sends segments to the kernel
 * built for it.
 */
#include "ens/unbatker.h"

#include "shared/core/unrunerr.h"

TBATCHISA BATCHISA(const std::string& ASKED) {
  // Fills the data that __builtin_cpu_supports reads, in case this runs before the static
  // constructors have.
  __builtin_cpu_init();
  const bool HAS512 = __builtin_cpu_supports("avx512f"), HAS256 = __builtin_cpu_supports("avx2");
  // With nothing asked, the choice steps down without an error.
  if (ASKED.empty()) return HAS512 ? TBATCHISA::AVX512 : HAS256 ? TBATCHISA::AVX2 : TBATCHISA::GENERIC;
  if (ASKED == "avx512" && !HAS512) RUNERROR("", 0, "a processor with AVX-512 for --isa avx512");
  if (ASKED == "avx2" && !HAS256) RUNERROR("", 0, "a processor with AVX2 for --isa avx2");
  return ASKED == "avx512" ? TBATCHISA::AVX512 : ASKED == "avx2" ? TBATCHISA::AVX2 : TBATCHISA::GENERIC;
}

const char* BATCHISANAME(TBATCHISA I) {
  return I == TBATCHISA::AVX512 ? "avx512" : I == TBATCHISA::AVX2 ? "avx2" : "generic";
}

void BATCHSEGMENT(TBATCHISA I, TBATCHJOB& J) {
  switch (I) {
    case TBATCHISA::AVX512: BATCHSEGMENT512(J); break;
    case TBATCHISA::AVX2: BATCHSEGMENT256(J); break;
    case TBATCHISA::GENERIC: BATCHSEGMENTGEN(J); break;
  }
}
