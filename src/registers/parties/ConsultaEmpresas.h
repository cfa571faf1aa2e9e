#pragma once
// The party query: the parties of the ticked types whose code, names, CNPJ and
// CPF match the typed patterns ("%" and "_" as wildcards, a criterion of one
// character is none) and whose status is active or inactive, ordered by type and
// code, each as the 22 cells of the query's grid.
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

namespace zeko::db {
class Recordset;
class TextReader;
} // namespace zeko::db

namespace zeko::registers {

// The type letters of the boxes "Fornecedores" to "Outros", in their order.
inline constexpr const char* TiposConsultaEmpresas = "FCTRO";

struct CriteriosEmpresas {
    QString codigo{}, nome{}, razao{}, cnpj{}, cpf{};
    bool tipos[5] = {};                  // F, C, T, R, O; none ticked: all
    bool ativas = true, inativas = true; // both or neither: every status
};

// The statement and its bound values; the criteria pass through the apostrophe
// cleaning typed text always goes through.
struct SqlConsulta {
    QString sql;
    db::Params valores;
};
SqlConsulta SqlConsultaEmpresas(const CriteriosEmpresas& c);

// The grid's cells of one row read by that statement: the 19 shown (texts
// trimmed, CNPJ and CPF punctuated, postal code as "99999-999") and the sort
// keys of CNPJ (the stored text), CPF (its first nine digits as a number) and
// postal code (as stored).
inline constexpr int ColunasConsultaEmpresas = 22;
QStringList LinhaConsultaEmpresas(const db::Recordset& rs);
// The same from the statement read as texts (a NULL as empty).
QStringList LinhaConsultaEmpresas(const db::TextReader& rs);

} // namespace zeko::registers
