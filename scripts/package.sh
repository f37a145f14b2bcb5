#!/usr/bin/env bash
# Builds the Debian package:  scripts/package.sh
# Release build, the model program folder (laid out as the installer lays out
# its own: scripts/modelo-programa.sh), then CPack. Prints the
# path of the .deb. The build tree can be shared with the test suite's
# through QUADRIVO_BUILD.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
source "$raiz/scripts/pacotes.sh"
instalar_pacotes

build=${QUADRIVO_BUILD:-$raiz/build/pacote}
modelo="$build/pacote/modelo"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUADRIVO_MODELO="$modelo" >/dev/null
cmake --build "$build" --target Quadrivo QuadrivoAtualizador quadrivo-preparar-servidor quadrivo-web quadrivo_pacote_arquivos -j"$(nproc)" >/dev/null

"$raiz/scripts/modelo-programa.sh" "$build" "$modelo"

(cd "$build" && cpack --config CPackConfig.cmake -B "$build/deb" >/dev/null)
ls "$build"/deb/quadrivo_*.deb
