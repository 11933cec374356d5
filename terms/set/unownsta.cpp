/*
 * Reads a user's start for the eight planets, either as a table of orbital elements or as position
 * and velocity vectors, and turns it into the elements the runs use. Both readers split the file
 * into lines of words and let PLANETROWS collect six numbers per planet, in whatever order the
 * lines come. They then convert planet by planet and pass the result through the same final
 * checks. The line number of each planet is kept throughout, so that an error found late still
 * points at the user's line.
 */
#include "terms/set/unownsta.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <vector>

#include "shared/core/unallcon.h"
#include "shared/engine/undomain.h"
#include "shared/run/unoptarg.h"
#include "shared/files/unreadtx.h"
#include "shared/core/unrunerr.h"
#include "terms/start/unjstart.h"
#include "terms/start/unvecelm.h"

namespace {

// Indexed by planet number minus one; the names serve both for matching input words and for
// messages.
const char* const PLANETNAMES[MAXIPA] = {"Mercury", "Venus",  "Earth",  "Mars",
                                         "Jupiter", "Saturn", "Uranus", "Neptune"};

// One line of a start file: its number and its words, the comment cut off.
struct TLINE {
  long NO;
  std::vector<std::string> WORDS;
};

std::vector<TLINE> LINESOF(const std::string& NAME) {
  TTEXTIN F(NAME);
  std::vector<TLINE> OUT;
  while (!F.ATEND()) {
    const long NO = F.LINE();
    std::string TEXT = F.READLINE("a line");
    // Without a '#', find returns npos and substr keeps the whole line.
    TEXT = TEXT.substr(0, TEXT.find('#'));
    std::istringstream S(TEXT);
    TLINE L{NO, {}};
    for (std::string W; S >> W;) L.WORDS.push_back(W);
    // Blank and comment-only lines are dropped, so a TLINE has at least one word and callers may
    // read WORDS[0] untested.
    if (!L.WORDS.empty()) OUT.push_back(L);
  }
  return OUT;
}

std::string LOWER(std::string S) {
  // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes;
  // hence the cast to unsigned char.
  for (char& C : S) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return S;
}

// The planet a line names, 1..8, or 0.
int PLANETOF(const std::string& WORD) {
  // Only a single digit counts as a number: "5" is Jupiter, while "9" and "05" fall through to the
  // names and give 0.
  if (WORD.size() == 1 && WORD[0] >= '1' && WORD[0] <= '8') return WORD[0] - '0';
  const std::string W = LOWER(WORD);
  if (W == "emb" || W == "earth-moon") return 3;
  for (int N = 1; N <= MAXIPA; ++N)
    if (W == LOWER(PLANETNAMES[N - 1])) return N;
  return 0;
}

long double NUMBER(const std::string& NAME, const TLINE& L, std::size_t K, const char* WHAT) {
  std::size_t USED = 0;
  bool RANGE = false;
  const long double X = HELDSTRTOLD(L.WORDS[K], USED, RANGE);
  // The whole word must be used up, so "1.5x" is refused rather than read as 1.5; infinities and
  // NaN are refused too.
  if (USED != L.WORDS[K].size() || RANGE || !std::isfinite(X))
    RUNERROR(NAME, L.NO, std::string("expected ") + WHAT + ", got \"" + L.WORDS[K] + "\"");
  return X;
}

// The planet lines of a start file, six numbers each, every planet once, in
// the order of the planets; the epoch, if given, J2000.
//   Returned: ROWS[N] the numbers of planet N, LINES[N] its line
void PLANETROWS(const std::string& NAME, const std::vector<TLINE>& LINES, const char* const WHAT[6],
                const std::string& KEYWORD, std::vector<std::string>& VALUE, TARRAY<long double, 1, 48>& ROWS,
                TARRAY<long, 1, 8>& LINEOF) {
  // Zero marks a planet not seen yet. The test for repeated planets and the one for missing
  // planets both rest on it.
  for (int N = 1; N <= MAXIPA; ++N) LINEOF[N] = 0;
  long LAST = 1;
  for (const TLINE& L : LINES) {
    LAST = L.NO;
    const std::string KEY = LOWER(L.WORDS[0]);
    if (KEY == "epoch") {
      if (L.WORDS.size() != 2) RUNERROR(NAME, L.NO, "expected \"epoch 2451545.0\"");
      const long double JD = NUMBER(NAME, L, 1, "a Julian date");
      // The value has an exact binary form, so testing for equality is sound here.
      if (JD != 2451545.0L)
        RUNERROR(NAME, L.NO,
                 "expected the epoch 2451545.0 (J2000.0), got " + L.WORDS[1] +
                     ": a start at another epoch is not supported, the history begins at J2000");
      continue;
    }
    // An empty KEYWORD switches this branch off; in an element table the word "frame" is then
    // refused as an unknown planet.
    if (!KEYWORD.empty() && KEY == KEYWORD) {
      if (L.WORDS.size() != 2) RUNERROR(NAME, L.NO, "expected \"" + KEYWORD + "\" and one word");
      // Values are only collected here. How many there may be and which words are allowed is for
      // the caller to decide.
      VALUE.push_back(LOWER(L.WORDS[1]));
      continue;
    }
    const int N = PLANETOF(L.WORDS[0]);
    if (N == 0)
      RUNERROR(NAME, L.NO,
               "expected a planet (1 to 8, or mercury ... neptune) at the start of the line, got \"" +
                   L.WORDS[0] + "\"");
    if (LINEOF[N] != 0)
      RUNERROR(NAME, L.NO, std::string("expected each planet once: ") + PLANETNAMES[N - 1] + " is also on line " +
                               std::to_string(LINEOF[N]));
    if (L.WORDS.size() != 7) RUNERROR(NAME, L.NO, "expected the planet and six numbers");
    // The rows lie flat and count from 1: planet N fills slots 6(N - 1) + 1 to 6N, so Jupiter, N =
    // 5, takes 25 to 30.
    for (int K = 1; K <= 6; ++K) ROWS[6 * (N - 1) + K] = NUMBER(NAME, L, K, WHAT[K - 1]);
    LINEOF[N] = L.NO;
  }
  for (int N = 1; N <= MAXIPA; ++N)
    if (LINEOF[N] == 0)
      RUNERROR(NAME, LAST, std::string("expected a line for each of the eight planets: ") + PLANETNAMES[N - 1] +
                               " (" + std::to_string(N) + ") is missing");
}

// The checks that the runs' bounds and the series ask of every start.
void CHECKELEMENTS(const std::string& NAME, const TKELALL& E, const TARRAY<long, 1, 8>& LINEOF) {
  for (int N = 1; N <= MAXIPA; ++N) {
    const std::string WHO = std::string(PLANETNAMES[N - 1]) + ": ";
    if (!WITHIN(E[N][1], MINAXIS, MAXAXIS))
      RUNERROR(NAME, LINEOF[N], WHO + "expected a semi-major axis from 0.1 to 1000 AU, got " + DOMAINTEXT(E[N][1]));
    if (!BELOWONE(E[N][2]))
      RUNERROR(NAME, LINEOF[N], WHO + "expected an eccentricity at least 0 and below 1, got " + DOMAINTEXT(E[N][2]));
    if (!BELOWONE(E[N][3]))
      RUNERROR(NAME, LINEOF[N],
               WHO + "expected an inclination whose sine is below 1 (below 90 degrees), got sin I = " +
                   DOMAINTEXT(E[N][3]));
    // The axes must rise strictly in planet order. This also rules out equal axes, which
    // GENERATETERMS refuses.
    if (N > 1 && !(E[N][1] > E[N - 1][1]))
      RUNERROR(NAME, LINEOF[N],
               WHO + "expected a semi-major axis above that of " + PLANETNAMES[N - 2] + " (" +
                   DOMAINTEXT(E[N - 1][1]) + " AU), got " + DOMAINTEXT(E[N][1]));
  }
}

}  // namespace

