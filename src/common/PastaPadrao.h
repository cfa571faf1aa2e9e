#pragma once
// Remembered output folders: per company, user and purpose (a 10-character option
// code such as "EXPGRID   "), the folder where the user last put that file, offered
// again the next time. A database failure comes back in the answer's `avisos`
// for the window to show.
#include "common/Avisos.h"

#include <QString>

namespace zeko {

// The stored folder, doubled separators collapsed, still blank-padded; "" when none.
ComAvisos<QString> LePastaPadrao(const QString& matricula, const QString& opcao);
// Inserts or updates the row; true when it was stored.
ComAvisos<bool> GravaPastaPadrao(const QString& matricula, const QString& opcao, const QString& pasta);
// The folder part of the path when that folder exists, else the program's folder.
QString ObtemPastaArquivo(const QString& caminho);
// True when the folder part of the path does not exist.
bool PastaArquivoInvalida(const QString& caminho);
// The folder part of a path: up to its last separator; a name without one gives
// its first character and ":" (a drive, which does not exist here).
QString ParteDaPasta(const QString& caminho);
// A remembered folder worth offering: an absolute path (or a drive path) that exists.
bool PastaUtilizavel(const QString& pasta);

} // namespace zeko
