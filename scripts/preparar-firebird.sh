#!/usr/bin/env bash
# Lays out the embedded Firebird engine in a program's Firebird folder:
#   scripts/preparar-firebird.sh DIR/Firebird
# The files come from the Debian Firebird 3 packages. plugins.conf points the
# engine plug-in at this folder, so the client never loads the system's engine.
set -euo pipefail

destino=${1:?"uso: $0 PASTA_FIREBIRD"}
origem=/usr/lib/x86_64-linux-gnu/firebird/3.0
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -dumpmachine)
[ -d "/usr/lib/$multiarch/firebird/3.0" ] && origem="/usr/lib/$multiarch/firebird/3.0"
cliente=$(readlink -f "/usr/lib/$multiarch/libfbclient.so.2")

mkdir -p "$destino/plugins" "$destino/intl"
install -m 0644 "$origem/plugins/libEngine12.so" "$destino/plugins/libEngine12.so"
install -m 0644 "$cliente" "$destino/libfbclient.so"
# The name gbak was linked against: with this folder on its library path the
# utility runs on the program's own client rather than the system's.
ln -sfn libfbclient.so "$destino/libfbclient.so.2"
install -m 0755 "$(command -v gbak)" "$destino/gbak"
install -m 0644 "$origem/firebird.msg" "$destino/firebird.msg"
install -m 0644 "$origem/intl/libfbintl.so" "$destino/intl/libfbintl.so"
install -m 0644 "$origem/intl/fbintl.conf" "$destino/intl/fbintl.conf"

cat > "$destino/firebird.conf" <<'CONF'
# The embedded engine for the local file. An attachment to a server names
# the remote provider itself (built into the client library), so a local
# path never goes through the network.
Providers = Engine12
ServerMode = Super
# A cache large enough for years of appointments, so that saving the whole
# list does not turn into page-by-page synchronous writes.
DefaultDbCachePages = 8192
# A server far away answers every call a round trip later and, on a slow
# link, a large read waits for its bytes too: the link to a server is
# compressed (the bench's inicio_servidor_compressao measures it).
WireCompression = true
CONF

cat > "$destino/plugins.conf" <<'CONF'
Plugin = Engine12 {
	Module = $(root)/plugins/libEngine12.so
}
CONF
