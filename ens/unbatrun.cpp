#include "ens/unbatrun.h"

#include <array>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "ens/unensdir.h"
#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "shared/run/undirlok.h"

namespace {

// A member in a batch: its lock, its run, its lanes.
struct TLANEJOB {
  long K = 0;
  std::unique_ptr<TDIRLOCK> LOCK;
  std::unique_ptr<TMEMBERRUN> RUN;
  int LANE = -1, SHADOWLANE = -1;
};

// The state of lane L, with the axes of its start: the equations keep them,
// and so the records keep them to the last digit, as in extended precision.
TVARALL LANESTATE(const double (&V)[48][BATCHLANES], int L, const TVARALL& START) {
  TVARALL X;
  for (int J = 1; J <= MAXVAR; ++J) X[J] = J <= MAXIPA ? START[J] : V[J - 1][L];
  return X;
}

// One thread's batches, taking members from the shared queue.
class TBATCHER {
 public:
  TBATCHER(const TENSCONTEXT& C, const TBATCHMONOS& MONOS, const std::vector<long>& KS, std::atomic<std::size_t>& NEXT,
           TBATCHISA ISA, const std::function<void(long, const TMEMBERSTATUS&)>& ENDED)
      : C(C), MONOS(MONOS), KS(KS), NEXT(NEXT), ISA(ISA), ENDED(ENDED) {}

  void RUN() {
    for (;;) {
      FILL();
      if (JOBS.empty()) return;
      SEGMENT();
    }
  }

 private:
  // The next member of the queue if FREE lanes hold it and its shadow, its
  // folder locked, ready to run; none when the queue is empty or the next
  // one needs more lanes. A member is taken only by a thread with room for
  // it, so that none waits behind a full batch while another has lanes free.
  std::unique_ptr<TLANEJOB> TAKE(int FREE) {
    for (;;) {
      std::size_t J = NEXT.load();
      do {
        if (J >= KS.size() || FREE < (KS[J] < C.REC.LYAPUNOV ? 2 : 1)) return nullptr;
      } while (!NEXT.compare_exchange_weak(J, J + 1));
      auto JOB = std::make_unique<TLANEJOB>();
      JOB->K = KS[J];
      const std::string FOLDER = C.DIR + "/" + MEMBERFOLDER(JOB->K, C.REC.MEMBERS);
      JOB->LOCK = std::make_unique<TDIRLOCK>(FOLDER, false);
      if (!JOB->LOCK->HELD()) RUNERROR(FOLDER, 0, "expected no other program at work in the member's folder");
      const TMEMBERPLACE P = MEMBERPLACE(C, JOB->K);
      if (P.STATUS.FAILED) continue;
      JOB->RUN = std::make_unique<TMEMBERRUN>(C, JOB->K, P);
      if (!JOB->RUN->MORE()) {
        ENDED(JOB->K, JOB->RUN->FINISH());
        continue;
      }
      return JOB;
    }
  }

  int FREELANE() const {
    for (int L = 0; L < BATCHLANES; ++L)
      if (!USED[static_cast<std::size_t>(L)]) return L;
    return -1;
  }

  // Fills the free lanes with the next members.
  void FILL() {
    for (;;) {
      int FREE = 0;
      for (bool U : USED) FREE += U ? 0 : 1;
      std::unique_ptr<TLANEJOB> JOB = TAKE(FREE);
      if (!JOB) return;
      JOB->LANE = FREELANE();
      USED[static_cast<std::size_t>(JOB->LANE)] = true;
      if (JOB->RUN->HASSHADOW()) {
        JOB->SHADOWLANE = FREELANE();
        USED[static_cast<std::size_t>(JOB->SHADOWLANE)] = true;
      }
      JOBS.push_back(std::move(JOB));
      CHANGED = true;
    }
  }

  // The constants of the lanes' axes: one set when all lanes have the
  // same, else one per lane; made again only when the lanes change.
  void CONSTANTS(const TVARALL (&STARTS)[BATCHLANES]) {
    std::array<std::array<long double, 8>, BATCHLANES> AXES{};
    int FIRST = -1;
    bool SAME = true;
    for (int L = 0; L < BATCHLANES; ++L) {
      if (!USED[static_cast<std::size_t>(L)]) continue;
      for (int N = 0; N < 8; ++N) AXES[static_cast<std::size_t>(L)][static_cast<std::size_t>(N)] = STARTS[L][N + 1];
      if (FIRST < 0) FIRST = L;
      SAME = SAME && AXES[static_cast<std::size_t>(L)] == AXES[static_cast<std::size_t>(FIRST)];
    }
    if (!CHANGED && AXES == FORAXES) return;
    CHANGED = false;
    FORAXES = AXES;
    LANEK = !SAME;
    if (SAME) {
      BATCHCONSTANTS(MONOS, AXES[static_cast<std::size_t>(FIRST)], K);
      return;
    }
    std::vector<double> ONE;
    K.assign(4 * MONOS.IE.size() * BATCHLANES, 0.0);
    for (int L = 0; L < BATCHLANES; ++L) {
      if (!USED[static_cast<std::size_t>(L)]) continue;
      BATCHCONSTANTS(MONOS, AXES[static_cast<std::size_t>(L)], ONE);
      for (std::size_t I = 0; I < ONE.size(); ++I) K[I * BATCHLANES + static_cast<std::size_t>(L)] = ONE[I];
    }
  }

