#pragma once
// The embedded database's files are SQLite's alone. Its locks are the system's
// per-process record locks, and closing any descriptor of one of those files
// drops every lock the process holds on it: a file dialog that reads the
// database to guess its type, or a writer told to save over it, leaves the
// program unlocked, and the next program to end removes the log the first
// still writes to. The database layer names each file it opens here; from
// then on the process's opens refuse those files to all but SQLite
// (GuardaBanco.h), and dialogs, readers and writers ask first, to say it in
// the program's words.
#include <QString>

class QFile;

namespace zeko::sys {

// `arquivo` is an embedded database this process is about to open; each call
// is undone by one call of RetiraBancoAberto, once SQLite has closed it.
// Empty when its files are guarded; otherwise the reason, in the system's
// words, why the guard is not in place: the database must not be opened.
QString RegistraBancoAberto(const QString& arquivo);
void RetiraBancoAberto(const QString& arquivo);

// Whether `caminho` names an open database or its -wal, -shm or -journal file,
// by any spelling, link or relative name. Never opens the file.
bool EhArquivoDoBanco(const QString& caminho);

// Whether `caminho` (its links followed) is a database of any process, open
// or not: a file whose first bytes are a database's, a log's (-wal), an
// undo journal's (-journal) or a shared index's (-shm), or a name with one of
// those endings beside a database. Reads at most its first 100 bytes.
bool EhBancoDeDados(const QString& caminho);

// "O arquivo ... é do banco de dados em uso e não pode ser usado aqui."
QString TextoArquivoDoBanco(const QString& caminho);
// The same for a database this process does not have open.
QString TextoArquivoDeBanco(const QString& caminho);

// Opens a file the user named for reading, unless it is one of the database's;
// false with the reason in `motivo` otherwise.
bool AbreLeitura(QFile& arquivo, QString& motivo);

} // namespace zeko::sys
