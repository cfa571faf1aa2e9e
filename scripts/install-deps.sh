#!/usr/bin/env bash
# Installs exactly what building, running and testing need on Debian 12. Safe to run again.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n
  libqt6sql6-sqlite libqt6sql6-odbc unixodbc
  postgresql-15 postgresql-15-orafce odbc-postgresql
  libsqlite3-dev
  libgtest-dev libgmock-dev googletest
  fonts-liberation fontconfig
  xvfb xauth
  sqlite3 hledger ledger hyperfine xdotool time
  poppler-utils
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Faltam pacotes: ${missing[*]} (execute como root)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
