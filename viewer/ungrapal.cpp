#include "viewer/ungrapal.h"

#include <cmath>
#include <string>

#include "platform/unpixbuf.h"
#include "shared/files/unforstr.h"
#include "viewer/unconvar.h"

namespace {

constexpr int SOLID = 1;
constexpr int BLACK = 0, MAGENTA = 5;

// Layout of the value labels of each box: field width, decimals, column offset Z.
struct TLABEL {
  int WIDTH, DECIMALS, Z;
};
const TARRAY<TLABEL, 1, 6> LABELS = {{{9, 6, 10}, {8, 6, 9}, {5, 1, 6}, {0, 0, 0}, {8, 5, 9}, {5, 1, 6}}};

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
  for (std::int16_t Y : {YMING, YNULG, YMAXG}) LINE(PB.XN, Y, TOPIXEL(PB.XN + HFIG), Y);
  for (std::int16_t X : {XMING, XNULG, XMAXG}) LINE(X, PB.YN, X, TOPIXEL(PB.YN - HFIG));
}

void BOXVALUES(std::uint8_t I, TB B) {
  const TLABEL& L = LABELS[I];
  const std::string SA = FIXEDPOINT(EMIN[I], L.WIDTH, L.DECIMALS);
  const std::string SB = FIXEDPOINT((EMIN[I] + EMAX[I]) * 0.5L, L.WIDTH, L.DECIMALS);
  const std::string SC = FIXEDPOINT(EMAX[I], L.WIDTH, L.DECIMALS);
  const std::int16_t X = TOPIXEL(B.XN - static_cast<long>(L.Z) * HFIG + HALFH);
  OUTTEXTXY(X, TOPIXEL(YMING - HALFH), SA);
  OUTTEXTXY(X, TOPIXEL(YNULG - HALFH), SB);
  OUTTEXTXY(X, TOPIXEL(YMAXG - HALFH), SC);

  const std::string TA = FIXEDPOINT(TMIN / 1000000.0L, 6, 3), TC = FIXEDPOINT(TMAX / 1000000.0L, 6, 3);
  const long Y = B.YN + HALFH;
  OUTTEXTXY(TOPIXEL(XMING - TEXTWIDTH(TA) / 2), TOPIXEL(Y), TA);
  OUTTEXTXY(TOPIXEL(XMAXG - WFIG - HALFW - TEXTWIDTH(TC) / 2), TOPIXEL(Y), TC);

  // On a scale of zero span, time 0 has a place only when it is that one time.
  if (TMAX == TMIN && TMIN != 0.0L) return;
  const long X0 = TIMETOX(0.0L);
  LINE(TOPIXEL(X0), TOPIXEL(Y - HALFH), TOPIXEL(X0), TOPIXEL(Y - HFIG - HALFH));
  OUTTEXTXY(TOPIXEL(X0 - TEXTWIDTH("0.0") / 2), TOPIXEL(Y), "0.0");
}

void XY_POINTS(std::uint8_t I, TB B) {
  BOXNUMBER(B);
  BOXVALUES(I, B);
  const long double U = (EMIN[I] + EMAX[I]) * 0.5L;
  const bool FLAT = !(std::fabs(EMAX[I] - U) > 1e-8L);
  for (std::int32_t N = 1; N <= MUNSAT; ++N) {
    TELSREC& P = ELMSAT[N];
    const std::int16_t X = TOPIXEL(TIMETOX(P.TC));
    long Y = YMING + VALUEYMAX / 2;
    if (!FLAT) Y += ROUNDED((P.EL[I] - U) / (EMAX[I] - U) * VALUEYMAX * 0.5L);
    SETFILLSTYLE(SOLID, BLACK);
    SETCOLOR(BLACK);
    PIESLICE(X, TOPIXEL(Y), 0, 360, 1);
    P.XC[I] = X;
    P.YC[I] = TOPIXEL(Y);
  }
}
