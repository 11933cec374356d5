#include "tests/runs/ungolden.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>

namespace {

// Wall-clock times: orbfit's stamp, a series record's date, orbrun's rate and durations.
std::string MASKED(const std::string& NAME, std::string TEXT) {
  static const std::regex STAMP("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4} +[0-9]{2}h[0-9]{2}m[0-9]{2}s");
  static const std::regex RATE("[0-9?]+ years/s, [0-9a-z?]+ left");
  static const std::regex SPENT("years in [0-9a-z]+");
  TEXT = std::regex_replace(TEXT, STAMP, "(stamp)");
  if (NAME.find("(stdout)") != std::string::npos) {
    TEXT = std::regex_replace(TEXT, RATE, "(rate)");
    TEXT = std::regex_replace(TEXT, SPENT, "years in (time)");
  }
  return TEXT;
}

std::uint64_t FNV1A(const std::string& S) {
  std::uint64_t H = 0xcbf29ce484222325ULL;
  for (const unsigned char C : S) H = (H ^ C) * 0x100000001b3ULL;
  return H;
}

// The last line of TEXT without its line end, at most 72 characters, as an excerpt.
std::string LASTLINE(const std::string& TEXT) {
  std::string T = TEXT;
  while (!T.empty() && (T.back() == '\n' || T.back() == '\r')) T.pop_back();
  const std::size_t P = T.find_last_of("\r\n");
  T = P == std::string::npos ? T : T.substr(P + 1);
  return T.substr(0, 72);
}

// One line of the expectation: the item, its length, its checksum, its last line.
std::string SUMMARY(const std::string& ITEM, const std::string& TEXT) {
  char H[32];
  std::snprintf(H, sizeof H, "%016" PRIx64, FNV1A(TEXT));
  return ITEM + " | " + std::to_string(TEXT.size()) + " " + H + " | " + LASTLINE(TEXT);
}

std::string LFTOCRLF(const std::string& TEXT) {
  std::string S;
  for (const char C : TEXT) {
    if (C == '\n') S += '\r';
    S += C;
  }
  return S;
}

}  // namespace

int GOLDENSTEP(TOUTCOMES& O, const std::string& STEP, const std::string& DIR, const std::string& PROGRAM,
               const std::vector<std::string>& ARGS) {
  const auto BEFORE = SNAPSHOT(DIR);
  const TRUNRESULT R = RUNIN(DIR, PROGRAM, ARGS);
  std::string TERMS;  // the term files together: one item
  for (const auto& F : SNAPSHOT(DIR)) {
    const auto B = BEFORE.find(F.first);
    if (B != BEFORE.end() && B->second == F.second) continue;
    if (F.first.rfind("roco", 0) == 0)
      TERMS += F.first + "\n" + F.second;
    else
      O[STEP + ": " + F.first] = MASKED(F.first, F.second);
  }
  if (!TERMS.empty()) O[STEP + ": rocoIIJJ.txt"] = TERMS;
  O[STEP + ": (stdout)"] = MASKED("(stdout)", R.OUT);
  O[STEP + ": (stderr)"] = R.ERR;
  O[STEP + ": (status)"] = std::to_string(R.STATUS);
  return R.STATUS;
}

void CHECKGOLDEN(const std::string& NAME, const TOUTCOMES& O) {
  const std::string PATH = std::string(GOLDEN_DIR) + "/" + NAME + ".txt";
  std::string ACTUAL =
      "# Whole runs pinned: item | length, 64-bit FNV-1a checksum | last line. Written by the golden\n"
      "# tests with ORBSEC_GOLDEN_WRITE=1 (see tests/runs/ungolden.h); do not edit by hand.\n";
  for (const auto& I : O) ACTUAL += SUMMARY(I.first, I.second) + "\n";
  const char* WRITE = std::getenv("ORBSEC_GOLDEN_WRITE");
  if (WRITE && std::string(WRITE) == "1") {
    WRITEFILE(PATH, ACTUAL);
    std::printf("wrote %s\n", PATH.c_str());
    return;
  }
  std::istringstream E(READFILE(PATH)), A(ACTUAL);
  std::map<std::string, std::string> EXPECTED, GOT;
  for (std::istringstream* S : {&E, &A})
    for (std::string L; std::getline(*S, L);)
      if (!L.empty() && L[0] != '#') (S == &E ? EXPECTED : GOT)[L.substr(0, L.find(" | "))] = L;
  ASSERT_FALSE(EXPECTED.empty()) << "no expectation in " << PATH;
  for (const auto& X : EXPECTED) {
    const auto G = GOT.find(X.first);
    if (G == GOT.end())
      ADD_FAILURE() << "missing: " << X.second;
    else
      EXPECT_EQ(G->second, X.second);
  }
  for (const auto& G : GOT)
    if (!EXPECTED.count(G.first)) ADD_FAILURE() << "not expected: " << G.second;
}

void WRITEGOLDENSET(const std::string& DIR) {
  std::istringstream ROWS(READFILE(std::string(GOLDEN_DIR) + "/small-terms.txt"));
  std::map<std::string, std::pair<int, std::string>> FILES;
  for (std::string L; std::getline(ROWS, L);) {
    if (L.empty() || L[0] == '#') continue;
    std::istringstream F(L);
    int I, J;
    long double AMP;
    int MEC[6], MAR[6];
    char KIND;
    F >> I >> J >> AMP;
    for (int& X : MEC) F >> X;
    for (int& X : MAR) F >> X;
    F >> KIND;
    char NAME[32];
    std::snprintf(NAME, sizeof NAME, "roco%02d%02d.txt", I, J);
    auto& FILE = FILES[NAME];
    ++FILE.first;
    FILE.second += TERMLINE(I, J, AMP, MEC, MAR, KIND);
  }
  ASSERT_EQ(FILES.size(), 56u);
  for (const auto& F : FILES) WRITEFILE(DIR + "/" + F.first, TERMFILE(F.second.first, F.second.second));
  const std::string START = LFTOCRLF(READFILE(std::string(GOLDEN_DIR) + "/small-elements.txt"));
  WRITEFILE(DIR + "/zearelem.txt", START);
  WRITEFILE(DIR + "/xearelem.txt", START);
  WRITEFILE(DIR + "/yearnons.txt", LFTOCRLF(READFILE(std::string(GOLDEN_DIR) + "/small-state.txt")));
  WRITEFILE(DIR + "/yearcheb.txt", "");
}
