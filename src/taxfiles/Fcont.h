#pragma once
// The FCONT transition file of one closed calendar year: the chart with its
// equivalences to referential chart "11", the year's balance-sheet balances,
// the result accounts before the closing batch, the accountant and the
// signers, an empty block M and the block-9 counts. Streamed to a working
// file; the chosen file appears only whole.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace zeko::db {
class Database;
}

namespace zeko::taxfiles {

struct ParametrosFcont {
    QString empresa;
    QString plano; // 3 characters
    int ano = 0;
    int indSitEsp = 9;    // 1-4, 9 none
    int indSitIniPer = 0; // 0-3
    QDate inicio() const { return QDate(ano, 1, 1); }
    QDate fim() const { return QDate(ano, 12, 31); }
};

// What keeps the file from being written, each in the system's words: the
// company row with its city's IBGE code, the accountant with a registered
// qualification. Empty when nothing does.
QStringList FaltasFcont(db::Database& banco, const ParametrosFcont& p);

// Writes the file at `caminho` (used as chosen). Throws ErroRegistro on a
// refusal or failure, leaving no file behind. Progress texts go to `progresso`.
void GeraArquivoFcont(db::Database& banco, const ParametrosFcont& p, const QString& caminho,
                      const std::function<void(const QString&)>& progresso = {});

} // namespace zeko::taxfiles