  void SEGMENT() {
    std::unique_ptr<TBATCHJOB> J = std::make_unique<TBATCHJOB>();
    J->MONOS = &MONOS;
    for (int N = 0; N < 8; ++N) J->FAMUP[N] = static_cast<double>(C.MODEL->FAC.FAMUP[N + 1]);
    J->PLAN = C.PLAN;
    J->SENSE = C.REC.SENSE;
    TVARALL STARTS[BATCHLANES];
    for (int L = 0; L < BATCHLANES; ++L) J->FAILED[L] = !USED[static_cast<std::size_t>(L)];
    for (const auto& JOB : JOBS) {
      TVARALL V0, VS0;
      JOB->RUN->STARTS(V0, VS0);
      STARTS[JOB->LANE] = V0;
      if (JOB->SHADOWLANE >= 0) STARTS[JOB->SHADOWLANE] = VS0;
    }
    for (int L = 0; L < BATCHLANES; ++L)
      if (USED[static_cast<std::size_t>(L)])
        for (int N = 0; N < 48; ++N) J->V0[N][L] = static_cast<double>(STARTS[L][N + 1]);
    CONSTANTS(STARTS);
    J->K = K.data();
    J->LANEK = LANEK;
    J->AT = [&](long Y, bool RECORD, const double (&V)[48][BATCHLANES]) {
      for (const auto& JOB : JOBS) {
        if (J->FAILED[JOB->LANE]) continue;
        const long double TDAYS = JOB->RUN->TIME() * DAYSINYEAR + static_cast<long double>(Y * C.REC.SENSE) * DAYSINYEAR;
        const TVARALL X = LANESTATE(V, JOB->LANE, STARTS[JOB->LANE]);
        if (!RECORD) {
          JOB->RUN->SAMPLE(TDAYS, X);
          continue;
        }
        try {
          JOB->RUN->TAKERECORD(TDAYS, X);
        } catch (const TRUNERROR& E) {
          if (!E.FILE.empty()) throw;  // the files' own faults end the program
          J->FAILED[JOB->LANE] = true;
          J->WHY[JOB->LANE] = E.WHAT;
        }
      }
    };
    BATCHSEGMENT(ISA, *J);
    for (auto IT = JOBS.begin(); IT != JOBS.end();) {
      TLANEJOB& JOB = **IT;
      const bool SHADOWFAILED = JOB.SHADOWLANE >= 0 && J->FAILED[JOB.SHADOWLANE];
      if (J->FAILED[JOB.LANE])
        JOB.RUN->ENDFAILED(J->WHY[JOB.LANE]);
      else if (SHADOWFAILED)
        JOB.RUN->ENDFAILED("its shadow: " + J->WHY[JOB.SHADOWLANE]);
      else
        JOB.RUN->ENDSEGMENT(LANESTATE(J->VEND, JOB.LANE, STARTS[JOB.LANE]),
                            JOB.SHADOWLANE >= 0 ? LANESTATE(J->VEND, JOB.SHADOWLANE, STARTS[JOB.SHADOWLANE])
                                                : LANESTATE(J->VEND, JOB.LANE, STARTS[JOB.LANE]));
      if (JOB.RUN->MORE()) {
        ++IT;
        continue;
      }
      ENDED(JOB.K, JOB.RUN->FINISH());
      USED[static_cast<std::size_t>(JOB.LANE)] = false;
      if (JOB.SHADOWLANE >= 0) USED[static_cast<std::size_t>(JOB.SHADOWLANE)] = false;
      IT = JOBS.erase(IT);
      CHANGED = true;
    }
  }

  const TENSCONTEXT& C;
  const TBATCHMONOS& MONOS;
  const std::vector<long>& KS;
  std::atomic<std::size_t>& NEXT;
  const TBATCHISA ISA;
  const std::function<void(long, const TMEMBERSTATUS&)>& ENDED;
  std::vector<std::unique_ptr<TLANEJOB>> JOBS;
  std::array<bool, BATCHLANES> USED{};
  bool CHANGED = true, LANEK = false;
  std::array<std::array<long double, 8>, BATCHLANES> FORAXES{};  // the axes of K
  std::vector<double> K;
};

}  // namespace

void RUNBATCHES(const TENSCONTEXT& C, const TBATCHMONOS& MONOS, const std::vector<long>& KS, int THREADS, TBATCHISA ISA,
                const std::function<void(long K, const TMEMBERSTATUS& S)>& ENDED) {
  std::atomic<std::size_t> NEXT{0};
  std::exception_ptr FAULT;
  std::mutex GUARD;
  const auto WORKER = [&] {
    try {
      TBATCHER(C, MONOS, KS, NEXT, ISA, ENDED).RUN();
    } catch (...) {
      const std::lock_guard<std::mutex> L(GUARD);
      if (!FAULT) FAULT = std::current_exception();
      NEXT = KS.size();
    }
  };
  std::vector<std::thread> POOL;
  for (int T = 1; T < THREADS; ++T) POOL.emplace_back(WORKER);
  WORKER();
  for (std::thread& T : POOL) T.join();
  if (FAULT) std::rethrow_exception(FAULT);
}
