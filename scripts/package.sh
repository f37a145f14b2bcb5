#!/usr/bin/env bash
# Builds the Debian package:  scripts/package.sh
# Release build, the model program folder (engine files and the delivered
# database, laid out by the installer's own scripts), then CPack. Prints the
# path of the .deb. The build tree can be shared with the test suite's
# through QUADRIVO_BUILD.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
source "$raiz/scripts/pacotes.sh"
instalar_pacotes

build=${QUADRIVO_BUILD:-$raiz/build/pacote}
modelo="$build/modelo"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUADRIVO_MODELO="$modelo" >/dev/null
cmake --build "$build" --target Quadrivo quadrivo_pacote_arquivos -j"$(nproc)" >/dev/null

"$raiz/scripts/preparar-firebird.sh" "$modelo/Firebird"
rm -f "$modelo/BD/Agenda.fdb"
"$raiz/scripts/criar-banco.sh" "$modelo/BD/Agenda.fdb" "$modelo/Firebird" >/dev/null

(cd "$build" && cpack --config CPackConfig.cmake -B "$build/deb" >/dev/null)
ls "$build"/deb/quadrivo_*.deb
