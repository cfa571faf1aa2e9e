#pragma once
// The printed category list: its criteria, the rows they select (expenses
// before revenues, by group, by account) and the pages drawn on the common
// page frame.
#include "common/reports/QuadroRelatorio.h"

#include <QList>
#include <QString>
#include <array>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::registers {

// The attribute boxes: 0 "Ativa", 1 "Inativa", 2 "Receita", 3 "Despesa",
// 4 "Reg. de Adiantamento", 5 "Reg. de Transferência", 6 "Sem Reg. de
// Adiantamento", 7 "Sem Reg. de Transferência".
struct CriteriosCategorias {
    QString categoriaInicial, categoriaFinal, grupoInicial, grupoFinal; // padded to 2
    std::array<bool, 8> atributos{};
};

struct LinhaCategoria {
    QString categoria, nome, grupo, nomeGrupo, conta, descricaoConta, inativa, adiantamento, transferencia,
        classificacao;
};

// "- TODAS", "- ATIVAS ", ... as the page header shows the boxes.
QString TextoAtributos(const std::array<bool, 8>& a);

// The selected categories with their account's description in the plan.
std::vector<LinhaCategoria> LeCategorias(db::Database& db, const CriteriosCategorias& c, const QString& empresa,
                                         const QString& plano);

reports::ParametrosRelatorio ParametrosListaCategorias();
// The page header of the list (9 lines).
void CabecalhoListaCategorias(reports::QuadroRelatorio& q, const CriteriosCategorias& c);
// The body: a classification line opens each class, a group line each group.
void ImprimeCategorias(reports::QuadroRelatorio& q, const std::vector<LinhaCategoria>& linhas);

} // namespace zeko::registers
