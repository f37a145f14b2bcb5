#!/usr/bin/env bash
# Builds (Release) and runs the benchmark program; arguments name the figures
# to run (all by default); --rapido runs each once on a hundredth of its
# workload (the test suite's check that every figure still runs).
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${QUADRIVO_BUILD:-$raiz/build/release}
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target quadrivo_bench -j"$(nproc)"
# corrida_reservas, the propagacao figures, travamento_link_cortado, the figures ending in _servidor (and
# inicio_servidor_compressao) and the booking page's (web_) run on a private server of this run, as the tests do.
figuras=" $* "
figuras=${figuras// --rapido / }
if [ -z "${figuras// /}" ] || [[ "$figuras" == *" corrida_reservas "* ]] || [[ "$figuras" == *" propagacao"* ]] ||
  [[ "$figuras" == *" travamento_link_cortado "* ]] || [[ "$figuras" == *"_servidor "* ]] ||
  [[ "$figuras" == *" inicio_servidor_compressao "* ]] || [[ "$figuras" == *" web_"* ]]; then
  export QUADRIVO_SERVIDOR_PASTA="$build/servidor-bench"
  QUADRIVO_SERVIDOR_SENHA=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
  export QUADRIVO_SERVIDOR_SENHA
  "$raiz/scripts/servidor-teste.sh" start "$QUADRIVO_SERVIDOR_PASTA" >/dev/null
  trap '"$raiz/scripts/servidor-teste.sh" stop "$QUADRIVO_SERVIDOR_PASTA"' EXIT
fi
QT_QPA_PLATFORM=offscreen "$build/bench/quadrivo_bench" "$@"
