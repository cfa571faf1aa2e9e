#pragma once
// A realistic chart of accounts in a fresh embedded database made by the
// schema: company "01", plan "001", grade lengths 1, 2, 3, 5 and 10 (the mask
// 9.9.9.99.99999), 5 grade-1 accounts with 5 below each down to grade 3, 4
// grade-4 accounts below each grade-3 one (655 synthetic accounts in all) and
// the analytic accounts spread evenly over the 500 grade-4 ones.
#include <QString>
#include <functional>
#include <QStringList>

namespace zeko::bench {

struct PlanoGerado {
    QString arquivo;     // the database file
    int contas = 0;      // accounts written
    QStringList grau4;   // the grade-4 codes, in code order
    int maiorSufixo = 0; // highest 5-digit suffix used under a grade-4 account
};

// Creates the database file (which must not exist) with `contas` accounts
// (at least 655 + 500), opens it as the session's database and fills the
// session's company and user.
PlanoGerado geraPlano(const QString& arquivo, int contas);

// Opens the file as the session's database (a copy made by copiaBanco, say).
void abreComoSessao(const QString& arquivo);

// Opens the server's database named by the connect string as the session's.
void abreServidorComoSessao(const QString& conexao);

// A copy of the session's database file as it stands (its log written into it first).
void copiaBanco(const QString& origem, const QString& destino);
// The generated database `nome`.db of `pasta` (made when missing) and its copy
// `nome`-direto.db for the bare engine, both made anew: `gera` writes the first,
// which stays open as the session's.
struct BancosGerados {
    QString arquivo, copia;
};
BancosGerados GeraBancos(const QString& pasta, const QString& nome, const std::function<void(const QString&)>& gera);

} // namespace zeko::bench
