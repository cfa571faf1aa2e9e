#pragma once
// The working files the file writers keep in the temporary folder while a file
// is built (ArquivoRegistros): named with one prefix and locked by their
// process while it lives, so that a later run removes those a killed run left
// and never a live run's.
#include <QString>

namespace zeko::taxfiles {

// The name's start of every such working file in the temporary folder.
inline constexpr const char* PrefixoTrabalho = "zeko-trabalho-";

// Locks the working file just created at `nome`, open as `fd`, for this
// process's life: false when another run's sweep holds it or took it away
// meanwhile (the file is then not this run's to write).
bool MarcaTrabalho(int fd, const QString& nome);

// Removes this user's working files of the temporary folder whose process
// has ended; the number removed.
int RemoveTrabalhosAbandonados();

} // namespace zeko::taxfiles
