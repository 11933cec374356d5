/*
 * Computes the right-hand side F from the state V through a fixed chain of steps; the unnamed
 * first argument has no influence on it.
 */
#include "shared/unsehari.h"

#include "shared/undomain.h"
#include "shared/unplanar.h"
#include "shared/unsecpat.h"
#include "shared/unsecuro.h"
#include "shared/untheled.h"
#include "shared/unthelem.h"
#include "shared/unvarpow.h"

void ALLRIGHTHAND(long double, const TVARALL& V, TVARALL& F) {
  TKELALL E;
  TKELDAN D;
  TKELALL W;
  SIMPLEELM(V, E);
  SIMPLEDOMAIN(E);
  SIMPLEDER(E, D);
  SIMPLEPOW(E);
  DERIVAPATH(E, W);
  EQUSECULA(E, D, W, F);
  EQUPLANAR(E, D, F);
}
