#pragma once
// The staged copy of a company's payables and receivables operations that the
// IN86 files of suppliers and clients are written from: registrations of
// documents, payments and receipts net of withholdings, in the company
// currency, with the earliest due date of the instalments concerned; the
// parties of the company's documents; the chart of accounts.
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace zeko::db {
class Database;
}

namespace zeko::taxfiles {

// The tables the payables and receivables staging fills (db::TabelasTrabalho of a run).
inline const QStringList TabelasFinanceiro{"TFFinTitulo", "TFCadastroPJPF", "TFPlanoContas"};

struct PeriodoFinanceiro {
    QString empresa;
    QString plano;
    QString moeda; // the company currency
    QDate inicio;
    QDate fim;
    QDate hoje; // the server's date, for parties without a valid change date and the chart
};

struct ContagemFinanceiro {
    int cadastrosPagar = 0;
    int pagamentos = 0;
    int cadastrosReceber = 0;
    int recebimentos = 0;
    int pessoas = 0;
    int contas = 0;
};

// Clears the company's rows of TFFinTitulo, TFCadastroPJPF and TFPlanoContas and
// fills them again, all in one transaction (the caller's, when one is open): on
// any failure (a negative net amount, a code too wide for its field, a database
// error) the earlier rows stay and the error reaches the caller. `etapa` hears
// the text of each step.
ContagemFinanceiro PreparaFinanceiro(db::Database& db, const PeriodoFinanceiro& periodo,
                                     const std::function<void(const QString&)>& etapa = {});

// amount × document quotation ÷ company quotation, to the centavo, half away
// from zero.
Money ConverteCotacao(const Money& valor, const Money& cotacaoDocumento, const Money& cotacaoEmpresa);

} // namespace zeko::taxfiles
