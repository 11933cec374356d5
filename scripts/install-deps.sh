#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test the project.
set -euo pipefail
packages=(
  g++ cmake make                 # compiler and build
  libgtest-dev libgmock-dev      # unit tests
  libbenchmark-dev               # benchmarks
  libsdl2-dev libpng-dev         # viewer window and PNG export
  libeigen3-dev                  # orbfreq: symmetric eigenproblem and least squares in long double
  libfftw3-dev                   # orbfreq: long-double FFT (fftw3l) for the peak search
  libboost-dev                   # orbclim: Runge-Kutta steps, quadrature and root finding in long double
  xvfb xdotool x11-apps imagemagick  # viewer end-to-end test: virtual display, keys, screenshot
  python3-numpy python3-matplotlib   # the pictures of the demo (scripts/plot-history.py)
  faketime                       # run tests under a clock in the year 10000
  openmpi-bin libopenmpi-dev     # orbens: the members of an ensemble over the ranks of an MPI job
  help2man                       # the manual pages, made from every program's --help
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
