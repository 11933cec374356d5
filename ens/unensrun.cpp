/*
 * Takes an ensemble from the command line to its printed report. Rank 0 parses the options first,
 * makes or opens the directory, and tells the other ranks through ENSAGREE whether to go on. The
 * ranks then load their context from the directory's own record and its copy of the data set. If a
 * target was given, the unfinished members are dealt out over ranks and threads and run. The
 * report is read in shares and gathered on rank 0. ENSAGREE and ENSGATHER are joint calls, so a
 * new one must be reached by all ranks in the same order.
 */
#include "ens/unensrun.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ens/unbatker.h"
#include "ens/unbatmon.h"
#include "ens/unbatrun.h"
#include "ens/unensdir.h"
#include "ens/unensfil.h"
#include "ens/unensmem.h"
#include "ens/unensmpi.h"
#include "ens/unensopt.h"
#include "ens/unensper.h"
#include "ens/unensrec.h"
#include "ens/unensrep.h"
#include "fit/ungetida.h"
#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "shared/core/unthpool.h"
#include "shared/engine/unsecpat.h"
#include "shared/engine/untheleg.h"
#include "shared/files/unforstr.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unsecafi.h"
#include "shared/run/undirlok.h"

namespace fs = std::filesystem;

namespace {

std::string YEARS(long double T) { return FIXEDPOINT(T, 0, 5); }

bool GIVEN(const TENSOPTIONS& O, const char* F) { return std::find(O.GIVEN.begin(), O.GIVEN.end(), F) != O.GIVEN.end(); }

void REQUIREDATASET(const std::string& FROM) {
  std::error_code E;
  if (!fs::is_directory(FROM, E))
    RUNERROR(FROM, 0, "expected a data set, a working directory made by orbinit; there is no such directory");
}

// The first record of the data set's state file, or the state of its start.
std::string STATESTART(const std::string& FROM, long double T0, const TKELALL& E0) {
  const std::string TEXT = READWHOLE(FROM + "/yearnons.txt", true);
  // After the loop AT stands just past the 17th line end, so the record is copied byte for byte. A
  // text with fewer line ends, an empty one included, leaves npos, and the state is computed from
  // the elements E0 instead.
  std::size_t AT = 0;
  for (int L = 0; L < 17 && AT != std::string::npos; ++L) {
    AT = TEXT.find('\n', AT);
    if (AT != std::string::npos) ++AT;
  }
  if (AT != std::string::npos && AT > 0) return TEXT.substr(0, AT);
  TVARALL V;
  SINGUNELM(E0, V);
  return FORMATSTATE(T0, V, STRCURTIDA());
}

// Requires the step to fit in a segment.
void CHECKPLAN(const TENSRECORD& R) {
  const TSEGPLAN P = SEGMENTPLAN(R.STEP, R.EVERY);
  if (R.STEP > P.LENGTH)
    RUNERROR("", 0, "a step of at most a segment, " + std::to_string(P.LENGTH) + " years at --every " +
                        std::to_string(R.EVERY) + ", got --step " + std::to_string(R.STEP));
}

// Makes a new ensemble from the options, after checking every member's start.
void MAKENEW(TENSOPTIONS& O) {
  std::error_code E;
  // symlink_status does not follow a link, so even a link that points nowhere counts as something
  // already there.
  if (fs::exists(fs::symlink_status(O.DIR, E)))
    RUNERROR(O.DIR, 0, std::string("expected a new directory for the ensemble or an ensemble with its ") +
                           ENSEMBLERECORD + ", found a directory without one");
  for (const char* F : {"from", "members", "perturb"})
    if (!GIVEN(O, F)) RUNERROR("", 0, std::string("--") + F + " for a new ensemble (try --help)");
  REQUIREDATASET(O.REC.FROM);
  CHECKPLAN(O.REC);
  TENSRECORD& R = O.REC;
  R.FINGERPRINT = DATASETFINGERPRINT(R.FROM);
  if (R.LYAPUNOV > R.MEMBERS)
    RUNERROR("", 0, "at most the " + std::to_string(R.MEMBERS) + " members after --lyapunov, got " +
                        std::to_string(R.LYAPUNOV));
  const TPERTURBATION P = PERTURBATIONOF(R.PERTURB);
  const std::string REFERENCE = FIRSTRECORDTEXT(R.FROM + "/zearelem.txt");
  long double T0;
  TKELALL E0;
  RECORDELEMENTS(REFERENCE, T0, E0);
  TMASSFACTORS FAC;
  FORFACTOM(FAC);
  std::vector<TMEMBERSTART> STARTS(static_cast<std::size_t>(R.MEMBERS));
  // Member 0 is the reference itself: it takes the data set's own text, unperturbed. The loop
  // below therefore starts at 1.
  STARTS[0] = {REFERENCE, STATESTART(R.FROM, T0, E0)};
  CHECKSTART(E0, "the data set");
  const std::string STAMP = STRCURTIDA();
  for (long K = 1; K < R.MEMBERS; ++K) {
    TKELALL EK;
    MEMBERSTART(P, R.SEED, K, FAC, E0, EK);
    CHECKSTART(EK, "member " + std::to_string(K));
    const std::string TEXT = FORMATELEMENTS(T0, EK);
    long double T;
    // The elements are read back from the text just formatted, so the state is computed from the
    // rounded values that the member's elements text holds. Using the unrounded EK would let the
    // two texts of one start disagree.
    RECORDELEMENTS(TEXT, T, EK);
    TVARALL V;
    SINGUNELM(EK, V);
    STARTS[static_cast<std::size_t>(K)] = {TEXT, FORMATSTATE(T0, V, STAMP)};
  }
  R.MADE = STAMP;
  // This comes last because a start refused above then leaves no half-made ensemble behind.
  MAKEENSEMBLE(O.DIR, R.FROM, FORMATENSRECORD(R), STARTS);
}

// Opens an existing ensemble: the options agree with its record, its data
// set is the one named and the one it copied.
void OPENOLD(TENSOPTIONS& O, const std::string& RECORD) {
  const TENSRECORD R = READENSRECORD(RECORD);
  AGREEWITHRECORD(O, R, RECORD);
  CHECKPLAN(O.REC);
  if (GIVEN(O, "from")) {
    REQUIREDATASET(O.REC.FROM);
    if (DATASETFINGERPRINT(O.REC.FROM) != R.FINGERPRINT)
      RUNERROR(O.REC.FROM, 0,
               "expected the data set of the ensemble (fingerprint " + FINGERPRINTTEXT(R.FINGERPRINT) + ", from " +
                   R.FROM + "), found another: the members of one ensemble come from one data set");
  }
  const std::string OWN = O.DIR + "/" + DATASETFOLDER;
  if (DATASETFINGERPRINT(OWN) != R.FINGERPRINT)
    RUNERROR(OWN, 0, "expected the ensemble's copy of its data set (fingerprint " + FINGERPRINTTEXT(R.FINGERPRINT) +
                         "), found other files");
  // The recorded path wins over the one on the command line, which may name another place holding
  // the same files.
  O.REC.FROM = R.FROM;
}

// Makes or opens the ensemble of the options (rank 0 only).
void MAKEOROPEN(TENSOPTIONS& O) {
  // The perturbation is brought to the form PERTURBATIONOF gives before it is compared with an old
  // record or stored in a new one, so both paths work with the same spelling.
  if (GIVEN(O, "perturb")) O.REC.PERTURB = PERTURBATIONOF(O.REC.PERTURB).TEXT;
  const std::string RECORD = O.DIR + "/" + ENSEMBLERECORD;
  std::error_code E;
  if (fs::exists(RECORD, E))
    OPENOLD(O, RECORD);
  else
    MAKENEW(O);
}

// The context of the run, its model loaded (from the ensemble's data set).
void LOADCONTEXT(const TENSOPTIONS& O, TENSCONTEXT& C, TSECMODEL& M) {
  C.DIR = O.DIR;
  // The record is read from the directory on all ranks, rank 0 included, so that they share what
  // was stored rather than what each made of its options.
  C.REC = READENSRECORD(O.DIR + "/" + ENSEMBLERECORD);
  C.PLAN = SEGMENTPLAN(C.REC.STEP, C.REC.EVERY);
  C.PERT = PERTURBATIONOF(C.REC.PERTURB);
  C.REFERENCE = FIRSTRECORDTEXT(O.DIR + "/" + DATASETFOLDER + "/zearelem.txt");
  C.TARGET = O.TARGET;
  FORFACTOM(M.FAC);
  // RESECTXT is given no path, so the data folder is made the working directory around it. That
  // directory belongs to the whole process: the call must stay ahead of any threads, and the
  // return to HERE is needed because O.DIR may be a relative path.
  const std::string HERE = fs::current_path().string();
  const std::string DATA = O.DIR + "/" + DATASETFOLDER;
  if (chdir(DATA.c_str()) != 0) RUNERROR(DATA, 0, std::string("cannot be entered (") + std::strerror(errno) + ")");
  try {
    RESECTXT(M);
  } catch (...) {
    // The result is ignored here so that the error from RESECTXT is the one that goes on.
    if (chdir(HERE.c_str()) != 0) {}
    throw;
  }
  if (chdir(HERE.c_str()) != 0) RUNERROR(HERE, 0, "cannot be entered again");
  C.MODEL = &M;
  if (C.REC.EVALUATION == "batch") return;  // its own tables (BATCHMONOS)
  const TSECPATH PATH = C.REC.EVALUATION == "reference" ? TSECPATH::REFERENCE
                        : C.REC.EVALUATION == "faithful" ? TSECPATH::FAITHFUL
                                                         : TSECPATH::FAST;
  USESECPATH(M, PATH, 1);
}

// Runs JOB(K) for every K of KS on THREADS threads; the first failure is
// thrown once all have stopped.
template <class JOBFN>
void ONTHREADS(const std::vector<long>& KS, int THREADS, const JOBFN& JOB) {
  std::atomic<std::size_t> NEXT{0};
  std::atomic<bool> STOP{false};
  std::exception_ptr FAULT;
  std::mutex GUARD;
  const auto WORKER = [&] {
    // NEXT++ hands each index to one thread. STOP is looked at between jobs, so after a failure
    // the jobs under way run to their end and no further ones begin.
    for (std::size_t J = NEXT++; J < KS.size() && !STOP; J = NEXT++) {
      try {
        JOB(KS[J]);
      } catch (...) {
        // An exception that left a thread's function would end the program, so it is kept here and
        // thrown again by the caller after the joins. Later failures are dropped.
        const std::lock_guard<std::mutex> L(GUARD);
        if (!FAULT) FAULT = std::current_exception();
        STOP = true;
      }
    }
  };
  std::vector<std::thread> POOL;
  // The count starts at 1 because the calling thread works too: THREADS = 1 starts no thread at
  // all.
  for (int T = 1; T < THREADS; ++T) POOL.emplace_back(WORKER);
  WORKER();
  for (std::thread& T : POOL) T.join();
  if (FAULT) std::rethrow_exception(FAULT);
}

int THREADSOF(const TENSOPTIONS& O, std::size_t JOBS) {
  // Without a thread option the cores are divided among the ranks of the machine: 16 cores and 4
  // ranks give 4 threads, cut to 3 for 3 jobs. No jobs still gives 1.
  const int T = O.THREADS > 0 ? O.THREADS : std::max(1, USABLECORES() / ENSLOCALRANKS());
  return static_cast<int>(std::max<std::size_t>(1, std::min<std::size_t>(static_cast<std::size_t>(T), JOBS)));
}

// Runs this rank's share of the members that have not reached the target.
void RUNMEMBERS(const TENSOPTIONS& O, const TENSCONTEXT& C) {
  std::vector<long> TODO, MINE;
  for (long K = 0; K < C.REC.MEMBERS; ++K) {
    const TMEMBERSTATUS S = READSTATUS(C.DIR + "/" + MEMBERFOLDER(K, C.REC.MEMBERS) + "/" + STATUSFILE);
    // SENSE turns the comparison round for backward runs: with SENSE -1, a target of -5000 and a
    // member at -6000, the product is -1000 and the member is done. Failed members are not tried
    // again.
    if (!S.FAILED && !(S.FINISHED && C.REC.SENSE * (C.TARGET - S.T) <= 0.0L)) TODO.push_back(K);
  }
  for (std::size_t J = 0; J < TODO.size(); ++J)
    if (static_cast<int>(J % static_cast<std::size_t>(ENSRANKS())) == ENSRANK()) MINE.push_back(TODO[J]);
  // Every rank has read the same statuses before any member moves on: else
  // a member ended by a fast rank would shift the shares of a slow one.
  ENSAGREE(true);
  std::mutex OUT;
  // Called from several threads; the mutex keeps one member's line whole.
  const auto ENDED = [&](long K, const TMEMBERSTATUS& S) {
    const std::string FOLDER = MEMBERFOLDER(K, C.REC.MEMBERS);
    const std::lock_guard<std::mutex> L(OUT);
    if (S.FAILED)
      std::printf("%s failed after its record of year %s: %s\n", FOLDER.c_str(), YEARS(S.T).c_str(), S.WHY.c_str());
    else
      std::printf("%s reached year %s\n", FOLDER.c_str(), YEARS(S.T).c_str());
    std::fflush(stdout);
  };
  if (C.REC.EVALUATION == "batch") {
    const TBATCHISA ISA = BATCHISA(O.ISA);
    const TBATCHMONOS MONOS = BATCHMONOS(C.MODEL->T);
    std::size_t LANES = 0;
    // The first LYAPUNOV members count for two lanes. The lanes are then rounded up to whole
    // batches, so that no more threads are asked for than there are batches to fill.
    for (long K : MINE) LANES += K < C.REC.LYAPUNOV ? 2 : 1;
    RUNBATCHES(C, MONOS, MINE, THREADSOF(O, (LANES + BATCHLANES - 1) / BATCHLANES), ISA, ENDED);
    return;
  }
  ONTHREADS(MINE, THREADSOF(O, MINE.size()), [&](long K) {
    const std::string FOLDER = MEMBERFOLDER(K, C.REC.MEMBERS);
    // The lock lasts until the job returns, and the member's place is read under it, so the files
    // cannot move on between that reading and the run.
    const TDIRLOCK LOCK(C.DIR + "/" + FOLDER, false);
    if (!LOCK.HELD()) RUNERROR(C.DIR + "/" + FOLDER, 0, "expected no other program at work in the member's folder");
    const TMEMBERPLACE P = MEMBERPLACE(C, K);
    if (P.STATUS.FAILED) return;
    ENDED(K, RUNMEMBER(C, K, P));
  });
}

// The report: each rank reads its share of the members, rank 0 writes it.
void REPORT(const TENSOPTIONS& O, const TENSCONTEXT& C) {
  const TREFERENCEGRID REF = REFERENCEGRID(C);
  std::vector<long> MINE;
  for (long K = ENSRANK(); K < C.REC.MEMBERS; K += ENSRANKS()) MINE.push_back(K);
  std::vector<std::string> PACKED(MINE.size());
  ONTHREADS(MINE, THREADSOF(O, MINE.size()), [&](long K) {
    // The index undoes the dealing above: on rank 1 of 3, member 7 goes to slot (7 - 1) / 3 = 2.
    // Threads write to different slots, so no mutex is needed.
    PACKED[static_cast<std::size_t>((K - ENSRANK()) / ENSRANKS())] = PACKREPORT(MEMBERREPORT(C, K, REF));
  });
  std::string TEXT;
  // The length in front lets rank 0 cut the gathered text apart even when a packed report holds
  // line ends of its own.
  for (const std::string& P : PACKED) TEXT += std::to_string(P.size()) + "\n" + P;
  const std::vector<std::string> ALL = ENSGATHER(TEXT);
  if (ENSRANK() != 0) return;
  std::vector<TMEMBERREPORT> R;
  for (const std::string& A : ALL)
    for (std::size_t AT = 0; AT < A.size();) {
      const std::size_t NL = A.find('\n', AT);
      const std::size_t N = std::stoul(A.substr(AT, NL - AT));
      R.push_back(UNPACKREPORT(A.substr(NL + 1, N)));
      AT = NL + 1 + N;
    }
  // The reports arrive grouped by rank, 0, 3, 6 and then 1, 4, 7 on three ranks, so member order
  // has to be restored.
  std::sort(R.begin(), R.end(), [](const TMEMBERREPORT& A, const TMEMBERREPORT& B) { return A.K < B.K; });
  std::printf("%s", WRITEREPORT(C, R, O.THRESHOLDS).c_str());
}

}  // namespace

