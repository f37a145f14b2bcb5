# Sourced by the other scripts: installs the Debian packages the project needs
# when any of them is missing.

QUADRIVO_PACOTES=(
  build-essential cmake ninja-build ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  firebird3.0-server-core firebird3.0-utils firebird-dev libfbclient2
  qtkeychain-qt6-dev
  libsodium-dev libarchive-dev
  libphonenumber-dev libical-dev python3-icalendar python3-dateutil
  fonts-dejavu-core fonts-liberation2
  poppler-utils faketime
  fiu-utils libfiu-dev
  xvfb xauth
  clang libclang-rt-dev
  lintian desktop-file-utils appstream librsvg2-bin python3
  libqrencode-dev zbar-tools libreoffice-calc-nogui python3-openpyxl
  qt6-charts-dev libqt6opengl6-dev
  libcpp-httplib-dev chromium chromium-driver python3-selenium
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
  echo "Instalando pacotes: ${faltando[*]}"
  "${como[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${como[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${faltando[@]}"
}
