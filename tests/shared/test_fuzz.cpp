// A bounded fuzz test of the readers, with a fixed seed: mutated element,
// state, coefficient and term files. Every mutant is either refused with a
// TRUNERROR naming the file (and its line where it has one), or accepted
// with every value inside the documented bounds and then taken by the
// engine: one integrator step (or, for term files, one evaluation of the
// equations at J2000, for coefficient files the series at every block)
// without an invalid operation, a division by zero or an overflow, unless
// the state leaves the domain with its own error. A crash or a hang fails
// the test (ctest's timeout).
#include <gtest/gtest.h>

#include <cmath>
#include <fenv.h>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "fit/unchefil.h"
#include "shared/core/unallcon.h"
#include "shared/engine/undomain.h"
#include "shared/engine/unsecsys.h"
#include "shared/engine/unevergo.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unsecafi.h"
#include "shared/engine/unsehari.h"
#include "shared/engine/untheleg.h"
#include "tests/support/untestfx.h"

namespace {

constexpr int MUTANTS = 1000;  // of each of the four kinds
constexpr std::uint64_t SEED = 20111;
constexpr int FAULTS = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Values that have broken readers and engines before.
const char* const NASTY[] = {"0",        "-0",           "1e-4001",
                             "-1e-4001", "1e4931",       "-1.1e4932",
                             "1e20",     "nan",          "inf",
                             "-inf",     "0.9999999999", "1e-300",
                             "1e-4950",  "9e99999",      "1.",
                             ".5",       "+-1",          "1e",
                             "e5",       "0x10",         "1e29",
                             "0.9",      "1000",         "1e10",
                             "-1e10",    "1e13",         "99999999999999999999999",
                             "1e+300",   "127",          "128",
                             "-129",     "11",           "0.00000000000000000001"};

class TMUTATOR {
 public:
  explicit TMUTATOR(std::uint64_t SEED) : R(SEED) {}

  // One to three random changes of TEXT.
  std::string MUTATE(const std::string& TEXT) {
    std::string S = TEXT;
    const int N = PICK(1, 3);
    for (int K = 0; K < N && !S.empty(); ++K) {
      switch (PICK(0, 8)) {
        case 0:
          S[PICK(0, S.size() - 1)] = static_cast<char>(PICK(0, 255));
          break;
        case 1:
          S[PICK(0, S.size() - 1)] = "0123456789.-+eE \r\n"[PICK(0, 17)];
          break;
        case 2:
          S = EDITLINE(S, 0);
          break;  // a line dropped
        case 3:
          S = EDITLINE(S, 1);
          break;  // a line repeated
        case 4:
          S = EDITLINE(S, 2);
          break;  // a blank line inserted
        case 5:
          S = EDITLINE(S, 3);
          break;  // two lines swapped
        case 6:
          S.resize(PICK(0, S.size()));
          break;
        case 7:
          S.resize(LINEEND(S));
          break;  // cut at a line end
        default:
          S = NUMBER(S);
          break;  // a number replaced by a nasty one
      }
    }
    return S;
  }

 private:
  std::size_t PICK(std::size_t LO, std::size_t HI) {
    return std::uniform_int_distribution<std::size_t>(LO, HI)(R);
  }

  std::vector<std::size_t> LINESTARTS(const std::string& S) {
    std::vector<std::size_t> L{0};
    for (std::size_t K = 0; K < S.size(); ++K)
      if (S[K] == '\n') L.push_back(K + 1);
    return L;
  }

  std::size_t LINEEND(const std::string& S) {
    const std::vector<std::size_t> L = LINESTARTS(S);
    return L[PICK(0, L.size() - 1)];
  }

