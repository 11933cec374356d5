/*
 * Turns a place between a start and a target year into report text and a bar, and keeps that
 * report on standard output. TPROGRESS feeds the text functions its fixed range and the seconds
 * since START. With BAR set, STEP and RUN both go through DRAW, which sets DRAWN; NOTE and END
 * read that flag to wipe or close the open line.
 */
#include "shared/run/unprogre.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Share of the way from FROM to TARGET that AT has gone, 0 to 1.
long double SHARE(long double FROM, long double AT, long double TARGET) {
  if (TARGET == FROM) return 1.0L;
  // The signs cancel for a backward run: from 0 to -1000, at -250, the share is 0.25.
  return std::min(1.0L, std::max(0.0L, (AT - FROM) / (TARGET - FROM)));
}

}  // namespace

std::string DURATIONTEXT(double SECONDS) {
  // Rounded before the units are chosen, so 59.7 gives "1m00s" and not "60s".
  const long S = std::lround(std::max(0.0, SECONDS));
  char B[32];
  if (S < 60)
    std::snprintf(B, sizeof B, "%lds", S);
  else if (S < 3600)
    std::snprintf(B, sizeof B, "%ldm%02lds", S / 60, S % 60);
  else if (S < 86400)
    std::snprintf(B, sizeof B, "%ldh%02ldm", S / 3600, S % 3600 / 60);
  else
    std::snprintf(B, sizeof B, "%ldd%02ldh", S / 86400, S % 86400 / 3600);
  return B;
}

std::string YEARSTEXT(long double YEARS) {
  char B[64];
  std::snprintf(B, sizeof B, "%.5Lf", YEARS);
  std::string S = B;
  // The printed point stops the erasing: "10100.00000" becomes "10100.", then "10100".
  S.erase(S.find_last_not_of('0') + 1);
  if (S.back() == '.') S.pop_back();
  if (S == "-0") S = "0";
  return S;
}

std::string PROGRESSTEXT(long double FROM, long double AT, long double TARGET, double SECONDS) {
  char B[160];
  std::snprintf(B, sizeof B, "year %s of %s (from %s): %.1f%% done", YEARSTEXT(AT).c_str(),
                YEARSTEXT(TARGET).c_str(), YEARSTEXT(FROM).c_str(),
                static_cast<double>(100.0L * SHARE(FROM, AT, TARGET)));
  std::string S = B;
  const double DONE = static_cast<double>(std::fabs(AT - FROM));
  if (!(SECONDS > 0.0) || DONE == 0.0) return S + ", ? years/s, ? left";
  const double RATE = DONE / SECONDS;
  // From 1000 on, %.3g would switch to an exponent, 1234 giving "1.23e+03".
  std::snprintf(B, sizeof B, RATE >= 100.0 ? ", %.0f years/s" : ", %.3g years/s", RATE);
  S += B;
  // Past the target the distance would count as time still to go, hence the 0. Otherwise 30300 of
  // 1000000 years from 0 in 187 s leave 969700 years at 162 years/s, "1h39m".
  const double LEFT = SHARE(FROM, AT, TARGET) >= 1.0L ? 0.0 : static_cast<double>(std::fabs(TARGET - AT)) / RATE;
  return S + ", " + DURATIONTEXT(LEFT) + " left";
}

std::string PROGRESSBAR(long double FROM, long double AT, long double TARGET, int WIDTH) {
  // SHARE stays within 0 to 1, so neither string below gets a negative length.
  const int FULL = static_cast<int>(std::floor(WIDTH * SHARE(FROM, AT, TARGET)));
  return "[" + std::string(FULL, '#') + std::string(WIDTH - FULL, '.') + "]";
}

TPROGRESS::TPROGRESS(long double FROMYEARS, long double TARGETYEARS, bool ASBAR)
    : FROM(FROMYEARS), TARGET(TARGETYEARS), BAR(ASBAR), START(std::chrono::steady_clock::now()), LASTDRAW(START) {}

TPROGRESS::~TPROGRESS() { END(); }

double TPROGRESS::SECONDS() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - START).count();
}

void TPROGRESS::DRAW(long double AT) {
  LASTDRAW = std::chrono::steady_clock::now();
  // The escape clears what a longer earlier report left to the right.
  std::printf("\r%s %s\033[K", PROGRESSBAR(FROM, AT, TARGET, 24).c_str(),
              PROGRESSTEXT(FROM, AT, TARGET, SECONDS()).c_str());
  std::fflush(stdout);
  DRAWN = true;
}

void TPROGRESS::STEP(long double AT) {
  // RUN skips this time limit, so the end of a run is drawn even just after a step.
  if (BAR && std::chrono::steady_clock::now() - LASTDRAW >= std::chrono::milliseconds(100)) DRAW(AT);
}

void TPROGRESS::RUN(long double AT) {
  if (BAR) {
    DRAW(AT);
  } else {
    std::printf("%s\n", PROGRESSTEXT(FROM, AT, TARGET, SECONDS()).c_str());
    std::fflush(stdout);
  }
}

void TPROGRESS::NOTE(const std::string& LINE) {
  if (DRAWN) std::printf("\r\033[K");
  // The note has taken the bar's line, so an END that follows must not add an empty one.
  DRAWN = false;
  std::printf("%s\n", LINE.c_str());
  std::fflush(stdout);
}

void TPROGRESS::END() {
  if (!DRAWN) return;
  std::printf("\n");
  std::fflush(stdout);
  DRAWN = false;
}
