/*
 * Turns the text given after --perturb into a TPERTURBATION, applies it to the reference start to
 * give one member's start, and tests whether a start can be run. PERTURBATIONOF splits the text at
 * its colons and has each part checked, and MEMBERSTART scales elements or vector variables by
 * deviates keyed by seed and member. The changed start then passes through the integration vector
 * and back, which brings its angles into range. CHECKSTART is not called from here: whoever makes
 * a start has to call it separately.
 */
#include "ens/unensper.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "ens/unensrng.h"
#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "shared/engine/undomain.h"
#include "shared/engine/untheleg.h"
#include "shared/engine/unthelem.h"
#include "shared/run/unoptarg.h"

namespace {

const char* const NAMES[MAXIPA] = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};

struct TELEMENTNAME {
  const char* NAME;
  TPERTELEMENT ELEMENT;
};
// PERTURBATIONOF compares these with the lowered text, so a new name has to be in lower case to be
// found.
const TELEMENTNAME ELEMENTS[] = {{"a", TPERTELEMENT::A},          {"e", TPERTELEMENT::E},
                                 {"i", TPERTELEMENT::I},          {"lambda", TPERTELEMENT::LAMBDA},
                                 {"varpi", TPERTELEMENT::VARPI},  {"node", TPERTELEMENT::NODE}};

std::string LOWER(std::string S) {
  // The cast to unsigned char is needed because tolower is undefined for the negative values a
  // plain char can have.
  for (char& C : S) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return S;
}

[[noreturn]] void UNKNOWN(const std::string& TEXT, const std::string& WHY) {
  RUNERROR("", 0,
           "a perturbation ELEMENT:PLANET:SIZE (ELEMENT a, e, i, lambda, varpi or node) or random:SIZE, "
           "SIZE above 0 up to 10, after --perturb; got \"" + TEXT + "\" (" + WHY + ")");
}

long double SIZEOF(const std::string& TEXT, const std::string& S) {
  std::size_t USED = 0;
  bool RANGE = false;
  // HELDSTRTOLD reports how many characters it used, so "1e-3x" fails the length test below. The
  // range test is written as a negation so that a NaN fails it too.
  const long double X = S.empty() ? 0.0L : HELDSTRTOLD(S, USED, RANGE);
  if (S.empty() || USED != S.size() || RANGE || !(X > 0.0L && X <= 10.0L))
    UNKNOWN(TEXT, "its size \"" + S + "\"");
  return X;
}

int PLANETOF(const std::string& TEXT, const std::string& S) {
  // A number is compared as text, so "1" is Mercury but "01" is unknown.
  for (int N = 1; N <= MAXIPA; ++N)
    if (LOWER(S) == LOWER(NAMES[N - 1]) || S == std::to_string(N)) return N;
  UNKNOWN(TEXT, "no planet \"" + S + "\"");
}

// The parts of TEXT between colons.
std::vector<std::string> PARTS(const std::string& TEXT) {
  // Starts with one empty part, so there is one part more than there are colons: "e::1" gives
  // three, the middle one empty, and "" gives one.
  std::vector<std::string> P(1);
  for (char C : TEXT)
    if (C == ':')
      P.emplace_back();
    else
      P.back() += C;
  return P;
}

std::string DISTANCE(long double X) {
  char B[32];
  std::snprintf(B, sizeof B, "%.6Lg", X);
  return B;
}

}  // namespace

// N is not checked; a value outside 1..8 reads beyond the table.
const char* PLANETNAME(int N) { return NAMES[N - 1]; }

TPERTURBATION PERTURBATIONOF(const std::string& TEXT) {
  const std::vector<std::string> P = PARTS(TEXT);
  TPERTURBATION R;
  if (P.size() == 2 && LOWER(P[0]) == "random") {
    R.RANDOM = true;
    R.SIZE = SIZEOF(TEXT, P[1]);
    // TEXT is rebuilt in one spelling of the words, but the size stays as typed: "1e-10" and
    // "1.0e-10" remain different texts.
    R.TEXT = "random:" + P[1];
    return R;
  }
  if (P.size() != 3) UNKNOWN(TEXT, "not of either form");
  bool FOUND = false;
  for (const TELEMENTNAME& E : ELEMENTS)
    if (LOWER(P[0]) == E.NAME) {
      R.ELEMENT = E.ELEMENT;
      FOUND = true;
    }
  if (!FOUND) UNKNOWN(TEXT, "no element \"" + P[0] + "\"");
  R.PLANET = PLANETOF(TEXT, P[1]);
  R.SIZE = SIZEOF(TEXT, P[2]);
  // For example, "E:1:1e-10" becomes "e:mercury:1e-10".
  R.TEXT = LOWER(P[0]) + ":" + LOWER(NAMES[R.PLANET - 1]) + ":" + P[2];
  return R;
}

