/*
 * Generates the text of every secular-term file from the semi-major axes. After checking the
 * input, it computes the second-order rows pair by pair, then the first-order rows and the texts
 * with the pairs as parallel tasks. Both stages store their rows under the same slot numbers, and
 * a final serial pass names the files and adds up the rows of each planet.
 */
#include "terms/set/ungenter.h"

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "shared/files/unsecafi.h"
#include "terms/series/unparjob.h"
#include "terms/first/unrelrow.h"
#include "terms/first/unsecave.h"
#include "terms/first/unsecfil.h"
#include "terms/second/unsecond.h"
#include "terms/first/unsecrow.h"

TTERMSET GENERATETERMS(const TAXES& AXES, const TGENOPTIONS& OPTIONS) {
  const int DEG = OPTIONS.DEG, JOBS = OPTIONS.JOBS;
  for (int I = 1; I <= MAXIPA; ++I) {
    // Written as a negated comparison so that a NaN is refused as well.
    if (!(AXES[I] > 0)) RUNERROR("", 0, "a positive semi-major axis for planet " + std::to_string(I));
    for (int J = 1; J < I; ++J)
      if (AXES[I] == AXES[J])
        RUNERROR("", 0, "different semi-major axes for planets " + std::to_string(J) + " and " +
                            std::to_string(I));
  }
  if (JOBS < 1) RUNERROR("", 0, "at least one thread");
  const TSECTOOLS TOOLS = SECTOOLS(DEG);
  TQPLANETS QAXES;
  for (int I = 1; I <= MAXIPA; ++I) QAXES[I] = AXES[I];
  std::vector<std::pair<int, int>> PAIRS;
  for (int I = 1; I <= MAXIPA; ++I)
    for (int J = I + 1; J <= MAXIPA; ++J) PAIRS.emplace_back(I, J);
  // Slot 2k holds file (I, J) of pair k, slot 2k + 1 file (J, I).
  std::vector<std::vector<TROWVAR>> ROWS(2 * PAIRS.size()), SECOND(2 * PAIRS.size());
  std::vector<std::string> TEXTS(2 * PAIRS.size());
  // The second-order terms first, each pair on all threads (its harmonics are the tasks).
  if (OPTIONS.SECONDORDER)
    for (std::size_t K = 0; K < PAIRS.size(); ++K) {
      const auto [I, J] = PAIRS[K];
      const std::vector<THARMONIC> HARMONICS = SECONDHARMONICS(I, J);
      if (HARMONICS.empty()) continue;
      // One computation serves both planets of the pair; the two calls below write its rows from
      // each side. A null rates pointer selects divisors of k.n alone.
      const TSECONDFUN S =
          SECONDPAIR(QAXES, I, J, HARMONICS, DEG, JOBS, OPTIONS.SLOWDIVISORS ? &OPTIONS.RATES : nullptr);
      SECOND[2 * K] = SECONDROWS(S, I, J, AXES[I], AXES[J]);
      SECOND[2 * K + 1] = SECONDROWS(S, J, I, AXES[J], AXES[I]);
    }
  // Each task writes only slots 2K and 2K + 1 of vectors sized beforehand, so the tasks share no
  // element and the file order does not depend on thread timing.
  PARALLEL(PAIRS.size(), JOBS, [&](std::size_t K) {
    const auto [I, J] = PAIRS[K];
    const long double AI = AXES[I], AJ = AXES[J];
    // The smaller axis over the larger, whichever planet comes first, so ALPHA is below 1. The
    // division is done in quadruple precision.
    const TQUAD ALPHA = AI < AJ ? TQUAD(AI) / TQUAD(AJ) : TQUAD(AJ) / TQUAD(AI);
    const TSECFUN F = SECULARPAIR(ALPHA, TOOLS);
    ROWS[2 * K] = SECROWS(F, I, J, AI, AJ);
    ROWS[2 * K + 1] = SECROWS(F, J, I, AJ, AI);
    if (OPTIONS.RELATIVITY) {
      // These rows must join before SECTERMTEXT runs, so that the text and the row count below
      // both include them.
      if (RELATIVITYPARTNER(I) == J) for (const TROWVAR& R : RELATIVITYROWS(I, DEG)) ROWS[2 * K].push_back(R);
      if (RELATIVITYPARTNER(J) == I) for (const TROWVAR& R : RELATIVITYROWS(J, DEG)) ROWS[2 * K + 1].push_back(R);
    }
    TEXTS[2 * K] = SECTERMTEXT(ROWS[2 * K], SECOND[2 * K], I, J, DEG, AI, AJ);
    TEXTS[2 * K + 1] = SECTERMTEXT(ROWS[2 * K + 1], SECOND[2 * K + 1], J, I, DEG, AJ, AI);
  });

  TTERMSET S;
  for (int I = 1; I <= MAXIPA; ++I) S.ROWS[I] = 0;
  for (std::size_t K = 0; K < PAIRS.size(); ++K) {
    const auto [I, J] = PAIRS[K];
    S.FILES.emplace_back(SECTERMFILE(I, J), TEXTS[2 * K]);
    S.FILES.emplace_back(SECTERMFILE(J, I), TEXTS[2 * K + 1]);
    S.ROWS[I] += static_cast<long>(ROWS[2 * K].size() + SECOND[2 * K].size());
    S.ROWS[J] += static_cast<long>(ROWS[2 * K + 1].size() + SECOND[2 * K + 1].size());
  }
  // The limit applies to a planet's rows over all its files, so it can be tested only after the
  // sum over pairs is complete.
  for (int I = 1; I <= MAXIPA; ++I)
    if (S.ROWS[I] > MAXSEC)
      RUNERROR("", 0, "at most " + std::to_string(MAXSEC) + " terms for planet " + std::to_string(I) +
                          ", degree " + std::to_string(DEG) + " gives " + std::to_string(S.ROWS[I]));
  return S;
}
