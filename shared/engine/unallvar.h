// unallvar — the scratch of one evaluation at a time: the powers of the
// elements and the tables of the evaluation in use. One per solution (or
// per thread that evaluates); many may share one model.
#pragma once
#include <memory>

#include "shared/core/unalltyp.h"
#include "shared/core/unthpool.h"
#include "shared/engine/unsecsys.h"

using TAPOWERS = TARRAY<TARRAY<long double, -30, 30>, 1, 8>;
using TESPOWERS = TARRAY<TARRAY<long double, 0, 10>, 1, 8>;

struct TPREPWORK;  // the tables of FAITHFUL (unsecpre)
struct TMONOWORK;  // the tables of FAST (unsecmon)

struct TSECWORK {
  //   Given:    MODEL   the model evaluated; it must outlive the scratch
  //             ONPOOL  the jobs of an evaluation go to the process's thread
  //                     pool (unthpool), which one evaluation at a time may
  //                     use; else the calling thread does them all
  explicit TSECWORK(const TSECMODEL& MODEL, bool ONPOOL = false) : MODEL(&MODEL), ONPOOL(ONPOOL) {}
  TSECWORK(const TSECWORK&) = delete;
  TSECWORK& operator=(const TSECWORK&) = delete;

  const TSECMODEL* MODEL;
  bool ONPOOL;
  TAPOWERS APOWER{};   // APOWER[N][k] = a_N^k
  TESPOWERS EPOWER{};  // EPOWER[N][k] = e_N^k
  TESPOWERS SPOWER{};  // SPOWER[N][k] = s_N^k
  long double LASTAXIS[8] = {};  // the axes the powers of a were last formed from
  bool HAVEAXES = false;
  std::shared_ptr<TPREPWORK> PREP;  // made at the first evaluation by FAITHFUL
  std::shared_ptr<TMONOWORK> MONO;  // made at the first evaluation by FAST
};

// The scratch of the programs over DEFAULTMODEL, on the pool: the one the
// design's routines that name no scratch use, with its power tables under
// their design names.
extern TSECWORK DEFAULTWORK;
extern TAPOWERS& APOWER;
extern TESPOWERS& EPOWER;
extern TESPOWERS& SPOWER;

// Runs JOB(CONTEXT, K) for K = 0 .. NJOBS - 1 as S runs the jobs of its
// evaluations: on the pool (POOLRUN) or one after the other.
void WORKRUN(const TSECWORK& S, int NJOBS, TPOOLJOB JOB, void* CONTEXT);

// The threads that share the jobs of S: the pool's, or 1.
int WORKTHREADS(const TSECWORK& S);