void READELEMENTTABLE(const std::string& NAME, TKELALL& E) {
  static const char* const WHAT[6] = {"a semi-major axis (AU)",       "an eccentricity",
                                      "an inclination (degrees)",     "a mean longitude (degrees)",
                                      "a longitude of perihelion (degrees)", "a longitude of the node (degrees)"};
  TARRAY<long double, 1, 48> X;
  TARRAY<long, 1, 8> LINEOF;
  // Stays empty, because this format has no keyword line.
  std::vector<std::string> NONE;
  PLANETROWS(NAME, LINESOF(NAME), WHAT, "", NONE, X, LINEOF);
  for (int N = 1; N <= MAXIPA; ++N) {
    const int B = 6 * (N - 1);
    const long double I = X[B + 3];
    // Tested in degrees, before the conversion, since a sine alone cannot tell 100 degrees from
    // 80. Exactly 90 passes here and is left to the sine test in CHECKELEMENTS.
    if (!WITHIN(I, 0.0L, 90.0L))
      RUNERROR(NAME, LINEOF[N], std::string(PLANETNAMES[N - 1]) + ": expected an inclination from 0 to 90 degrees");
    // Numbers 4 to 6 are the three longitudes; up to ten turns either way are accepted, so they
    // need not be reduced to one turn.
    for (int K = 4; K <= 6; ++K)
      if (!WITHIN(X[B + K], -3600.0L, 3600.0L))
        RUNERROR(NAME, LINEOF[N], std::string(PLANETNAMES[N - 1]) + ": expected " + WHAT[K - 1] +
                                      " from -3600 to 3600");
    TABLEELEMENTS(X[B + 1], X[B + 2], I, X[B + 4], X[B + 5], X[B + 6], E[N]);
  }
  CHECKELEMENTS(NAME, E, LINEOF);
}

