#!/usr/bin/env bash
# Creates the delivered database with isql-fb, only when it does not exist:
#   scripts/criar-banco.sh DIR/BD/Agenda.fdb DIR/Firebird
# The file is built under a temporary name and renamed at the end, so an
# interrupted run never leaves a half-made database behind.
set -euo pipefail

banco=${1:?"uso: $0 ARQUIVO_BANCO PASTA_FIREBIRD"}
firebird=${2:?"uso: $0 ARQUIVO_BANCO PASTA_FIREBIRD"}
fontes=$(cd "$(dirname "$0")/../resources/banco" && pwd)

if [ -e "$banco" ]; then
  echo "Banco existente mantido: $banco"
  exit 0
fi

mkdir -p "$(dirname "$banco")"
pasta=$(cd "$(dirname "$banco")" && pwd)
temporario="$pasta/.Agenda-$$.fdb"
# The engine's locks in a private folder of this run: the computer's
# /tmp/firebird may belong to another user or to a Firebird server's account.
travas=$(mktemp -d)
trap 'rm -f "$temporario"; rm -rf "$travas"' EXIT

# The path goes inside a SQL string literal: double any single quote.
literal=${temporario//\'/\'\'}
{
  echo "SET SQL DIALECT 3;"
  echo "CREATE DATABASE '$literal' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;"
  echo "SET AUTODDL ON;"
  cat "$fontes/esquema_v1.sql"
  cat "$fontes/dados_iniciais.sql"
  echo "COMMIT;"
} | FIREBIRD="$firebird" FIREBIRD_LOCK="$travas" FIREBIRD_TMP="$travas" isql-fb -q -b -ch UTF8 -e >/dev/null

mv "$temporario" "$banco"
rm -rf "$travas"
trap - EXIT
echo "Banco criado: $banco"
