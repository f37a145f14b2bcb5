# Sourced by the other scripts: installs the Debian packages the project needs
# when any of them is missing.

QUADRIVO_PACOTES=(
  build-essential cmake ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  firebird3.0-server-core firebird3.0-utils firebird-dev libfbclient2
  firebird3.0-server qtkeychain-qt6-dev
  libsodium-dev libarchive-dev
  libphonenumber-dev libical-dev python3-icalendar
  fonts-dejavu-core fonts-liberation2
  poppler-utils faketime
  fiu-utils libfiu-dev
  xvfb xauth
  clang libclang-rt-dev
  lintian desktop-file-utils appstream librsvg2-bin python3
)

# instalar_pacotes [PACOTE...]: the packages named, or the project's list.
instalar_pacotes() {
  local faltando=()
  local pacote
  local lista=("$@")
  [ $# -eq 0 ] && lista=("${QUADRIVO_PACOTES[@]}")
  for pacote in "${lista[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q 'install ok installed'; then
      faltando+=("$pacote")
    fi
  done
  [ ${#faltando[@]} -eq 0 ] && return 0

  local como=()
  [ "$(id -u)" -ne 0 ] && como=(sudo)
  # The Firebird server package would start a system server on port 3050 and
  # enable it at boot. The tests start their own (scripts/servidor-teste.sh),
  # so the system's is kept from starting while the package installs and is
  # disabled afterwards.
  local servidor=0 politica=/usr/sbin/policy-rc.d politica_nossa=0
  [[ " ${faltando[*]} " == *" firebird3.0-server "* ]] && servidor=1
  if [ "$servidor" -eq 1 ] && [ ! -e "$politica" ]; then
    printf '#!/bin/sh\nexit 101\n' | "${como[@]}" tee "$politica" >/dev/null
    "${como[@]}" chmod 0755 "$politica"
    politica_nossa=1
  fi
  echo "Instalando pacotes: ${faltando[*]}"
  local resultado=0
  "${como[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq &&
    DEBIAN_FRONTEND=noninteractive "${como[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
      --no-install-recommends "${faltando[@]}" || resultado=$?
  if [ "$politica_nossa" -eq 1 ]; then
    "${como[@]}" rm -f "$politica"
  fi
  if [ "$servidor" -eq 1 ] && [ "$resultado" -eq 0 ]; then
    if [ -d /run/systemd/system ]; then
      "${como[@]}" systemctl disable --now firebird3.0 >/dev/null 2>&1 || true
    else
      "${como[@]}" update-rc.d firebird3.0 disable >/dev/null 2>&1 || true
    fi
  fi
  return "$resultado"
}