void READSTATEVECTORS(const std::string& NAME, const TMASSES& M, TKELALL& E) {
  static const char* const WHAT[6] = {"x (AU)", "y (AU)", "z (AU)", "vx (AU/day)", "vy (AU/day)", "vz (AU/day)"};
  const std::vector<TLINE> LINES = LINESOF(NAME);
  TARRAY<long double, 1, 48> X;
  TARRAY<long, 1, 8> LINEOF;
  std::vector<std::string> FRAME;
  PLANETROWS(NAME, LINES, WHAT, "frame", FRAME, X, LINEOF);
  // The frame must be given exactly once. There is no default, because the six numbers alone do
  // not show which axes they refer to.
  if (FRAME.size() != 1 || (FRAME[0] != "ecliptic" && FRAME[0] != "equator"))
    RUNERROR(NAME, LINES.empty() ? 1 : LINES[0].NO,
             "expected one line \"frame ecliptic\" (J2000 mean ecliptic and equinox) or \"frame equator\" (ICRF)");
  for (int N = 1; N <= MAXIPA; ++N) {
    const int B = 6 * (N - 1);
    long double R[3] = {X[B + 1], X[B + 2], X[B + 3]}, V[3] = {X[B + 4], X[B + 5], X[B + 6]};
    const std::string WHO = std::string(PLANETNAMES[N - 1]) + ": ";
    const long double RR = std::sqrt(R[0] * R[0] + R[1] * R[1] + R[2] * R[2]);
    const long double VV = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
    // One AU is about 1.5e8 km, so a planet's position given in km is far above the 1e5 at which
    // the message asks about the unit.
    if (!WITHIN(RR, MINAXIS, MAXAXIS))
      RUNERROR(NAME, LINEOF[N],
               WHO + "expected a position in AU, 0.1 to 1000 AU from the Sun, got " + DOMAINTEXT(RR) +
                   (RR > 1e5L ? " (in km?)" : ""));
    // The Earth moves at about 0.017 AU/day or 30 km/s, so this bound catches speeds in km/s. The
    // negated form refuses NaN too.
    if (!(VV <= 1.0L))
      RUNERROR(NAME, LINEOF[N], WHO + "expected a velocity in AU/day, below 1, got a speed of " + DOMAINTEXT(VV) +
                                    " (in km/s?)");
    // Position and velocity must be turned together. A rotation keeps lengths, so RR and VV from
    // above still hold afterwards.
    if (FRAME[0] == "equator") {
      EQUATORTOECLIPTIC(R);
      EQUATORTOECLIPTIC(V);
    }
    // An orbit is bound when v^2 < 2 mu / r. At 1 AU with mu about 0.000296 the limit is about
    // 0.0243 AU/day. Testing it before the conversion gives an unbound orbit its own message.
    if (!(VV * VV * RR < 2 * M.MU[N]))
      RUNERROR(NAME, LINEOF[N],
               WHO + "expected an elliptic orbit about the Sun: the speed " + DOMAINTEXT(VV) +
                   " AU/day is at or above the escape speed there (a velocity in AU/day?)");
    // Speed and distance have passed by now, so a false result is reported as a retrograde orbit.
    if (!VECTORTOELEMENTS(R, V, M.MU[N], E[N]))
      RUNERROR(NAME, LINEOF[N], WHO + "expected a prograde orbit, got a retrograde one");
  }
  CHECKELEMENTS(NAME, E, LINEOF);
}
