#!/usr/bin/env bash
# Starts a program and returns once a visible window whose title contains the
# given text is mapped; the program is then ended. Usage: ate-janela.sh TITLE PROGRAM [ARGS...]
set -euo pipefail
titulo="$1"; shift
"$@" >/dev/null 2>&1 &
pid=$!
# Polled every 10 ms: xdotool's own --sync waits half a second between looks.
for _ in $(seq 1 6000); do
  xdotool search --onlyvisible --name "$titulo" >/dev/null 2>&1 && break
  kill -0 "$pid" 2>/dev/null || { echo "o programa terminou antes de mostrar a janela" >&2; exit 1; }
  sleep 0.01
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
