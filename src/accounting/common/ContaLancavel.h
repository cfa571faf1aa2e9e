#pragma once
// Whether an account of a plan takes entries: it exists, is active and is of
// the last grade. Every field that takes a posting account (the batch line, the
// auxiliary entry, the allocation and budget registers, the party's account) asks here and words
// the refusal its own way.
#include <QString>

#include <optional>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

inline constexpr const char* GrauLancavel = "5";

struct ContaLancavel {
    enum class Situacao {
        Inexistente, // not in the plan, or inactive
        Sintetica,   // of a grade that takes no entries
        Lancavel,
    };
    Situacao situacao = Situacao::Inexistente;
    QString conta{};     // the plan's code, blank-padded to 10 (also when found by the reduced code)
    QString descricao{}; // trailing blanks off
    QString sinal{};     // as stored, trimmed
    QString grupo{};     // as stored
    bool exigeAplicacao = false;
    bool exigeCCusto = false;
    bool achou() const { return situacao != Situacao::Inexistente; }
    bool lancavel() const { return situacao == Situacao::Lancavel; }
};

// How an account is typed: by its ten-digit code, or by the six-digit reduced
// code of the plan (the line window's two modes; a line is stored with the full code).
enum class CodigoConta {
    Completo,
    Reduzido
};
// Throws on a database failure.
ContaLancavel LeContaLancavel(db::Database& banco, const QString& empresa, const QString& plano,
                              const QString& codigo, CodigoConta por = CodigoConta::Completo);

// Description of an account that takes entries (trailing blanks off); none
// when the plan has no such account.
std::optional<QString> DescricaoContaAnalitica(const QString& empresa, const QString& plano, const QString& conta);

} // namespace zeko::accounting
