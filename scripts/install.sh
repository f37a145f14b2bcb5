#!/usr/bin/env bash
# Lays out a program folder:  scripts/install.sh DIR
# Builds when needed, lays out a model folder in the build tree (the program,
# the file mover beside it, the embedded engine in Firebird/, the delivered
# database and an update channel file) and brings DIR up to date from it with
# the same rules as the package's launcher: the database and Atualizacao.ini
# are copied only when DIR has none, so running it again over an existing
# folder updates the program files and never touches the owner's data or
# update channel.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
destino=${1:?"uso: $0 PASTA_DO_PROGRAMA"}
build=${QUADRIVO_BUILD:-$raiz/build/release}
source "$raiz/scripts/pasta-programa.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target Quadrivo QuadrivoAtualizador -j"$(nproc)"

modelo="$build/modelo"
"$raiz/scripts/modelo-programa.sh" "$build" "$modelo"
atualizar_pasta_programa "$modelo" "$destino"
