#include "viewer/unviewer.h"

#include <cstdint>
#include <filesystem>

#include "platform/unpixbuf.h"
#include "shared/core/unrunerr.h"
#include "viewer/ungrapal.h"
#include "viewer/ungraphi.h"
#include "viewer/unredsec.h"

namespace {

char CH;          // the last key read, upper case
std::uint8_t NP;  // planet to draw next; 9 ends the loop

// Closes the graphics when the sequence ends, also by an error, so that the
// error's message appears after the window is gone.
struct TGRAPHGUARD {
  ~TGRAPHGUARD() { CLOSEGRAPH(); }
};

void DRAWPLANET(std::uint8_t K) {
  TOFIGURESIXBOXES();
  BOXTITLEWITHAXES();
  SECULARELEM(K);
  SIXBOXESWITHELEM();
}

char UPCASE(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

}  // namespace

void VIEWPLANETS() {
  TGRAPHGUARD GUARD;
  INITGRAPHFORVIEW();
  NP = 1;
  for (;;) {
    DRAWPLANET(NP);
    NP = NP + 1;
    while (!KEYPRESSED()) {
    }
    while (KEYPRESSED()) CH = UPCASE(READKEY());
    if (CH == 27 || CH == 'Q' || CH == 'X') return;
    if (CH >= '1' && CH <= '9') NP = static_cast<std::uint8_t>(CH - '0');
    if (NP == 9) return;
  }
}

void PLANETSTOPNG(const std::string& DIR) {
  if (!std::filesystem::is_directory(DIR)) RUNERROR(DIR, 0, "an existing directory for the pictures");
  TGRAPHGUARD GUARD;
  INITGRAPHFORVIEW();
  for (std::uint8_t K = 1; K <= 8; ++K) {
    DRAWPLANET(K);
    SAVEGRAPHPNG(DIR + "/planet-" + std::to_string(K) + ".png");
  }
}
