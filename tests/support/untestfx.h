// untestfx — fixtures shared by the tests: temporary directories, a synthetic
// set of secular-term files, the J2000 start state, running the programs.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shared/core/unalltyp.h"
#include "terms/set/ungenter.h"
#include "terms/series/unquadfl.h"

// A fresh directory, removed with everything in it when the object goes.
class TTEMPDIR {
 public:
  TTEMPDIR();
  // With INMEMORY, in the memory file system of the system (/dev/shm) when
  // it has one, for a test that syncs thousands of files.
  explicit TTEMPDIR(bool INMEMORY);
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

// TEXT with field FIELD (0-based, 25 characters) of line LINE (1-based) set
// to VALUE, right-aligned: a value of a history record replaced.
std::string WITHFIELD(std::string TEXT, int LINE, int FIELD, const std::string& VALUE);

// Whole file as bytes; "" for a missing file.
std::string READFILE(const std::string& PATH);
void WRITEFILE(const std::string& PATH, const std::string& TEXT);

// A quadruple value rounded to extended precision, for the comparisons.
long double LD(TQUAD X);

// The elements of the planets at J2000 (mean elements, slots 1..6).
TKELALL J2000ELEMENTS();

// Their semi-major axes, AU, planet N at index N - 1.
std::array<long double, 8> J2000AXES();

// One planet's elements: axis A (AU), E, S, perihelion argument OMEGA and
// node NODE (radians); the mean anomaly and slots 7, 8 zero.
TKELONE PLANETELEMENTS(long double A, long double E, long double S, long double OMEGA, long double NODE);

// The generator's options for the first order alone, of degree DEG on JOBS threads.
TGENOPTIONS FIRSTORDER(int DEG, int JOBS);

// Writes the 56 secular-term files of a Laplace-Lagrange system into DIR.
// Notes:
//   File (I, J) holds seven terms: the constant part, e^2 and s^2 of both
//   planets, e_I e_J cos(varpi_I - varpi_J) and s_I s_J cos(Omega_I - Omega_J),
//   with the Laplace coefficients at the J2000 axes and a_>^-1 as the axis
//   factor. The files of (I, J) and (J, I) hold the same function.
void WRITESYNTHETICTERMS(const std::string& DIR);

// The J2000 elements as the record of year 0 of an element file.
std::string J2000ELEMENTRECORD();

// The J2000 state as the record of year 0 of the state file, with the time
// stamp "  01.01.2000  12h00m00s". Calls FORFACTOM.
std::string J2000STATERECORD();

// Makes DIR a data set of the synthetic terms: J2000ELEMENTRECORD in both
// element files, J2000STATERECORD in yearnons.txt, an empty yearcheb.txt.
void WRITESYNTHETICDATASET(const std::string& DIR);

// Whether a secular-term row keeps the rules of every row: kind 'C', no
// mean anomaly (MAR[1] = MAR[4] = 0), invariance under a rotation about the
// z axis (MAR[3] + MAR[6] = 0), d'Alembert's rules (each e or s exponent at
// least the magnitude of its angle's multiplier and of the same parity), and
// an even total degree in e and s of at most DEG.
::testing::AssertionResult KEEPSROWRULES(const TROWVAR& R, int DEG);

// One term line in the layout the term reader expects.
//   Given:    I, J  planets; AMP amplitude; MEC exponents; MAR multipliers; KIND letter
std::string TERMLINE(int I, int J, long double AMP, const int (&MEC)[6], const int (&MAR)[6],
                     char KIND = 'C');

// A term file with the given block of term lines (COUNT lines in TERMS).
std::string TERMFILE(int COUNT, const std::string& TERMS);

// The argument vector of PROGRAM with ARGS, ended by a null pointer, as a
// program's main receives it; it points into the strings, which must outlive it.
std::vector<char*> ARGVOF(const std::string& PROGRAM, const std::vector<std::string>& ARGS);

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

// A failure of PROGRAM: a non-zero status and one line on stderr that names it.
void EXPECTONELINEFAILURE(const TRUNRESULT& R, const std::string& PROGRAM);
