/*
 * Computes the rates from the state alone, the time being ignored. The elements are checked by
 * SIMPLEDOMAIN before SIMPLEDER takes its roots of 1 - e^2 and 1 - s^2.
 */
#include "shared/engine/unsehari.h"

#include "shared/engine/undomain.h"
#include "shared/engine/unplanar.h"
#include "shared/engine/unsecpat.h"
#include "shared/engine/unsecuro.h"
#include "shared/engine/untheled.h"
#include "shared/engine/unthelem.h"
#include "shared/engine/unvarpow.h"

void ALLRIGHTHAND(TSECWORK& S, long double, const TVARALL& V, TVARALL& F) {
  const TMASSFACTORS& FAC = S.MODEL->FAC;
  TKELALL E;
  TKELDAN D;
  TKELALL W;
  SIMPLEELM(FAC, V, E);
  SIMPLEDOMAIN(E);
  SIMPLEDER(FAC, E, D);
  // DERIVAPATH takes S with its power tables already filled from this E.
  SIMPLEPOW(S, E);
  DERIVAPATH(S, E, W);
  EQUSECULA(E, D, W, F);
  // Must follow EQUSECULA, which assigns F outright and would overwrite whatever was put there
  // earlier.
  EQUPLANAR(S, E, D, F);
}

void SECRIGHTHAND(void* CONTEXT, long double T, const TVARALL& V, TVARALL& F) {
  ALLRIGHTHAND(*static_cast<TSECWORK*>(CONTEXT), T, V, F);
}

void ALLRIGHTHAND(long double T, const TVARALL& V, TVARALL& F) { ALLRIGHTHAND(DEFAULTWORK, T, V, F); }
