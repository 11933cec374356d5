#include "shared/engine/unsehari.h"

#include "shared/engine/undomain.h"
#include "shared/engine/unplanar.h"
#include "shared/engine/unsecpat.h"
#include "shared/engine/unsecuro.h"
#include "shared/engine/untheled.h"
#include "shared/engine/unthelem.h"
#include "shared/engine/unvarpow.h"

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
