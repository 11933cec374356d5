// The graphics layer on its headless output: drawing, clipping, font, keys, PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <png.h>
#include <set>
#include <string>
#include <vector>

#include "platform/unfont88.h"
#include "platform/unkeyque.h"
#include "platform/unpixbuf.h"
#include "shared/core/unrunerr.h"

namespace {

// A fresh 64 x 48 headless picture, black, with no key script.
class Graph : public ::testing::Test {
 protected:
  void SetUp() override {
    // The output and its size are chosen before INITGRAPH, which opens the picture with them. The
    // key script is dropped as well, since one left by an earlier test could refer to locals that
    // are gone.
    SETGRAPHOUTPUT(TGRAPHOUT::HEADLESS, 64, 48, "test");
    SETHEADLESSKEYS(nullptr);
    INITGRAPH(0, 0, "");
  }
  void TearDown() override { CLOSEGRAPH(); }

  // Pixels of colour C in the rectangle [X1, X2] x [Y1, Y2] as "x,y" strings.
  static std::set<std::string> LIT(int C, int X1 = 0, int Y1 = 0, int X2 = 63, int Y2 = 47) {
    // Strings let a failed comparison print the coordinates. They are window coordinates even when
    // a viewport is set, and the default corners 63 and 47 follow from the 64 x 48 size in SetUp.
    std::set<std::string> S;
    for (int Y = Y1; Y <= Y2; ++Y)
      for (int X = X1; X <= X2; ++X)
        if (GETPIXEL(X, Y) == C) S.insert(std::to_string(X) + "," + std::to_string(Y));
    return S;
  }
};

TEST_F(Graph, SizeAndBarIncludesBothCornersInEitherOrder) {
  EXPECT_EQ(GETMAXX(), 63);
  EXPECT_EQ(GETMAXY(), 47);
  SETFILLSTYLE(1, 14);
  // Columns 10 to 12 and rows 7 to 9, both ends counted, make the 9 pixels expected.
  BAR(12, 9, 10, 7);  // corners given bottom-right first
  EXPECT_EQ(LIT(14).size(), 9u);
  EXPECT_EQ(GETPIXEL(10, 7), 14);
  EXPECT_EQ(GETPIXEL(12, 9), 14);
  EXPECT_EQ(GETPIXEL(13, 9), 0);
  EXPECT_EQ(GETPIXEL(10, 6), 0);
}

TEST_F(Graph, DrawingIsClippedAtTheWindowEdge) {
  SETFILLSTYLE(1, 10);
  BAR(-30000, -30000, 30000, 30000);
  EXPECT_EQ(LIT(10).size(), 64u * 48u);
  SETCOLOR(4);
  LINE(-100, 47, 200, 47);
  EXPECT_EQ(LIT(4).size(), 64u);
  // Nothing is checked after this call; the test only needs it to return without an error although
  // the text runs off the picture.
  OUTTEXTXY(60, 44, "WW");  // cut at the right and bottom edges
  // Centred on the corner pixel, the disc has its left and upper rim outside the window, so this
  // clips on those two sides.
  PIESLICE(0, 0, 0, 360, 1);
  EXPECT_EQ(GETPIXEL(0, 0), 10);  // disc centre: fill colour of the bar above
}

TEST_F(Graph, ViewportMovesTheOriginAndClips) {
  SETVIEWPORT(10, 10, 19, 19, true);
  SETFILLSTYLE(1, 2);
  // The corners count from the viewport's origin, so the bar would run from window pixel (5, 5) to
  // (110, 110). Clipping leaves columns and rows 10 to 19, which is 10 x 10 = 100 pixels.
  BAR(-5, -5, 100, 100);
  EXPECT_EQ(LIT(2), LIT(2, 10, 10, 19, 19));
  EXPECT_EQ(LIT(2).size(), 100u);
  SETVIEWPORT(10, 10, 19, 19, false);
  SETCOLOR(3);
  // With the origin at (10, 10), x runs from window column 0 to 50, both included, which gives 51
  // pixels.
  LINE(-10, 20, 40, 20);  // window row 30, not cut at the viewport
  EXPECT_EQ(LIT(3).size(), 51u);
  EXPECT_EQ(GETPIXEL(0, 30), 3);
}

TEST_F(Graph, LinesIncludeBothEndsAndAreSymmetric) {
  SETCOLOR(9);
  LINE(3, 4, 11, 8);
  const auto FORWARD = LIT(9);
  EXPECT_EQ(FORWARD.size(), 9u);  // one pixel per column along the major axis
  EXPECT_TRUE(FORWARD.count("3,4") && FORWARD.count("11,8") && FORWARD.count("7,6"));
  // Drawing the same line in the background colour must erase it completely. It also empties the
  // picture, so the next count sees only the line drawn from the other end.
  SETCOLOR(0);
  LINE(3, 4, 11, 8);
  EXPECT_TRUE(LIT(9).empty());
  SETCOLOR(9);
  LINE(11, 8, 3, 4);
  EXPECT_EQ(LIT(9), FORWARD);
  SETCOLOR(1);
  LINE(20, 20, 20, 20);
  EXPECT_EQ(LIT(1), std::set<std::string>{"20,20"});
}

TEST_F(Graph, RectangleIsAnOutline) {
  SETCOLOR(1);
  RECTANGLE(5, 6, 9, 9);
  EXPECT_EQ(LIT(1).size(), 14u);  // 2 x 5 + 2 x 2
  EXPECT_EQ(GETPIXEL(7, 7), 0);
  EXPECT_EQ(GETPIXEL(9, 9), 1);
  EXPECT_EQ(GETPIXEL(5, 6), 1);
}

TEST_F(Graph, TextDrawsTheGlyphsSetPixelsAtItsTopLeftCorner) {
  // A ground of colour 15 shows that text leaves the unset pixels of a cell as they were; on
  // black, a cell painted black would go unnoticed.
  SETFILLSTYLE(1, 15);
  BAR(0, 0, 63, 47);
  SETCOLOR(5);
  const std::string TEXT = "A\xFFg";
  OUTTEXTXY(3, 2, TEXT);
  for (int I = 0; I < 3; ++I)
    for (int ROW = 0; ROW < 8; ++ROW)
      for (int COL = 0; COL < 8; ++COL) {
        const bool SET = FONTROW(static_cast<unsigned char>(TEXT[I]), ROW) & (0x80 >> COL);
        EXPECT_EQ(GETPIXEL(3 + 8 * I + COL, 2 + ROW), SET ? 5 : 15) << I << " " << ROW << " " << COL;
      }
  // This is the cell of the second character: columns 3 + 8 = 11 to 18, rows 2 to 9.
  EXPECT_EQ(LIT(5, 11, 2, 18, 9).size(), 0u);  // code 255 is an empty cell
  EXPECT_EQ(TEXTWIDTH(TEXT), 24);
  EXPECT_EQ(TEXTHEIGHT(TEXT), 8);
  EXPECT_EQ(TEXTWIDTH(""), 0);
}

TEST(Font, PrintableAsciiHasDistinctGlyphsWithAGapToTheNext) {
  std::set<std::vector<unsigned char>> SEEN;
  for (int C = 33; C <= 126; ++C) {
    std::vector<unsigned char> G;
    unsigned char ALL = 0;
    for (int ROW = 0; ROW < 8; ++ROW) {
      G.push_back(FONTROW(static_cast<unsigned char>(C), ROW));
      ALL |= G.back();
    }
    EXPECT_NE(ALL, 0) << "empty glyph for code " << C;
    // Bit 0x80 is the leftmost column, so 0x83 covers columns 0, 6 and 7. Glyphs keep to columns 1
    // to 5, which leaves three empty columns between neighbours.
    EXPECT_EQ(ALL & 0x83, 0) << "glyph " << C << " touches columns 0, 6 or 7";
    EXPECT_TRUE(SEEN.insert(G).second) << "glyph " << C << " repeats another";
  }
  for (int C : {0, 31, 32, 127, 128, 200, 255})
    for (int ROW = 0; ROW < 8; ++ROW) EXPECT_EQ(FONTROW(static_cast<unsigned char>(C), ROW), 0) << C;
}

TEST_F(Graph, RadiusOneDiscIsAPlusWithItsRimInTheColour) {
  SETCOLOR(4);
  SETFILLSTYLE(1, 2);
  PIESLICE(20, 30, 0, 360, 1);
  EXPECT_EQ(LIT(4), (std::set<std::string>{"19,30", "21,30", "20,29", "20,31"}));
  EXPECT_EQ(LIT(2), std::set<std::string>{"20,30"});
  SETCOLOR(0);
  SETFILLSTYLE(1, 0);
  // Colour 0 for both rim and fill wipes out the smaller disc here, and the next one draws black
  // on black, so all pixels must be 0 again.
  PIESLICE(20, 30, 0, 360, 3);
  PIESLICE(40, 20, 0, 360, 3);
  EXPECT_EQ(LIT(0).size(), 64u * 48u);
  SETCOLOR(7);
  PIESLICE(40, 20, 0, 360, 3);
  // The square around the disc has 7 x 7 = 49 pixels: 16 on the rim in colour 7, and 33 in colour
  // 0, made up of 13 inside the rim and 20 outside the disc. The sum would miss 49 if a third
  // colour appeared in the square or a rim pixel fell outside it.
  EXPECT_EQ(LIT(7).size() + LIT(0, 37, 17, 43, 23).size(), 49u);  // 29 pixels within radius 3
  EXPECT_EQ(LIT(7).size(), 16u);
}

TEST_F(Graph, InvalidArgumentsAreErrors) {
  EXPECT_THROW(SETCOLOR(16), TRUNERROR);
  EXPECT_THROW(SETFILLSTYLE(1, -1), TRUNERROR);
  EXPECT_THROW(SETFILLSTYLE(2, 3), TRUNERROR);
  EXPECT_THROW(PIESLICE(5, 5, 0, 90, 1), TRUNERROR);
  EXPECT_THROW(OUTTEXTXY(0, 0, std::string(256, 'a')), TRUNERROR);
  // The right edge 64 is one past GETMAXX, which is 63.
  EXPECT_THROW(SETVIEWPORT(0, 0, 64, 47, true), TRUNERROR);
  EXPECT_THROW(GETPIXEL(64, 0), TRUNERROR);
  CLOSEGRAPH();
  EXPECT_THROW(LINE(0, 0, 1, 1), TRUNERROR);
  EXPECT_THROW(INITGRAPH(9, 0, ""), TRUNERROR);
  // The picture is opened again because TearDown closes it after every test of this fixture.
  INITGRAPH(0, 0, "");
}

TEST(KeyQueue, FirstInFirstOutAndTheOldestGoesWhenFull) {
  // The queue is shared by the whole process, so keys left by an earlier test are removed first.
  KEYQUEUECLEAR();
  EXPECT_FALSE(KEYQUEUEWAITING());
  EXPECT_THROW(KEYQUEUETAKE(), TRUNERROR);
  // The queue keeps 1024 keys, so of 1030 the first six are lost and taking starts at number 6.
  // The remainder by 100 keeps the values within a char, and losing a wrong number of keys would
  // still shift the sequence.
  for (int I = 0; I < 1030; ++I) KEYQUEUEPUT(static_cast<char>(I % 100));
  for (int I = 6; I < 1030; ++I) EXPECT_EQ(KEYQUEUETAKE(), static_cast<char>(I % 100));
  EXPECT_FALSE(KEYQUEUEWAITING());
}

TEST_F(Graph, HeadlessKeysComeFromTheScriptOncePerPicture) {
  int CALLS = 0;
  SETHEADLESSKEYS([&CALLS] {
    ++CALLS;
    KEYQUEUEPUT('a');
    KEYQUEUEPUT('b');
  });
  EXPECT_TRUE(KEYPRESSED());  // the first poll after drawing asks the script
  EXPECT_TRUE(KEYPRESSED());  // consumes nothing
  EXPECT_EQ(READKEY(), 'a');
  EXPECT_EQ(READKEY(), 'b');
  EXPECT_FALSE(KEYPRESSED());  // drained; nothing new drawn, so the script is not asked
  EXPECT_EQ(CALLS, 1);
  // The idle poll above returned false and this one throws. Only a new drawing, such as the line
  // below, makes the script be asked again.
  EXPECT_THROW(KEYPRESSED(), TRUNERROR);  // a second idle poll would wait for ever
  LINE(0, 0, 1, 1);
  EXPECT_TRUE(KEYPRESSED());
  EXPECT_EQ(CALLS, 2);
}

// Reads a palette PNG back: indices row by row and the palette.
bool READPNG(const std::string& NAME, int& W, int& H, std::vector<unsigned char>& PIX,
             std::vector<png_color>& PAL) {
  // libpng's simplified interface needs a zeroed structure with its version set before the read
  // begins.
  png_image IMG{};
  IMG.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&IMG, NAME.c_str())) return false;
  // The format must be set before PNG_IMAGE_SIZE is used, which works from it. With a colour-map
  // format each pixel is a one-byte index, and the colours go to a separate table.
  IMG.format = PNG_FORMAT_RGB_COLORMAP;
  W = IMG.width;
  H = IMG.height;
  PIX.resize(PNG_IMAGE_SIZE(IMG));
  // A one-byte index can reach 255, so 256 entries are enough for any palette.
  PAL.resize(256);
  // A row stride of 0 means rows packed without padding, which is why the caller can index by Y *
  // W + X.
  return png_image_finish_read(&IMG, nullptr, PIX.data(), 0, PAL.data()) != 0;
}