  std::string EDITLINE(const std::string& S, int HOW) {
    std::vector<std::size_t> L = LINESTARTS(S);
    L.push_back(S.size());
    const std::size_t I = PICK(0, L.size() - 2), J = PICK(0, L.size() - 2);
    const std::string LINE = S.substr(L[I], L[I + 1] - L[I]);
    switch (HOW) {
      case 0:
        return S.substr(0, L[I]) + S.substr(L[I + 1]);
      case 1:
        return S.substr(0, L[I + 1]) + LINE + S.substr(L[I + 1]);
      case 2:
        return S.substr(0, L[I]) + "\r\n" + S.substr(L[I]);
      default: {
        if (I == J) return S;
        const std::size_t A = std::min(I, J), B = std::max(I, J);
        return S.substr(0, L[A]) + S.substr(L[B], L[B + 1] - L[B]) + S.substr(L[A + 1], L[B] - L[A + 1]) +
               S.substr(L[A], L[A + 1] - L[A]) + S.substr(L[B + 1]);
      }
    }
  }

  std::string NUMBER(const std::string& S) {
    // The K-th run of characters above 32.
    std::vector<std::pair<std::size_t, std::size_t>> T;
    for (std::size_t K = 0; K < S.size();) {
      while (K < S.size() && static_cast<unsigned char>(S[K]) <= 32) ++K;
      const std::size_t A = K;
      while (K < S.size() && static_cast<unsigned char>(S[K]) > 32) ++K;
      if (K > A) T.emplace_back(A, K - A);
    }
    if (T.empty()) return S;
    const auto [A, N] = T[PICK(0, T.size() - 1)];
    std::string V = NASTY[PICK(0, sizeof NASTY / sizeof NASTY[0] - 1)];
    if (PICK(0, 1))
      V.insert(0, std::max<std::size_t>(N, V.size()) - V.size(), ' ');  // keep the field's width
    return S.substr(0, A) + V + S.substr(A + N);
  }

