#pragma once
// The process-wide guard of the embedded database's files. SQLite's locks are
// the system's per-process record locks, and closing any descriptor of a file
// drops every lock the process holds on it: whatever else in the process
// opened the database, its -wal or -shm (a toolkit widget guessing a file's
// type, a library reading a file the user named) would leave the program
// unlocked. So this library defines the process's own open, openat, creat,
// fopen and freopen (every program links it whole), which refuse those files
// with EACCES to every caller; SQLite's own file layer is handed the plain
// system call. No database registered: one atomic read per call; one
// registered: one lstat more.
#include <string>

namespace zeko::sys::guarda {

// `canonico` (absolute, links resolved) is a database this process is about
// to open; from then on nothing but SQLite opens it or its -wal, -shm and
// -journal files. Each call is undone by one call of Retira.
void Registra(const std::string& canonico);
void Retira(const std::string& canonico);

// Whether `caminho`, relative to the folder descriptor `pasta` (or AT_FDCWD),
// names one of those files: by device and inode when it exists (any link or
// spelling), by its folder and name when it does not. Opens nothing.
bool DoBanco(int pasta, const char* caminho);

} // namespace zeko::sys::guarda
