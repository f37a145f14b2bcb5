#!/usr/bin/env bash
# Lays out the model of a program folder from a build tree:
#   scripts/modelo-programa.sh BUILD MODELO
# The program and the file mover, the embedded engine in Firebird/, the
# delivered database and an update channel file that names no channel (the
# installation's default). The installer and the package bring program
# folders up to date from it (scripts/pasta-programa.sh).
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?"uso: $0 PASTA_BUILD PASTA_MODELO"}
modelo=${2:?"uso: $0 PASTA_BUILD PASTA_MODELO"}

mkdir -p "$modelo"
install -m 0755 "$build/Quadrivo" "$modelo/Quadrivo"
install -m 0755 "$build/QuadrivoAtualizador" "$modelo/QuadrivoAtualizador"
printf '[Atualizacao]\nCanal=\n' > "$modelo/Atualizacao.ini"
"$raiz/scripts/preparar-firebird.sh" "$modelo/Firebird"
# Made anew each time, so the model always follows the project's schema
# scripts; it only ever reaches a folder that has no database.
rm -f "$modelo/BD/Agenda.fdb"
"$raiz/scripts/criar-banco.sh" "$modelo/BD/Agenda.fdb" "$modelo/Firebird" >/dev/null
