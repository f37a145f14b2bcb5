#!/usr/bin/env bash
# Builds (Release) and runs the benchmark program; arguments name the figures to run (all by default).
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${QUADRIVO_BUILD:-$raiz/build/release}
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target quadrivo_bench -j"$(nproc)"
QT_QPA_PLATFORM=offscreen "$build/bench/quadrivo_bench" "$@"
