// unfrqrun — the frequency analysis of a history: the modal or planetary
// signals, their analyses and the fundamental frequencies.
#pragma once
#include <string>
#include <vector>

#include "freq/unfrqana.h"
#include "freq/unfrqhis.h"
#include "freq/unlaglag.h"

struct TFREQOPTIONS {
  int NTERMS = 10;           // terms of every signal analysed
  int WINDOWP = 1;           // order of the cos^p window, 1 Hann
  long double BAND = 80;     // largest |frequency| searched, arcseconds per year
  bool PROJECT = true;       // analyse the Laplace-Lagrange modal signals
  bool GIVENAXES = false;    // AXES below instead of the history's mean axes
  TPLANETS AXES{};           // AU
  int JOBS = 1;              // signals analysed at the same time
};

// The terms of one signal, amplitudes referred to t = 0.
struct TSIGNALTERMS {
  std::vector<TTERM> TERMS;  // by decreasing amplitude; C at t = 0
  bool CONVERGED = true;
};

// One fundamental frequency and where it was found.
struct TMODE {
  bool FOUND = false;
  long double NU = 0;        // radians per year
  TCOMPLEX C = 0;            // amplitude at t = 0 in the signal it comes from
  std::string FROM;          // "mode" (modal signal) or the planet's name;
                             // when not found, why not
  int SHAREDWITH = 0;        // not found: the mode that holds the peak it had
};

struct TFREQRESULT {
  long N = 0;                          // records analysed
  long double T0 = 0, T1 = 0, STEP = 0;  // first and last time, step, years
  TPLANETS AXES{};                     // axes of the Laplace-Lagrange matrices, AU
  TLLMODES LL;
  bool PROJECT = true;
  TARRAY<TMODE, 1, 8> G, S;            // g1..g8 and s1..s8
  TARRAY<TSIGNALTERMS, 1, 8> Z, ZETA;  // every planet's z and zeta
  TARRAY<TSIGNALTERMS, 1, 8> UZ, UZETA;  // the modal signals, with the projection
};

// Planet names 1..8, as in the reports.
extern const char* const PLANETNAME[9];

// Analyses a history.
//   Given:    H  history of at least MINRECORDS(O) records
//             O  options
//   Returned: the fundamental frequencies and the terms of every signal
// Notes:
//   With the projection, u = S^-1 z and S^-1 zeta (S the Laplace-Lagrange
//   eigenvectors, each scaled to 1 on its own planet) give one signal per
//   mode; the mode's frequency is the largest term of its signal (see
//   IDENTIFYMODALMODES). The terms
//   of every planet's z (zeta) are then those of the modal signals mapped
//   back, z = S u, terms within SAMEFREQUENCY added into one.
//   Without it, every planet's signal is analysed on its own and the modes
//   are picked from their terms by the rules of IDENTIFYPLANETMODES. Every
//   planet's zeta, and the modal signal of s5, is fitted with a constant
//   (frequency 0, the invariable plane) besides its NTERMS terms, so that
//   s5 is 0 exactly. A mode not found says why in FROM: the mode that
//   holds its peak or the rule that found nothing, and when the span is
//   shorter than one period of the mode (by its Laplace-Lagrange frequency)
//   or than the pi / |difference| that separates it from the nearest
//   mode, that too.
TFREQRESULT ANALYSEHISTORY(const THISTORY& H, const TFREQOPTIONS& O);

// The least number of records the analysis accepts.
long MINRECORDS(const TFREQOPTIONS& O);

// The tolerance within which two frequencies of different signals count as
// one: half the resolution, pi / span, but never above 0.2 "/yr (the modes
// lie at least 0.5 "/yr apart; on short spans only the projection tells
// them apart, not the resolution). Radians per year.
long double SAMEFREQUENCY(const TFREQRESULT& R);

// The modes from the modal signals.
//   Given:    U      the terms of the eight modal signals, by decreasing amplitude
//             SAME   tolerance of SAMEFREQUENCY, radians per year
//   Returned: MODES  mode k: the largest term of U[k], unless another mode's
//                    signal holds a larger term within SAME of it (a
//                    neighbour's frequency leaking in); then its next term,
//                    until no two modes hold the same frequency; a mode
//                    whose terms are all held so is not found, SHAREDWITH
//                    naming the mode that holds the last of them
void IDENTIFYMODALMODES(const TARRAY<TSIGNALTERMS, 1, 8>& U, long double SAME, TARRAY<TMODE, 1, 8>& MODES);

// A frequency as a combination of three fundamental ones.
//   Given:    G, S  the modes found
//             INCL  false for a term of z, true for one of zeta
//             NU    the frequency, radians per year
//             TOL   the largest difference accepted, radians per year
//   Returned: the nearest combination within TOL as text, for example
//             "2g3-g4" or "g4+s3-s4"; "" when none lies within TOL
// Notes:
//   Only the combinations a term of that signal can have (the coefficients
//   sum to 1; the g's of a zeta term and the s's of a z term to 0) of three
//   modes, s5 (= 0) aside: ga+gb-gc and ga+sb-sc in z, sa+sb-sc and
//   sa+gb-gc in zeta; and of those only a mode modulated by the slow beat
//   of two modes at most 2 "/yr apart (gb-gc or sb-sc), where the terms of
//   second order in the amplitudes lie. Several may lie within the
//   resolution of a span; the nearest is named.
std::string COMBINATION(const TARRAY<TMODE, 1, 8>& G, const TARRAY<TMODE, 1, 8>& S, bool INCL, long double NU,
                        long double TOL);

// The modes from the planets' own analyses (no projection).
//   Given:    Z, ZETA  every planet's terms; RES  2 pi / span, radians per year
//   Returned: G, S     the modes found, FROM naming the planet (for a mode
//                      not found, the rule that found nothing)
// Notes (frequencies in arcseconds per year):
//   g1 Mercury, g5 Jupiter, g6 Saturn, g8 Neptune: the largest term of z;
//   g2: the largest Venus term in 6..9; g3, g4: of the two largest Mars
//   terms in 16..19, the lower and the upper; g7: the largest Uranus term
//   other than g5. s5: the largest term of Jupiter's zeta (the tilt of the
//   invariable plane); s1 Mercury, s6 Saturn, s7 Uranus, s8 Neptune: the
//   largest term of zeta other than s5; s2: the largest Venus term in
//   -9..-6; s3, s4: of the two largest Mars terms in -20..-16, the lower and
//   the upper. "Other than" means farther than RES / 2.
void IDENTIFYPLANETMODES(const TARRAY<TSIGNALTERMS, 1, 8>& Z, const TARRAY<TSIGNALTERMS, 1, 8>& ZETA,
                         long double RES, TARRAY<TMODE, 1, 8>& G, TARRAY<TMODE, 1, 8>& S);
