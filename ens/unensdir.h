// unensdir — the directory of an ensemble: its record, the copy of its data
// set, and one working directory per member.
#pragma once
#include <string>
#include <vector>

#include "ens/unensrec.h"
#include "shared/core/unalltyp.h"

// The folder of member K among MEMBERS: "member0007", with as many digits as
// the largest member needs, at least four.
std::string MEMBERFOLDER(long K, long MEMBERS);

// The element file of a run in the direction SENSE: "zearelem.txt" (+1) or "xearelem.txt" (-1).
std::string ELEMENTFILEOF(int SENSE);

// The start of a member as its history files hold it.
struct TMEMBERSTART {
  std::string ELEMENTS;  // the first record of both element files
  std::string STATE;     // the first record of both state files
};

// Makes a new ensemble directory, whole or not at all.
//   Given:    DIR     the directory to make; it must not be there (its parent must)
//             FROM    the data set, a working directory
//             RECORD  the text of the ensemble record
//             STARTS  the start of every member, member 0 first
// Notes:
//   Everything is made in a hidden folder beside DIR, synced, and renamed
//   to DIR in one step: a failure or a kill leaves no DIR. The data set's
//   56 term files and series record are copied once into DIR/dataset, a
//   working directory with member 0's start; each member's folder holds
//   hard links to those term files and series record (copies where the
//   file system takes no links) and history files of its own with its
//   start, as orbinit writes them.
void MAKEENSEMBLE(const std::string& DIR, const std::string& FROM, const std::string& RECORD,
                  const std::vector<TMEMBERSTART>& STARTS);

// Requires the term files and series record of a member's folder to be the
// ensemble's, the same files or the same bytes.
//   Given:    DIR     the ensemble directory
//             MEMBER  the member's folder in it
// Notes:
//   Another file (a member's terms replaced by orbterms, or a folder of
//   another ensemble) is a RUNERROR naming it: a mix of data sets.
void CHECKMEMBERTERMS(const std::string& DIR, const std::string& MEMBER);
