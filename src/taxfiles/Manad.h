#pragma once
// The MANAD file (layout "003") of a company and period: block 0 from the
// company register, its accounting parameters and the two parties named in the
// window; block I from the staged ledger; block K opened and closed empty;
// block 9 with the count of each record written.
#include "platform/money/Money.h"
#include "taxfiles/Registros.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace zeko::db {
class Database;
}

namespace zeko::taxfiles {

struct ParticipanteManad {
    QString tipo;   // "C", "F", "T", "R", "O"
    QString codigo; // 5 digits
    QDate inicio;
    QDate fim; // null: not typed
};

struct ParametrosManad {
    QString empresa;
    QString plano; // the staged plan: the result accounts' balances before the closing
    QDate inicio;
    QDate fim;
    QString cei;           // 12 digits
    QString nit;           // 11 digits
    int finalidade = 0;    // 61, 62 or 90
    int centralizacao = 0; // 0, 1 or 2
    ParticipanteManad contador;
    ParticipanteManad tecnico;
};

// What block 0 needs and the company lacks, named for the user ("" when
// nothing): its accounting parameters, the municipality of its state and city,
// the signer's qualification.
QString FaltaParaManad(db::Database& db, const QString& empresa);

// An amount as its shortest decimal text with a comma: 100 "100", 1234.5 "1234,5".
QString ValorManad(Money valor);

// The whole file, built in a working file; grava() writes it.
std::unique_ptr<ArquivoRegistros> MontaManad(db::Database& db, const ParametrosManad& p);

// The run: the ledger staged (`hoje` the server's date) and the whole file
// built from it, every figure of one moment: the result accounts' balances
// read live with the staging, the rest from the staged rows. `progresso`
// hears the text of each step.
std::unique_ptr<ArquivoRegistros> GeraManad(db::Database& db, const ParametrosManad& p, const QDate& hoje,
                                            const std::function<void(const QString&)>& progresso = {});

// Writes the file at `caminho` once its bytes pass the program's check
// (ConferenciaManad, fed them as they are written: the file is read once); a
// file that fails is refused naming the line, the record and the rule, the
// older file kept. Throws ErroRegistro.
void GravaManad(const ArquivoRegistros& arquivo, const QString& caminho);

} // namespace zeko::taxfiles
