/*
 * Gives the program one view of its processes, with or without MPI. ENSMPISTART sets STARTED when
 * it finds a launcher's environment, and the later calls depend on it: without MPI the process is
 * rank 0 of 1 and answers for itself. ENSLOCALRANKS, ENSAGREE and ENSGATHER are collective under
 * MPI, so every rank must call them in the same order.
 */
#include "ens/unensmpi.h"

#include <algorithm>
#include <cstdlib>
#include <mpi.h>

#include "shared/core/unrunerr.h"

namespace {

bool STARTED = false;

// Whether a launcher started the process: Open MPI's mpirun, a PMI launcher
// (MPICH's Hydra, Slurm's srun), or a PMIx one (srun --mpi=pmix, Open MPI 5).
bool LAUNCHED() {
  // The presence of a variable is enough; its value is not read.
  for (const char* V : {"OMPI_COMM_WORLD_SIZE", "PMI_SIZE", "PMIX_RANK"})
    if (std::getenv(V) != nullptr) return true;
  return false;
}

void CHECK(int CODE, const char* WHAT) {
  if (CODE != MPI_SUCCESS) RUNERROR("", 0, std::string("expected MPI to ") + WHAT + " (MPI error " + std::to_string(CODE) + ")");
}

}  // namespace

void ENSMPISTART(int* ARGC, char*** ARGV) {
  if (!LAUNCHED()) return;
  int PROVIDED = 0;
  CHECK(MPI_Init_thread(ARGC, ARGV, MPI_THREAD_FUNNELED, &PROVIDED), "start");
  // MPI's default handler ends the job on an error; this one returns the code, which CHECK turns
  // into a RUNERROR.
  MPI_Comm_set_errhandler(MPI_COMM_WORLD, MPI_ERRORS_RETURN);
  STARTED = true;
}

void ENSMPIEND() {
  if (STARTED) MPI_Finalize();
  STARTED = false;
}

int ENSRANK() {
  int R = 0;
  if (STARTED) MPI_Comm_rank(MPI_COMM_WORLD, &R);
  return R;
}

int ENSRANKS() {
  int S = 1;
  if (STARTED) MPI_Comm_size(MPI_COMM_WORLD, &S);
  return S;
}

int ENSLOCALRANKS() {
  if (!STARTED) return 1;
  MPI_Comm LOCAL;
  CHECK(MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, 0, MPI_INFO_NULL, &LOCAL), "find the ranks of this machine");
  int S = 1;
  MPI_Comm_size(LOCAL, &S);
  MPI_Comm_free(&LOCAL);
  return S;
}

bool ENSAGREE(bool OK) {
  if (!STARTED) return OK;
  // The minimum of ones and zeros is the logical and: a single 0 makes ALL 0 on every rank.
  int MINE = OK ? 1 : 0, ALL = 0;
  CHECK(MPI_Allreduce(&MINE, &ALL, 1, MPI_INT, MPI_MIN, MPI_COMM_WORLD), "combine the ranks' states");
  return ALL == 1;
}

std::vector<std::string> ENSGATHER(const std::string& MINE) {
  if (!STARTED) return {MINE};
  const int RANKS = ENSRANKS(), RANK = ENSRANK();
  long long SIZE = static_cast<long long>(MINE.size());
  // The sizes travel first, so that rank 0 can make room and knows how many pieces to expect.
  std::vector<long long> SIZES(static_cast<std::size_t>(RANKS));
  CHECK(MPI_Gather(&SIZE, 1, MPI_LONG_LONG, SIZES.data(), 1, MPI_LONG_LONG, 0, MPI_COMM_WORLD), "gather the reports");
  std::vector<std::string> ALL;
  if (RANK == 0) {
    ALL.resize(static_cast<std::size_t>(RANKS));
    ALL[0] = MINE;
    for (int R = 1; R < RANKS; ++R) {
      ALL[static_cast<std::size_t>(R)].resize(static_cast<std::size_t>(SIZES[static_cast<std::size_t>(R)]));
      // In pieces below 2^31 bytes, the largest count one message takes.
      for (long long AT = 0; AT < SIZES[static_cast<std::size_t>(R)]; AT += 1 << 30) {
        const int N = static_cast<int>(std::min<long long>(1 << 30, SIZES[static_cast<std::size_t>(R)] - AT));
        CHECK(MPI_Recv(&ALL[static_cast<std::size_t>(R)][static_cast<std::size_t>(AT)], N, MPI_CHAR, R, 0,
                       MPI_COMM_WORLD, MPI_STATUS_IGNORE),
              "gather the reports");
      }
    }
  } else {
    // The cuts match the receiver's: 2.5 GiB go as pieces of 1, 1 and 0.5 GiB. An empty text sends
    // nothing, and rank 0 waits for nothing.
    for (long long AT = 0; AT < SIZE; AT += 1 << 30) {
      const int N = static_cast<int>(std::min<long long>(1 << 30, SIZE - AT));
      CHECK(MPI_Send(MINE.data() + AT, N, MPI_CHAR, 0, 0, MPI_COMM_WORLD), "send the report");
    }
  }
  return ALL;
}

void ENSABORT(int STATUS) {
  // Other ranks may be waiting in a collective call, which a plain exit of this one would not end
  // properly.
  if (STARTED && ENSRANKS() > 1) MPI_Abort(MPI_COMM_WORLD, STATUS);
  ENSMPIEND();
  std::exit(STATUS);
}
