#!/usr/bin/env bash
# A private Firebird 3 server for the tests, a process of the test run:
#   scripts/servidor-teste.sh start PASTA   lays out PASTA and starts the server
#   scripts/servidor-teste.sh stop PASTA    stops it and removes PASTA
#   scripts/servidor-teste.sh reiniciar PASTA   kills it (SIGKILL, as a crash
#       would) and starts it again on the same ports, files and databases
# Everything lives in PASTA: firebird.conf, databases.conf, its own security
# database, lock and temporary folders, the databases and the log. The server
# listens on a free loopback port, written to PASTA/porta. The SYSDBA
# password comes from QUADRIVO_SERVIDOR_SENHA. Aliases:
#   agenda            the delivered database, encryption of the link required
#   agenda_aberto     a copy of it, over a link that refuses encryption
# (the engine reads a database's settings by its file, so the copy is needed)
# No system service is used, and the system's port 3050 is never touched.
#
# The server program comes from Debian's firebird3.0-server, unpacked beside
# PASTA (once per version) rather than installed: installing it creates the
# firebird account and a system service, and with that account present the
# embedded engine of any process running as root hands its lock and
# monitoring files to it, which changes how that engine fails when the disk
# does (the disk-failure tests). The package's libraries and tools
# (firebird3.0-server-core, firebird3.0-utils) are installed as usual.
set -euo pipefail

acao=${1:?"uso: $0 start|stop|reiniciar PASTA"}
pasta=${2:?"uso: $0 start|stop|reiniciar PASTA"}
raiz_fontes=$(cd "$(dirname "$0")/.." && pwd)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -dumpmachine)
sistema=/usr/lib/$multiarch/firebird/3.0

parar() {
  [ -f "$pasta/pid" ] || return 0
  local pid
  pid=$(cat "$pasta/pid")
  # The server starts its shutdown on SIGTERM but may wait long for its
  # threads; its files go with the folder, so a short grace is enough.
  if kill "$pid" 2>/dev/null; then
    for _ in $(seq 20); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$pasta/pid"
}

# The server program of the installed engine's version; unpacked on first use.
servidor_desempacotado() {
  local versao destino temporario
  versao=$(dpkg-query -W -f='${Version}' firebird3.0-server-core)
  destino="$(dirname "$pasta")/firebird3.0-server_$versao"
  if [ ! -x "$destino/usr/sbin/firebird" ]; then
    temporario=$(mktemp -d "$destino.XXXXXX")
    (cd "$temporario" && apt-get download -qq "firebird3.0-server=$versao" >&2)
    dpkg-deb -x "$temporario"/firebird3.0-server_*.deb "$temporario/raiz"
    rm -rf "$destino"
    mv "$temporario/raiz" "$destino"
    rm -rf "$temporario"
  fi
  echo "$destino/usr/sbin/firebird"
}

porta_livre() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Starts the server program laid out in PASTA and waits until it answers.
iniciar_servidor() {
  local servidor porta
  servidor=$(servidor_desempacotado)
  porta=$(sed -n 's/^RemoteServicePort = //p' "$pasta/raiz/firebird.conf")
  FIREBIRD=$pasta/raiz FIREBIRD_LOCK=$pasta/trava FIREBIRD_TMP=$pasta/tmp \
    "$servidor" >>"$pasta/servidor.log" 2>&1 &
  echo $! > "$pasta/pid"
  for _ in $(seq 100); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then
      echo "$porta" > "$pasta/porta"
      echo "Servidor Firebird de teste na porta $porta"
      return 0
    fi
    kill -0 "$(cat "$pasta/pid")" 2>/dev/null || break
    sleep 0.1
  done
  echo "O servidor Firebird de teste não começou a atender:" >&2
  cat "$pasta/servidor.log" >&2 || true
  parar
  return 1
}

if [ "$acao" = reiniciar ]; then
  pasta=$(cd "$pasta" && pwd)
  kill -9 "$(cat "$pasta/pid")" 2>/dev/null || true
  while kill -0 "$(cat "$pasta/pid")" 2>/dev/null; do sleep 0.05; done
  iniciar_servidor
  exit
fi

if [ "$acao" = stop ]; then
  parar
  rm -rf "$pasta"
  exit 0
fi
[ "$acao" = start ] || { echo "uso: $0 start|stop|reiniciar PASTA" >&2; exit 2; }
senha=${QUADRIVO_SERVIDOR_SENHA:?"defina QUADRIVO_SERVIDOR_SENHA"}

# A server left by an interrupted run of this same folder goes first.
parar
rm -rf "$pasta"
mkdir -p "$pasta"/{raiz,trava,tmp,dados}
pasta=$(cd "$pasta" && pwd)
raiz=$pasta/raiz
ln -s "$sistema/plugins" "$raiz/plugins"
ln -s "$sistema/intl" "$raiz/intl"
ln -s "$sistema/firebird.msg" "$raiz/firebird.msg"
ln -s "$sistema/plugins.conf" "$raiz/plugins.conf"

porta=$(porta_livre)
auxiliar=$(porta_livre)
while [ "$auxiliar" = "$porta" ]; do auxiliar=$(porta_livre); done

cat > "$raiz/firebird.conf" <<CONF
RemoteServicePort = $porta
RemoteBindAddress = 127.0.0.1
# Events need a second connection; a fixed port keeps it on loopback too.
RemoteAuxPort = $auxiliar
WireCrypt = Required
AuthServer = Srp
UserManager = Srp
SecurityDatabase = $pasta/security3.fdb
ServerMode = Super
CONF

cat > "$raiz/databases.conf" <<CONF
security.db = $pasta/security3.fdb
agenda = $pasta/dados/Agenda.fdb
agenda_aberto = $pasta/dados/Aberto.fdb
{
  WireCrypt = Disabled
}
CONF

export FIREBIRD=$raiz FIREBIRD_LOCK=$pasta/trava FIREBIRD_TMP=$pasta/tmp
# The security database, made by the embedded engine before the server runs.
echo "CREATE DATABASE '$pasta/security3.fdb';" | isql-fb -q
printf "CREATE USER SYSDBA PASSWORD '%s';\nCOMMIT;\n" "${senha//\'/\'\'}" |
  isql-fb -q -b -user SYSDBA "$pasta/security3.fdb"
"$raiz_fontes/scripts/criar-banco.sh" "$pasta/dados/Agenda.fdb" "$raiz" >/dev/null
cp "$pasta/dados/Agenda.fdb" "$pasta/dados/Aberto.fdb"

# The server may run under another account than the one that made the files
# (as root it may drop to the firebird account): the folder stays reachable.
chmod -R a+rwX "$pasta"
iniciar_servidor
