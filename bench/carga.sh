#!/usr/bin/env bash
# Runs a command beside a load of its own, so that a figure said to hold "also
# under load" is taken under a load this script makes and names:
#   bench/carga.sh [--processos N] [--tipo misto|cpu|memoria] [--aquece S] -- command args...
# N load processes (default: the machine's CPUs) run at normal priority while the
# command runs: "cpu" are `yes > /dev/null` (a core busy writing to a pipe the
# kernel drops), "memoria" are `dd if=/dev/zero of=/dev/null bs=16M` (each read
# fills 16 MB of its buffer: the caches and the memory bus busy, as a build's
# compilers keep them), "misto" (default) half of each. The load runs --aquece
# seconds (default 60) before the command, so that the load average it prints
# has climbed; the load average at the command's start and end and the load's
# make-up are printed. The load processes are ended with the script; the
# command's exit status is the script's.
set -euo pipefail
processos="$(nproc)"
tipo=misto
aquece=60
while [ $# -gt 0 ]; do
  case "$1" in
    --processos) processos="$2"; shift 2 ;;
    --tipo) tipo="$2"; shift 2 ;;
    --aquece) aquece="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "uso: $0 [--processos N] [--tipo misto|cpu|memoria] [--aquece S] -- comando ..." >&2; exit 2 ;;
  esac
done
if [ $# -eq 0 ]; then echo "uso: $0 [--processos N] [--tipo misto|cpu|memoria] [--aquece S] -- comando ..." >&2; exit 2; fi
case "$tipo" in misto|cpu|memoria) ;; *) echo "tipo desconhecido: $tipo" >&2; exit 2 ;; esac

pids=()
termina() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap termina EXIT

cpu=0 memoria=0
for ((i = 0; i < processos; i++)); do
  if [ "$tipo" = cpu ] || { [ "$tipo" = misto ] && [ $((i % 2)) -eq 0 ]; }; then
    yes >/dev/null &
    cpu=$((cpu + 1))
  else
    dd if=/dev/zero of=/dev/null bs=16M status=none &
    memoria=$((memoria + 1))
  fi
  pids+=($!)
done
echo "load: $cpu x yes > /dev/null, $memoria x dd if=/dev/zero of=/dev/null bs=16M, $(nproc) CPUs"
sleep "$aquece"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
"$@" || status=$?
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$status"
