#!/usr/bin/env bash
# The README's server steps, as a script, against the run's private server:
# the delivered database put in place, the set-up step of ours
# (quadrivo-preparar-servidor) and then the users and grants with isql, as
# the README writes them; the granted user then works with the role.
set -euo pipefail

raiz=${1:?"uso: $0 RAIZ_DO_PROJETO"}
build=${QUADRIVO_BUILD:?}
servidor=${QUADRIVO_SERVIDOR_PASTA:?}
senha=${QUADRIVO_SERVIDOR_SENHA:?}
falha() { echo "FALHA: $*"; exit 1; }
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT

porta=$(cat "$servidor/porta")
"$raiz/scripts/preparar-firebird.sh" "$pasta/Firebird" >/dev/null
# The database as the package delivers it (its model folder's file), in the
# server's own folder, named by its path as an alias would name it.
banco="$servidor/dados/Readme-$$.fdb"
"$raiz/scripts/criar-banco.sh" "$banco" "$pasta/Firebird" >/dev/null
chmod a+rw "$banco"
trap 'rm -rf "$pasta" "$banco"' EXIT

# The set-up step, the password on standard input as a script would give it.
printf '%s\n' "$senha" |
  QUADRIVO_PREPARAR="$build/quadrivo-preparar-servidor" QUADRIVO_BIBLIOTECA="$pasta/Firebird/libfbclient.so" \
    "$raiz/scripts/preparar-servidor.sh" "127.0.0.1/$porta" "$banco" >"$pasta/preparo.txt" ||
  falha "o passo de preparo falhou: $(cat "$pasta/preparo.txt")"
grep -q "QUADRIVO_RECEPCAO" "$pasta/preparo.txt" || falha "o preparo não falou dos papéis"

# The README's isql lines, stopping at the first error.
isql-fb -q -b -user SYSDBA -password "$senha" "127.0.0.1/$porta:$banco" >"$pasta/isql.txt" 2>&1 <<'SQL' ||
CREATE OR ALTER USER ANA_README PASSWORD 'uma-senha-boa';
GRANT QUADRIVO_RECEPCAO TO ANA_README;
COMMIT;
SQL
  falha "os comandos do README falharam: $(cat "$pasta/isql.txt")"

# Ana works with her role: she reads the book, and settings stay the owner's.
echo "SELECT COUNT(*) FROM MOD_ATENDIMENTOS;" |
  isql-fb -q -b -user ANA_README -password uma-senha-boa -role QUADRIVO_RECEPCAO "127.0.0.1/$porta:$banco" \
    >"$pasta/ana.txt" 2>&1 || falha "a recepção não lê a agenda: $(cat "$pasta/ana.txt")"
echo "DROP USER ANA_README; COMMIT;" | isql-fb -q -user SYSDBA -password "$senha" "127.0.0.1/$porta:$banco" >/dev/null 2>&1 || true
echo "ok"
