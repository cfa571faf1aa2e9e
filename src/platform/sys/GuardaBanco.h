#pragma once
// The process-wide guard of the embedded database's files. SQLite's locks are
// the system's per-process record locks, and closing any descriptor of a file
// drops every lock the process holds on it: whatever else in the process
// opened the database, its -wal or -shm (a toolkit widget guessing a file's
// type, a library reading a file the user named) would leave the program
// unlocked; whatever removed, renamed, cut or linked over them would take the
// database or its log from under SQLite. So this library defines the
// process's own open, creat, fopen, unlink, rename, truncate, link, symlink
// and mkdir families (GuardaBancoFuncoes.inc lists them; every program links and
// exports them), which refuse those files with ErroDoBanco to every caller;
// SQLite's own file layer is handed the plain system calls. No database
// registered: one atomic read per call; one registered: one lstat more.
#include <cerrno>
#include <iterator>
#include <string>

namespace zeko::sys::guarda {

// The system's error number of a refusal ("in use"): the program's messages
// tell it from a missing permission and say the file is the database's.
inline constexpr int ErroDoBanco = EBUSY;

// The files SQLite keeps beside a database, by the endings of their names:
// its log, the log's shared index and the undo journal. The guard and the
// writers' checks read this one list.
inline constexpr const char* SufixosDoBanco[] = {"-wal", "-shm", "-journal"};
inline constexpr int ArquivosDoBanco = int(std::size(SufixosDoBanco)) + 1; // with the database itself

// `canonico` (absolute, links resolved) is a database this process is about
// to open; from then on nothing but SQLite opens, removes, renames, cuts or
// links over it or its -wal, -shm and -journal files. Empty when it is
// guarded; otherwise why the guard could not be installed (the process does
// not call its own functions, SQLite refused the hand-over): the database is
// then not registered, and must not be opened. Each registration is undone
// by one call of Retira.
std::string Registra(const std::string& canonico);
void Retira(const std::string& canonico);

// Whether `caminho`, relative to the folder descriptor `pasta` (or AT_FDCWD),
// names one of those files: by device and inode when it exists (any link or
// spelling), by its folder and name when it does not. Opens nothing.
bool DoBanco(int pasta, const char* caminho);

} // namespace zeko::sys::guarda