  std::mt19937_64 R;
};

struct FUZZDIR : ::testing::Test {
  TTEMPDIR D;
  TMUTATOR M{SEED};
  std::string ELEMENTS, STATE;
  void SetUp() override {
    WRITESYNTHETICTERMS(D.PATH());
    FORFACTOM();
    {
      TINSIDEDIR HERE(D.PATH());
      RESECTXT();
    }
    const TKELALL E = J2000ELEMENTS();
    TKELALL E2 = E;
    E2[3][2] = 0.0L;  // a circular orbit among them
    ELEMENTS = FORMATELEMENTS(0.0L, E) + FORMATELEMENTS(100.0L, E2);
    TVARALL V;
    SINGUNELM(E, V);
    V[9] = 2.6e5L;  // Mercury's mean longitude after a run
    STATE = FORMATSTATE(0.0L, V, "  01.01.2000  12h00m00s") + FORMATSTATE(10100.0L, V, "  01.01.2000  12h00m00s");
  }
  // A refusal: a TRUNERROR of the file itself.
  static void EXPECTREFUSAL(const TRUNERROR& E, const std::string& NAME, const std::string& TEXT) {
    EXPECT_EQ(E.FILE, NAME) << E.WHAT << "\n" << TEXT;
    EXPECT_FALSE(E.WHAT.empty());
  }
  // Runs BODY on an accepted mutant: no fault flag, or a TRUNERROR of the domain.
  static void EXPECTTAKEN(const std::function<void()>& BODY, const std::string& TEXT) {
    feclearexcept(FE_ALL_EXCEPT);
    try {
      BODY();
    } catch (const TRUNERROR& E) {
      EXPECT_NE(E.WHAT.find("reached"), std::string::npos) << E.WHAT << "\n" << TEXT;
      return;
    }
    EXPECT_EQ(fetestexcept(FAULTS), 0) << TEXT;
  }
  // Writes MUTANTS mutants of GOOD in turn to the file PATH and reads each
  // with READ: a TRUNERROR is a refusal, handed to REFUSED with the text;
  // the text of a mutant read goes to TAKE. Ends at a fatal failure.
  //   Returned: how many were read
  int FEED(const std::string& PATH, const std::string& GOOD, const std::function<void()>& READ,
           const std::function<void(const TRUNERROR&, const std::string&)>& REFUSED,
           const std::function<void(const std::string&)>& TAKE) {
    int TAKEN = 0;
    for (int I = 0; I < MUTANTS && !HasFatalFailure(); ++I) {
      const std::string TEXT = M.MUTATE(GOOD);
      WRITEFILE(PATH, TEXT);
      try {
        READ();
      } catch (const TRUNERROR& ERR) {
        REFUSED(ERR, TEXT);
        continue;
      }
      ++TAKEN;
      TAKE(TEXT);
    }
    return TAKEN;
  }
  // A refusal of a file with lines: the file and a line named.
  static void EXPECTLINEREFUSAL(const TRUNERROR& E, const std::string& NAME, const std::string& TEXT) {
    EXPECTREFUSAL(E, NAME, TEXT);
    EXPECT_GT(E.LINE, 0) << E.WHAT;
  }
  // One step from the state V.
  static void ONESTEP(const TVARALL& V) {
    TEVERHART I;
    EVORINIT(
        I, [](void*, long double T, const TVARALL& X, TVARALL& F) { ALLRIGHTHAND(T, X, F); }, nullptr, 0.0L, V);
    EVERGRATORFORD(I, JULIANC);
    for (int K = 1; K <= 48; ++K) ASSERT_TRUE(std::isfinite(I.VECTV[K])) << K;
  }
};

TEST_F(FUZZDIR, ElementFiles) {
  const std::string NAME = D.FILE("zearelem.txt");
  long double T;
  TKELALL E;
  const int TAKEN = FEED(
      NAME, ELEMENTS, [&] { READLASTELEMENTS(NAME, T, E); },
      [&](const TRUNERROR& ERR, const std::string& TEXT) { EXPECTLINEREFUSAL(ERR, NAME, TEXT); },
      [&](const std::string& TEXT) {
        ASSERT_TRUE(WITHIN(T, -MAXYEARS, MAXYEARS)) << TEXT;
        for (int N = 1; N <= 8; ++N) {
          ASSERT_TRUE(WITHIN(E[N][1], MINAXIS, MAXAXIS) && BELOWONE(E[N][2]) && BELOWONE(E[N][3]))
              << TEXT;
          for (int K = 4; K <= 6; ++K) ASSERT_TRUE(WITHIN(E[N][K], -MAXANGLE, MAXANGLE)) << TEXT;
        }
        TVARALL V;
        SINGUNELM(E, V);
        EXPECTTAKEN([&] { ONESTEP(V); }, TEXT);
      });
  EXPECT_GT(TAKEN, MUTANTS / 20) << "some mutants must be accepted for the engine to be tried";
}

TEST_F(FUZZDIR, StateFiles) {
  const std::string NAME = D.FILE("yearnons.txt");
  long double T;
  TVARALL V;
  const int TAKEN = FEED(
      NAME, STATE, [&] { READLASTSTATE(NAME, T, V); },
      [&](const TRUNERROR& ERR, const std::string& TEXT) { EXPECTLINEREFUSAL(ERR, NAME, TEXT); },
      [&](const std::string& TEXT) {
        ASSERT_TRUE(WITHIN(T, -MAXYEARS, MAXYEARS)) << TEXT;
        for (int N = 1; N <= 8; ++N) {
          ASSERT_TRUE(WITHIN(V[N], MINAXIS, MAXAXIS) && WITHIN(V[N + 8], -MAXLONGITUDE, MAXLONGITUDE))
              << TEXT;
          ASSERT_LT(std::hypot(V[N + 16], V[N + 24]), 1.0L) << TEXT;
          ASSERT_LT(std::hypot(V[N + 32], V[N + 40]), 1.0L) << TEXT;
          // The reduction of a large mean longitude by whole turns is not what
          // this test times: whole turns off (M does not enter the series).
          V[N + 8] = V[N + 8] - 2.0L * PI * std::nearbyint(V[N + 8] / (2.0L * PI));
        }
        EXPECTTAKEN([&] { ONESTEP(V); }, TEXT);
      });
  EXPECT_GT(TAKEN, MUTANTS / 20);
}

TEST_F(FUZZDIR, CoefficientFiles) {
  const std::string NAME = D.FILE("yearcheb.txt");
  std::string BLOCKS;
  for (int B = 0; B < 3; ++B) {
    TPOCOEF PC;
    for (int K = 0; K <= 2; ++K)
      for (int N = 1; N <= 48; ++N) PC[K][N] = std::sin(0.3L * N + K + B) * (K == 0 ? 1.0L : 1e-4L);
    BLOCKS += FORMATCHEBBLOCK(100.0L * B, 100.0L * (B + 1), PC);
  }
  int KEPT = 0;
  for (int I = 0; I < MUTANTS; ++I) {
    const std::string TEXT = M.MUTATE(BLOCKS);
    WRITEFILE(NAME, TEXT);
    // As orbfit takes it, against a last state at 200 years (the last block beyond it).
    try {
      const long long KEEP = CHECKCHEBFILE(NAME, 200.0L);
      ++KEPT;
      // What it keeps is whole blocks that read back and end at the last state.
      ASSERT_LE(KEEP, static_cast<long long>(TEXT.size()));
      WRITEFILE(D.FILE("kept.txt"), TEXT.substr(0, static_cast<std::size_t>(KEEP)));
      TTEXTIN F(D.FILE("kept.txt"));
      TCHEBBLOCK B{};
      while (!F.ATEND()) READCHEBBLOCK(F, B);
      if (KEEP > 0) {
        EXPECT_EQ(B.TEND, 200.0L) << TEXT;
      }
    } catch (const TRUNERROR& ERR) {
      EXPECTREFUSAL(ERR, NAME, TEXT);
    }
    // As orbcheb reads it: block by block, every series evaluated inside its block.
    try {
      TTEXTIN F(NAME);
      TCHEBBLOCK B;
      while (!F.ATEND()) {
        READCHEBBLOCK(F, B);
        EXPECTTAKEN(
            [&] {
              for (int N = 1; N <= 48; ++N) (void)CHEBVALUE(B, N, (B.TSTART + B.TEND) / 2);
            },
            TEXT);
      }
    } catch (const TRUNERROR& ERR) {
      EXPECTREFUSAL(ERR, NAME, TEXT);
    }
  }
  EXPECT_GT(KEPT, MUTANTS / 100) << "the layout is strict, but some mutants must pass";
}

TEST_F(FUZZDIR, TermFiles) {
  const std::string NAME = "roco0305.txt";
  const std::string GOOD = READFILE(D.FILE(NAME));
  TVARALL V;
  SINGUNELM(J2000ELEMENTS(), V);
  const int TAKEN = FEED(
      D.FILE(NAME), GOOD,
      [&] {
        TINSIDEDIR HERE(D.PATH());
        RESECTXT();
      },
      [&](const TRUNERROR& ERR, const std::string& TEXT) {
        // The planet's own check names its first file when it has no term at all.
        if (ERR.FILE != "roco0301.txt") EXPECTREFUSAL(ERR, NAME, TEXT);
      },
      [&](const std::string& TEXT) {
        for (long K = 1; K <= MUSECU[3]; ++K) {
          const TROWVAR& R = FUSECU[3][K];
          ASSERT_TRUE(R.NPA >= 1 && R.NPA <= 8 && R.NPB >= 1 && R.NPB <= 8 && std::fabs(R.AMP) <= 1e300L)
              << TEXT;
        }
        EXPECTTAKEN(
            [&] {
              TVARALL F;
              ALLRIGHTHAND(0.0L, V, F);
            },
            TEXT);
      });
  EXPECT_GT(TAKEN, MUTANTS / 20);
  WRITEFILE(D.FILE(NAME), GOOD);
}

}  // namespace
