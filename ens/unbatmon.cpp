/*
 * Turns the rows of the term tables into monomials shared between rows, and then works out their
 * constants for given axes. BATCHMONOS numbers the monomials within each pair as it meets them,
 * then renumbers them in the order of their arguments. It keeps each row's amplitude and axis
 * exponents in FOLD, so BATCHCONSTANTS can be called again for other axes without going back to
 * the tables. The two are tied by one numbering: the place of a monomial in IE is also the place
 * of its four constants in K.
 */
#include "ens/unbatmon.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "shared/core/unrunerr.h"

namespace {

// An argument of a pair: its kind (1 cosine) and multipliers, lower planet first.
using TARGKEY = std::tuple<int, std::array<int, 6>>;

// a^K from a table of a^-31 .. a^31 (index K + 31).
long double APOW(const std::array<long double, 63>& P, int K) { return P[static_cast<std::size_t>(K + 31)]; }

}  // namespace

TBATCHMONOS BATCHMONOS(const TSECTERMS& T) {
  TBATCHMONOS R;
  // Per pair: its arguments in key order, each with its monomials in the
  // order of their first row.
  struct TPAIRWORK {
    std::map<TARGKEY, std::vector<std::uint32_t>> ARGS;  // argument -> monomials (numbered within the pair)
    // Finds the monomial an earlier row opened for the same argument and exponents, so that a
    // later row joins it.
    std::map<std::tuple<TARGKEY, int>, std::uint32_t> MONOOF;
    std::vector<std::array<std::uint8_t, 2>> IE;
    std::vector<TBATCHFOLD> FOLD;
  };
  std::map<std::pair<int, int>, TPAIRWORK> PAIRS;
  for (int N = 1; N <= 8; ++N)
    for (long K = 1; K <= T.MUSECU[N]; ++K) {
      const TROWVAR& V = T.FUSECU[N][K];
      ++R.ROWS;
      const bool A = V.NPA == N, B = V.NPB == N;
      if (A == B || V.NPA == V.NPB)
        RUNERROR("", 0, "rows of pairs of planets for the batch evaluation, found one of planet " + std::to_string(V.NPA) +
                            " with " + std::to_string(V.NPB) + " in the table of planet " + std::to_string(N));
      if (V.MAR[1] != 0 || V.MAR[4] != 0)
        RUNERROR("", 0, "no multiplier of a mean anomaly for the batch evaluation, found one in the table of planet " +
                            std::to_string(N));
      const bool AISLO = V.NPA < V.NPB;
      const int LO = AISLO ? V.NPA : V.NPB, HI = AISLO ? V.NPB : V.NPA;
      // Moves the lower planet's multipliers to the front. A row with NPA 5 and NPB 2 gets
      // MAR[4..6] first, so rows from the tables of 2 and of 5 can meet under one key.
      const std::array<int, 6> MUL = AISLO ? std::array<int, 6>{V.MAR[1], V.MAR[2], V.MAR[3], V.MAR[4], V.MAR[5], V.MAR[6]}
                                           : std::array<int, 6>{V.MAR[4], V.MAR[5], V.MAR[6], V.MAR[1], V.MAR[2], V.MAR[3]};
      for (int M : MUL) R.KMAX = std::max(R.KMAX, std::abs(M));
      const TARGKEY KEY{V.FCS == 'C' ? 1 : 0, MUL};
      const int ELO = AISLO ? V.MEC[1] : V.MEC[3], SLO = AISLO ? V.MEC[2] : V.MEC[4];
      const int EHI = AISLO ? V.MEC[3] : V.MEC[1], SHI = AISLO ? V.MEC[4] : V.MEC[2];
      // Four bits per exponent keep the keys distinct from 0 to 15: exponents 2, 0, 1, 3 give
      // 0x2013.
      const int EXPONENTS = ELO << 12 | SLO << 8 | EHI << 4 | SHI;
      TPAIRWORK& W = PAIRS[{LO, HI}];
      // The number offered is the next free one in the pair; try_emplace ignores it if the key is
      // already there.
      const auto F = W.MONOOF.try_emplace({KEY, EXPONENTS}, static_cast<std::uint32_t>(W.IE.size()));
      if (F.second) {
        W.IE.push_back({static_cast<std::uint8_t>(11 * ELO + SLO), static_cast<std::uint8_t>(11 * EHI + SHI)});
        W.ARGS[KEY].push_back(F.first->second);
      }
      // A row that joins an old monomial still gets its own entry, since its amplitude has yet to
      // be summed.
      W.FOLD.push_back({F.first->second, static_cast<std::uint8_t>(N == LO ? 0 : 1), V.NPA, V.NPB, V.MEC[5], V.MEC[6],
                        static_cast<std::int8_t>(A ? 1 : 0), V.AMP});
    }
  bool USED[8][121] = {};
  for (auto& [PLANETS, W] : PAIRS) {
    TBATCHPAIR P;
    P.PLANET[0] = PLANETS.first;
    P.PLANET[1] = PLANETS.second;
    P.FIRST = static_cast<std::uint32_t>(R.GROUPS.size());
    // Maps a monomial's number within the pair to its final place in R.IE, which follows the
    // sorted arguments and not the order of the rows.
    std::vector<std::uint32_t> NEWINDEX(W.IE.size());
    for (const auto& [KEY, MONOS] : W.ARGS) {
      TBATCHGROUP G;
      G.FIRST = static_cast<std::uint32_t>(R.IE.size());
      G.COUNT = static_cast<std::uint32_t>(MONOS.size());
      G.COS = std::get<0>(KEY) == 1;
      const std::array<int, 6>& MUL = std::get<1>(KEY);
      for (int D = 0; D < 2; ++D) {
        for (int L = 0; L < 3; ++L) G.MUL[D][L] = static_cast<std::int8_t>(MUL[static_cast<std::size_t>(3 * D + L)]);
        // Starts at omega because the multipliers of M were found to be zero above; two angles for
        // each of two planets fit the four places of FACTOR.
        for (int L = 1; L <= 2; ++L)
          if (G.MUL[D][L] != 0)
            G.FACTOR[G.FACTORS++] = static_cast<std::uint16_t>(CPOWPLACE(R.KMAX, P.PLANET[D], L, G.MUL[D][L]));
        if (D == 0) G.LOFACTORS = G.FACTORS;
      }
      for (std::uint32_t M : MONOS) {
        NEWINDEX[M] = static_cast<std::uint32_t>(R.IE.size());
        R.IE.push_back(W.IE[M]);
        for (int D = 0; D < 2; ++D) USED[P.PLANET[D] - 1][W.IE[M][static_cast<std::size_t>(D)]] = true;
      }
      R.GROUPS.push_back(G);
    }
    P.COUNT = static_cast<std::uint32_t>(R.GROUPS.size()) - P.FIRST;
    for (TBATCHFOLD F : W.FOLD) {
      F.MONO = NEWINDEX[F.MONO];
      R.FOLD.push_back(F);
    }
    R.PAIRS.push_back(P);
  }
  if (2 * R.KMAX + 1 > 0 && CPOWPLACE(R.KMAX, 8, 2, R.KMAX) > 65535)
    RUNERROR("", 0, "multipliers of at most 4000 for the batch evaluation");
  for (int N = 0; N < 8; ++N)
    for (int IE = 0; IE < 121; ++IE)
      if (USED[N][IE]) R.USED[N].push_back(static_cast<std::uint8_t>(IE));
  return R;
}

