#!/usr/bin/env bash
# Installs what is missing, builds, lays out dist/Quadrivo and starts the program.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
source "$raiz/scripts/pacotes.sh"
instalar_pacotes

"$raiz/scripts/install.sh" "$raiz/dist/Quadrivo"
exec "$raiz/dist/Quadrivo/Quadrivo"
