// unreadtx — reading a text file by the free-format number rules of the history files.
#pragma once
#include <string>
#include <string_view>

// Opens a file that must be a regular file.
//   Given:    NAME   path
//             FLAGS  open flags (O_RDONLY, O_WRONLY | O_APPEND)
//   Returned: a blocking, close-on-exec descriptor, or -1 with errno when
//             the file cannot be opened
// Notes:
//   A FIFO, a device, a directory or a socket is a RUNERROR naming its
//   kind; a FIFO is opened without waiting for its other end.
int OPENREGULAR(const std::string& NAME, int FLAGS);

// A text file held whole in memory with a reading position.
// A line ends at LF, CR LF or a lone CR. Before a number every character of
// code 0..32 (blanks and line ends included) is skipped; the number is then
// the whole run of characters above 32, which must read as a decimal number
// with optional sign, fraction and exponent, and must not end the file: a
// file that ends right after a number, without a line end, was cut there. Every failure is a RUNERROR
// naming the file, the line and what was expected.
class TTEXTIN {
 public:
  // Reads the file, a regular file; one that cannot be opened or read is an error.
  explicit TTEXTIN(const std::string& NAME);

  // Text already in memory: the part of file NAME from line FIRSTLINE on,
  // read with that file's name and line numbers.
  TTEXTIN(const std::string& NAME, std::string TEXT, long FIRSTLINE);

  // Next number as a real.
  //   Given:    WHAT  what the number is, for the message ("the eccentricity")
  long double READREAL(const char* WHAT);

  // Next number as an integer written without point or exponent.
  //   Given:    LO,HI  accepted range
  //             WHAT   what the number is, for the message
  long READINTEGER(long LO, long HI, const char* WHAT);

  // Next word: the run of characters above 32 after any characters of
  // code 0..32 (line ends included).
  std::string READWORD(const char* WHAT) { return std::string(TOKEN(WHAT)); }

  // Next character of the current line; at a line end, '\n' without moving.
  // The end of the file is an error.
  char READCHAR(const char* WHAT);

  // Rest of the current line as text (at most 255 characters kept), and
  // moves to the next line. The end of the file is an error.
  std::string READLINE(const char* WHAT);

  // Moves past the end of the current line (or to the end of the file).
  void SKIPLINE();

  bool ATEND() const { return POS >= TEXT.size(); }
  // True when the file is empty or its last character ends a line.
  bool ENDSWITHLINEEND() const;
  long LINE() const { return LINENO; }
  // The first line passed that ended otherwise than in CR LF, 0 for none.
  long OTHERLINEEND() const { return OTHEREND; }
  const std::string& NAME() const { return FILENAME; }

  // Error at the current line.
  [[noreturn]] void FAULT(const std::string& WHAT) const;

 private:
  std::string_view TOKEN(const char* WHAT);
  // A fault when the number S just read ends the text.
  void WHOLENUMBER(const char* WHAT, std::string_view S) const;
  bool ATLINEEND() const;
  void PASSLINEEND();

  std::string FILENAME;
  std::string TEXT;
  std::size_t POS = 0;
  long LINENO = 1;
  long OTHEREND = 0;
};
