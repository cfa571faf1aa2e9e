#pragma once
// The suite's function list ZekoMenuSel filled from a program's menu tree, as
// "Incluir/Atualizar &Funções" of the about window does: one row per item with
// a help code (its function), found by code alone, so that the registers
// program's authorisation windows can offer every function of every program.
#include "shell/Programas.h"

#include <exception>
#include <functional>

namespace zeko::shell {

// Inserts the missing codes and updates the others (caption trimmed, control
// name and the program's title, each blank-padded or cut to 80; the code
// blank-padded to 8), each row in its own transaction. A row locked by another
// station goes to `bloqueado` and the walk goes on (without it, it is thrown
// like any other error, which stops the walk: the rows written stay).
// The rows the list takes from the program's menu: its distinct function codes.
int NumeroFuncoes(const DefinicaoPrograma& programa);

void IncluiAtualizaFuncoes(const DefinicaoPrograma& programa,
                           const std::function<void(const std::exception&)>& bloqueado = {});

} // namespace zeko::shell
