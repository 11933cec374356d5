// The free-format reader of the history and term files: tokens, line ends, line numbers.
#include "shared/files/unreadtx.h"

#include <cmath>
#include <fenv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "shared/files/unappend.h"
#include "tests/support/untestfx.h"

namespace {

// Checks the free-format reader by writing a short text to a file, opening a TTEXTIN on it and
// consuming it piece by piece. Tests compare the values returned with the line count the reader
// keeps, since both advance together. For bad input they run the read inside ERROROF and inspect
// the file, line and wording of the error it hands back. The last test also opens files for
// appending, because both directions must refuse the same kinds of file.
class TTEXTINTEST : public ::testing::Test {
 protected:
  // A reader of a file holding exactly TEXT.
  TTEXTIN OPEN(const std::string& TEXT) {
    // Each call rewrites the same in.txt, so a test must be done with one reader before it opens
    // the next.
    WRITEFILE(DIR.FILE("in.txt"), TEXT);
    return TTEXTIN(DIR.FILE("in.txt"));
  }
  TTEMPDIR DIR;
};

struct TREALCASE {
  const char* TOKEN;
  long double VALUE;
};

TEST_F(TTEXTINTEST, ReadsEveryFormOfADecimalNumber) {
  const TREALCASE CASES[] = {
      {"1", 1.0L},          {"-1", -1.0L},        {"+1", 1.0L},       {"1.5", 1.5L},
      {"-.5", -0.5L},       {"5.", 5.0L},         {"1e3", 1000.0L},   {"1E3", 1000.0L},
      {"1.5e-3", 1.5e-3L},  {"-2.5E+07", -2.5e7L}, {"0.0", 0.0L},     {"007", 7.0L},
      {"2.5000000000000000e-02", 2.5e-2L},
      {"3.1415926535897932384626", 3.1415926535897932384626L},
      // Underflow passes: a tiny value reads as what the format can hold.
      {"1e-5000", 0.0L},
  };
  for (const TREALCASE& C : CASES) {
    // The line end is needed: a number that runs straight into the end of the file is refused as
    // cut.
    TTEXTIN F = OPEN(std::string(C.TOKEN) + "\r\n");
    // The comparison is exact, so the reader must round to the same long double as the compiler
    // does for the literal; an error in the last bit fails.
    EXPECT_EQ(F.READREAL("a number"), C.VALUE) << C.TOKEN;
  }
}

// The runs read with overflow, division by zero and invalid operations
// trapped: converting a number must raise none of them, near the largest
// extended value (1.19e4932) included, and a larger one is an error.
TEST_F(TTEXTINTEST, ReadsNumbersUpToTheLargestWithTrapsArmed) {
  const int OLD = fegetexcept();
  // Flags left by earlier arithmetic are cleared before the traps are armed, because on the x87
  // unit a flag already set would trap at a later floating-point instruction.
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  // 0.000001e4937 is 1e4931 and fits, although 10 to the power 4937 alone would overflow; scaling
  // by the written exponent in one step would trap.
  for (const char* TOKEN : {"1.18e4932", "-1e4931", "9e4899", "0.000001e4937", "1e-4950", "1e-5000", "1e-99999999"}) {
    TTEXTIN F = OPEN(std::string(TOKEN) + "\r\n");
    EXPECT_TRUE(std::isfinite(F.READREAL("a number"))) << TOKEN;
  }
  // 99999e4928 is 9.9999e4932, above the limit although its exponent looks small. The last entry
  // has no exponent at all and reaches 1e5000 by its digits.
  const std::string TOOLARGE[] = {"1.2e4932", "-1e5000", "99999e4928", "1e99999999", "1" + std::string(5000, '0')};
  for (const std::string& TOKEN : TOOLARGE) {
    TTEXTIN F = OPEN(TOKEN + "\r\n");
    EXPECT_NE(ERROROF([&] { F.READREAL("the amplitude"); }).WHAT.find("(out of range)"), std::string::npos) << TOKEN;
  }
  // Traps go off and flags are cleared before the old set returns, so nothing left over can fire.
  // The checks above are EXPECTs, which do not leave the function; an ASSERT could skip this
  // restoring.
  fedisableexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(OLD);
}

TEST_F(TTEXTINTEST, ANumberIsTheWholeToken) {
  // The last literal is split because \x7f1 would be read as one hexadecimal escape. Character 127
  // is above 32, so it belongs to the token instead of being skipped.
  for (const char* TOKEN : {"1.5x", "x", "1e", "e5", ".", "+", "-", "1..5", "1.5e+", "0x10", "inf",
                            "nan", "1,5", "--1", "1e5.0", "1.5e3x", "1.5d0", "1e5000", "\x7f" "1"}) {
    TTEXTIN F = OPEN(std::string("\r\n  ") + TOKEN + " 2\r\n");
    const TRUNERROR E = ERROROF([&] { F.READREAL("the eccentricity"); });
    EXPECT_EQ(E.FILE, DIR.FILE("in.txt")) << TOKEN;
    EXPECT_EQ(E.LINE, 2) << TOKEN;
    EXPECT_NE(E.WHAT.find("the eccentricity"), std::string::npos) << E.WHAT;
    EXPECT_NE(E.WHAT.find(std::string("\"") + TOKEN + "\""), std::string::npos) << E.WHAT;
  }
}

TEST_F(TTEXTINTEST, SkipsEveryCharacterFromZeroTo32BeforeANumber) {
  std::string TEXT;
  // LF and CR are left out so that the line count must still be 1 at the end.
  for (int C = 0; C <= 32; ++C)
    if (C != '\n' && C != '\r') TEXT += static_cast<char>(C);
  TEXT += "42";
  // Appended as a char, since a zero inside a string literal would end the text there. It also has
  // to end the number 42.
  TEXT += static_cast<char>(0);
  TEXT += "\t-7\v\f";
  TTEXTIN F = OPEN(TEXT);
  EXPECT_EQ(F.READREAL("x"), 42.0L);
  EXPECT_EQ(F.READREAL("y"), -7.0L);
  EXPECT_EQ(F.LINE(), 1);
}

TEST_F(TTEXTINTEST, CountsLinesEndingInLfCrLfAndLoneCr) {
  // Lines: 1 "1" LF, 2 "2" CR LF, 3 "3" lone CR, 4 "4" LF, 5 "" lone CR, 6 "5 ".
  TTEXTIN F = OPEN("1\n2\r\n3\r4\n\r5 ");
  const long LINES[] = {1, 2, 3, 4, 6};
  for (int K = 0; K < 5; ++K) {
    EXPECT_EQ(F.READREAL("a number"), K + 1.0L);
    // The count is still that of the number just read, so READREAL leaves the line end after it
    // unconsumed.
    EXPECT_EQ(F.LINE(), LINES[K]);
  }
  EXPECT_EQ(F.OTHERLINEEND(), 1) << "the first line that does not end in CR LF";
  // The end of the file is reported on the line where the next number was looked for.
  const TRUNERROR E = ERROROF([&] { F.READREAL("the mean anomaly"); });
  EXPECT_EQ(E.LINE, 6);
  EXPECT_NE(E.WHAT.find("the end of the file"), std::string::npos) << E.WHAT;
}

TEST_F(TTEXTINTEST, ReportsABadTokenOnItsOwnLine) {
  const struct {
    const char* TEXT;
    long LINE;
  } CASES[] = {{"1\n2\nbad\n", 3}, {"1\r\n2\r\nbad\r\n", 3}, {"1\r2\rbad\r", 3}, {"1\r\n\n\rbad", 4},
               {"1 2 1.5x\r\n", 1}};
  for (const auto& C : CASES) {
    TTEXTIN F = OPEN(C.TEXT);
    // Only an error ends this loop. The good numbers pass first, so the line reported must be that
    // of the bad token and not of the last good one.
    EXPECT_EQ(ERROROF([&] { for (;;) F.READREAL("a number"); }).LINE, C.LINE) << C.TEXT;
  }
}

TEST_F(TTEXTINTEST, ReadsIntegersInTheirRange) {
  struct {
    const char* TOKEN;
    long LO, HI;
    long VALUE;
  } const GOOD[] = {{"7", 1, 8, 7}, {"+7", 1, 8, 7}, {"-128", -128, 127, -128}, {"127", -128, 127, 127},
                    {"-2147483648", INT32_MIN, INT32_MAX, INT32_MIN}, {"0", 0, 10, 0},
                    {"-000000000000000000000000000000005", -8, 8, -5}};
  // The long run of zeros shows that overflow is judged by the value, here -5, and not by the
  // number of digits.
  for (const auto& C : GOOD) {
    TTEXTIN F = OPEN(std::string(" ") + C.TOKEN + "\r\n");
    EXPECT_EQ(F.READINTEGER(C.LO, C.HI, "an integer"), C.VALUE) << C.TOKEN;
  }
  struct {
    const char* TOKEN;
    long LO, HI;
  } const BAD[] = {{"7.0", 1, 8},      {"7e0", 1, 8},     {"1.5x", 1, 8},      {"12a", 1, 99},
                   {"0", 1, 8},        {"9", 1, 8},       {"128", -128, 127},  {"-129", -128, 127},
                   {"+", 1, 8},        {"99999999999999999999", INT32_MIN, INT32_MAX},
                   {"2147483648", INT32_MIN, INT32_MAX}};
  // 7.0 and 7e0 are refused although their value is whole. The 20-digit number exceeds even a
  // 64-bit long, so it must be caught rather than wrap round into the range.
  for (const auto& C : BAD) {
    TTEXTIN F = OPEN(std::string("\n") + C.TOKEN + "\n");
    const TRUNERROR E = ERROROF([&] { F.READINTEGER(C.LO, C.HI, "the first planet of a term"); });
    EXPECT_EQ(E.LINE, 2) << C.TOKEN;
    EXPECT_NE(E.WHAT.find("the first planet of a term (an integer from " + std::to_string(C.LO) +
                          " to " + std::to_string(C.HI) + ")"),
              std::string::npos)
        << E.WHAT;
  }
}

TEST_F(TTEXTINTEST, ReadCharStopsAtTheLineEnd) {
  TTEXTIN F = OPEN("ab\r\nc\rd");
  EXPECT_EQ(F.READCHAR("x"), 'a');
  EXPECT_EQ(F.READCHAR("x"), 'b');
  // CR LF comes back as a single '\n', the same as the lone CR further on.
  EXPECT_EQ(F.READCHAR("x"), '\n');
  EXPECT_EQ(F.READCHAR("x"), '\n');  // does not move past the line end
  EXPECT_EQ(F.LINE(), 1);
  F.SKIPLINE();
  EXPECT_EQ(F.READCHAR("x"), 'c');
  EXPECT_EQ(F.READCHAR("x"), '\n');  // a lone CR
  F.SKIPLINE();
  EXPECT_EQ(F.READCHAR("x"), 'd');
  EXPECT_EQ(ERROROF([&] { F.READCHAR("the kind letter"); }).LINE, 3);
}

TEST_F(TTEXTINTEST, ReadLineKeeps255CharactersAndDropsTheRest) {
  const std::string LONG = std::string(255, 'x') + "secular terms";
  TTEXTIN F = OPEN(LONG + "\r\n\r\nshort\rlast");
  EXPECT_EQ(F.READLINE("a title"), std::string(255, 'x'));
  // The 13 characters beyond 255 are gone: the second call returns the empty second line, not the
  // rest of the first.
  EXPECT_EQ(F.READLINE("a title"), "");
  EXPECT_EQ(F.READLINE("a title"), "short");
  // Unlike READCHAR, READLINE moves past the line end, so after "short" the count is already 4.
  EXPECT_EQ(F.LINE(), 4);
  // A title may end at the end of the file without a line end, whereas a number may not.
  EXPECT_EQ(F.READLINE("a title"), "last");
  EXPECT_TRUE(F.ATEND());
  const TRUNERROR E = ERROROF([&] { F.READLINE("a block title"); });
  EXPECT_EQ(E.LINE, 4);
  EXPECT_NE(E.WHAT.find("a block title"), std::string::npos) << E.WHAT;
}

TEST_F(TTEXTINTEST, SkipLineMovesToTheNextLineOrTheEnd) {
  TTEXTIN F = OPEN("1 2 3 ignored\r\n4 ");
  EXPECT_EQ(F.READREAL("a"), 1.0L);
  F.SKIPLINE();
  EXPECT_EQ(F.READREAL("b"), 4.0L);
  F.SKIPLINE();
  EXPECT_TRUE(F.ATEND());
  // At the end of the file SKIPLINE does nothing and raises no error.
  F.SKIPLINE();
  EXPECT_TRUE(F.ATEND());
}

// A file that ends inside a number was cut: its last number is not a value.
TEST_F(TTEXTINTEST, ANumberThatEndsTheFileIsACut) {
  // Each last token is a valid number by itself, even -2.5e-0, but further digits might have
  // followed it.
  for (const char* TEXT : {"0.5 9.3394", "0.5\r\n17", "-2.5e-0"}) {
    TTEXTIN F = OPEN(TEXT);
    const TRUNERROR E = ERROROF([&] {
      for (;;) F.READREAL("the eccentricity");
    });
    EXPECT_NE(E.WHAT.find("expected the eccentricity, found the end of the file right after"), std::string::npos)
        << E.WHAT;
  }
  TTEXTIN F = OPEN("7");
  EXPECT_NE(ERROROF([&] { F.READINTEGER(0, 9, "the planet number"); }).WHAT.find("the file was cut"),
            std::string::npos);
  TTEXTIN CRLF = OPEN("1\r\n2\r\n");
  CRLF.READREAL("a");
  CRLF.READREAL("b");
  // Consumes the last line end, so both have been passed when 0 confirms that every line ended in
  // CR LF.
  CRLF.SKIPLINE();
  EXPECT_EQ(CRLF.OTHERLINEEND(), 0);
}

TEST_F(TTEXTINTEST, TellsWhetherTheFileEndsWithALineEnd) {
  // An empty file counts as complete, while a single blank after the last line end already makes
  // an unfinished line.
  const struct {
    const char* TEXT;
    bool ENDS;
  } CASES[] = {{"", true}, {"a\n", true}, {"a\r", true}, {"a\r\n", true}, {"a", false}, {"a\r\n ", false}};
  for (const auto& C : CASES) EXPECT_EQ(OPEN(C.TEXT).ENDSWITHLINEEND(), C.ENDS) << C.TEXT;
}

TEST_F(TTEXTINTEST, AMissingFileIsAnError) {
  const TRUNERROR E = ERROROF([&] { TTEXTIN F(DIR.FILE("none.txt")); });
  EXPECT_EQ(E.FILE, DIR.FILE("none.txt"));
  EXPECT_EQ(E.LINE, 0);
}

// A history that is not a regular file is refused at once by name and kind,
// for reading and for appending; a FIFO without a writer does not block.
TEST_F(TTEXTINTEST, OnlyRegularFilesAreOpened) {
  ASSERT_EQ(mkfifo(DIR.FILE("fifo").c_str(), 0644), 0);
  ASSERT_EQ(mkdir(DIR.FILE("dir").c_str(), 0755), 0);
  // The kind is that of the link's target: this link is refused as a device, while the one to a
  // plain file is accepted.
  ASSERT_EQ(symlink("/dev/zero", DIR.FILE("zero").c_str()), 0);
  WRITEFILE(DIR.FILE("plain"), "1\n");
  ASSERT_EQ(symlink("plain", DIR.FILE("link").c_str()), 0);
  const struct {
    const char* NAME;
    const char* KIND;  // nullptr: accepted
  } CASES[] = {{"fifo", "a FIFO"}, {"dir", "a directory"}, {"zero", "a device"}, {"link", nullptr}};
  for (const auto& C : CASES) {
    const std::string P = DIR.FILE(C.NAME);
    if (!C.KIND) {
      EXPECT_EQ(TTEXTIN(P).READREAL("a number"), 1.0L);
      TAPPENDFILE A(P);
      continue;
    }
    const std::string WHAT = std::string("expected a regular file, found ") + C.KIND;
    const TRUNERROR R = ERROROF([&] { TTEXTIN F(P); });
    EXPECT_EQ(R.FILE, P);
    EXPECT_EQ(R.WHAT, WHAT);
    const TRUNERROR W = ERROROF([&] { TAPPENDFILE F(P); });
    EXPECT_EQ(W.FILE, P);
    EXPECT_EQ(W.WHAT, WHAT);
  }
}

}  // namespace
