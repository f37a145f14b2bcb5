#!/usr/bin/env bash
# Screenshots of the program's windows, to compare two builds pixel by pixel:
#   scripts/capturas.sh PASTA_DO_PROGRAMA SAIDA
# Runs a copy of the program folder (laid out by scripts/install.sh) on a
# private X server with the clock set to 04/12/2026 10:00, under the standard
# appearance and under Noite, opens each window from the menus and saves
# SAIDA/<aparência>-<janela>-<n>.png. A focused field's cursor blinks, so
# each window is taken three times, half a blink apart; two captures of the
# same window match when any of their frames are equal
# (scripts/comparar-capturas.sh).
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
origem=$(cd "${1:?"uso: $0 PASTA_DO_PROGRAMA SAIDA"}" && pwd)
saida=${2:?"uso: $0 PASTA_DO_PROGRAMA SAIDA"}
source "$raiz/scripts/pacotes.sh"
instalar_pacotes xvfb xdotool imagemagick faketime firebird3.0-utils

mkdir -p "$saida"
saida=$(cd "$saida" && pwd)
trabalho=$(mktemp -d)
servidor=
encerrar() {
  pkill -TERM -f "$trabalho/programa/Quadrivo" 2>/dev/null || true
  [ -n "$servidor" ] && kill "$servidor" 2>/dev/null || true
  rm -rf "$trabalho"
}
trap encerrar EXIT

# A display of our own, and a runtime folder of our own: another running copy
# of the program would otherwise hold the single-instance lock.
tela=:$((90 + RANDOM % 100))
Xvfb "$tela" -screen 0 1366x900x24 -nolisten tcp >/dev/null 2>&1 &
servidor=$!
export DISPLAY=$tela XDG_RUNTIME_DIR=$trabalho/sessao
mkdir -m 700 "$XDG_RUNTIME_DIR"
cp -a "$origem" "$trabalho/programa"
programa=$trabalho/programa
relogio=$(dpkg -L libfaketime | grep -m1 '/libfaketimeMT\.so\.1$')

iniciar() {
  LD_PRELOAD=$relogio FAKETIME="@2026-12-04 10:00:00" DONT_FAKE_MONOTONIC=1 \
    "$programa/Quadrivo" >>"$trabalho/programa.log" 2>&1 &
  local i
  for i in $(seq 60); do
    xdotool search --name '^Quadrivo [0-9]' >/dev/null 2>&1 && { sleep 3; return 0; }
    sleep 0.5
  done
  echo "o programa não abriu:" >&2
  cat "$trabalho/programa.log" >&2
  exit 1
}

fechar() {
  pkill -TERM -f "$programa/Quadrivo" || true
  local i
  for i in $(seq 40); do
    pgrep -f "$programa/Quadrivo" >/dev/null || return 0
    sleep 0.25
  done
  echo "o programa não fechou" >&2
  exit 1
}

fotografar() { # nome
  xdotool mousemove 1 1
  sleep 1.5
  local n
  for n in 1 2 3; do
    import -window root "$saida/$aparencia-$1-$n.png"
    sleep 0.3
  done
}

# Opens the menu at x (the menu bar's row), takes the item `passos` down, and
# photographs the window it opens before closing it with Esc.
pelo_menu() { # nome x passos
  xdotool mousemove "$2" 124 click 1
  sleep 0.5
  xdotool key --repeat "$3" --delay 80 Down key Return
  sleep 1.5
  fotografar "$1"
  xdotool key Escape
  sleep 1
}

janelas() {
  fotografar principal
  pelo_menu empresa 152 1
  pelo_menu historico 152 2
  pelo_menu lembretes 152 3
  pelo_menu clientes 252 1
  pelo_menu servicos 252 2
  pelo_menu dias-horarios 426 1
  pelo_menu parametros 426 2
  xdotool mousemove 661 160 click 1 # Listagem
  sleep 2
  fotografar listagem
  xdotool key Escape
  sleep 1
}

# The first start lays out the example book; the second shows it settled.
iniciar
fechar
iniciar
aparencia=padrao
janelas
fechar

# The engine's locks in a private folder, not in the computer's /tmp/firebird.
mkdir -p -m 0700 "$trabalho/travas"
FIREBIRD=$programa/Firebird LD_LIBRARY_PATH=$programa/Firebird FIREBIRD_LOCK=$trabalho/travas \
  FIREBIRD_TMP=$trabalho/travas isql-fb -q -user SYSDBA "$programa/BD/Agenda.fdb" <<<"UPDATE PARAM_OPER_SIST SET PARAM_APARENCIA = 6; COMMIT;"
iniciar
aparencia=noite
janelas
fechar
echo "capturas em $saida"