TEST_F(Graph, PngHoldsThePictureExactly) {
  SETFILLSTYLE(1, 14);
  BAR(0, 0, 31, 47);
  SETCOLOR(5);
  OUTTEXTXY(2, 2, "Hi");
  const std::string NAME = ::testing::TempDir() + "graph-test.png";
  SAVEGRAPHPNG(NAME);
  int W = 0, H = 0;
  std::vector<unsigned char> PIX;
  std::vector<png_color> PAL;
  ASSERT_TRUE(READPNG(NAME, W, H, PIX, PAL));
  ASSERT_EQ(W, 64);
  ASSERT_EQ(H, 48);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      // Colours are compared through the file's own palette, not index against index, so the order
      // of its entries does not matter.
      const png_color C = PAL[PIX[Y * W + X]];
      const TRGB WANT = GRAPHPALETTE[GETPIXEL(X, Y)];
      ASSERT_TRUE(C.red == WANT.R && C.green == WANT.G && C.blue == WANT.B) << X << "," << Y;
    }
  std::remove(NAME.c_str());
}

TEST_F(Graph, FailedPngWriteLeavesNoFile) {
  const std::string NAME = ::testing::TempDir() + "no-such-dir/picture.png";
  EXPECT_THROW(SAVEGRAPHPNG(NAME), TRUNERROR);
  EXPECT_EQ(std::fopen(NAME.c_str(), "rb"), nullptr);
  EXPECT_EQ(std::fopen((NAME + ".part").c_str(), "rb"), nullptr);
}

}  // namespace
