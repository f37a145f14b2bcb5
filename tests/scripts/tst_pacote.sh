#!/usr/bin/env bash
# The Debian package: it builds, passes lintian and the menu and AppStream
# validators, carries no path of the build machine, and, unpacked into a
# throw-away root, its launcher lays out the user's own program folder, keeps
# the user's database across starts, and takes a newer program from a
# package of a higher version without touching the database.
set -euo pipefail

raiz=${1:?"uso: $0 RAIZ_DO_PROJETO"}
build=${QUADRIVO_BUILD:?}
pasta=$(mktemp -d)
programa=
trap '[ -n "$programa" ] && kill "$programa" 2>/dev/null; [ -n "${QUADRIVO_MANTER:-}" ] || rm -rf "$pasta"' EXIT
falha() { echo "FALHA: $*"; exit 1; }

deb=$(QUADRIVO_BUILD="$build" "$raiz/scripts/package.sh" | tail -n 1)
[ -f "$deb" ] || falha "pacote não gerado"
lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" || falha "lintian"

dpkg-deb -x "$deb" "$pasta/raiz"
# The server's set-up step, for the README's server steps, and the booking page with its unit.
for ferramenta in usr/bin/quadrivo-preparar-servidor opt/quadrivo/quadrivo-preparar-servidor opt/quadrivo/quadrivo-web; do
  [ -x "$pasta/raiz/$ferramenta" ] || falha "$ferramenta ausente do pacote"
done
[ -f "$pasta/raiz/lib/systemd/system/quadrivo-web.service" ] || falha "unidade do systemd da página ausente"
desktop-file-validate "$pasta/raiz/usr/share/applications/br.com.varek.quadrivo.desktop" || falha "entrada do menu"
appstreamcli validate --no-net "$pasta/raiz/usr/share/metainfo/br.com.varek.quadrivo.metainfo.xml" >/dev/null ||
  falha "metainfo"
if grep -rlF --binary-files=text -e "$raiz" -e "$build" "$pasta/raiz" >/dev/null; then
  falha "caminho da máquina de build dentro do pacote: $(grep -rlF --binary-files=text -e "$raiz" -e "$build" "$pasta/raiz")"
fi

# Starts the installed launcher as a user would and waits for the main window
# (the running copy answers an activation request on its session socket);
# then ends it as a logout does.
iniciar_e_encerrar() {
  local raiz_instalada=$1
  local sessao
  sessao=$(mktemp -d "$pasta/sessao.XXXXXX")
  HOME="$pasta/casa" XDG_RUNTIME_DIR="$sessao" QT_QPA_PLATFORM=offscreen VAREK_AGENDA_SEM_SPLASH=1 \
    "$raiz_instalada/usr/bin/quadrivo" &
  programa=$!
  local tentativa
  for tentativa in $(seq 1 120); do
    python3 - "$sessao/Varek.QuadrivoDesk" <<'PY' 2>/dev/null && break
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.settimeout(1)
s.connect(sys.argv[1])
s.sendall(b"ativar\n")
sys.exit(0 if s.recv(1) == b"1" else 1)
PY
    kill -0 "$programa" 2>/dev/null || falha "o programa terminou ao iniciar"
    sleep 0.5
  done
  [ "$tentativa" -lt 120 ] || falha "a janela principal não abriu"
  kill -TERM "$programa"
  wait "$programa" || falha "o programa não terminou em ordem"
  programa=
}

# The engine's locks in a private folder, not in the computer's /tmp/firebird.
mkdir -m 0700 "$pasta/travas"
sql() {
  FIREBIRD="$usuario/Firebird" FIREBIRD_LOCK="$pasta/travas" FIREBIRD_TMP="$pasta/travas" \
    isql-fb -q -b -ch UTF8 "$usuario/BD/Agenda.fdb"
}
usuario="$pasta/casa/.local/share/Quadrivo"

# First start: the user's folder is laid out and the program opens (and
# migrates) its database there.
iniciar_e_encerrar "$pasta/raiz"
for arquivo in Quadrivo QuadrivoAtualizador Atualizacao.ini Firebird/libfbclient.so Firebird/plugins/libEngine12.so Firebird/gbak BD/Agenda.fdb; do
  [ -e "$usuario/$arquivo" ] || falha "falta $arquivo na pasta do usuário"
done
[ -w "$usuario/BD/Agenda.fdb" ] || falha "o banco do usuário não é gravável"
# The schema version the program writes, as its source names it.
versao_esquema=$(sed -n 's/^inline constexpr int VersaoAgendamentoOnline = \([0-9]*\);/\1/p' "$raiz/storage/EsquemaBanco.h")
[ -n "$versao_esquema" ] || falha "versão do esquema não encontrada em storage/EsquemaBanco.h"
echo "SELECT MAX(VERSAO) FROM SIST_VERSAO_BANCO;" | sql | grep -w "$versao_esquema" >/dev/null || falha "o banco não foi aberto pelo programa"

# The user's work survives the next start.
echo "INSERT INTO CAD_CLIENTES (NOME) VALUES ('Cliente do usuário'); COMMIT;" | sql
iniciar_e_encerrar "$pasta/raiz"
echo "SELECT COUNT(*) FROM CAD_CLIENTES WHERE NOME = 'Cliente do usuário';" | sql | grep -w 1 >/dev/null ||
  falha "o segundo início perdeu o banco do usuário"

# A package of a higher version: the same files, its program marked newer.
nova="$pasta/nova"
dpkg-deb -R "$deb" "$nova"
# Every digit of the version becomes a 9: a higher version of the same length,
# so the program file keeps its layout.
perl -pi -e 's/(QUADRIVO_VERSAO_PROGRAMA=)([0-9.]+)/$1 . ($2 =~ tr{0-8}{9}r)/e' "$nova/opt/quadrivo/Quadrivo"
perl -pi -e 's/^Version: (.*)/"Version: " . ($1 =~ tr{0-8}{9}r)/e' "$nova/DEBIAN/control"
dpkg-deb -b "$nova" "$pasta/nova.deb" >/dev/null
dpkg-deb -x "$pasta/nova.deb" "$pasta/raiz-nova"
banco_antes=$(echo "SELECT COUNT(*) FROM CAD_CLIENTES;" | sql)
iniciar_e_encerrar "$pasta/raiz-nova"
cmp -s "$usuario/Quadrivo" "$pasta/raiz-nova/opt/quadrivo/Quadrivo" || falha "o programa novo não foi copiado"
[ "$(echo "SELECT COUNT(*) FROM CAD_CLIENTES;" | sql)" = "$banco_antes" ] || falha "o banco mudou com a versão nova"

# Back on the older package, the newer program in the user's folder is kept.
iniciar_e_encerrar "$pasta/raiz"
cmp -s "$usuario/Quadrivo" "$pasta/raiz-nova/opt/quadrivo/Quadrivo" || falha "uma versão mais velha substituiu a nova"
echo "pacote: 1 passed, 0 failed"
