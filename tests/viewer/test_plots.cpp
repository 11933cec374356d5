// The five plots on a 640 x 480 headless window: dots or envelope, round ticks and their labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Few points: one dot each, at the place of the linear scales. The ticks
// stand at round values with labels of the digits that tell them apart, the
// time in millions of years with its unit at the axis' end.
TEST(Plots, DotsAndRoundTicksOfASmallHistory) {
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
  // Value ticks every 0.1 (the most that fit a label every two lines), each
  // label ending half a cell left of the axis.
  const struct {
    int Y;
    const char* LABEL;
  } VALUES[] = {{132, "0.8"}, {108, "0.9"}, {84, "1.0"}, {60, "1.1"}, {36, "1.2"}};
  for (const auto& V : VALUES) {
    for (int X = 92; X <= 100; ++X) EXPECT_EQ(GETPIXEL(X, V.Y), 0) << X << "," << V.Y;
    EXPECT_TRUE(TEXTSHOWN(88 - 24, V.Y - 4, V.LABEL, 0)) << V.LABEL;
  }
  // Time ticks every million years, labels centred under them; the last one
  // gives way to the unit.
  const struct {
    int X;
    const char* LABEL;
  } TIMES[] = {{104, "-3"}, {150, "-2"}, {196, "-1"}, {243, "0"}};
  for (const auto& T : TIMES) {
    for (int Y = 136; Y <= 144; ++Y) EXPECT_EQ(GETPIXEL(T.X, Y), 0) << T.X << "," << Y;
    EXPECT_TRUE(TEXTSHOWN(T.X - 4 * static_cast<int>(std::string(T.LABEL).size()), 148, T.LABEL, 0)) << T.LABEL;
  }
  for (int Y = 136; Y <= 144; ++Y) EXPECT_EQ(GETPIXEL(289, Y), 0) << Y;
  EXPECT_TRUE(TEXTSHOWN(289, 148, "Myr", 0));
  // Box 2: a flat eccentricity puts every dot on the middle line, with one
  // label of all its digits; the name stands right of the value axis.
  for (int N = 1; N <= 4; ++N) EXPECT_EQ(ELMSAT[N].YC[2], 236) << N;
  EXPECT_TRUE(TEXTSHOWN(88 - 48, 232, "0.0167", 0));
  EXPECT_TRUE(TEXTSHOWN(100, 168, "     Earth", 5));
  EXPECT_TRUE(TEXTSHOWN(205, 168, "eccentricity", 5));
  CLOSEGRAPH();
}

// Values whose round ticks need more digits than the column holds are
// labelled from an offset written at the box's top left.
TEST(Plots, LongValuesAreLabelledFromAnOffset) {
  ENTERFRESHDIR("plots");
  WRITETEXT("zearelem.txt", EARTHRECORD(0.0L, 12.3456781L) + EARTHRECORD(100.0L, 12.3456789L));
  WRITETEXT("xearelem.txt", EARTHRECORD(0.0L, 12.3456781L));
  DRAW(3);
  EXPECT_TRUE(TEXTSHOWN(16, 16, "12.3456782 +", 0));
  // Ticks every 2e-7 from 12.3456782: y = 84 - (v - 12.3456785) / 4e-7 * 48.
  const struct {
    int Y;
    const char* LABEL;
  } VALUES[] = {{120, "0"}, {96, "+2e-7"}, {72, "+4e-7"}, {48, "+6e-7"}};
  for (const auto& V : VALUES)
    EXPECT_TRUE(TEXTSHOWN(88 - 8 * static_cast<int>(std::string(V.LABEL).size()), V.Y - 4, V.LABEL, 0)) << V.LABEL;
  CLOSEGRAPH();
}

// More points than pixel columns: each column is a line from the lowest to
// the highest of its points, and every point lies on it.
TEST(Plots, MorePointsThanColumnsDrawTheirEnvelope) {
  ENTERFRESHDIR("plots");
  std::vector<long double> FORWARD, BACKWARD;
  for (int K = 0; K <= 1000; ++K) {
    FORWARD.push_back(100.0L * K);
    BACKWARD.push_back(-100.0L * K);
  }
  WRITEHISTORY("zearelem.txt", FORWARD);
  WRITEHISTORY("xearelem.txt", BACKWARD);
  DRAW(4);
  ASSERT_EQ(MUNSAT, 2002);
  int TOP[640], BOTTOM[640];
  for (int X = 0; X < 640; ++X) TOP[X] = 1000, BOTTOM[X] = -1;
  for (int N = 1; N <= MUNSAT; ++N) {
    const int X = ELMSAT[N].XC[2], Y = ELMSAT[N].YC[2];
    TOP[X] = std::min(TOP[X], Y);
    BOTTOM[X] = std::max(BOTTOM[X], Y);
  }
  int COLUMNS = 0;
  for (int X = PB[2].XN + 12; X <= PB[2].XM - 12; ++X) {
    ASSERT_LE(TOP[X], BOTTOM[X]) << "a column without points at " << X;
    ++COLUMNS;
    for (int Y = TOP[X]; Y <= BOTTOM[X]; ++Y) EXPECT_EQ(GETPIXEL(X, Y), 0) << X << "," << Y;
    // Nothing black just above or below, where a dot of radius 1 would reach.
    if (TOP[X] - 1 > PB[2].YM + 12) {
      EXPECT_NE(GETPIXEL(X, TOP[X] - 1), 0) << X;
    }
    if (BOTTOM[X] + 1 < PB[2].YN - 12) {
      EXPECT_NE(GETPIXEL(X, BOTTOM[X] + 1), 0) << X;
    }
  }
  EXPECT_EQ(COLUMNS, 186);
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
    // The one time labelled under the middle of box 1's time axis.
    EXPECT_TRUE(C.ZEROMARK ? TEXTSHOWN(196 - 12, 148, "0.0", 0) : TEXTSHOWN(196 - 24, 148, "0.0001", 0)) << C.T;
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
  // Nothing black in the plot area; the start values label its ends.
  int BLACKINPLOT = 0;
  for (int Y = 37; Y < 132; ++Y)
    for (int X = 105; X < 289; ++X) BLACKINPLOT += GETPIXEL(X, Y) == 0;
  EXPECT_EQ(BLACKINPLOT, 0);
  EXPECT_TRUE(TEXTSHOWN(16, 128, "1000000.0", 0));
  EXPECT_TRUE(TEXTSHOWN(8, 32, "-1000000.0", 0));
  EXPECT_TRUE(TEXTSHOWN(100, 168, "   Mercury", 5));  // the name entry 1 last held
  CLOSEGRAPH();
}

}  // namespace
