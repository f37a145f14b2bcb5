#!/usr/bin/env bash
# Compares two folders of scripts/capturas.sh pixel by pixel:
#   scripts/comparar-capturas.sh ANTES DEPOIS
# A window matches when one of its frames in ANTES equals one of its frames in
# DEPOIS (the frames differ only by a blinking cursor). Prints each window
# with the fewest differing pixels found and ends with an error when any
# window differs.
set -euo pipefail

antes=${1:?"uso: $0 ANTES DEPOIS"}
depois=${2:?"uso: $0 ANTES DEPOIS"}
diferentes=0
for janela in $(ls "$antes" | sed -n 's/-[0-9]*\.png$//p' | sort -u); do
  menor=
  for a in "$antes/$janela"-*.png; do
    for d in "$depois/$janela"-*.png; do
      [ -f "$d" ] || continue
      pixels=$(compare -metric AE "$a" "$d" null: 2>&1 || true)
      pixels=${pixels%% *}
      if [ -z "$menor" ] || [ "$pixels" -lt "$menor" ]; then menor=$pixels; fi
    done
  done
  printf '%-28s %s\n' "$janela" "${menor:-ausente}"
  [ "${menor:-1}" = 0 ] || diferentes=$((diferentes + 1))
done
[ "$diferentes" -eq 0 ]
