#pragma once
// The rules of the commission parameters and the withholding codes, apart from
// their windows: bracket numbers and amounts as stored, the checks of a
// bracket's four amounts, period numbers and the dates of a period against the
// company's other periods, withholding codes as the return reads them.
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zeko::registers::comissoes {

// The largest amount a bracket keeps (the columns hold ten integer digits).
extern const Money MaiorValorFaixa; // 9.999.999.999,99

// "5" -> "05"; anything but a number from 1 to 99 is refused.
std::optional<QString> NumeroFaixa(const QString& texto);

// An amount typed with the Brazilian marks ("2.826,65", "7,5", "169.44"), at
// most two decimals; anything else is no amount.
std::optional<Money> ValorFaixa(const QString& texto);

// Which of the four fields a refusal names, in the order they are checked.
enum class CampoFaixa {
    Inferior,
    Superior,
    Percentual,
    Deducao
};

struct RecusaFaixa {
    CampoFaixa campo;
    QString mensagem;
};

struct TextosFaixa {
    QString inferior, superior, percentual, deducao;
};

// The four amounts checked from left to right; the first refusal, or nothing.
// `ate` stops after that field (the check of Enter in it).
std::optional<RecusaFaixa> VerificaFaixa(const TextosFaixa& t, CampoFaixa ate = CampoFaixa::Deducao);

// "12" -> "000012"; anything but a number from 1 to 999999 is refused.
std::optional<QString> NumeroPeriodo(const QString& texto);

// The status names of a period.
QString NomeStatusPeriodo(const QString& status);

// Why the dates of period `periodo` of `empresa` cannot be stored beside the
// company's other periods (both days included), or nothing when they can:
// the start inside another period, the end not after the start, the end inside
// another period, or the span holding another period. Database errors propagate.
std::optional<QString> ConflitoPeriodo(const QString& empresa, const QString& periodo, const QDate& inicio,
                                       const QDate& termino);
// Only the start, as Enter in the start field checks it.
std::optional<QString> ConflitoInicio(const QString& empresa, const QString& periodo, const QDate& inicio);

// "561" -> "0561": one to four digits, zero-padded on the left; anything else
// (blank, letters, more than four) is refused.
std::optional<QString> CodigoRetencao(const QString& texto);

// The DIRF data of any company that name the withholding code `codigo` of
// `grupo` ("PJ" payees with a CNPJ, "PF" with a CPF). Database errors propagate.
int UsosCodigoRetencao(const QString& grupo, const QString& codigo);

} // namespace zeko::registers::comissoes
