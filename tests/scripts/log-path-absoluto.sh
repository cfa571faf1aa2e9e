#!/usr/bin/env bash
# A guarded program of the sanitizer build started with an absolute log_path
# whose folders are not there yet: the runtime makes them while it starts, and
# the program runs to its end and opens its database.
#   log-path-absoluto.sh <zeko_guardado>
set -u
programa="$1"
pasta="$(mktemp -d)"
trap 'rm -rf "$pasta"' EXIT
mkdir "$pasta/banco"
# No blank: the runtime splits its options at blanks and colons.
relatorios="$pasta/relatórios/ainda-não-feitos"
saida="$(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$relatorios/asan" "$programa" "$pasta/banco" 2>&1)"
rc=$?
if [ "$rc" -ne 0 ] || [ "$saida" != "ABRIU" ] || [ ! -d "$relatorios" ]; then
  echo "saída $rc: $saida"
  cat "$relatorios"/asan.* 2>/dev/null
  exit 1
fi
