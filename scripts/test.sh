#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite:
#   scripts/test.sh            the suite, then the suite again in the
#                              AddressSanitizer/UndefinedBehaviorSanitizer
#                              build, then every fuzz target for 30 s
#   scripts/test.sh --rapido   the first pass only
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
source "$raiz/scripts/pacotes.sh"
instalar_pacotes

rapido=0
[ "${1:-}" = "--rapido" ] && rapido=1

export QT_QPA_PLATFORM=offscreen
inicio=$SECONDS

build=${QUADRIVO_BUILD_TESTES:-$raiz/build/testes}
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
echo "Primeira passagem: $((SECONDS - inicio)) s"
[ "$rapido" -eq 1 ] && exit 0

sanitizado=${QUADRIVO_BUILD_SANITIZADO:-$raiz/build/sanitizado}
# Leak checking stays off in this pass: at exit LeakSanitizer must stop every
# thread, and the embedded engine's threads (still running inside its
# never-unloaded client library) make its tracer crash now and then. Memory
# errors and undefined behaviour are still caught; scripts/lsan.supp serves
# a leak run by hand (ASAN_OPTIONS=detect_leaks=1).
# Tests of scripts and packaging, and the kill tests, whose children are
# timed against the first pass: the sanitizers add nothing there but time.
so_na_primeira='^(tst_instalador|tst_pacote|tst_BackupInstalado|tst_Quedas)$'
cmake -S "$raiz" -B "$sanitizado" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADRIVO_SANITIZE=ON >/dev/null
cmake --build "$sanitizado" -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=0 \
LSAN_OPTIONS=suppressions=$raiz/scripts/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$sanitizado" --output-on-failure -j"$(nproc)" -E "$so_na_primeira"
echo "Passagem com sanitizadores: $((SECONDS - inicio)) s"

"$raiz/scripts/fuzz.sh" "" 30
echo "Tudo: $((SECONDS - inicio)) s"