int ENSRUN(int ARGC, char** ARGV, const char* HELP, bool& AGREED) {
  AGREED = false;
  const bool LEAD = ENSRANK() == 0;
  bool ASKSHELP = false;
  for (int K = 1; K < ARGC; ++K) ASKSHELP = ASKSHELP || std::string(ARGV[K]) == "--help" || std::string(ARGV[K]) == "-h";
  // The other ranks leave before any joint call when help is asked for.
  if (ASKSHELP && !LEAD) return 0;
  TENSOPTIONS O;
  if (LEAD) {
    try {
      O = ENSOPTIONS(ARGC, ARGV, HELP);
      MAKEOROPEN(O);
      if (O.HASTARGET) {
        long double T0;
        TKELALL E0;
        RECORDELEMENTS(FIRSTRECORDTEXT(O.DIR + "/" + DATASETFOLDER + "/zearelem.txt"), T0, E0);
        // A target equal to the start is refused too, since the product is then 0.
        if (O.REC.SENSE * (O.TARGET - T0) <= 0.0L)
          RUNERROR("", 0, std::string("a target ") + (O.REC.SENSE > 0 ? "after" : "before") + " the start, year " +
                              YEARS(T0) + ", for a " + (O.REC.SENSE > 0 ? "forward" : "backward") +
                              " ensemble, got " + YEARS(O.TARGET));
      }
    } catch (...) {
      // The other ranks are waiting in the ENSAGREE below; this answer lets them return 1 instead
      // of hanging while rank 0 passes its error on.
      ENSAGREE(false);
      throw;
    }
  }
  if (!ENSAGREE(true)) return 1;
  AGREED = true;
  // One job at a time works on an ensemble: rank 0 holds its lock throughout.
  std::unique_ptr<TDIRLOCK> LOCK;
  if (LEAD) {
    LOCK = std::make_unique<TDIRLOCK>(O.DIR, false);
    if (!LOCK->HELD()) RUNERROR(O.DIR, 0, "expected no other program at work on the ensemble");
  }
  // The other ranks parse the command line after rank 0 has accepted it, so a mistake in it is
  // reported once.
  if (!LEAD) O = ENSOPTIONS(ARGC, ARGV, HELP);
  TENSCONTEXT C;
  const std::unique_ptr<TSECMODEL> M = std::make_unique<TSECMODEL>();  // its term tables are too large for a stack
  LOADCONTEXT(O, C, *M);
  if (O.HASTARGET) RUNMEMBERS(O, C);
  // The ranks meet here so that no member is still being run when REPORT reads the results.
  ENSAGREE(true);
  REPORT(O, C);
  return 0;
}
