/*
 * Turns a series record into text and back, and sums it up in one line for the help of a run.
 * Writer and reader share the title and the layout of name, blanks and value, so a change to one
 * side needs the same change to the other. A field name the reader does not know is kept as an
 * option, so a new option needs no change here. SERIESNOTE reads through the same parser but turns
 * its errors into text.
 */
#include "shared/files/unserrec.h"

#include <cstdio>
#include <sys/stat.h>

#include "shared/core/unallcon.h"
#include "shared/engine/undomain.h"
#include "shared/files/unforstr.h"
#include "shared/files/unreadtx.h"
#include "shared/core/unrunerr.h"

const char* const SERIESRECORD = "series.txt";

namespace {

const char* const CRLF = "\r\n";
const char* const TITLE = "series record: the secular-term files rocoIIJJ.txt of this directory";

// A name of 12 or more characters still gets one blank, since the reader takes the name back as
// one word; "made" gets 8.
std::string FIELD(const std::string& NAME, const std::string& VALUE) {
  return NAME + std::string(NAME.size() < 12 ? 12 - NAME.size() : 1, ' ') + VALUE + CRLF;
}

// A text of blanks alone gives an empty one, as substr would throw on npos.
std::string UNINDENTED(const std::string& S) {
  const std::size_t P = S.find_first_not_of(' ');
  return P == std::string::npos ? std::string() : S.substr(P);
}

std::string SHORT(long double X) {
  char B[32];
  std::snprintf(B, sizeof B, "%.9Lg", X);
  return B;
}

}  // namespace

std::string FORMATSERIESRECORD(const TSERIESRECORD& R) {
  std::string S = std::string(TITLE) + CRLF;
  S += FIELD("program", R.PROGRAM);
  S += FIELD("made", UNINDENTED(R.MADE));
  for (const auto& [NAME, VALUE] : R.OPTIONS) S += FIELD(NAME, VALUE);
  std::string AXES;
  for (int N = 1; N <= MAXIPA; ++N) AXES += FLOATWITHPOWER(R.AXES[N], 27);
  S += FIELD("axes", AXES.substr(2));
  S += FIELD("from", R.FROM);
  return S;
}

TSERIESRECORD READSERIESRECORD(const std::string& NAME) {
  TTEXTIN F(NAME);
  if (F.READLINE("the title of the series record") != TITLE)
    F.FAULT(std::string("expected the title \"") + TITLE + "\"");
  TSERIESRECORD R;
  bool HASAXES = false, HASFROM = false;
  while (!F.ATEND()) {
    const std::string KEY = F.READWORD("the name of a field");
    if (KEY == "axes") {
      for (int N = 1; N <= MAXIPA; ++N) {
        R.AXES[N] = F.READREAL("a semi-major axis (AU)");
        if (!WITHIN(R.AXES[N], MINAXIS, MAXAXIS)) F.FAULT("expected a semi-major axis from 0.1 to 1000 AU");
      }
      F.SKIPLINE();
      HASAXES = true;
      continue;
    }
    const std::string VALUE = UNINDENTED(F.READLINE("the value of a field"));
    if (KEY == "program")
      R.PROGRAM = VALUE;
    else if (KEY == "made")
      R.MADE = VALUE;
    else if (KEY == "from")
      R.FROM = VALUE, HASFROM = true;
    else
      R.OPTIONS.emplace_back(KEY, VALUE);
  }
  // The other fields may be missing; their texts and the option list then stay empty.
  if (!HASAXES || !HASFROM) F.FAULT("expected the fields \"axes\" and \"from\" in the series record");
  return R;
}

std::string SERIESNOTE() {
  struct stat ST;
  if (stat(SERIESRECORD, &ST) != 0)
    return std::string("Term files: no series record ") + SERIESRECORD + " in this directory.\n";
  try {
    const TSERIESRECORD R = READSERIESRECORD(SERIESRECORD);
    std::string S = "Term files (" + std::string(SERIESRECORD) + "): by " + R.PROGRAM + " on " + R.MADE;
    for (const auto& [NAME, VALUE] : R.OPTIONS) S += ", " + NAME + " " + VALUE;
    S += ", exact at the axes";
    for (int N = 1; N <= MAXIPA; ++N) S += " " + SHORT(R.AXES[N]);
    return S + " AU, from " + R.FROM + ".\n";
  } catch (const TRUNERROR& E) {
    // A faulty record must not end the help, so the fault itself becomes the note.
    return "Term files: the series record is unreadable (" + E.FILE +
           (E.LINE > 0 ? ", line " + std::to_string(E.LINE) : "") + ": " + E.WHAT + ").\n";
  }
}
