// unallmat — angle from proportional sine and cosine.
#pragma once

// The angle whose sine and cosine are proportional to S and C.
//   Given:    S, C  sine and cosine up to a common positive factor
//   Returned: the angle in (-pi, pi]; -pi/2 when S = C = 0, pi when C < 0 = S
long double DATANP(long double S, long double C);
