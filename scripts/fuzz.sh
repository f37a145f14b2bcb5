#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them from their kept corpus:
#   scripts/fuzz.sh [TARGET] [SECONDS]
# TARGET is a name of fuzz/fuzz_<TARGET>.cpp (all targets when empty or
# omitted); SECONDS is each target's run time (30 when omitted). The targets
# live in the sanitized tree of scripts/test.sh (build/sanitizado). New inputs
# found go to a scratch folder, not into the kept corpus; a crashing input is
# left in build/sanitizado/artefatos/ and the script fails.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
source "$raiz/scripts/pacotes.sh"
source "$raiz/scripts/arvores.sh"
instalar_pacotes

alvo=${1:-}
segundos=${2:-30}
build=${QUADRIVO_BUILD_SANITIZADO:-$raiz/build/sanitizado}

alvos=()
if [ -n "$alvo" ]; then
  [ -f "$raiz/fuzz/fuzz_$alvo.cpp" ] || { echo "Alvo inexistente: fuzz/fuzz_$alvo.cpp" >&2; exit 2; }
  alvos=("$alvo")
else
  for nome in $(alvos_de_fuzz); do
    alvos+=("${nome#fuzz_}")
  done
fi

configurar_arvore_sanitizada "$build"
cmake --build "$build" -j"$(nproc)" --target "${alvos[@]/#/fuzz_}"

mkdir -p "$build/artefatos"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
for nome in "${alvos[@]}"; do
  corpus="$raiz/fuzz/corpus/$nome"
  mkdir -p "$corpus"
  novos=$(mktemp -d)
  log="$build/fuzz/fuzz_$nome.log"
  if ! QT_QPA_PLATFORM=offscreen "$build/fuzz/fuzz_$nome" -max_total_time="$segundos" -print_final_stats=1 \
      -artifact_prefix="$build/artefatos/${nome}-" "$novos" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    rm -rf "$novos"
    echo "fuzz_$nome: FALHOU (entrada em $build/artefatos/)"
    exit 1
  fi
  rm -rf "$novos"
  execucoes=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz_$nome: ${execucoes:-?} execuções em $segundos s, sem falhas"
done
