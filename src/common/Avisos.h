#pragma once
// What a routine that talks to no one hands back for its window to show: its
// messages in the order they arose, a failure it caught among them. The window
// shows them with MostraAvisos (MostraErro.h); a test, a bench or a server job
// reads them.
#include <QString>
#include <QStringList>
#include <concepts>
#include <exception>
#include <utility>
#include <vector>

namespace zeko {

struct Ocorrencia {
    QString texto;           // a warning's text; for a failure, the step the standard box names
    std::exception_ptr erro; // set for a failure
    bool gravacao = false;   // a write: a locked record is said by the lock message, and the program goes on
    bool encerra = true;     // after a failure's standard box the main window closes
};

class Avisos {
public:
    // A warning box's text.
    void avisa(const QString& texto);
    // Called inside a catch block: the failure being handled.
    void falha(const QString& etapa = {}, bool gravacao = false, bool encerra = true);
    void junta(const Avisos& outros);

    bool vazio() const { return itens_.empty(); }
    bool falhou() const;
    // The failure was a locked record met by a write.
    bool bloqueio() const;
    const std::vector<Ocorrencia>& itens() const { return itens_; }
    // Throws the first failure again: for a caller that stops on it.
    void relancaFalha() const;
    // Each as its box says it: a failure by the lock message or the standard box's text.
    QStringList textos() const;

private:
    std::vector<Ocorrencia> itens_;
};

// A routine's answer with what it has to say: a lookup answers its value, or
// none with the failure in `avisos`. The window shows it with Mostrado.
template <class T>
struct ComAvisos {
    ComAvisos() = default;
    template <class U>
    requires std::convertible_to<U, T>
    ComAvisos(U&& v) : valor(std::forward<U>(v)) {}
    ComAvisos(T v, Avisos a) : valor(std::move(v)), avisos(std::move(a)) {}

    T valor{};
    Avisos avisos;
};

} // namespace zeko
