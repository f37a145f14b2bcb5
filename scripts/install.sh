#!/usr/bin/env bash
# Lays out a program folder:  scripts/install.sh DIR
# Builds when needed, lays out a model folder in the build tree (the program,
# the embedded engine in Firebird/ and the delivered database) and brings DIR
# up to date from it with the same rules as the package's launcher: the
# database and the update channel setting are copied only when DIR has none,
# so running it again over an existing folder updates the program files and
# never touches the owner's data.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
destino=${1:?"uso: $0 PASTA_DO_PROGRAMA"}
build=${QUADRIVO_BUILD:-$raiz/build/release}
source "$raiz/scripts/pasta-programa.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target Quadrivo -j"$(nproc)"

modelo="$build/modelo"
mkdir -p "$modelo"
install -m 0755 "$build/Quadrivo" "$modelo/Quadrivo"
"$raiz/scripts/preparar-firebird.sh" "$modelo/Firebird"
# The model's database is made anew each time, so it always follows the
# project's schema scripts; it only ever reaches a folder without one.
rm -f "$modelo/BD/Agenda.fdb"
"$raiz/scripts/criar-banco.sh" "$modelo/BD/Agenda.fdb" "$modelo/Firebird" >/dev/null

atualizar_pasta_programa "$modelo" "$destino"
