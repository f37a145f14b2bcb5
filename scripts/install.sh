#!/usr/bin/env bash
# Lays out a program folder:  scripts/install.sh DIR
# Builds when needed, copies the program, lays out the embedded engine in
# DIR/Firebird and creates DIR/BD/Agenda.fdb only when DIR holds no database
# yet. The file mover goes beside the program; Atualizacao.ini is written only
# when there is none. Running it again over an existing folder updates the
# program files and never touches the database or the update channel.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
destino=${1:?"uso: $0 PASTA_DO_PROGRAMA"}
build=${QUADRIVO_BUILD:-$raiz/build/release}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target Quadrivo QuadrivoAtualizador -j"$(nproc)"

mkdir -p "$destino"
install -m 0755 "$build/Quadrivo" "$destino/Quadrivo"
install -m 0755 "$build/QuadrivoAtualizador" "$destino/QuadrivoAtualizador"
if [ ! -e "$destino/Atualizacao.ini" ]; then
  # An empty channel means the installation's default channel.
  printf '[Atualizacao]\nCanal=\n' > "$destino/Atualizacao.ini"
fi
"$raiz/scripts/preparar-firebird.sh" "$destino/Firebird"
"$raiz/scripts/criar-banco.sh" "$destino/BD/Agenda.fdb" "$destino/Firebird"
