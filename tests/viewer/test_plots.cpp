// The five plots on a 640 x 480 headless window: dots, labels, ticks and the time-zero mark.
#include <gtest/gtest.h>

#include <string>

#include "platform/unfont88.h"
#include "platform/unpixbuf.h"
#include "shared/files/unhisfil.h"
#include "tests/viewer/unfixhis.h"
#include "viewer/unconvar.h"
#include "viewer/ungrapal.h"
#include "viewer/ungraphi.h"
#include "viewer/ungravar.h"
#include "viewer/unredsec.h"

namespace {

// True when TEXT stands at (X, Y) in colour C: every set pixel of its glyphs shows C.
bool TEXTSHOWN(int X, int Y, const std::string& TEXT, int C) {
  for (std::size_t I = 0; I < TEXT.size(); ++I)
    for (int ROW = 0; ROW < 8; ++ROW)
      for (int COL = 0; COL < 8; ++COL)
        if ((FONTROW(static_cast<unsigned char>(TEXT[I]), ROW) & (0x80 >> COL)) &&
            GETPIXEL(X + 8 * static_cast<int>(I) + COL, Y + ROW) != C)
          return false;
  return true;
}

// A black dot of radius 1 (a plus of five pixels) centred at (X, Y).
bool DOTAT(int X, int Y) {
  return GETPIXEL(X, Y) == 0 && GETPIXEL(X - 1, Y) == 0 && GETPIXEL(X + 1, Y) == 0 &&
         GETPIXEL(X, Y - 1) == 0 && GETPIXEL(X, Y + 1) == 0;
}

// Earth's elements with the semi-major axis A and a fixed eccentricity.
std::string EARTHRECORD(long double T, long double A) {
  TKELALL EA = FIXTUREELEMENTS(T);
  EA[3][1] = A;
  EA[3][2] = 0.0167L;
  return FORMATELEMENTS(T, EA);
}

void DRAW(std::uint8_t NP) {
  SETGRAPHOUTPUT(TGRAPHOUT::HEADLESS, 640, 480, "test");
  INITGRAPHFORVIEW();
  TOFIGURESIXBOXES();
  BOXTITLEWITHAXES();
  SECULARELEM(NP);
  SIXBOXESWITHELEM();
}

TEST(Plots, DotsLabelsAndTimeZeroOfASmallHistory) {
  ENTERFRESHDIR("plots");
  WRITETEXT("zearelem.txt", EARTHRECORD(0.0L, 1.0L) + EARTHRECORD(1000000.0L, 1.2L));
  // The backward file at the forward one's spacing (a million years).
  WRITETEXT("xearelem.txt", EARTHRECORD(0.0L, 1.0L) + EARTHRECORD(-1000000.0L, 1.0L) +
                                EARTHRECORD(-2000000.0L, 1.0L) + EARTHRECORD(-3000000.0L, 0.8L));
  DRAW(3);
  // Box 1: plot area x 104..289 (time -3 to 1 million years), y 132..36 (a 0.8 to 1.2).
  const int WANT[4][3] = {{1, 243, 84}, {2, 289, 36}, {3, 243, 84}, {6, 104, 132}};
  ASSERT_EQ(MUNSAT, 6);
  for (const auto& W : WANT) {
    EXPECT_EQ(ELMSAT[W[0]].XC[1], W[1]) << W[0];
    EXPECT_EQ(ELMSAT[W[0]].YC[1], W[2]) << W[0];
    EXPECT_TRUE(DOTAT(W[1], W[2])) << W[0];
  }
  // Ticks: on the value axis at the plot's bottom, middle and top; on the time axis at its ends and middle.
  for (int Y : {132, 84, 36})
    for (int X = 92; X <= 100; ++X) EXPECT_EQ(GETPIXEL(X, Y), 0) << X << "," << Y;
  for (int X : {104, 196})
    for (int Y = 136; Y <= 144; ++Y) EXPECT_EQ(GETPIXEL(X, Y), 0) << X << "," << Y;
  EXPECT_TRUE(TEXTSHOWN(16, 128, " 0.800000", 0));
  EXPECT_TRUE(TEXTSHOWN(16, 80, " 1.000000", 0));
  EXPECT_TRUE(TEXTSHOWN(16, 32, " 1.200000", 0));
  EXPECT_TRUE(TEXTSHOWN(80, 148, "-3.000", 0));   // centred under the left tick
  EXPECT_TRUE(TEXTSHOWN(253, 148, " 1.000", 0));  // 1.5 cells left of the right tick
  // Time 0 three quarters of the way along: a mark up from the axis and "0.0" under it.
  for (int Y = 136; Y <= 144; ++Y) EXPECT_EQ(GETPIXEL(243, Y), 0) << Y;
  EXPECT_TRUE(TEXTSHOWN(231, 148, "0.0", 0));
  // Box 3 always spans the full circle; its labels, 6 cells left of the axis, end 4 pixels before it.
  EXPECT_TRUE(TEXTSHOWN(48, 432, "  0.0", 0));
  EXPECT_TRUE(TEXTSHOWN(48, 384, "180.0", 0));
  EXPECT_TRUE(TEXTSHOWN(48, 336, "360.0", 0));
  // Box 2: a flat eccentricity puts every dot on the middle line; the name
  // stands right of the value axis, clear of the short title.
  for (int N = 1; N <= 4; ++N) EXPECT_EQ(ELMSAT[N].YC[2], 236) << N;
  EXPECT_TRUE(TEXTSHOWN(100, 168, "     Earth", 5));
  EXPECT_TRUE(TEXTSHOWN(205, 168, "eccentricity", 5));
  CLOSEGRAPH();
}

TEST(Plots, ZeroTimeSpanPutsTheDotsOnTheMiddleOfTheTimeAxis) {
  ENTERFRESHDIR("plots");
  struct {
    long double T;
    bool ZEROMARK;
  } const CASES[] = {{100.0L, false}, {0.0L, true}};
  for (const auto& C : CASES) {
    WRITEHISTORY("zearelem.txt", {C.T});
    WRITEHISTORY("xearelem.txt", {C.T});
    DRAW(6);
    ASSERT_EQ(MUNSAT, 2);
    EXPECT_EQ(TMIN, TMAX);
    for (int I : {1, 2, 3, 5, 6})
      for (int N = 1; N <= 2; ++N) EXPECT_EQ(ELMSAT[N].XC[I], (PB[I].XN + 12 + PB[I].XM - 12) / 2) << I;
    // "0.0" under the middle of box 1's time axis only when time 0 is that one time.
    EXPECT_EQ(TEXTSHOWN(196 - 12, 148, "0.0", 0), C.ZEROMARK) << C.T;
    CLOSEGRAPH();
  }
}

TEST(Plots, NoPointsDrawsNoDotsAndLabelsTheStartValues) {
  ENTERFRESHDIR("plots");
  WRITEHISTORY("zearelem.txt", {0.0L, 100.0L});
  WRITEHISTORY("xearelem.txt", {});
  DRAW(1);
  WRITETEXT("zearelem.txt", "");
  SETCOLOR(0);
  TOFIGURESIXBOXES();
  BOXTITLEWITHAXES();
  SECULARELEM(2);
  SIXBOXESWITHELEM();
  EXPECT_EQ(MUNSAT, 0);
  // The long labels reach into the plot up to x = 135; right of them nothing is black.
  int BLACKINPLOT = 0;
  for (int Y = 37; Y < 132; ++Y)
    for (int X = 136; X < 289; ++X) BLACKINPLOT += GETPIXEL(X, Y) == 0;
  EXPECT_EQ(BLACKINPLOT, 0);
  EXPECT_TRUE(TEXTSHOWN(16, 128, "1000000.000000", 0));
  EXPECT_TRUE(TEXTSHOWN(16, 32, "-1000000.000000", 0));
  EXPECT_TRUE(TEXTSHOWN(100, 168, "   Mercury", 5));  // the name entry 1 last held
  CLOSEGRAPH();
}

}  // namespace
