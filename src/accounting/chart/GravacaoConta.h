#pragma once
// The writes of the account register: an account's row with its nineteen
// columns, the raise of its sub-accounts' earlier dates, the count of the
// registers and pending entries that still name it, and its delete together
// with every row that hangs on it. Database errors are raised to the window.
#include <QDate>
#include <QString>

namespace zeko {

// The stored values of one account, as the checks left them.
struct ContaPlano {
    QString plano, codigo, descricao, sinal, grau, padMonetario, encerramento, reduzido, resultado, incideIrrf,
        exigeAplicacao, exigeCCusto, contaResultado, inativa, grupo, alterna;
    QDate data;
};

class GravacaoConta {
public:
    static void insere(const ContaPlano& c);
    static void altera(const ContaPlano& c);
    // Sub-accounts of the code dated before the date take it, with the current user.
    static void elevaSubContas(const QString& plano, const QString& codigo, const QDate& data);
    // An account of the plan below this code (codes of 1 to 5 characters only).
    static bool temNivelInferior(const QString& plano, const QString& codigo);
    // Categories, parties and bank accounts (only for the company's current plan)
    // and pending entries that name the account.
    static long usos(const QString& plano, const QString& codigo, bool planoAtual);
    // The account and its dependent rows, whole or not at all.
    static void exclui(const QString& plano, const QString& codigo);
};

} // namespace zeko
