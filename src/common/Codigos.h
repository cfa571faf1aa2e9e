#pragma once
// The key codes as their columns store them (company, plan, account, batch) and
// the accounting month. A code is normalised once, when it is made: trailing
// blanks dropped, then padded to its column (blanks on the right; zeros on the
// left for the numbered company code). A code longer than its column is an
// error, never a shorter code: cut, it would name another row. Codes compare as
// their columns do and bind as a statement's value as they are.
#include "common/Erro.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <compare>
#include <cstddef>
#include <optional>

namespace zeko {

enum class Enchimento {
    BrancosADireita,
    ZerosAEsquerda
};

// The text as a column `largura` wide stores it; no value when it does not fit
// (in characters: one outside the basic plane counts once). A blank text is
// the empty code.
std::optional<QString> TextoDaColuna(const QString& texto, int largura, Enchimento enchimento);
// No code, as the column stores it: blanks, or an empty text where zeros would
// be a code.
inline QString CodigoVazio(int largura, Enchimento enchimento) {
    return enchimento == Enchimento::BrancosADireita ? QString(largura, ' ') : QString();
}

// What a code too wide for its column raises (a conversion error, 13).
ErroExecucao ErroCodigoLargo(const QString& texto, int largura);

template <int Largura, Enchimento E, class Marca>
class CodigoColuna {
public:
    static constexpr int largura = Largura;
    static constexpr Enchimento enchimento = E;

    CodigoColuna() : texto_(CodigoVazio(Largura, E)) {} // the empty code
    // Throws ErroCodigoLargo when the text does not fit.
    explicit CodigoColuna(const QString& texto) {
        std::optional<QString> t = TextoDaColuna(texto, Largura, E);
        if (!t) throw ErroCodigoLargo(texto, Largura);
        texto_ = std::move(*t);
    }
    // A code written in the program ("001"): checked as any other text.
    template <std::size_t N>
    CodigoColuna(const char (&literal)[N]) : CodigoColuna(QString::fromUtf8(literal, N - 1)) {}
    // No value when the text does not fit.
    static std::optional<CodigoColuna> de(const QString& texto) {
        std::optional<QString> t = TextoDaColuna(texto, Largura, E);
        if (!t) return std::nullopt;
        CodigoColuna c;
        c.texto_ = std::move(*t);
        return c;
    }

    const QString& texto() const { return texto_; } // as stored
    QString semBrancos() const { return texto_.trimmed(); }
    bool vazio() const { return texto_.trimmed().isEmpty(); }

    operator db::Param() const { return db::Param(texto_); }

    friend bool operator==(const CodigoColuna& a, const CodigoColuna& b) { return a.texto_ == b.texto_; }
    friend std::strong_ordering operator<=>(const CodigoColuna& a, const CodigoColuna& b) {
        return QString::compare(a.texto_, b.texto_) <=> 0;
    }

private:
    QString texto_;
};

namespace codigo {
using Empresa = CodigoColuna<2, Enchimento::ZerosAEsquerda, struct MarcaEmpresa>;
using Plano = CodigoColuna<3, Enchimento::BrancosADireita, struct MarcaPlano>;
using Conta = CodigoColuna<10, Enchimento::BrancosADireita, struct MarcaConta>;
using Lote = CodigoColuna<10, Enchimento::BrancosADireita, struct MarcaLote>;
} // namespace codigo

// A month of a year; binds as its first day, as the month columns store it.
class Periodo {
public:
    Periodo() = default; // no month
    // The month that holds the day; an invalid date gives no month.
    explicit Periodo(const QDate& dia);
    static std::optional<Periodo> de(int ano, int mes);
    // "MM/YYYY" or "MMYYYY"; no value for anything else.
    static std::optional<Periodo> deTexto(const QString& texto);

    bool valido() const { return ano_ > 0; }
    int ano() const { return ano_; }
    int mes() const { return mes_; }
    QDate primeiroDia() const;
    QDate ultimoDia() const;
    bool contem(const QDate& dia) const { return valido() && Periodo(dia) == *this; }
    Periodo seguinte() const;
    QString texto() const; // "MM/YYYY"

    operator db::Param() const { return db::Param(primeiroDia()); }

    friend bool operator==(const Periodo&, const Periodo&) = default;
    friend std::strong_ordering operator<=>(const Periodo&, const Periodo&) = default;

private:
    int ano_ = 0, mes_ = 0;
};

} // namespace zeko
