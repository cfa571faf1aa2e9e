#pragma once
// The fiscal bookkeeping file of one company, plan and period, in the layout
// its descriptor gives: block 0 from the company's registers and the window's
// choices, block L from the cost-composition lines, block 9 with the counts.
// One streamed pass to a working file; the file appears only whole.
#include "taxfiles/EcfLeiaute.h"
#include "taxfiles/Registros.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zeko::db {
class Database;
}
namespace zeko {
class Money;
}

namespace zeko::taxfiles {

struct ParametrosEcf {
    const LeiauteEcf* leiaute = &LeiauteEcf9();
    QString empresa;
    QString plano; // 3 characters
    QDate inicio, fim;
    // The window values by name (FormaTributacao, PeriodoApuracao ...), as the
    // chosen options give them; those of the presumed-profit groups already
    // emptied outside those forms.
    QHash<QString, QString> valores;
    QSet<QString> marcadas; // the ticked boxes (ChkRefis, Chk205 ...)
    QString reciboRetifica, reciboAnterior;
    QString natJuridica; // 4 digits
    QString cnae;        // 7 digits
    int metodoEstoque = 0;
};

// What keeps block 0 from being written, each in the system's words; empty
// when nothing does. Besides the rows block 0 reads, every field the layout
// requires that a register fills: the company's CNPJ, e-mail and address, the
// accountant's name, CPF, e-mail and telephone (and the CRC of an accountant
// of qualification 900), each signer's e-mail and telephone.
QStringList FaltasEcf(db::Database& banco, const QString& empresa);

// The cost lines block L takes from the stored months (L210) against their
// accounts' balances: a month's line with accounts whose value is neither the
// balance of its accounts nor that balance without the annual closing batch
// (the two the recalculation gives) is named, with the window that
// recalculates it. A line none of whose accounts has a balance row, and the
// year's line (month 00), are taken as typed. Empty without block L's data.
QStringList FaltasCustosEcf(db::Database& banco, const ParametrosEcf& p);

// One period of block L: its dates and the months ("YYYYMM") its lines come from.
struct PeriodoEcf {
    QDate inicio, fim;
    QString codigo; // "T01" ... "T04"
    QString de, ate;
};
// The calendar quarters that meet the period, each cut to it.
std::vector<PeriodoEcf> TrimestresEcf(const QDate& inicio, const QDate& fim);

// An amount of record L210: its sign, a decimal comma, no zero decimals ("-12,5", "100", "0").
QString ValorEcf(const Money& valor);

// Writes the file at `caminho`, readable by its user only. Throws ErroRegistro
// on a refusal (FaltasEcf) or failure; then no file is left behind.
void GeraArquivoEcf(db::Database& banco, const ParametrosEcf& p, const QString& caminho,
                    const std::function<void(const QString&)>& progresso = {});

} // namespace zeko::taxfiles
