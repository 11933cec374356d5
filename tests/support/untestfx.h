// untestfx — fixtures shared by the tests: temporary directories, a synthetic
// set of secular-term files, the J2000 start state, running the programs.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shared/unalltyp.h"

// A fresh directory, removed with everything in it when the object goes.
class TTEMPDIR {
 public:
  TTEMPDIR();
  ~TTEMPDIR();
  TTEMPDIR(const TTEMPDIR&) = delete;
  TTEMPDIR& operator=(const TTEMPDIR&) = delete;
  const std::string& PATH() const { return DIR; }
  std::string FILE(const std::string& NAME) const { return DIR + "/" + NAME; }

 private:
  std::string DIR;
};

// Makes DIR the current directory for the life of the object, then returns to the old one.
class TINSIDEDIR {
 public:
  explicit TINSIDEDIR(const std::string& DIR);
  ~TINSIDEDIR();
  TINSIDEDIR(const TINSIDEDIR&) = delete;
  TINSIDEDIR& operator=(const TINSIDEDIR&) = delete;

 private:
  std::string OLD;
};

// The lines of TEXT; every line must end in CR LF, and no CR or LF stands elsewhere.
std::vector<std::string> CRLFLINES(const std::string& TEXT);

// Every file of DIR by name, with its bytes (others, a FIFO or a directory,
// only by name: a FIFO is not opened).
std::map<std::string, std::string> SNAPSHOT(const std::string& DIR);

// True when PATH exists.
bool EXISTS(const std::string& PATH);

// Runs BODY, which must end with a TRUNERROR, and returns that error.
// A body that returns, or throws anything else, fails the current test
// and yields an error with LINE = -1.
TRUNERROR ERROROF(const std::function<void()>& BODY);

// Whole file as bytes; "" for a missing file.
std::string READFILE(const std::string& PATH);
void WRITEFILE(const std::string& PATH, const std::string& TEXT);

// The elements of the planets at J2000 (mean elements, slots 1..6).
TKELALL J2000ELEMENTS();

// Writes the 56 secular-term files of a Laplace-Lagrange system into DIR.
// Notes:
//   File (I, J) holds seven terms: the constant part, e^2 and s^2 of both
//   planets, e_I e_J cos(varpi_I - varpi_J) and s_I s_J cos(Omega_I - Omega_J),
//   with the Laplace coefficients at the J2000 axes and a_>^-1 as the axis
//   factor. The files of (I, J) and (J, I) hold the same function.
void WRITESYNTHETICTERMS(const std::string& DIR);

// One term line in the layout the term reader expects.
//   Given:    I, J  planets; AMP amplitude; MEC exponents; MAR multipliers; KIND letter
std::string TERMLINE(int I, int J, long double AMP, const int (&MEC)[6], const int (&MAR)[6],
                     char KIND = 'C');

// A term file with the given block of term lines (COUNT lines in TERMS).
std::string TERMFILE(int COUNT, const std::string& TERMS);

// Result of running a program.
struct TRUNRESULT {
  int STATUS;       // exit status, or 128 + signal
  std::string OUT;  // standard output
  std::string ERR;  // standard error
};

// Runs a program with the given arguments in DIR and waits for it.
TRUNRESULT RUNIN(const std::string& DIR, const std::string& PROGRAM, const std::vector<std::string>& ARGS = {});

// The same, with CHILD called in the child just before the program starts
// (limits, closed descriptors, environment); PROGRAM is looked up in PATH
// when it has no "/".
TRUNRESULT RUNINWITH(const std::string& DIR, const std::string& PROGRAM, const std::vector<std::string>& ARGS,
                     const std::function<void()>& CHILD);
