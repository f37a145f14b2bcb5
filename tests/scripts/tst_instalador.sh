#!/usr/bin/env bash
# The installer lays out a complete program folder and, run again over it,
# updates the program files but keeps the owner's database byte for byte.
set -euo pipefail

raiz=${1:?"uso: $0 RAIZ_DO_PROJETO"}
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT

"$raiz/scripts/install.sh" "$pasta/Quadrivo" >/dev/null
for arquivo in Quadrivo QuadrivoAtualizador Atualizacao.ini Firebird/libfbclient.so Firebird/libfbclient.so.2 \
               Firebird/plugins/libEngine12.so Firebird/firebird.conf \
               Firebird/plugins.conf Firebird/gbak Firebird/firebird.msg Firebird/intl/libfbintl.so BD/Agenda.fdb; do
  [ -e "$pasta/Quadrivo/$arquivo" ] || { echo "FALTA: $arquivo"; exit 1; }
done

# The owner's data: any change to the file must survive a reinstall. The
# engine's locks in a private folder, not in the computer's /tmp/firebird.
mkdir -m 0700 "$pasta/travas"
echo "INSERT INTO CAD_CLIENTES (NOME) VALUES ('Cliente do dono'); COMMIT;" |
  FIREBIRD="$pasta/Quadrivo/Firebird" FIREBIRD_LOCK="$pasta/travas" FIREBIRD_TMP="$pasta/travas" \
    isql-fb -q -b "$pasta/Quadrivo/BD/Agenda.fdb"
antes=$(sha256sum "$pasta/Quadrivo/BD/Agenda.fdb")
echo "programa antigo" > "$pasta/Quadrivo/Quadrivo"
[ -x "$pasta/Quadrivo/QuadrivoAtualizador" ] || { echo "o atualizador não é executável"; exit 1; }
grep -qx 'Canal=' "$pasta/Quadrivo/Atualizacao.ini" || { echo "Atualizacao.ini sem o canal padrão"; exit 1; }
printf '[Atualizacao]\nCanal=https://canal.do.dono/\n' > "$pasta/Quadrivo/Atualizacao.ini"
canal=$(sha256sum "$pasta/Quadrivo/Atualizacao.ini")

"$raiz/scripts/install.sh" "$pasta/Quadrivo" >/dev/null
[ "$(sha256sum "$pasta/Quadrivo/BD/Agenda.fdb")" = "$antes" ] || { echo "o banco foi alterado"; exit 1; }
[ "$(sha256sum "$pasta/Quadrivo/Atualizacao.ini")" = "$canal" ] || { echo "o canal do dono foi sobrescrito"; exit 1; }
cmp -s "$pasta/Quadrivo/Quadrivo" "${QUADRIVO_BUILD}/Quadrivo" || { echo "o programa não foi atualizado"; exit 1; }
echo "instalador: 1 passed, 0 failed"
