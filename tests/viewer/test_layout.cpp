// Screen layout of the viewer on a 640 x 480 headless window: the worked example.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/unfont88.h"
#include "platform/unpixbuf.h"
#include "shared/core/unrunerr.h"
#include "viewer/ungraphi.h"
#include "viewer/ungravar.h"

namespace {

// Number of set glyph pixels of TEXT at (X, Y) that do not show colour C,
// and of the text's unset cell pixels that do (the text drawn exactly there
// gives 0).
int TEXTMISMATCH(int X, int Y, const std::string& TEXT, int C) {
  int BAD = 0;
  for (std::size_t I = 0; I < TEXT.size(); ++I)
    for (int ROW = 0; ROW < 8; ++ROW)
      for (int COL = 0; COL < 8; ++COL) {
        const bool SET = FONTROW(static_cast<unsigned char>(TEXT[I]), ROW) & (0x80 >> COL);
        const bool SHOWN = GETPIXEL(X + 8 * static_cast<int>(I) + COL, Y + ROW) == C;
        if (SET != SHOWN) ++BAD;
      }
  return BAD;
}

class Layout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SETGRAPHOUTPUT(TGRAPHOUT::HEADLESS, 640, 480, "test");
    INITGRAPHFORVIEW();
    TOFIGURESIXBOXES();
    BOXTITLEWITHAXES();
  }
};

TEST_F(Layout, CellAndBoxesOfTheWorkedExample) {
  EXPECT_EQ(MAXXCOOR, 639);
  EXPECT_EQ(MAXYCOOR, 479);
  EXPECT_EQ(HFIG, 8);
  EXPECT_EQ(WFIG, 8);
  EXPECT_EQ(HALFH, 4);
  EXPECT_EQ(HALFW, 4);
  EXPECT_EQ(ONEHALFH, 12);
  const int WANT[7][4] = {{0, 0, 0, 0},          {12, 12, 317, 160},  {12, 164, 317, 312},
                          {12, 316, 317, 464},   {321, 12, 626, 160}, {321, 164, 626, 312},
                          {321, 316, 626, 464}};
  for (int I = 1; I <= 6; ++I) {
    const TB& B = PB[I];
    EXPECT_EQ((std::vector<int>{B.X1, B.Y1, B.X2, B.Y2}),
              (std::vector<int>{WANT[I][0], WANT[I][1], WANT[I][2], WANT[I][3]}))
        << "box " << I;
    // Axes: value axis 10 cells right of the left edge, time axis 2 cells above the bottom.
    if (I == 4) {
      EXPECT_EQ((std::vector<int>{B.XN, B.YN, B.XM, B.YM}), (std::vector<int>{0, 0, 0, 0}));
    } else {
      EXPECT_EQ((std::vector<int>{B.XN, B.YN, B.XM}), (std::vector<int>{B.X1 + 80, B.Y2 - 16, B.X2 - 16}));
      EXPECT_EQ(B.YM, B.Y1 + 12);
    }
  }
  EXPECT_EQ((std::vector<int>{PB[1].XN, PB[1].YN, PB[1].YM, PB[1].XM}), (std::vector<int>{92, 144, 24, 301}));
}

TEST_F(Layout, ColoursOfPanelBoxesAndAxes) {
  struct {
    int X, Y, C;
  } const CASES[] = {
      {0, 0, 10},      {639, 479, 10}, {7, 240, 10},   // light green background
      {8, 8, 2},       {631, 471, 2},                  // green panel frame
      {9, 9, 14},      {10, 240, 14},  {319, 100, 14}, // yellow panel, also between the columns
      {12, 12, 1},     {317, 160, 1},  {626, 464, 1},  // blue box frames
      {200, 100, 15},  {473, 40, 15},                  // white boxes
      {92, 100, 0},    {200, 144, 0},                  // axes of box 1
      {92, 24, 0},     {88, 32, 0},    {96, 32, 0},    // arrow at the top of the value axis
      {301, 144, 0},   {293, 140, 0},  {293, 148, 0},  // arrow at the end of the time axis
      {91, 100, 15},   {200, 145, 15},
  };
  for (const auto& K : CASES) EXPECT_EQ(GETPIXEL(K.X, K.Y), K.C) << K.X << "," << K.Y;
}

TEST_F(Layout, TitlesEndTwoCellsLeftOfTheRightEdge) {
  // Box 1: 19 characters, 152 pixels, from (149, 16).
  EXPECT_EQ(TEXTMISMATCH(149, 16, "semimajor axis (AU)", 5), 0);
  EXPECT_EQ(TEXTWIDTH(STREL[3]), 248);
  EXPECT_EQ(STREL[3][22], '\xFF');
  for (int I : {1, 2, 3, 5, 6}) {
    const TB& B = PB[I];
    EXPECT_EQ(TEXTMISMATCH(B.X2 - 16 - TEXTWIDTH(STREL[I]), B.Y1 + 4, STREL[I], 5), 0) << I;
  }
}

TEST_F(Layout, InformationLinesAreCentredTwentyPixelsApart) {
  TELMREC ES{};
  ES.SNAME = "  Venus";
  FOURPARTINFORM(123456, ES);  // written over by the second call
  FOURPARTINFORM(7, ES);
  const std::string LINES[3] = {"our planet is    Venus", "number of points equal  07",
                                "scale at axis OX in million years"};
  for (int K = 0; K < 3; ++K)
    EXPECT_EQ(TEXTMISMATCH(473 - 4 * static_cast<int>(LINES[K].size()), 66 + 20 * K, LINES[K], 1), 0) << K;
  int BLUEINSIDE = 0;
  for (int Y = 13; Y < 160; ++Y)
    for (int X = 322; X < 626; ++X) BLUEINSIDE += GETPIXEL(X, Y) == 1;
  int WANT = 0;
  for (const auto& L : LINES)
    for (char C : L)
      for (int ROW = 0; ROW < 8; ++ROW) WANT += __builtin_popcount(FONTROW(static_cast<unsigned char>(C), ROW));
  EXPECT_EQ(BLUEINSIDE, WANT);  // nothing of the first call's text is left
}

TEST(LayoutSizes, SameWindowSameBoxesAndNoTitleOverTheNameAt1024) {
  SETGRAPHOUTPUT(TGRAPHOUT::HEADLESS, 1024, 768, "test");
  INITGRAPHFORVIEW();
  TOFIGURESIXBOXES();
  BOXTITLEWITHAXES();
  const TARRAY<TB, 1, 6> FIRST = PB;
  TOFIGURESIXBOXES();
  BOXTITLEWITHAXES();
  for (int I = 1; I <= 6; ++I) EXPECT_EQ(std::memcmp(&FIRST[I], &PB[I], sizeof(TB)), 0) << I;
  for (int I : {1, 2, 3, 5, 6}) {
    // The name's letters end at XN + HFIG + 10 WFIG; the title must start right of them.
    const int NAMEEND = PB[I].XN + 8 + 80, TITLESTART = PB[I].X2 - 16 - TEXTWIDTH(STREL[I]);
    EXPECT_GT(TITLESTART, NAMEEND) << I;
  }
  CLOSEGRAPH();
}

}  // namespace
