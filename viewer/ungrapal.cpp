#include "viewer/ungrapal.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/unpixbuf.h"
#include "shared/files/unforstr.h"
#include "viewer/unaxtick.h"
#include "viewer/unconvar.h"

namespace {

constexpr int SOLID = 1;
constexpr int BLACK = 0, MAGENTA = 5;

// The longest value label: the column left of the value axis holds ten
// characters, half a character kept free on either side.
constexpr int LABELCHARS = 9;

// A real pixel offset rounded to the nearest integer (halfway to even).
long ROUNDED(long double V) {
  const long double R = std::nearbyint(V);
  if (!(R >= -32768.0L && R <= 32767.0L))
    RUNERROR("", 0, "a pixel position within -32768..32767, got " + FIXEDPOINT(R, 0, 0));
  return static_cast<long>(R);
}

// x of a time on the box's time scale; a scale of zero span puts every
// time on the middle of the axis.
long TIMETOX(long double T) {
  const long double D = TMAX - TMIN;
  if (D == 0.0L) return XNULG;
  return XMING + ROUNDED((T - TMIN) / D * VALUEXMAX);
}

// Whether the values of box I are all practically one.
bool FLATBOX(std::uint8_t I) { return !(std::fabs(EMAX[I] - (EMIN[I] + EMAX[I]) * 0.5L) > 1e-8L); }

// y of a value of box I, with the middle of its range on the middle line.
long VALUETOY(std::uint8_t I, long double V) {
  const long double U = (EMIN[I] + EMAX[I]) * 0.5L;
  long Y = YMING + VALUEYMAX / 2;
  if (!FLATBOX(I)) Y += ROUNDED((V - U) / (EMAX[I] - U) * VALUEYMAX * 0.5L);
  return Y;
}

// The value ticks of box I.
TTICKS VALUETICKS(std::uint8_t I) {
  if (FLATBOX(I)) return ONETICK((EMIN[I] + EMAX[I]) * 0.5L, LABELCHARS);
  // A tick label every two lines of text at most.
  const int COUNT = std::max(2, std::min(8, static_cast<int>(-VALUEYMAX / (2 * HFIG))));
  return ROUNDTICKS(EMIN[I], EMAX[I], COUNT, LABELCHARS);
}

// The time ticks, in millions of years, that leave room for their labels.
TTICKS TIMETICKS() {
  const long double LO = TMIN / 1e6L, HI = TMAX / 1e6L;
  if (!(HI > LO)) return ONETICK(LO, 8);
  TTICKS T;
  for (int COUNT = 10; COUNT >= 2; --COUNT) {
    T = ROUNDTICKS(LO, HI, COUNT, 8);
    std::size_t WIDEST = 0;
    for (long double V : T.AT) WIDEST = std::max(WIDEST, TICKLABEL(T, V).size());
    // Neighbouring labels a character apart at least.
    if (T.AT.size() < 2 || (T.AT[1] - T.AT[0]) / (HI - LO) * VALUEXMAX >= (WIDEST + 1) * WFIG) break;
  }
  return T;
}

// One dot per point.
void DOTS(std::uint8_t I) {
  for (std::int32_t N = 1; N <= MUNSAT; ++N) {
    TELSREC& P = ELMSAT[N];
    const std::int16_t X = TOPIXEL(TIMETOX(P.TC)), Y = TOPIXEL(VALUETOY(I, P.EL[I]));
    SETFILLSTYLE(SOLID, BLACK);
    SETCOLOR(BLACK);
    PIESLICE(X, Y, 0, 360, 1);
    P.XC[I] = X;
    P.YC[I] = Y;
  }
}

// For each pixel column, a line over the points that fall in it.
void ENVELOPE(std::uint8_t I) {
  const long WIDTH = VALUEXMAX + 1;
  std::vector<long> TOP(WIDTH, 32767), BOTTOM(WIDTH, -32768);
  for (std::int32_t N = 1; N <= MUNSAT; ++N) {
    TELSREC& P = ELMSAT[N];
    P.XC[I] = TOPIXEL(TIMETOX(P.TC));
    P.YC[I] = TOPIXEL(VALUETOY(I, P.EL[I]));
    // A time a fraction of a year outside the whole-year range still has a column.
    const long K = std::min(std::max(static_cast<long>(P.XC[I] - XMING), 0L), WIDTH - 1);
    TOP[K] = std::min(TOP[K], static_cast<long>(P.YC[I]));
    BOTTOM[K] = std::max(BOTTOM[K], static_cast<long>(P.YC[I]));
  }
  SETCOLOR(BLACK);
  for (long K = 0; K < WIDTH; ++K)
    if (TOP[K] <= BOTTOM[K]) LINE(TOPIXEL(XMING + K), TOPIXEL(TOP[K]), TOPIXEL(XMING + K), TOPIXEL(BOTTOM[K]));
}

}  // namespace

