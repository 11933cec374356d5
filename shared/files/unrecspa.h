// unrecspa — the spacing of the records of a history file.
#pragma once
#include <string>

// Follows the times of a file's records, in file order, and checks that
// they go one way at one spacing.
class TRECORDSTEPS {
 public:
  // FILE names the file in the messages; SENSE is +1 for a file whose
  // times grow, -1 for one whose times shrink, 0 for either; SLACK, years,
  // how far a step may differ from the spacing.
  TRECORDSTEPS(std::string FILE, int SENSE, long double SLACK = 0.0L);

  // The next record: its time, years, and the line it starts on. A time
  // that is not one spacing after the previous one (the first two records
  // set the spacing) is a RUNERROR naming the line.
  void TAKE(long double TYEARS, long LINE);

  // The spacing, years, with its sign; 0 while the file has one record.
  long double STEP() const { return SPACING; }

 private:
  std::string FILE;
  int SENSE;
  long double SLACK;
  long RECORDS = 0;
  long double LAST = 0.0L, SPACING = 0.0L;
};

// Two files of one history must have one spacing, apart from its sign.
//   Given:    A, STEPA  a file and its spacing (TRECORDSTEPS::STEP), years
//             B, STEPB  the other file and its spacing
// Notes:
//   A file of one record has no spacing yet and fits any. A mismatch is
//   a RUNERROR naming B.
void CHECKSAMESPACING(const std::string& A, long double STEPA, const std::string& B, long double STEPB);

// The text of a spacing in messages: "100", "1000", "12.5".
std::string SPACINGTEXT(long double YEARS);
