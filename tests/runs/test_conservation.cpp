// Conservation laws of the secular system. When the series of (I, J) and
// (J, I) are one function F_IJ invariant under a common rotation of the
// nodes, the equations are Hamiltonian: the secular energy
// sum_N m_N R_N and the total angular momentum about the z axis
// sum_N m_N sqrt(mu_N a_N (1 - e_N^2)) cos i_N stay constant, while the single
// planets exchange both.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/unallvar.h"
#include "shared/engine/unsecsys.h"
#include "shared/run/unrunloo.h"
#include "shared/files/unsecafi.h"
#include "shared/engine/unsecapo.h"
#include "shared/engine/untheleg.h"
#include "shared/engine/unthelem.h"
#include "shared/engine/unvarpow.h"
#include "tests/support/untestfx.h"

namespace {

struct INVARIANTS {
  long double ENERGY;   // sum of m_N R_N
  long double MOMENTUM; // sum of m_N H_N
  long double PLANETH;  // H of Jupiter alone, which must change
};

INVARIANTS OF(const TVARALL& V) {
  TKELALL E;
  SIMPLEELM(V, E);
  SIMPLEPOW(E);
  INVARIANTS R{0, 0, 0};
  for (int N = 1; N <= 8; ++N) {
    const long double M = 1.0L / SYSTEMOFMASS[N];
    long double RN = 0;
    for (long K = 1; K <= MUSECU[N]; ++K) {
      long double X, Y;
      FORTWOVA(E, FUSECU[N][K], X, Y);
      // The constant parts carry no motion; leaving them out keeps the
      // comparison at the scale of what changes.
      bool CONSTANT = true;
      for (int L = 1; L <= 4; ++L) CONSTANT = CONSTANT && FUSECU[N][K].MEC[L] == 0;
      if (!CONSTANT) RN += X;
    }
    const long double H = std::sqrt(FAMUP[N] * E[N][1] * (1 - E[N][2] * E[N][2])) * std::sqrt(1 - E[N][3] * E[N][3]);
    R.ENERGY += M * RN;
    R.MOMENTUM += M * H;
    if (N == 5) R.PLANETH = M * H;
  }
  return R;
}

TEST(CONSERVATION, LaplaceLagrangeSystemKeepsEnergyAndAngularMomentum) {
  TTEMPDIR D;
  WRITESYNTHETICTERMS(D.PATH());
  {
    TINSIDEDIR IN(D.PATH());
    FORFACTOM();
    RESECTXT();
  }

  TVARALL V0;
  SINGUNELM(J2000ELEMENTS(), V0);
  const INVARIANTS I0 = OF(V0);
  long double DE = 0, DH = 0, DJ = 0;
  RUNSTEPS(JULIANC, 0.0L, V0, 16, 5, [&](const TEVERHART&, long double, const TVARALL& V) {
    const INVARIANTS I = OF(V);
    DE = std::fmax(DE, std::fabs(I.ENERGY - I0.ENERGY));
    DH = std::fmax(DH, std::fabs(I.MOMENTUM - I0.MOMENTUM));
    DJ = std::fmax(DJ, std::fabs(I.PLANETH - I0.PLANETH));
  });
  std::printf("energy %Lg of %Lg, momentum %Lg of %Lg, Jupiter's share moved %Lg\n", DE, I0.ENERGY, DH,
              I0.MOMENTUM, DJ);
  // Measured: 6e-17 of the energy, 7e-16 of Jupiter's exchange.
  EXPECT_LT(DE, 1e-15L * std::fabs(I0.ENERGY));
  EXPECT_LT(DH, 1e-14L * DJ);
}

}  // namespace
