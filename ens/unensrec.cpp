/*
 * Writes an ensemble's settings as text, reads them back with checks, and computes the fingerprint
 * that identifies a data set. FORMATENSRECORD and READENSRECORD depend on the same fields in the
 * same order, so a change to one needs the same change in the other. DATASETFINGERPRINT runs one
 * hash through file names and file contents in a fixed order, taking just the first record of the
 * element file through FIRSTRECORDTEXT.
 */
#include "ens/unensrec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ens/unensfil.h"
#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "shared/files/unreadtx.h"
#include "shared/files/unsecafi.h"
#include "shared/files/unserrec.h"

const char* const ENSEMBLERECORD = "ensemble.txt";
const char* const DATASETFOLDER = "dataset";

namespace {

const char* const TITLE = "orbsec ensemble record";
const char* const CRLF = "\r\n";

std::string FIELD(const std::string& NAME, const std::string& VALUE) {
  std::string S = NAME;
  // resize would also cut a name longer than 12. The longest one, "fingerprint", has 11 characters
  // and so keeps one space before its value, which READWORD needs to tell them apart.
  S.resize(12, ' ');
  return S + VALUE + CRLF;
}

std::string REAL(long double X) {
  char B[48];
  // 21 significant digits bring a long double with a 64-bit mantissa back unchanged when it is
  // read.
  std::snprintf(B, sizeof B, "%.21Lg", X);
  return B;
}

// H is carried from call to call, so the order of the calls is part of the result. The bytes are
// taken as unsigned, since a negative char would flip the upper bits of H as well.
void FNV(std::uint64_t& H, const std::string& BYTES) {
  for (unsigned char C : BYTES) {
    H ^= C;
    H *= 0x100000001b3ULL;
  }
}

// An integer of a field, LO..HI.
long INTEGEROF(TTEXTIN& F, const std::string& V, long LO, long HI, const char* WHAT) {
  char* END = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise be taken for one of this field. The empty text needs its own test below, as it also
  // leaves END at the terminator.
  errno = 0;
  const long X = std::strtol(V.c_str(), &END, 10);
  if (V.empty() || *END != '\0' || errno != 0 || X < LO || X > HI)
    F.FAULT(std::string("expected ") + WHAT + ", found \"" + V + "\"");
  return X;
}

}  // namespace

std::string FINGERPRINTTEXT(std::uint64_t F) {
  char B[20];
  // Padded with zeros to 16 digits, the length READENSRECORD insists on.
  std::snprintf(B, sizeof B, "%016llx", static_cast<unsigned long long>(F));
  return B;
}

std::string FORMATENSRECORD(const TENSRECORD& R) {
  std::string S = std::string(TITLE) + CRLF;
  S += FIELD("program", "orbens");
  S += FIELD("made", R.MADE);
  S += FIELD("from", R.FROM);
  S += FIELD("fingerprint", FINGERPRINTTEXT(R.FINGERPRINT));
  S += FIELD("members", std::to_string(R.MEMBERS));
  S += FIELD("seed", std::to_string(R.SEED));
  S += FIELD("perturb", R.PERTURB);
  S += FIELD("evaluation", R.EVALUATION);
  S += FIELD("direction", R.SENSE > 0 ? "forward" : "backward");
  S += FIELD("step", std::to_string(R.STEP));
  S += FIELD("every", std::to_string(R.EVERY));
  S += FIELD("lyapunov", std::to_string(R.LYAPUNOV));
  S += FIELD("distance", REAL(R.DISTANCE));
  return S;
}

