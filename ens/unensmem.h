// unensmem — one member of an ensemble run on the calling thread in
// extended precision: its segments from its last account line to a target,
// with its shadow, its records and its account.
#pragma once
#include <string>

#include "ens/unensacc.h"
#include "ens/unensper.h"
#include "ens/unensrec.h"
#include "ens/unensseg.h"
#include "shared/core/unalltyp.h"
#include "shared/engine/unsecsys.h"
#include "shared/files/unappend.h"

// What the members of one run share.
struct TENSCONTEXT {
  std::string DIR;             // the ensemble directory
  TENSRECORD REC;              // its record
  TSEGPLAN PLAN;               // the segments of its members
  const TSECMODEL* MODEL = nullptr;  // the model of its data set, prepared for its evaluation
  long double TARGET = 0.0L;   // years; the members run until their last record is at or beyond it
  TPERTURBATION PERT;          // the perturbation of the record, read
  std::string REFERENCE;       // the data set's start record, member 0's start as it stands
};

// The elements of an element-file record from its text.
//   Given:    TEXT  the 17 lines of a record (FORMATELEMENTS)
//   Returned: T     its time, years
//             EA    slots 1..6 of every planet, 7 and 8 zero
// Notes:
//   Every number is read as the file reader reads it (strtold of the
//   word), so that a member goes on from its record as a new process would.
void RECORDELEMENTS(const std::string& TEXT, long double& T, TKELALL& EA);

// Where a member stands: read from its folder and made consistent.
struct TMEMBERPLACE {
  TMEMBERSTATUS STATUS;           // as its status file says (not ended when it has none)
  std::string RECORD;             // the text of its last record, the start of its next segment
  long double T = 0.0L;           // its time, years
  bool SHADOWED = false;          // the member has a shadow
  TARRAY<long double, 1, 32> U{}; // the shadow's direction at T
};

// Reads where member K stands and cuts its history back to its last account line.
//   Given:    C  the run; K the member
//   Returned: its place; for a failed member its status alone
// Notes:
//   A kill during a segment leaves records past the member's last account
//   line; they are cut, to be made again from that line's record, bit for
//   bit. A history that ends before the account, or more than a segment
//   after it, is not the ensemble's doing and is a RUNERROR. The member's
//   first record must be the start the ensemble gave it.
TMEMBERPLACE MEMBERPLACE(const TENSCONTEXT& C, long K);

// One member's work along its segments, whichever evaluation integrates
// them: the start of each, its samples and records, its end with the
// shadow's renormalisation and the account line, its status.
class TMEMBERRUN {
 public:
  //   Given:    C  the run; K the member; P its place (MEMBERPLACE)
  TMEMBERRUN(const TENSCONTEXT& C, long K, const TMEMBERPLACE& P);
  TMEMBERRUN(const TMEMBERRUN&) = delete;
  TMEMBERRUN& operator=(const TMEMBERRUN&) = delete;

  // True while the member is short of the target and has not failed.
  bool MORE() const;
  // The time of its last record, years: the start of its next segment.
  long double TIME() const { return T; }
  bool HASSHADOW() const { return SHADOWED; }
  // The starts of the next segment: the member's from its last record as
  // the file reader reads it, its shadow's d0 away along its direction.
  void STARTS(TVARALL& V0, TVARALL& VS0);
  // A sample of the extremes at TDAYS (days).
  void SAMPLE(long double TDAYS, const TVARALL& V);
  // A record at TDAYS, appended; an e or s beyond the 0.9 of the files is a RUNERROR.
  void TAKERECORD(long double TDAYS, const TVARALL& V);
  // Ends the member as failed after its last record, with its extremes so far.
  void ENDFAILED(const std::string& WHY);
  // Ends the segment at the member's state VEND and its shadow's VSEND.
  void ENDSEGMENT(const TVARALL& VEND, const TVARALL& VSEND);
  // Writes how the member ended, once MORE() says no.
  TMEMBERSTATUS FINISH();

 private:
  void CLOSE();

  const TENSCONTEXT& C;
  std::string FOLDER;
  TAPPENDFILE HISTORY, ACCOUNT;
  std::string RECORD;  // the text of its last record
  long double T;       // its time, years
  bool SHADOWED;
  TARRAY<long double, 1, 32> U;
  TACCOUNTLINE L;      // the account of the segment under way
  TMEMBERSTATUS END;
};

// Runs member K from its place to the target, on the calling thread.
//   Given:    C  the run; K the member; P its place (MEMBERPLACE)
//   Returned: how it ended, written to its status file; a failure of the
//             member (a state outside the equations' domain, a
//             floating-point fault, an e or s beyond the 0.9 of the files)
//             ends it as failed after its last record, and the ensemble goes on
// Notes:
//   Every segment appends its records one by one, then one account line;
//   a member with a shadow integrates it over the same segment and
//   renormalises it at the segment's end (Benettin et al. 1980).
TMEMBERSTATUS RUNMEMBER(const TENSCONTEXT& C, long K, const TMEMBERPLACE& P);

// The direction of a new shadow: 32 deviates of the member, to unit length.
void SHADOWDIRECTION(std::uint64_t SEED, long K, TARRAY<long double, 1, 32>& U);

// The length of the difference of the 32 variables e cos varpi ... s sin Omega
// (components 17..48) of two states: the separation of the ensembles.
long double SEPARATION(const TVARALL& A, const TVARALL& B);
