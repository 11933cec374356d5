// The key loop of the viewer with a scripted key queue on the headless output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/unkeyque.h"
#include "platform/unpixbuf.h"
#include "shared/core/unrunerr.h"
#include "tests/viewer/unfixhis.h"
#include "viewer/unconvar.h"
#include "viewer/unviewer.h"

namespace {

// Runs the viewer; after each planet drawn, the next group of keys of the
// script is put into the queue at once. Returns the planets drawn, by name.
std::vector<std::string> RUN(const std::vector<std::string>& SCRIPT) {
  std::vector<std::string> SHOWN;
  std::size_t NEXT = 0;
  SETHEADLESSKEYS([&] {
    // ELMSAT[1] is read while the planet just drawn is still loaded, because the viewer asks for
    // keys only after drawing. SHOWN therefore gets one name per picture, a redraw of the same
    // planet included.
    SHOWN.push_back(ELMSAT[1].SN);
    // Once the script is used up nothing more is queued. A viewer that still waits then gets a
    // TRUNERROR from its second idle poll, so the test cannot hang.
    if (NEXT < SCRIPT.size())
      for (char C : SCRIPT[NEXT++]) KEYQUEUEPUT(C);
  });
  VIEWPLANETS();
  SETHEADLESSKEYS(nullptr);
  EXPECT_EQ(NEXT, SCRIPT.size()) << "the viewer ended before the script";
  return SHOWN;
}

class Keys : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ENTERFRESHDIR("keys");
    // Both files keep the same spacing of 100 years, since the loader refuses a pair whose
    // spacings differ.
    WRITEHISTORY("zearelem.txt", {0.0L, 100.0L});
    WRITEHISTORY("xearelem.txt", {0.0L, -100.0L});
  }
  void SetUp() override { SETGRAPHOUTPUT(TGRAPHOUT::HEADLESS, 640, 480, "test"); }
};

const std::string ESC = "\x1b";
// The count constructor is needed here: a string made from the literal "\0" would stop at the
// terminator and be empty.
const std::string NUL(1, '\0');

TEST_F(Keys, ScriptsGiveThePlanetsInOrder) {
  const std::vector<std::string> ALL = {"Mercury", "  Venus", "  Earth", "   Mars",
                                        "Jupiter", " Saturn", " Uranus", "Neptune"};
  struct {
    const char* NAME;
    std::vector<std::string> SCRIPT;
    std::vector<std::string> SHOWN;
  } const CASES[] = {
      {"any key steps on, and after Neptune ends", {" ", "a", "0", "\r", ",", "z", "+", "b"}, ALL},
      {"9 ends at once", {"9"}, {"Mercury"}},
      {"digits choose, 3 twice redraws Earth", {"3", "3", "8", "1", "9"},
       {"Mercury", "  Earth", "  Earth", "Neptune", "Mercury"}},
      {"0 is any other key", {"5", "0", "9"}, {"Mercury", "Jupiter", " Saturn"}},
      {"q", {"q"}, {"Mercury"}},
      {"Q", {"4", "Q"}, {"Mercury", "   Mars"}},
      {"x", {"x"}, {"Mercury"}},
      {"X", {"2", "X"}, {"Mercury", "  Venus"}},
      {"Escape", {"7", ESC}, {"Mercury", " Uranus"}},
      {"only the last waiting key counts", {"2q"}, {"Mercury"}},
      {"only the last waiting key counts, a digit", {"q26", "9"}, {"Mercury", " Saturn"}},
      {"a two-character key steps on by its code", {NUL + "H", NUL + ";", "q"},
       {"Mercury", "  Venus", "  Earth"}},
      {"the code of a two-character key is compared", {NUL + "5", NUL + "9"}, {"Mercury", "Jupiter"}},
  };
  // SCRIPT and SHOWN have equal lengths in each case, as the last group ends the viewer. With
  // {"q26", "9"}, Mercury is drawn, q and 2 are dropped, 6 brings Saturn, and 9 ends.
  for (const auto& C : CASES) EXPECT_EQ(RUN(C.SCRIPT), C.SHOWN) << C.NAME;
}

TEST_F(Keys, AFaultyFileEndsTheLoopWithTheGraphicsClosed) {
  WRITETEXT("xearelem.txt", "oops\r\n");
  try {
    RUN({"2"});
    ADD_FAILURE() << "no error";
  } catch (const TRUNERROR& E) {
    EXPECT_EQ(E.FILE, "xearelem.txt");
    EXPECT_EQ(E.LINE, 1);
  }
  EXPECT_THROW(KEYPRESSED(), TRUNERROR);  // closed: no graphics to read keys from
  // The suite writes its files only once, so the good file must be put back for whichever test
  // runs next.
  WRITEHISTORY("xearelem.txt", {0.0L, -100.0L});
}

}  // namespace
