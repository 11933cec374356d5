#!/usr/bin/env bash
# orbens over four MPI ranks on one machine: the ensemble of a serial run,
# byte for byte, and the same after ranks killed again and again (the job
# ends with them) and the job started again until it completes.
#   tests/ens/mpi_orbens.sh BUILD
set -euo pipefail
BUILD=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
# Open MPI refuses to start as root unless told that it is meant.
if [ "$(id -u)" = 0 ]; then export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1; fi
MPIRUN=(mpirun --oversubscribe -n 4)
ARGS=(--from ds --members 6 --perturb e:venus:1e-6 --to 30000 --lyapunov 2 --fast --step 1000 --every 1000 --threads 1)
"$BUILD/tools/orbinit" --degree 2 ds >/dev/null
"$BUILD/runs/orbens" serial "${ARGS[@]}" >/dev/null
# The files of an ensemble with the wall-clock stamps masked.
tree() { (cd "$1" && find . -type f | sort | while read -r F; do echo "== $F"; sed -E 's/[0-3][0-9]\.[01][0-9]\.[0-9]{4}  [0-2][0-9]h[0-5][0-9]m[0-6][0-9]s/STAMP/' "$F"; done); }
"${MPIRUN[@]}" "$BUILD/runs/orbens" ranks "${ARGS[@]}" >ranks.out
grep -q '^6 members: 6 finished, 0 failed, 0 not ended' ranks.out
diff <(tree serial) <(tree ranks) >/dev/null || { echo "four ranks differ from the serial run" >&2; exit 1; }
STATUS=1
for R in $(seq 0 40); do
  if ORBSEC_TEST_KILL_AT=$((7 + R)) "${MPIRUN[@]}" -x ORBSEC_TEST_KILL_AT "$BUILD/runs/orbens" killed "${ARGS[@]}" \
      >killed.out 2>&1; then STATUS=0; break; fi
done
[ "$STATUS" = 0 ] && [ "$R" -gt 1 ] || { echo "the killed job did not complete in $R runs" >&2; exit 1; }
diff <(tree serial) <(tree killed) >/dev/null || { echo "the job killed $R times differs from the serial run" >&2; exit 1; }
echo "four ranks: the serial ensemble's bytes, also after $R killed jobs"
