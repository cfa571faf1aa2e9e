// The functions below take the place of the C library's for the whole process:
// the headers must declare them as plain functions, not as the checked inline
// wrappers nor as renamed 64-bit variants.
#undef _FORTIFY_SOURCE
#undef _FILE_OFFSET_BITS
#include "platform/sys/GuardaBanco.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The sanitizers' runtime calls some of these functions while it starts,
// before its shadow memory exists (mkdir, for the folders of an absolute
// log_path): the code a call runs until a database is registered is left out
// of their instrumentation, and touches no heap and no thread-local.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define ZEKO_ANTES_DO_RUNTIME __attribute__((no_sanitize("address", "undefined")))
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define ZEKO_ANTES_DO_RUNTIME __attribute__((no_sanitize("address", "undefined")))
#endif
#endif
#ifndef ZEKO_ANTES_DO_RUNTIME
#define ZEKO_ANTES_DO_RUNTIME
#endif

namespace zeko::sys::guarda {
namespace {

struct Banco {
    std::string canonico;
    bool conhecido = false; // the database was there when registered: its identity stays while open
    dev_t dev = 0;
    ino_t ino = 0;
    dev_t pastaDev = 0;
    ino_t pastaIno = 0;
    std::string caminhos[ArquivosDoBanco]; // the file, then those of SufixosDoBanco
    std::string nomes[ArquivosDoBanco];    // the same, without the folder
};

// Readers never wait: each change publishes a new list. A list replaced is
// freed once no open is reading: a reader counts itself before it reads the
// list, so one that counted after the change reads the new one.
struct Lista {
    std::vector<Banco> bancos;
};
std::atomic<const Lista*> atual{nullptr};
std::atomic<int> leitores{0};
std::mutex trocas;
std::vector<const Lista*> substituidas;

void Publica(const Lista* nova) {
    if (const Lista* velha = atual.load()) substituidas.push_back(velha);
    atual.store(nova);
    if (leitores.load() != 0) return;
    for (const Lista* l : substituidas) delete l;
    substituidas.clear();
}

bool MesmaIdentidade(const struct stat& a, const char* outro) {
    struct stat b {};
    return stat(outro, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool Confere(const Lista& lista, int pasta, const char* caminho, int voltas) {
    const char* barra = std::strrchr(caminho, '/');
    const char* nome = barra ? barra + 1 : caminho;
    const auto temNome = [nome](const Banco& b) {
        return std::any_of(std::begin(b.nomes), std::end(b.nomes), [nome](const std::string& n) { return n == nome; });
    };
    char junto[PATH_MAX];
    struct stat st {};
    if (fstatat(pasta, caminho, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        const bool link = S_ISLNK(st.st_mode);
        if (link && fstatat(pasta, caminho, &st, 0) != 0) {
            // A link to a name not there yet (the log SQLite creates at its
            // next write) is followed by hand.
            if (voltas >= 8) return false;
            char alvo[PATH_MAX];
            const ssize_t n = readlinkat(pasta, caminho, alvo, sizeof alvo - 1);
            if (n <= 0) return false;
            alvo[n] = 0;
            if (alvo[0] == '/' || !barra) return Confere(lista, pasta, alvo, voltas + 1);
            const size_t pastaLink = size_t(barra - caminho) + 1;
            if (pastaLink + size_t(n) >= sizeof junto) return false;
            std::memcpy(junto, caminho, pastaLink);
            std::memcpy(junto + pastaLink, alvo, size_t(n) + 1);
            return Confere(lista, pasta, junto, voltas + 1);
        }
        if (!S_ISREG(st.st_mode)) return false;
        for (const Banco& b : lista.bancos) {
            if (b.conhecido) {
                // The logs are in the database's folder, on its device.
                if (st.st_dev != b.dev) continue;
                if (st.st_ino == b.ino) return true;
                // A file of one name reached by that name is a log only if
                // the name is a log's.
                if (!link && st.st_nlink == 1 && !temNome(b)) continue;
            }
            // The logs come and go under SQLite: their identity is read now.
            for (int i = b.conhecido ? 1 : 0; i < ArquivosDoBanco; ++i)
                if (MesmaIdentidade(st, b.caminhos[i].c_str())) return true;
        }
        return false;
    }
    // Not there: told by its folder and name.
    if (std::none_of(lista.bancos.begin(), lista.bancos.end(), temNome)) return false;
    const char* suaPasta = ".";
    if (barra == caminho) {
        suaPasta = "/";
    } else if (barra) {
        const size_t tamanho = size_t(barra - caminho);
        if (tamanho >= sizeof junto) return false;
        std::memcpy(junto, caminho, tamanho);
        junto[tamanho] = 0;
        suaPasta = junto;
    }
    if (fstatat(pasta, suaPasta, &st, 0) != 0) return false;
    return std::any_of(lista.bancos.begin(), lista.bancos.end(), [&](const Banco& b) {
        return st.st_dev == b.pastaDev && st.st_ino == b.pastaIno && temNome(b);
    });
}

// The C library's own function `nome`, found once. Kept in a plain pointer
// read through the compiler's atomics: no library code runs on the way.
template <class F>
ZEKO_ANTES_DO_RUNTIME F Real(void*& guardada, const char* nome) {
    void* f = __atomic_load_n(&guardada, __ATOMIC_ACQUIRE);
    if (!f) {
        f = dlsym(RTLD_NEXT, nome);
        __atomic_store_n(&guardada, f, __ATOMIC_RELEASE);
    }
    return reinterpret_cast<F>(f);
}

using Abre = int (*)(const char*, int, ...);
using AbreEm = int (*)(int, const char*, int, ...);
using Abre2 = int (*)(const char*, int);
using AbreEm2 = int (*)(int, const char*, int);
using Cria = int (*)(const char*, mode_t);
using AbreFluxo = FILE* (*)(const char*, const char*);
using ReabreFluxo = FILE* (*)(const char*, const char*, FILE*);

void* realOpen64 = nullptr;

// SQLite's file layer opens through this: the plain system call.
int AbreParaSqlite(const char* caminho, int flags, int modo) {
    return Real<Abre>(realOpen64, "open64")(caminho, flags, modo);
}

void* realUnlink = nullptr;

// And removes them (a rolled-back journal, the log at the last close) through this.
int ApagaParaSqlite(const char* caminho) { return Real<int (*)(const char*)>(realUnlink, "unlink")(caminho); }

// SQLite opens and removes its files only through its table of system calls:
// the guard is active only once that table holds the plain ones. Empty when
// it does; otherwise why not.
const std::string& EntregaAoSqlite() {
    static const std::string falha = []() -> std::string {
        if (sqlite3_initialize() != SQLITE_OK) return "o SQLite não iniciou";
        sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
        if (!vfs || vfs->iVersion < 3 || !vfs->xSetSystemCall)
            return "o SQLite deste computador não aceita receber as chamadas do sistema";
        const struct {
            const char* nome;
            sqlite3_syscall_ptr f;
        } entregues[] = {{"open", reinterpret_cast<sqlite3_syscall_ptr>(&AbreParaSqlite)},
                         {"unlink", reinterpret_cast<sqlite3_syscall_ptr>(&ApagaParaSqlite)}};
        for (const auto& e : entregues)
            if (vfs->xSetSystemCall(vfs, e.nome, e.f) != SQLITE_OK)
                return std::string("o SQLite recusou receber a chamada ") + e.nome;
        return {};
    }();
    return falha;
}

// Set once SQLite has its own calls: before that the guard would refuse SQLite
// too. Until then every call goes on untold, whatever starts the process.
bool ativa = false;

ZEKO_ANTES_DO_RUNTIME inline bool Guardando() { return __atomic_load_n(&ativa, __ATOMIC_ACQUIRE); }

// Why the process's own functions are not the ones it calls (the program
// exports them, src/platform/CMakeLists.txt); empty when they are.
std::string NaoInstalada();

bool Recusa(int pasta, const char* caminho) {
    if (!caminho || !Guardando() || !atual.load(std::memory_order_relaxed)) return false;
    const int erro = errno;
    const bool doBanco = DoBanco(pasta, caminho);
    errno = doBanco ? ErroDoBanco : erro;
    return doBanco;
}

// Removing, replacing or renaming a link touches the link alone: only the
// name itself is told, never where it leads.
bool RecusaNome(int pasta, const char* caminho) {
    if (!caminho || !Guardando() || !atual.load(std::memory_order_relaxed)) return false;
    const int erro = errno;
    struct stat st {};
    if (fstatat(pasta, caminho, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
        errno = erro;
        return false;
    }
    return Recusa(pasta, caminho);
}

// A descriptor of a path alone (O_PATH) holds no locks and drops none.
bool RecusaAbertura(int pasta, const char* caminho, int flags) { return !(flags & O_PATH) && Recusa(pasta, caminho); }

ZEKO_ANTES_DO_RUNTIME int ModoDe(int flags, va_list& args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, int) : 0;
}

ZEKO_ANTES_DO_RUNTIME int AbreGuardado(void*& real, const char* nome, const char* caminho, int flags, int modo) {
    if (Guardando() && RecusaAbertura(AT_FDCWD, caminho, flags)) return -1;
    return Real<Abre>(real, nome)(caminho, flags, modo);
}

ZEKO_ANTES_DO_RUNTIME int AbreEmGuardado(void*& real, const char* nome, int pasta, const char* caminho, int flags,
                                         int modo) {
    if (Guardando() && RecusaAbertura(pasta, caminho, flags)) return -1;
    return Real<AbreEm>(real, nome)(pasta, caminho, flags, modo);
}

} // namespace

std::string Registra(const std::string& canonico) {
    Banco b;
    b.canonico = canonico;
    const size_t barra = canonico.rfind('/');
    const std::string pasta = barra == 0 ? "/" : canonico.substr(0, barra);
    for (int i = 0; i < ArquivosDoBanco; ++i) {
        b.caminhos[i] = i == 0 ? canonico : canonico + SufixosDoBanco[i - 1];
        b.nomes[i] = b.caminhos[i].substr(barra + 1);
    }
    struct stat st {};
    if (stat(canonico.c_str(), &st) == 0) {
        b.conhecido = true;
        b.dev = st.st_dev;
        b.ino = st.st_ino;
    }
    if (stat(pasta.c_str(), &st) == 0) {
        b.pastaDev = st.st_dev;
        b.pastaIno = st.st_ino;
    }
    std::lock_guard<std::mutex> l(trocas);
    // Never a database unguarded: the caller does not open it.
    std::string falha = NaoInstalada();
    if (falha.empty()) falha = EntregaAoSqlite();
    if (!falha.empty()) return falha;
    __atomic_store_n(&ativa, true, __ATOMIC_RELEASE);
    auto* nova = new Lista;
    if (const Lista* velha = atual.load()) nova->bancos = velha->bancos;
    nova->bancos.push_back(std::move(b));
    Publica(nova);
    return {};
}

void Retira(const std::string& canonico) {
    std::lock_guard<std::mutex> l(trocas);
    const Lista* velha = atual.load();
    if (!velha) return;
    auto* nova = new Lista{velha->bancos};
    const auto it = std::find_if(nova->bancos.begin(), nova->bancos.end(),
                                 [&canonico](const Banco& b) { return b.canonico == canonico; });
    if (it != nova->bancos.end()) nova->bancos.erase(it);
    if (nova->bancos.empty()) {
        delete nova;
        nova = nullptr;
    }
    Publica(nova);
}

bool DoBanco(int pasta, const char* caminho) {
    if (!caminho) return false;
    leitores.fetch_add(1);
    const Lista* lista = atual.load();
    const bool doBanco = lista && Confere(*lista, pasta, caminho, 0);
    leitores.fetch_sub(1);
    return doBanco;
}

} // namespace zeko::sys::guarda

// ------------------------------------------------- the process's own opens
// glibc's fopen and freopen reach the system through an open of their own that
// cannot be replaced, so they are guarded themselves (std::ifstream uses them).

using namespace zeko::sys::guarda;

namespace {
void *realOpen = nullptr, *realOpenat = nullptr, *realOpenat64 = nullptr, *realOpen2 = nullptr,
     *realOpen64_2 = nullptr, *realOpenat2 = nullptr, *realOpenat64_2 = nullptr, *realCreat = nullptr,
     *realCreat64 = nullptr, *realFopen = nullptr, *realFopen64 = nullptr, *realFreopen = nullptr,
     *realFreopen64 = nullptr;
}

extern "C" {

ZEKO_ANTES_DO_RUNTIME int open(const char* caminho, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int modo = ModoDe(flags, args);
    va_end(args);
    return AbreGuardado(realOpen, "open", caminho, flags, modo);
}

ZEKO_ANTES_DO_RUNTIME int open64(const char* caminho, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int modo = ModoDe(flags, args);
    va_end(args);
    return AbreGuardado(zeko::sys::guarda::realOpen64, "open64", caminho, flags, modo);
}

ZEKO_ANTES_DO_RUNTIME int openat(int pasta, const char* caminho, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int modo = ModoDe(flags, args);
    va_end(args);
    return AbreEmGuardado(realOpenat, "openat", pasta, caminho, flags, modo);
}

ZEKO_ANTES_DO_RUNTIME int openat64(int pasta, const char* caminho, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int modo = ModoDe(flags, args);
    va_end(args);
    return AbreEmGuardado(realOpenat64, "openat64", pasta, caminho, flags, modo);
}

// The checked forms the compiler calls for an open with no mode.
ZEKO_ANTES_DO_RUNTIME int __open_2(const char* caminho, int flags) {
    if (Guardando() && RecusaAbertura(AT_FDCWD, caminho, flags)) return -1;
    return Real<Abre2>(realOpen2, "__open_2")(caminho, flags);
}

ZEKO_ANTES_DO_RUNTIME int __open64_2(const char* caminho, int flags) {
    if (Guardando() && RecusaAbertura(AT_FDCWD, caminho, flags)) return -1;
    return Real<Abre2>(realOpen64_2, "__open64_2")(caminho, flags);
}

ZEKO_ANTES_DO_RUNTIME int __openat_2(int pasta, const char* caminho, int flags) {
    if (Guardando() && RecusaAbertura(pasta, caminho, flags)) return -1;
    return Real<AbreEm2>(realOpenat2, "__openat_2")(pasta, caminho, flags);
}

ZEKO_ANTES_DO_RUNTIME int __openat64_2(int pasta, const char* caminho, int flags) {
    if (Guardando() && RecusaAbertura(pasta, caminho, flags)) return -1;
    return Real<AbreEm2>(realOpenat64_2, "__openat64_2")(pasta, caminho, flags);
}

ZEKO_ANTES_DO_RUNTIME int creat(const char* caminho, mode_t modo) {
    if (Guardando() && Recusa(AT_FDCWD, caminho)) return -1;
    return Real<Cria>(realCreat, "creat")(caminho, modo);
}

ZEKO_ANTES_DO_RUNTIME int creat64(const char* caminho, mode_t modo) {
    if (Guardando() && Recusa(AT_FDCWD, caminho)) return -1;
    return Real<Cria>(realCreat64, "creat64")(caminho, modo);
}

ZEKO_ANTES_DO_RUNTIME FILE* fopen(const char* caminho, const char* modo) {
    if (Guardando() && Recusa(AT_FDCWD, caminho)) return nullptr;
    return Real<AbreFluxo>(realFopen, "fopen")(caminho, modo);
}

ZEKO_ANTES_DO_RUNTIME FILE* fopen64(const char* caminho, const char* modo) {
    if (Guardando() && Recusa(AT_FDCWD, caminho)) return nullptr;
    return Real<AbreFluxo>(realFopen64, "fopen64")(caminho, modo);
}

// The stream is closed even when the new file is refused, as when it fails to open.
ZEKO_ANTES_DO_RUNTIME FILE* freopen(const char* caminho, const char* modo, FILE* fluxo) {
    if (Guardando() && Recusa(AT_FDCWD, caminho)) {
        fclose(fluxo);
        errno = ErroDoBanco;
        return nullptr;
    }
    return Real<ReabreFluxo>(realFreopen, "freopen")(caminho, modo, fluxo);
}

ZEKO_ANTES_DO_RUNTIME FILE* freopen64(const char* caminho, const char* modo, FILE* fluxo) {
    if (Guardando() && Recusa(AT_FDCWD, caminho)) {
        fclose(fluxo);
        errno = ErroDoBanco;
        return nullptr;
    }
    return Real<ReabreFluxo>(realFreopen64, "freopen64")(caminho, modo, fluxo);
}

// ------------------------------------------ the removes, renames and links
// A name removed, renamed or replaced is told by itself (a link to the
// database goes as any link); a file cut is told by where it leads; a new
// name (a link, a rename's target) by what it would take the place of.

using Apaga = int (*)(const char*);
using ApagaEm = int (*)(int, const char*, int);
using Renomeia = int (*)(const char*, const char*);
using RenomeiaEm = int (*)(int, const char*, int, const char*);
using RenomeiaEm2 = int (*)(int, const char*, int, const char*, unsigned);
using Corta = int (*)(const char*, off_t);
using Corta64 = int (*)(const char*, off64_t);
using LigaEm = int (*)(int, const char*, int, const char*, int);
using LigaSimbolicoEm = int (*)(const char*, int, const char*);
using CriaPastaEm = int (*)(int, const char*, mode_t);

namespace {
void *realUnlinkat = nullptr, *realRemove = nullptr, *realRename = nullptr, *realRenameat = nullptr,
     *realRenameat2 = nullptr, *realTruncate = nullptr, *realTruncate64 = nullptr, *realLink = nullptr,
     *realLinkat = nullptr, *realSymlink = nullptr, *realSymlinkat = nullptr, *realMkdir = nullptr,
     *realMkdirat = nullptr;
}

ZEKO_ANTES_DO_RUNTIME int unlink(const char* caminho) {
    if (Guardando() && RecusaNome(AT_FDCWD, caminho)) return -1;
    return Real<Apaga>(zeko::sys::guarda::realUnlink, "unlink")(caminho);
}

ZEKO_ANTES_DO_RUNTIME int unlinkat(int pasta, const char* caminho, int flags) {
    if (Guardando() && RecusaNome(pasta, caminho)) return -1;
    return Real<ApagaEm>(realUnlinkat, "unlinkat")(pasta, caminho, flags);
}

ZEKO_ANTES_DO_RUNTIME int remove(const char* caminho) {
    if (Guardando() && RecusaNome(AT_FDCWD, caminho)) return -1;
    return Real<Apaga>(realRemove, "remove")(caminho);
}

ZEKO_ANTES_DO_RUNTIME int rename(const char* de, const char* para) {
    if (Guardando() && (RecusaNome(AT_FDCWD, de) || RecusaNome(AT_FDCWD, para))) return -1;
    return Real<Renomeia>(realRename, "rename")(de, para);
}

ZEKO_ANTES_DO_RUNTIME int renameat(int pastaDe, const char* de, int pastaPara, const char* para) {
    if (Guardando() && (RecusaNome(pastaDe, de) || RecusaNome(pastaPara, para))) return -1;
    return Real<RenomeiaEm>(realRenameat, "renameat")(pastaDe, de, pastaPara, para);
}

ZEKO_ANTES_DO_RUNTIME int renameat2(int pastaDe, const char* de, int pastaPara, const char* para, unsigned flags) {
    if (Guardando() && (RecusaNome(pastaDe, de) || RecusaNome(pastaPara, para))) return -1;
    return Real<RenomeiaEm2>(realRenameat2, "renameat2")(pastaDe, de, pastaPara, para, flags);
}

ZEKO_ANTES_DO_RUNTIME int truncate(const char* caminho, off_t tamanho) {
    if (Guardando() && Recusa(AT_FDCWD, caminho)) return -1;
    return Real<Corta>(realTruncate, "truncate")(caminho, tamanho);
}

ZEKO_ANTES_DO_RUNTIME int truncate64(const char* caminho, off64_t tamanho) {
    if (Guardando() && Recusa(AT_FDCWD, caminho)) return -1;
    return Real<Corta64>(realTruncate64, "truncate64")(caminho, tamanho);
}

ZEKO_ANTES_DO_RUNTIME int link(const char* existente, const char* novo) {
    if (Guardando() && RecusaNome(AT_FDCWD, novo)) return -1;
    return Real<Renomeia>(realLink, "link")(existente, novo);
}

ZEKO_ANTES_DO_RUNTIME int linkat(int pastaExistente, const char* existente, int pastaNovo, const char* novo, int flags) {
    if (Guardando() && RecusaNome(pastaNovo, novo)) return -1;
    return Real<LigaEm>(realLinkat, "linkat")(pastaExistente, existente, pastaNovo, novo, flags);
}

ZEKO_ANTES_DO_RUNTIME int symlink(const char* alvo, const char* novo) {
    if (Guardando() && RecusaNome(AT_FDCWD, novo)) return -1;
    return Real<Renomeia>(realSymlink, "symlink")(alvo, novo);
}

ZEKO_ANTES_DO_RUNTIME int symlinkat(const char* alvo, int pasta, const char* novo) {
    if (Guardando() && RecusaNome(pasta, novo)) return -1;
    return Real<LigaSimbolicoEm>(realSymlinkat, "symlinkat")(alvo, pasta, novo);
}

// A new folder is a new name too: under a log's name not there yet, SQLite
// would take it for a journal it cannot read.
ZEKO_ANTES_DO_RUNTIME int mkdir(const char* caminho, mode_t modo) {
    if (Guardando() && RecusaNome(AT_FDCWD, caminho)) return -1;
    return Real<Cria>(realMkdir, "mkdir")(caminho, modo);
}

ZEKO_ANTES_DO_RUNTIME int mkdirat(int pasta, const char* caminho, mode_t modo) {
    if (Guardando() && RecusaNome(pasta, caminho)) return -1;
    return Real<CriaPastaEm>(realMkdirat, "mkdirat")(pasta, caminho, modo);
}

} // extern "C"

namespace zeko::sys::guarda {
namespace {

// Each function of the one list: its name and this library's definition.
struct Guardada {
    const char* nome;
    void* propria;
};

#define ZEKO_GUARDADA(nome) {#nome, reinterpret_cast<void*>(&::nome)},
const Guardada Guardadas[] = {
#include "platform/sys/GuardaBancoFuncoes.inc"
};
#undef ZEKO_GUARDADA

std::string NaoInstalada() {
    for (const Guardada& g : Guardadas) {
        if (dlsym(RTLD_DEFAULT, g.nome) != g.propria)
            return std::string("a função ") + g.nome + " do sistema não passa pela proteção neste programa";
        if (!dlsym(RTLD_NEXT, g.nome)) return std::string("a função ") + g.nome + " não existe neste sistema";
    }
    return {};
}

} // namespace
} // namespace zeko::sys::guarda
