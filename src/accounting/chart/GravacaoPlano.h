#pragma once
// The statements of the plan register: a plan's row (PLANO) read, stepped to,
// inserted, changed and deleted, and the account rows and classifications its
// tree and grid open. Each write is one statement in its own transaction; a plan
// with dependent rows is refused by the database. Errors are raised to the window.
#include "platform/db/Recordset.h"

#include <QString>

namespace zeko::accounting {

class GravacaoPlano {
public:
    // The pickers' lists: the company's plans (the company bound) and the currencies.
    static inline const QString BuscaPlanos =
        "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CODIGOEMP = ? ORDER BY CODIGOPLANO";
    static inline const QString BuscaMoedas =
        "SELECT AMOED_CODIGO AS Codigo, AMOED_DESCRICAO AS Nome FROM GRLAMOED ORDER BY AMOED_CODIGO";

    // All columns of the company's plan (empty when none).
    static db::Recordset le(const QString& plano);
    // The nearest plan below (anterior) or above the code, nearest first.
    static db::Recordset vizinho(const QString& plano, bool proximo);

    static void insere(const QString& plano, const QString& descricao, const QString& moeda);
    static void altera(const QString& plano, const QString& descricao, const QString& moeda);
    static void exclui(const QString& plano);

    // All columns of one account of the plan (empty when none).
    static db::Recordset conta(const QString& plano, const QString& conta);
    // Sequence, unit, cost centre and application of the account's classifications.
    static db::Recordset classificacoes(const QString& plano, const QString& conta);
};

} // namespace zeko::accounting
