// orbplot — the viewer of the element files "zearelem.txt" and "xearelem.txt".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/unpixbuf.h"
#include "shared/run/unrunmai.h"
#include "viewer/unviewer.h"

namespace {

const char* const HELP =
    "Usage: orbplot [--size WxH] [--png DIR]\n"
    "\n"
    "Shows, for one planet at a time, the history of its semi-major axis,\n"
    "eccentricity, argument of perihelion, inclination and ascending node,\n"
    "read from \"zearelem.txt\" and \"xearelem.txt\" in the current directory.\n"
    "\n"
    "Keys: 1 to 8 show that planet (1 Mercury ... 8 Neptune); any other key\n"
    "shows the next planet, and after Neptune ends; 9, Escape, Q or X end.\n"
    "\n"
    "Options:\n"
    "  --size WxH  window size in pixels (default 1024x768; each 64 to 8192)\n"
    "  --png DIR   draw each planet without a window and write\n"
    "              DIR/planet-1.png ... DIR/planet-8.png\n"
    "  --help      show this text\n";

// Reads "WxH" into a window size.
void READSIZE(const std::string& S, int& W, int& H) {
  // The split is at the first 'x'; a second one stays in the height and fails its digit test.
  const std::size_t X = S.find('x');
  const auto NUMBER = [](const std::string& T, int& V) {
    // Digits alone are accepted, so signs and blanks fail, and at most five of them, which keeps
    // atoi within the range of int.
    if (T.empty() || T.size() > 5 || T.find_first_not_of("0123456789") != std::string::npos) return false;
    V = std::atoi(T.c_str());
    return V >= 64 && V <= 8192;
  };
  // The order of the tests matters: without an 'x', X + 1 would wrap to 0 and the whole text would
  // be taken as the height.
  if (X == std::string::npos || !NUMBER(S.substr(0, X), W) || !NUMBER(S.substr(X + 1), H))
    RUNERROR("", 0, "--size WxH with width and height from 64 to 8192 pixels, got \"" + S + "\"");
}

void ORBPLOT(int ARGC, char** ARGV) {
  int W = DEFAULTWIDTH, H = DEFAULTHEIGHT;
  std::string PNGDIR;
  bool PNG = false;
  for (int K = 1; K < ARGC; ++K) {
    const std::string A = ARGV[K];
    // Help ends the loop at once, so later arguments are not looked at, while earlier ones have
    // already been checked.
    if (A == "--help" || A == "-h") {
      std::fputs(HELP, stdout);
      return;
    }
    // This must come before the ++K below, which would otherwise step onto the null pointer that
    // ends ARGV.
    if ((A == "--size" || A == "--png") && K + 1 == ARGC)
      RUNERROR("", 0, "a value after " + A + " (try --help)");
    if (A == "--size") {
      READSIZE(ARGV[++K], W, H);
    } else if (A == "--png") {
      // A flag of its own, so that an empty directory name still selects drawing without a window.
      PNG = true;
      PNGDIR = ARGV[++K];
    } else {
      RUNERROR("", 0, "an option of --size, --png or --help, got \"" + A + "\"");
    }
  }
  // Reached only after the whole command line is read, so the order of the options is free and the
  // last of a repeated one counts.
  SETGRAPHOUTPUT(PNG ? TGRAPHOUT::HEADLESS : TGRAPHOUT::WINDOW, W, H, "orbplot");
  if (PNG)
    PLANETSTOPNG(PNGDIR);
  else
    VIEWPLANETS();
}

}  // namespace

int main(int argc, char** argv) {
  return RUNMAIN("orbplot", [&] { ORBPLOT(argc, argv); });
}