void BATCHCONSTANTS(const TBATCHMONOS& M, const std::array<long double, 8>& A, std::vector<double>& K) {
  std::array<std::array<long double, 63>, 8> P;
  // Each table grows outward from a^0 at index 31, by multiplying upwards and dividing downwards,
  // so an axis must not be zero. Exponents, also after the derivative takes one off, must stay
  // within -31 to 31.
  for (int N = 0; N < 8; ++N) {
    P[N][31] = 1.0L;
    for (int J = 1; J <= 31; ++J) {
      P[N][static_cast<std::size_t>(31 + J)] = A[static_cast<std::size_t>(N)] * P[N][static_cast<std::size_t>(30 + J)];
      P[N][static_cast<std::size_t>(31 - J)] = P[N][static_cast<std::size_t>(32 - J)] / A[static_cast<std::size_t>(N)];
    }
  }
  // The sums stay in extended precision and are rounded once, at the end; rounding each share
  // would let errors add up.
  std::vector<long double> SUMS(4 * M.IE.size(), 0.0L);
  for (const TBATCHFOLD& R : M.FOLD) {
    const auto& PA = P[R.NPA - 1];
    const auto& PB = P[R.NPB - 1];
    // For monomial 5 on side 1, K0 is at 22 and KA at 23.
    long double& K0 = SUMS[4 * R.MONO + 2 * R.SIDE];
    long double& KA = SUMS[4 * R.MONO + 2 * R.SIDE + 1];
    K0 = K0 + (R.AMP * APOW(PA, R.PA)) * APOW(PB, R.PB);
    const int OWN = R.OWNA ? R.PA : R.PB;
    // The derivative of a^OWN is OWN a^(OWN - 1): an exponent of -2 adds -2 AMP a^-3 times the
    // other axis's power. OWNA decides which of the two exponents loses the one, and an exponent
    // of zero adds nothing.
    if (OWN != 0)
      KA = KA + static_cast<long double>(OWN) * ((R.AMP * APOW(PA, R.PA - R.OWNA)) * APOW(PB, R.PB - (1 - R.OWNA)));
  }
  K.resize(SUMS.size());
  for (std::size_t J = 0; J < SUMS.size(); ++J) K[J] = static_cast<double>(SUMS[J]);
}
