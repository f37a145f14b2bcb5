#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite:
#   scripts/test.sh            the suite, then the tests of the layers
#                              below the windows again in the
#                              AddressSanitizer/UndefinedBehaviorSanitizer
#                              build, then every fuzz target (built in that
#                              same tree) for 20 s
#   scripts/test.sh --rapido   the first pass only
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
source "$raiz/scripts/pacotes.sh"
source "$raiz/scripts/arvores.sh"
instalar_pacotes

rapido=0
[ "${1:-}" = "--rapido" ] && rapido=1

export QT_QPA_PLATFORM=offscreen
inicio=$SECONDS

build=${QUADRIVO_BUILD_TESTES:-$raiz/build/testes}
# The suite's trees let no compiler warning through.
configurar_arvore "$build" -DCMAKE_BUILD_TYPE=Release -DQUADRIVO_AVISOS_COMO_ERROS=ON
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
# This pass covers the layers that parse, compute and store (core, storage,
# updates), where a memory fault can reach the owner's data; the windows run
# in the first pass. The kill tests, timed against the first pass, and the
# tests of the installed program stay out: the sanitizers add nothing there
# but time. So do the disk-failure tests: their children run under libfiu's
# preload, which AddressSanitizer refuses to follow in LD_PRELOAD. The storage
# tests against a server run in both passes, each build tree starting its own
# private server (scripts/servidor-teste.sh, a CTest fixture), except the
# race of desk processes: its storage code runs sanitized in the race of
# desk threads on one embedded database, and its thousand attachments over
# the network would only add minutes.
camadas='core storage atualizacao'
so_na_primeira='^(tst_Quedas|tst_FalhasDeDisco|tst_FalhasDaAtualizacao|tst_BackupInstalado|tst_AtualizacaoInstalada|tst_CorridaServidor)$'
alvos=()
for camada in $camadas; do
  for fonte in "$raiz"/tests/"$camada"/tst_*.cpp; do
    nome=$(basename "$fonte" .cpp)
    [[ "$nome" =~ $so_na_primeira ]] || alvos+=("$nome")
  done
done
configurar_arvore_sanitizada "$sanitizado" -DQUADRIVO_AVISOS_COMO_ERROS=ON
cmake --build "$sanitizado" -j"$(nproc)" --target "${alvos[@]}" $(alvos_de_fuzz)
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=0 \
LSAN_OPTIONS=suppressions=$raiz/scripts/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$sanitizado" --output-on-failure -j"$(nproc)" \
    -L "^(${camadas// /|})\$" -E "$so_na_primeira"
echo "Passagem com sanitizadores: $((SECONDS - inicio)) s"

"$raiz/scripts/fuzz.sh" "" 20
echo "Tudo: $((SECONDS - inicio)) s"