void SIXBOXESWITHELEM() {
  for (std::uint8_t I : {1, 2, 3, 5, 6}) XY_POINTS(I, PB[I]);
}

void BOXNUMBER(TB PB) {
  SETCOLOR(MAGENTA);
  OUTTEXTXY(TOPIXEL(PB.XN + HFIG), TOPIXEL(PB.Y1 + HALFH), "   " + ELMSAT[1].SN);
  XMING = TOPIXEL(PB.XN + ONEHALFH);
  YMING = TOPIXEL(PB.YN - ONEHALFH);
  XMAXG = TOPIXEL(PB.XM - ONEHALFH);
  YMAXG = TOPIXEL(PB.YM + ONEHALFH);
  XNULG = TOPIXEL((XMAXG - XMING) / 2 + XMING);
  YNULG = TOPIXEL(YMING - (YMING - YMAXG) / 2);
  VALUEXMAX = TOPIXEL(XMAXG - XMING);
  VALUEYMAX = TOPIXEL(YMAXG - YMING);
  SETCOLOR(BLACK);
}

void BOXVALUES(std::uint8_t I, TB B) {
  SETCOLOR(BLACK);
  // No points: the start values of the empty ranges at the ends of the axis.
  if (EMIN[I] > EMAX[I]) {
    for (const auto& [V, Y] : {std::pair<long double, long>{EMIN[I], YMING}, {EMAX[I], YMAXG}}) {
      const std::string S = FIXEDPOINT(V, 0, 1);
      OUTTEXTXY(TOPIXEL(B.XN - HALFH - TEXTWIDTH(S)), TOPIXEL(Y - HALFH), S);
    }
  } else {
    const TTICKS T = VALUETICKS(I);
    for (long double V : T.AT) {
      const std::int16_t Y = TOPIXEL(VALUETOY(I, V));
      LINE(B.XN, Y, TOPIXEL(B.XN + HFIG), Y);
      const std::string S = TICKLABEL(T, V);
      OUTTEXTXY(TOPIXEL(B.XN - HALFH - TEXTWIDTH(S)), TOPIXEL(Y - HALFH), S);
    }
    if (T.OFFSET) {
      TTICKS FROM = T;
      FROM.OFFSET = false;
      OUTTEXTXY(TOPIXEL(B.X1 + HALFW), TOPIXEL(B.Y1 + HALFH), TICKLABEL(FROM, T.FROM) + " +");
    }
  }

  // Time ticks, each label centred under its tick, clear of the unit at the axis' end.
  const TTICKS T = TIMETICKS();
  const long Y = B.YN + HALFH;
  const std::string UNIT = "Myr";
  const long UNITX = B.X2 - HALFW - TEXTWIDTH(UNIT);
  for (long double V : T.AT) {
    const long X = TIMETOX(V * 1e6L);
    LINE(TOPIXEL(X), B.YN, TOPIXEL(X), TOPIXEL(B.YN - HFIG));
    const std::string S = TICKLABEL(T, V);
    const long LEFT = X - TEXTWIDTH(S) / 2;
    if (LEFT + TEXTWIDTH(S) < UNITX - WFIG) OUTTEXTXY(TOPIXEL(LEFT), TOPIXEL(Y), S);
  }
  OUTTEXTXY(TOPIXEL(UNITX), TOPIXEL(Y), UNIT);
}

void XY_POINTS(std::uint8_t I, TB B) {
  BOXNUMBER(B);
  BOXVALUES(I, B);
  if (MUNSAT > VALUEXMAX + 1)
    ENVELOPE(I);
  else
    DOTS(I);
}
