#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
source "$raiz/scripts/pacotes.sh"
instalar_pacotes

build=${QUADRIVO_BUILD_TESTES:-$raiz/build/testes}
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
