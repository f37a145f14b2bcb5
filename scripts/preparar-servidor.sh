#!/usr/bin/env bash
# The set-up step on the server, after the database is in place and the
# server answers (see the README's Several desks), before the roles are granted:
#   quadrivo-preparar-servidor [SERVIDOR [BANCO [USUARIO]]]   (localhost agenda SYSDBA)
# Brings the database to the installed program's schema, creating the
# program's roles, as a desk would at its first start; asks for the
# password (or reads it from standard input). Installed by the package as
# /usr/bin/quadrivo-preparar-servidor; QUADRIVO_PREPARAR names another tool.
set -euo pipefail

ferramenta=${QUADRIVO_PREPARAR:-/opt/quadrivo/quadrivo-preparar-servidor}
exec "$ferramenta" ${QUADRIVO_BIBLIOTECA:+--biblioteca "$QUADRIVO_BIBLIOTECA"} \
  "${1:-localhost}" "${2:-agenda}" "${3:-SYSDBA}"
