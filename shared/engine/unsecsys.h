// unsecsys — the model of the secular system: the gravitational factors, the
// term tables and the rows prepared for the evaluation in use. Written while
// it is made, then only read: one model serves any number of solutions, on
// any number of threads.
#pragma once
#include <cstdint>
#include <memory>

#include "shared/engine/unelmini.h"
#include "shared/engine/unsectab.h"

// REFERENCE: the plain term-by-term sums. FAITHFUL: the same sums, bit for
// bit, by a faster route. FAST: a restructured evaluation that agrees with
// them to a few units in the last place.
enum class TSECPATH { REFERENCE, FAITHFUL, FAST };

struct TPREPROWS;  // the rows as FAITHFUL reads them (unsecpre)
struct TMONOROWS;  // the monomials of the pairs as FAST reads them (unsecmon)

struct TSECMODEL {
  TSECMODEL() = default;
  TSECMODEL(const TSECMODEL&) = delete;
  TSECMODEL& operator=(const TSECMODEL&) = delete;

  TMASSFACTORS FAC;                       // FORFACTOM
  TSECTERMS T;                            // RESECTXT; about 47.6 MB
  TSECPATH PATH = TSECPATH::REFERENCE;    // the evaluation its rows are prepared for (USESECPATH)
  std::shared_ptr<const TPREPROWS> PREP;  // the prepared rows, with FAITHFUL
  std::shared_ptr<const TMONOROWS> MONO;  // the prepared monomials, with FAST
};

// The model of the programs: the one the design's routines that name no
// model use (FORFACTOM(), RESECTXT(), USESECPATH(PATH, THREADS), ...), with
// its tables under their design names.
extern TSECMODEL DEFAULTMODEL;
extern TPLANETS& FAMUS;
extern TPLANETS& FAMUP;
extern TPLANETS& VALAX;
extern TPLANETS& VALAN;
extern TARRAY<std::int32_t, 1, 8>& MUSECU;
extern TARRAY<TSECTABLE, 1, 8>& FUSECU;

// FORFACTOM of the default model.
void FORFACTOM();
