/*
 * Paints the fixed frame of the screen and records the geometry that the plots are later drawn in.
 * The steps build on one another: the window and character cell are measured first, the panel is
 * then divided into the boxes of PB, and the axes are placed from the corners of those boxes. The
 * information box needs only its corners, so it can be repainted whenever the count changes.
 */
#include "viewer/ungraphi.h"

#include "platform/unpixbuf.h"
#include "shared/files/unforstr.h"
#include "viewer/ungravar.h"

namespace {

constexpr int SOLID = 1;
constexpr int BLACK = 0, BLUE = 1, GREEN = 2, MAGENTA = 5, LIGHTGREEN = 10, YELLOW = 14, WHITE = 15;

// A white box with a blue frame.
void EMPTYBOX(const TB& B) {
  SETFILLSTYLE(SOLID, WHITE);
  BAR(B.X1, B.Y1, B.X2, B.Y2);
  SETCOLOR(BLUE);
  RECTANGLE(B.X1, B.Y1, B.X2, B.Y2);
}

// One line of the information box, centred on X, top at Y.
void CENTREDLINE(long X, long Y, const std::string& TEXT) {
  OUTTEXTXY(TOPIXEL(X - TEXTWIDTH(TEXT) / 2), TOPIXEL(Y), TEXT);
}

}  // namespace

void INITGRAPHFORVIEW() {
  INITGRAPH(0, 0, "");
  MAXXCOOR = GETMAXX();
  MAXYCOOR = GETMAXY();
  SETVIEWPORT(0, 0, MAXXCOOR, MAXYCOOR, true);
  SETFILLSTYLE(SOLID, LIGHTGREEN);
  BAR(0, 0, MAXXCOOR, MAXYCOOR);
  HFIG = TEXTHEIGHT("A");
  WFIG = TEXTWIDTH("A");
  HALFH = HFIG / 2;
  HALFW = WFIG / 2;
  ONEHALFH = TOPIXEL(HFIG + HALFH);
  const std::int16_t RIGHT = TOPIXEL(MAXXCOOR - HFIG), BOTTOM = TOPIXEL(MAXYCOOR - HFIG);
  SETFILLSTYLE(SOLID, YELLOW);
  BAR(HFIG, HFIG, RIGHT, BOTTOM);
  SETCOLOR(GREEN);
  RECTANGLE(HFIG, HFIG, RIGHT, BOTTOM);
}

void TOFIGURESIXBOXES() {
  const long XH = HALFH;
  const long XD = (MAXXCOOR - 2L * HFIG) / 2, YD = (MAXYCOOR - 2L * HFIG) / 3;
  // Each box has a gap of XH before it, and the extra half XH taken off leaves a margin at the far
  // edge. With HFIG 16 and MAXXCOOR 1023, XB is 483: the columns span 24..507 and 515..998 in a
  // panel ending at 1007.
  const long XB = XD - XH - XH / 2, YB = YD - XH - XH / 2;
  long XC = HFIG, YC = HFIG;
  for (int I = 1; I <= 6; ++I) {
    // Boxes are numbered down the columns, so box 4 starts the right one at the top, beside box 1.
    if (I == 4) {
      XC = PB[1].X2;
      YC = HFIG;
    }
    TB& B = PB[I];
    B.X1 = TOPIXEL(XC + XH);
    B.Y1 = TOPIXEL(YC + XH);
    B.X2 = TOPIXEL(B.X1 + XB);
    B.Y2 = TOPIXEL(B.Y1 + YB);
    EMPTYBOX(B);
    YC = B.Y2;
  }
}

void BOXTITLEWITHAXES() {
  for (int I = 1; I <= 6; ++I) {
    if (I == 4) continue;
    TB& B = PB[I];
    const std::string& ST = STREL[I];
    const std::int16_t XC = TOPIXEL(B.X2 - 2L * WFIG - TEXTWIDTH(ST)), YC = TOPIXEL(B.Y1 + HALFH);
    SETCOLOR(MAGENTA);
    OUTTEXTXY(XC, YC, ST);
    // Ten characters are kept free left of the value axis for its labels.
    B.XN = TOPIXEL(B.X1 + 10L * WFIG);
    B.YN = TOPIXEL(B.Y2 - 2L * HFIG);
    // The value axis ends just below the title, so the two do not overlap.
    B.YM = TOPIXEL(YC + HFIG);
    B.XM = TOPIXEL(B.X2 - 2L * WFIG);
    SETCOLOR(BLACK);
    LINE(B.XN, B.YN, B.XN, B.YM);
    LINE(B.XN, B.YN, B.XM, B.YN);
    LINE(B.XN, B.YM, TOPIXEL(B.XN - WFIG / 2), TOPIXEL(B.YM + HFIG));
    LINE(B.XN, B.YM, TOPIXEL(B.XN + WFIG / 2), TOPIXEL(B.YM + HFIG));
    LINE(B.XM, B.YN, TOPIXEL(B.XM - HFIG), TOPIXEL(B.YN - WFIG / 2));
    LINE(B.XM, B.YN, TOPIXEL(B.XM - HFIG), TOPIXEL(B.YN + WFIG / 2));
  }
}

void FOURPARTINFORM(std::int32_t NS, TELMREC ES) {
  const TB& B = PB[4];
  // Clearing the box first removes the text of an earlier call.
  EMPTYBOX(B);
  const long X = (B.X1 + B.X2) / 2, YC = (B.Y1 + B.Y2) / 2;
  // The line spacing of 20 pixels is fixed, whatever the font.
  CENTREDLINE(X, YC, "number of points equal  " + LONGINTTOFIXSTR(NS, 2));
  CENTREDLINE(X, YC + 20, "scale at axis OX in million years");
  CENTREDLINE(X, YC - 20, "our planet is  " + ES.SNAME);
}
