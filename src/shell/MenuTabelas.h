#pragma once
// The registers program's menu tree: the shared registers under "1.1- &Tabela",
// the users and their rights under "1.2- &Utilitários", the listings under
// "1.3- &Consultas e Relatórios". Each numbered item's function code is its
// number without the dots, and so is its help code; the cost centres keep the
// accounting program's number "7.1.1" and code.
#include "shell/MenuContabil.h"

namespace zeko::shell {

// Every item but the separators, in menu order, depth first.
const std::vector<ItemMenu>& menuTabelas();

} // namespace zeko::shell
