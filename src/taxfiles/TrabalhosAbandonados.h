#pragma once
// The working files the file writers keep in the temporary folder while a file
// is built (ArquivoRegistros): named with one prefix and locked by their
// process while it lives, so that a later run removes those a killed run left
// and never a live run's.
#include <QString>

namespace zeko::taxfiles {

// The name's start of every such working file in the temporary folder.
inline constexpr const char* PrefixoTrabalho = "zeko-trabalho-";

// Locks the working file open at `fd` for this process's life.
void MarcaTrabalho(int fd);

// Removes the working files of the temporary folder whose process has ended;
// the number removed.
int RemoveTrabalhosAbandonados();

} // namespace zeko::taxfiles
