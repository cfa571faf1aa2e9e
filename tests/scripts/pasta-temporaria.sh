#!/usr/bin/env bash
# The tests leave the temporary folder as they found it: unit tests whose
# database was the session's (the guard kept its files while the session held
# it, and the folder stayed with its zeko.db), and scenarios whose program ends.
#   pasta-temporaria.sh <zeko_tests> <cenario_testes> <tests folder>
set -u
testes="$1"
cenarios="$2"
fontes="$3"
pasta="$(mktemp -d)"
trap 'rm -rf "$pasta"' EXIT
mkdir "$pasta/tmp" "$pasta/xdg"
chmod 700 "$pasta/xdg"
export TMPDIR="$pasta/tmp" XDG_RUNTIME_DIR="$pasta/xdg" QT_QPA_PLATFORM=offscreen
"$testes" --gtest_filter='CreditoCobrancaTest.*:PagamentoTest.*:TestDbPasta.*' >"$pasta/testes.log" 2>&1 ||
  { echo "os testes falharam:"; tail -20 "$pasta/testes.log"; exit 1; }
"$cenarios" "$fontes/shell/contabil-fecha-principal.cen" "$fontes/shell/inicio-sem-permissao.cen" >"$pasta/cenarios.log" 2>&1 ||
  { echo "os cenários falharam:"; tail -20 "$pasta/cenarios.log"; exit 1; }
restos="$(cd "$TMPDIR" && find . -mindepth 1 | sort)"
if [ -n "$restos" ]; then
  echo "ficou na pasta temporária:"
  echo "$restos"
  exit 1
fi
