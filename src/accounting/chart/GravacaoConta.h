#pragma once
// The writes of the account register: an account's row with its nineteen
// columns, the raise of its sub-accounts' earlier dates, the count of the
// registers and pending entries that still name it, and its delete together
// with every row that hangs on it. Database errors are raised to the window.
#include <QDate>
#include <QString>

namespace zeko::accounting {

// The code length of an analytic (grade 5) account.
inline constexpr int TamanhoContaAnalitica = 10;

// The stored values of one account, as the checks left them.
struct ContaPlano {
    QString plano, codigo, descricao, sinal, grau, padMonetario, encerramento, reduzido, resultado, incideIrrf,
        exigeAplicacao, exigeCCusto, contaResultado, inativa, grupo, alterna;
    QDate data;
};

// The codes that begin with a code (codes are digits) lie between the code
// blank-padded to 10 and the code filled with "Z" to 10: a key range the database
// finds without reading the whole plan.
struct FaixaSubContas {
    explicit FaixaSubContas(const QString& codigo);
    QString inicio, fim;
};

class GravacaoConta {
public:
    // The row and, when elevaSubContas, the raise of its sub-accounts' earlier
    // dates to its own (with the current user): whole or not at all.
    static void insere(const ContaPlano& c, bool elevaSubContas = false);
    static void altera(const ContaPlano& c, bool elevaSubContas = false);
    // Another account of the plan holds the account's reduced code.
    static bool reduzidoEmUso(const ContaPlano& c);
    // An account of the plan below this code (any code shorter than an analytic one).
    static bool temNivelInferior(const QString& plano, const QString& codigo);
    // Categories, parties and bank accounts (only for the company's current plan)
    // and pending entries that name the account.
    static long usos(const QString& plano, const QString& codigo, bool planoAtual);
    // The account and its dependent rows, whole or not at all.
    static void exclui(const QString& plano, const QString& codigo);
};

} // namespace zeko::accounting
