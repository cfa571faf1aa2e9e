#pragma once
// The printed bank listing: its criteria, the units of lines it selects (bank
// with its wallets and payment forms, agency, account with its wallet ledger
// accounts) and their printing on the common page frame. The listing frame
// the registers program's listings share is here too.
#include "common/reports/QuadroRelatorio.h"
#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::registers {

// One printed line: texts at their columns (1-based); none: an empty line.
using LinhaColunas = QList<QPair<int, QString>>;
// Lines printed together: before them a new page starts unless `reserva`
// lines still fit (0: no check of their own).
struct UnidadeListagem {
    int reserva = 1;
    QList<LinhaColunas> linhas;
};
// Prints the units: the page check before each, each line charged one.
void ImprimeUnidades(reports::QuadroRelatorio& q, const std::vector<UnidadeListagem>& unidades);
// The common page frame of the registers program's listings: landscape, 155
// columns, the header charged `carga` lines.
reports::ParametrosRelatorio ParametrosListagem(int carga);

// The attribute boxes in their order: 0 "Ativas", 1 "Internas", 2 "Inativas",
// 3 "Externas", 4 "Fluxo de Caixa", 5 "Investimento", 6 "EDI", 7 "Conta
// Contábil x Carteira".
struct CriteriosBancos {
    QString bancoInicial, bancoFinal;     // 3 characters
    QString agenciaInicial, agenciaFinal; // 10
    QString contaInicial, contaFinal;     // 12
    std::array<bool, 8> atributos{};
};
// "- TODAS", "- ATIVAS ", ... as line 2 of the page header shows the boxes.
QString FiltroBancos(const std::array<bool, 8>& a);
// "1" gives "001": the last three of "000" and the text.
QString NormalizaBanco(const QString& texto);
// "(##)####-####" for 10 digits, "(##)#####-####" for 11 characters of digits;
// empty otherwise.
QString FormataTelefone(const QString& telefone);
QString FormataCelular(const QString& celular);
// The units of the listing, read with one statement per kind of row.
std::vector<UnidadeListagem> LeListagemBancos(db::Database& db, const CriteriosBancos& c, const QString& empresa,
                                              const QString& plano);
// The page header (14 lines).
void CabecalhoListagemBancos(reports::QuadroRelatorio& q, const CriteriosBancos& c);

} // namespace zeko::registers
