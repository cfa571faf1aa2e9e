/*
 * Gathers warnings and caught exceptions in one list, in order of arrival, for a caller to show,
 * test or throw again later. An entry counts as a failure only when its erro pointer is set, and
 * falhou, bloqueio, relancaFalha and textos all go by that. Reading the list leaves it unchanged.
 */
#include "common/Avisos.h"

#include "common/MostraErro.h"
#include "platform/db/DbError.h"
#include "platform/db/FalhaDisco.h"

#include <algorithm>

namespace zeko {

namespace {

// Rethrowing is the way to learn the type behind an exception_ptr. The pointer must not be null,
// so bloqueio tests it first.
bool registroBloqueado(const std::exception_ptr& erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const db::DbError& e) {
        return e.number() == db::ErrRecordLocked;
    } catch (...) {
        return false;
    }
}

} // namespace

void Avisos::avisa(const QString& texto) {
    itens_.push_back({.texto = texto, .erro = nullptr, .gravacao = false, .encerra = false});
}

void Avisos::falha(const QString& etapa, bool gravacao, bool encerra) {
    // Outside a catch block current_exception gives null, and the entry would then read as a plain
    // warning.
    itens_.push_back({.texto = etapa, .erro = std::current_exception(), .gravacao = gravacao, .encerra = encerra});
}

void Avisos::junta(const Avisos& outros) { itens_.insert(itens_.end(), outros.itens_.begin(), outros.itens_.end()); }

bool Avisos::falhou() const {
    return std::any_of(itens_.begin(), itens_.end(), [](const Ocorrencia& a) { return bool(a.erro); });
}

bool Avisos::bloqueio() const {
    return std::any_of(itens_.begin(), itens_.end(),
                       [](const Ocorrencia& a) { return a.erro && a.gravacao && registroBloqueado(a.erro); });
}

void Avisos::relancaFalha() const {
    for (const Ocorrencia& a : itens_)
        if (a.erro) std::rethrow_exception(a.erro);
}

QStringList Avisos::textos() const {
    QStringList t;
    for (const Ocorrencia& a : itens_) {
        if (!a.erro) {
            t << a.texto;
            continue;
        }
        try {
            std::rethrow_exception(a.erro);
        } catch (const db::DbError& e) {
            // Errors that end the program are tested first and keep their own description,
            // whatever the write flag says.
            if (db::EndsTheProgram(e.number())) t << e.description();
            else if (a.gravacao && e.number() == db::ErrRecordLocked) t << MsgRegistroBloqueado;
            else t << TextoErro(e, a.texto);
        } catch (const std::exception& e) {
            t << TextoErro(e, a.texto);
        }
    }
    return t;
}

} // namespace zeko