TENSRECORD READENSRECORD(const std::string& NAME) {
  TTEXTIN F(NAME);
  if (F.READLINE("the title of the ensemble record") != TITLE)
    F.FAULT(std::string("expected the title \"") + TITLE + "\"");
  TENSRECORD R;
  // The order is that of FORMATENSRECORD, and "members" has to come before "lyapunov", whose upper
  // limit is R.MEMBERS: read first, it would be held to the initial 0.
  const std::vector<std::string> NAMES = {"program", "made", "from", "fingerprint", "members", "seed", "perturb",
                                          "evaluation", "direction", "step", "every", "lyapunov", "distance"};
  for (const std::string& KEY : NAMES) {
    const std::string GOT = F.READWORD("the name of a field");
    if (GOT != KEY) F.FAULT("expected the field \"" + KEY + "\", found \"" + GOT + "\"");
    // The rest of the line still begins with the padding after the name. Only leading spaces go,
    // so a value may contain spaces, as the name of a data set can.
    std::string V = F.READLINE("the value of a field");
    while (!V.empty() && V.front() == ' ') V.erase(0, 1);
    if (KEY == "program" && V != "orbens") F.FAULT("expected the program orbens, found \"" + V + "\"");
    if (KEY == "made") R.MADE = V;
    if (KEY == "from") R.FROM = V;
    if (KEY == "fingerprint") {
      char* END = nullptr;
      // Sixteen hexadecimal digits just fill 64 bits, so the length test takes the place of the
      // errno test the seed needs.
      R.FINGERPRINT = std::strtoull(V.c_str(), &END, 16);
      if (V.size() != 16 || *END != '\0') F.FAULT("expected 16 hexadecimal digits, found \"" + V + "\"");
    }
    if (KEY == "members") R.MEMBERS = INTEGEROF(F, V, 1, 1000000, "a number of members from 1 to 1000000");
    if (KEY == "seed") {
      char* END = nullptr;
      errno = 0;
      R.SEED = std::strtoull(V.c_str(), &END, 10);
      if (V.empty() || *END != '\0' || errno != 0) F.FAULT("expected a seed, found \"" + V + "\"");
    }
    if (KEY == "perturb") R.PERTURB = V;
    if (KEY == "evaluation") {
      if (V != "reference" && V != "faithful" && V != "fast" && V != "batch")
        F.FAULT("expected the evaluation reference, faithful, fast or batch, found \"" + V + "\"");
      R.EVALUATION = V;
    }
    if (KEY == "direction") {
      if (V != "forward" && V != "backward") F.FAULT("expected forward or backward, found \"" + V + "\"");
      R.SENSE = V == "forward" ? 1 : -1;
    }
    if (KEY == "step") R.STEP = static_cast<int>(INTEGEROF(F, V, 100, 1000000, "a step of 100 to 1000000 years"));
    if (KEY == "every") R.EVERY = static_cast<int>(INTEGEROF(F, V, 100, 1000000, "a spacing of 100 to 1000000 years"));
    // Shadows belong to members 0 .. LYAPUNOV - 1, so there can be at most as many as there are
    // members.
    if (KEY == "lyapunov") R.LYAPUNOV = INTEGEROF(F, V, 0, R.MEMBERS, "a number of shadowed members");
    if (KEY == "distance") {
      char* END = nullptr;
      R.DISTANCE = std::strtold(V.c_str(), &END);
      // The negated comparison also refuses a NaN, which strtold accepts as a number.
      if (V.empty() || *END != '\0' || !(R.DISTANCE > 0.0L && R.DISTANCE <= 1e-3L))
        F.FAULT("expected a distance above 0 up to 1e-3, found \"" + V + "\"");
    }
  }
  if (!F.ATEND()) F.FAULT("expected the end of the ensemble record");
  return R;
}

std::string FIRSTRECORDTEXT(const std::string& PATH) {
  const std::string S = READWHOLE(PATH);
  std::size_t AT = 0;
  for (int L = 0; L < 17; ++L) {
    const std::size_t E = S.find('\n', AT);
    if (E == std::string::npos) RUNERROR(PATH, 0, "expected a whole first record of 17 lines");
    // AT ends just past the 17th line feed, so the text returned keeps its line ends and the hash
    // covers the bytes as they stand.
    AT = E + 1;
  }
  return S.substr(0, AT);
}

// The names are hashed without DIR, so a copy of the data set in another folder has the same
// fingerprint. Changing the order of the files, or the start value of H, would make existing
// records disagree with their own data.
std::uint64_t DATASETFINGERPRINT(const std::string& DIR) {
  std::uint64_t H = 0xcbf29ce484222325ULL;
  // Eight planets with seven partners each give the 56 term files; a planet has none with itself.
  for (int I = 1; I <= MAXIPA; ++I)
    for (int J = 1; J <= MAXIPA; ++J)
      if (I != J) {
        FNV(H, SECTERMFILE(I, J));
        FNV(H, READWHOLE(DIR + "/" + SECTERMFILE(I, J)));
      }
  FNV(H, SERIESRECORD);
  FNV(H, READWHOLE(DIR + "/" + SERIESRECORD));
  FNV(H, "zearelem.txt");
  // Records after the first do not count, so the fingerprint stays the same when the element file
  // grows.
  FNV(H, FIRSTRECORDTEXT(DIR + "/zearelem.txt"));
  return H;
}
