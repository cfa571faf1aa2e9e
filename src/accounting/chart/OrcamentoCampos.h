#pragma once
// The budget register's typed values: the amounts, read once with the
// Brazilian marks when a row is checked or written, and the month of
// reference.
#include "platform/money/Money.h"

#include <QDate>
#include <QString>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

inline const QString MsgValorOrcamentoInvalido = QString::fromUtf8("Valor inválido. Verifique e corrija.");
inline const QString MsgValorOrcamentoNegativo =
    QString::fromUtf8("Valor não pode ser menor que zero. Verifique e corrija.");
inline const QString MsgOrcamentoSemValor =
    QString::fromUtf8("Informe valor de previsão orçamentária para Receitas ou Despesas.");

struct ValorOrcamento {
    Money valor;
    QString erro; // empty: accepted

    bool aceito() const { return erro.isEmpty(); }
};

// A blank field is zero. "1.234,56", "1.234" and "1234,5" read as written; any
// other text, or a fraction of a cent, is invalid; below zero is refused; an
// amount past the column is refused with its own message, never cut.
ValorOrcamento LeValorOrcamento(const QString& texto);

// The month typed as "MMYYYY" or "MMYY" (the century of "MMYY" by the usual
// pivot: 90 and above in the 1900s) as its first day; anything else, or a
// month outside 01 to 12, gives a null date.
QDate LeMesOrcamento(const QString& digitos);

// An account a budget or a revenue class may name: an active account of grade
// "5" of the plan. Answers the refusal ("Conta não cadastrada ou inativa. ...",
// "Grau da Conta é inválido. ..."), empty when accepted; the description of an
// account found goes to `descricao` (also when its grade is refused). Throws
// the database's errors.
QString RecusaContaAnalitica(db::Database& banco, const QString& empresa, const QString& plano, const QString& conta,
                             QString& descricao);

} // namespace zeko::accounting
