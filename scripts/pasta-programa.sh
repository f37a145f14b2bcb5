# Sourced by scripts/install.sh and by the package's launcher: brings a
# program folder up to date from a model folder laid out the same way
# (the program and its helpers at the top, Firebird/, BD/Agenda.fdb and,
# optionally, Atualizacao.ini).
#
#   atualizar_pasta_programa MODELO PASTA
#
# The owner's data is never touched: BD/ and Atualizacao.ini are copied only
# when the folder has none. The program, its helpers and the engine files are
# refreshed only when the model's program is not older than the folder's, so
# a version brought by the program's own update survives an older model.

# The version compiled into a program file ("0" when it carries none).
versao_programa() {
  local marca
  marca=$(grep -a -o -m 1 'QUADRIVO_VERSAO_PROGRAMA=[0-9][0-9.]*' "$1" 2>/dev/null | head -n 1) || true
  printf '%s\n' "${marca#QUADRIVO_VERSAO_PROGRAMA=}" | grep -E '^[0-9]' || echo 0
}

# True when version $1 is lower than version $2.
versao_menor() {
  [ "$1" != "$2" ] && [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | head -n 1)" = "$1" ]
}

# Copies one file through a temporary name in the same folder and a rename,
# so an interrupted copy never leaves half a file under the real name.
copiar_arquivo() {
  local origem=$1 destino=$2 modo=$3
  cmp -s "$origem" "$destino" 2>/dev/null && [ "$(stat -c %a "$destino")" = "$modo" ] && return 0
  mkdir -p "$(dirname "$destino")"
  local temporario
  temporario=$(mktemp "$(dirname "$destino")/.copia.XXXXXX")
  cp "$origem" "$temporario"
  chmod "$modo" "$temporario"
  mv -f "$temporario" "$destino"
}

atualizar_pasta_programa() {
  local modelo=${1:?modelo} pasta=${2:?pasta}
  mkdir -p "$pasta"

  if versao_menor "$(versao_programa "$modelo/Quadrivo")" "$(versao_programa "$pasta/Quadrivo")"; then
    echo "Versão mais nova mantida em: $pasta"
  else
    local arquivo relativo modo
    while IFS= read -r -d '' arquivo; do
      relativo=${arquivo#"$modelo"/}
      if [ -L "$arquivo" ]; then
        mkdir -p "$(dirname "$pasta/$relativo")"
        ln -sfn "$(readlink "$arquivo")" "$pasta/$relativo"
        continue
      fi
      if [ -x "$arquivo" ]; then modo=755; else modo=644; fi
      copiar_arquivo "$arquivo" "$pasta/$relativo" "$modo"
    done < <(find "$modelo" -mindepth 1 \( -path "$modelo/BD" -o -name Atualizacao.ini \) -prune -o \( -type f -o -type l \) -print0)
  fi

  [ -e "$pasta/BD/Agenda.fdb" ] || copiar_arquivo "$modelo/BD/Agenda.fdb" "$pasta/BD/Agenda.fdb" 644
  if [ -f "$modelo/Atualizacao.ini" ] && [ ! -e "$pasta/Atualizacao.ini" ]; then
    copiar_arquivo "$modelo/Atualizacao.ini" "$pasta/Atualizacao.ini" 644
  fi
}
