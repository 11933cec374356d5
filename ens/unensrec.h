// unensrec — the ensemble's record: what made it, from which data set, how
// its members differ and how they run.
#pragma once
#include <cstdint>
#include <string>

// Name of the record in an ensemble directory, and of the copy of its data set.
extern const char* const ENSEMBLERECORD;  // "ensemble.txt"
extern const char* const DATASETFOLDER;   // "dataset"

struct TENSRECORD {
  std::string MADE;            // the 23-character time stamp
  std::string FROM;            // the data set as it was named
  std::uint64_t FINGERPRINT = 0;
  long MEMBERS = 0;
  std::uint64_t SEED = 1;
  std::string PERTURB;         // as PERTURBATIONOF reads it
  std::string EVALUATION = "fast";  // reference, faithful, fast or batch
  int STEP = 100, EVERY = 100; // years
  int SENSE = 1;               // +1 forward in time, -1 backward
  long LYAPUNOV = 0;           // members 0 .. LYAPUNOV - 1 have a shadow
  long double DISTANCE = 1e-10L;  // of a shadow from its member
};

// The record as text, lines ending with CR LF: a title, then one "name
// value" line per field, names padded to 12 characters.
std::string FORMATENSRECORD(const TENSRECORD& R);

// Reads a record; a missing field, an unknown one or a bad value is a
// RUNERROR naming the file and line.
TENSRECORD READENSRECORD(const std::string& NAME);

// The fingerprint of a data set: FNV-1a (64 bits) over the bytes of its 56
// term files, its series record and the first record of its forward
// element file, each file's name before its bytes.
//   Given:    DIR  the working directory
//   Returned: the fingerprint; a missing or unreadable file is a RUNERROR
//             naming it
std::uint64_t DATASETFINGERPRINT(const std::string& DIR);

// The first record of an element file as it stands in the file, CR LF and all.
//   Given:    PATH  the file
//   Returned: its first 17 lines; a file without a whole record is a RUNERROR
std::string FIRSTRECORDTEXT(const std::string& PATH);

// The fingerprint as 16 hexadecimal digits.
std::string FINGERPRINTTEXT(std::uint64_t F);