void MEMBERSTART(const TPERTURBATION& P, std::uint64_t SEED, long K, const TMASSFACTORS& FAC, const TKELALL& E0,
                 TKELALL& EK) {
  EK = E0;
  if (K == 0) return;
  // Index 0 serves a single element and 0..47 the random form, so changing how J is numbered
  // changes the members a seed gives.
  const auto U = [&](std::uint32_t J) {
    return ENSDEVIATE(SEED, static_cast<std::uint32_t>(K), TDEVIATE::START, J);
  };
  TVARALL V;
  if (P.RANDOM) {
    SINGUNELM(E0, V);
    for (int J = 1; J <= MAXVAR; ++J) V[J] = V[J] * (1.0L + P.SIZE * U(static_cast<std::uint32_t>(J - 1)));
  } else {
    TKELONE& X = EK[P.PLANET];
    // U lies in [-1, 1), so a SIZE above 1 can make the factor 1 + D negative; the checks after
    // the switch deal with that.
    const long double D = P.SIZE * U(0);
    switch (P.ELEMENT) {
      case TPERTELEMENT::A: X[1] = X[1] * (1.0L + D); break;
      case TPERTELEMENT::E: X[2] = X[2] * (1.0L + D); break;
      // Slot 3 holds the sine of the inclination, but the angle itself is scaled: 0.1 rad with D =
      // 0.01 becomes 0.101 rad, then its sine is stored.
      case TPERTELEMENT::I: X[3] = std::sin(std::asin(X[3]) * (1.0L + D)); break;
      // Slots 4, 5 and 6 add up to the mean longitude. Putting the whole change into slot 4 leaves
      // perihelion and node where they are.
      case TPERTELEMENT::LAMBDA: X[4] = X[4] + (X[4] + X[5] + X[6]) * D; break;
      case TPERTELEMENT::VARPI: {
        // Slots 5 and 6 add up to the longitude of perihelion. What slot 5 gains slot 4 loses, so
        // the sum of all three, the mean longitude, stays.
        const long double DV = (X[5] + X[6]) * D;
        X[5] = X[5] + DV;
        X[4] = X[4] - DV;
        break;
      }
      case TPERTELEMENT::NODE: {
        // Slot 5 gives back what slot 6 gains, which keeps both the perihelion (5 + 6) and the
        // mean longitude (4 + 5 + 6).
        const long double DN = X[6] * D;
        X[6] = X[6] + DN;
        X[5] = X[5] - DN;
        break;
      }
    }
    SINGUNELM(EK, V);
  }
  // Through the vector, so that the angles come into the ranges of a record.
  const std::string WHO = "member " + std::to_string(K) + "'s ";
  // Has to be tested on EK before it is overwritten below: in the vector, a negative e looks like
  // a positive one with its perihelion half a turn away.
  if (!P.RANDOM && P.ELEMENT == TPERTELEMENT::E && !(EK[P.PLANET][2] >= 0.0L))
    RUNERROR("", 0, "an eccentricity of 0 or more for " + WHO + NAMES[P.PLANET - 1] + ", got " +
                        DOMAINTEXT(EK[P.PLANET][2]) + " (the perturbation is too large)");
  // The first eight variables of the vector are the semi-major axes, tested before SIMPLEELM turns
  // the vector back into elements.
  for (int N = 1; N <= MAXIPA; ++N)
    if (!WITHIN(V[N], MINAXIS, MAXAXIS))
      RUNERROR("", 0, "a semi-major axis from 0.1 to 1000 AU for " + WHO + NAMES[N - 1] + ", got " +
                          DOMAINTEXT(V[N]) + " (the perturbation is too large)");
  TKELALL E;
  SIMPLEELM(FAC, V, E);
  for (int N = 1; N <= MAXIPA; ++N) {
    for (int S = 1; S <= 6; ++S) EK[N][S] = E[N][S];
    // A changed member starts with slots 7 and 8 at zero, while member 0 keeps those of E0.
    EK[N][7] = EK[N][8] = 0.0L;
  }
}

void CHECKSTART(const TKELALL& E, const std::string& WHOSE) {
  for (int N = 1; N <= MAXIPA; ++N) {
    const std::string WHO = WHOSE + "'s " + NAMES[N - 1];
    // Written as a negation so that a NaN is refused as well.
    if (!(E[N][2] < 1.0L))
      RUNERROR("", 0, "a closed orbit for " + WHO + ", got an eccentricity of " + DOMAINTEXT(E[N][2]) +
                          " (the perturbation is too large)");
    if (!BELOWONE(E[N][3]))
      RUNERROR("", 0, "a sine of the inclination below 1 for " + WHO + ", got " + DOMAINTEXT(E[N][3]) +
                          " (the perturbation is too large)");
    if (!WITHIN(E[N][1], MINAXIS, MAXAXIS))
      RUNERROR("", 0, "a semi-major axis from 0.1 to 1000 AU for " + WHO + ", got " + DOMAINTEXT(E[N][1]));
  }
  for (int N = 1; N <= MAXIPA; ++N)
    for (int M = N + 1; M <= MAXIPA; ++M) {
      // Aphelion of N against perihelion of M, in the order of the planet numbers. With a = 1 and
      // e = 0.1, Q is 1.1; with a = 1.2 and e = 0.1, R is 1.08, so the pair is refused. Touching
      // orbits (Q equal to R) are refused too.
      const long double Q = E[N][1] * (1.0L + E[N][2]), R = E[M][1] * (1.0L - E[M][2]);
      if (Q >= R)
        RUNERROR("", 0, "orbits that do not cross, got " + WHOSE + "'s " + NAMES[N - 1] + " out to " +
                            DISTANCE(Q) + " AU and " + NAMES[M - 1] + " in to " + DISTANCE(R) +
                            " AU (the perturbation is too large)");
    }
}
