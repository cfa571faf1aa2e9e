#pragma once
// Company 01 of the digital-book file tests (account mask 9.9.9.99.99999):
// its register in São Paulo, the signers' qualifications and plan 001
// "GERAL", with the pieces the book files share for each test to take: the
// accountant and signer, a chart of five grades, the opening term 7 with its
// batches. Each test adds its own entries and balances through `executaSql`;
// its files go to `dir_` and are read back after the layout's checker.
#include "support/EmpresaContabilTeste.h"
#include "taxfiles/Ecd.h"
#include "taxfiles/VerificadorLeiaute.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace zeko::test {

using taxfiles::VerificadorLeiaute;

class EmpresaSpedTeste : public EmpresaContabilTeste {
protected:
    void SetUp() override { abreEmpresa(); }
    // The company named `nome`; the accountant's qualification described as `contador`.
    void abreEmpresa(const char* nome = "EMPRESA TESTE", const char* contador = "Contador");
    // The accountant (NIRE 35300000001) and the signing director, the company's legal responsible.
    void signatarios();
    // Assets, liabilities and results down to grade 5: cash 1110100001,
    // supplier 2110100001 and cash sales 3110100001.
    void planoCincoGraus();
    // The opening term 7 of 2024; batches L1, L2 and the year's closing LE.
    void termoELotes();
    // The terms of the books R, A and B (2024 unless told) that books A, R and Z refer to (I012).
    void termosVinculados(const QDate& inicio = QDate(2024, 1, 1), const QDate& fim = QDate(2024, 12, 31));
    // The monthly balances as the program keeps them: the months `de` to `ate`
    // rebuilt by the period closing from the effectuated batches' lines, each
    // opening with the month before's closing.
    void saldosPeloFechamento(const QDate& de = QDate(2024, 1, 1), const QDate& ate = QDate(2024, 12, 1));
    // The bytes of the file at `caminho`, after `verificador` found nothing wrong.
    QByteArray verificado(const QString& caminho, const VerificadorLeiaute& verificador);
    // The same file's lines without their CR LF.
    QStringList linhasVerificadas(const QString& caminho, const VerificadorLeiaute& verificador);
    // The accounting book of 2024 of plan 001 in book `livro`, under opening term 7.
    static taxfiles::ParametrosEcd parametrosEcd(taxfiles::LivroEcd livro);
    // The same in layout `leiaute`, without a new NIRE; the charts "10" and
    // "20" are layouts 2 and 1's choice, the list's from 3 on (none chosen).
    static taxfiles::ParametrosEcd parametrosEcd(int leiaute, taxfiles::LivroEcd livro);

    QTemporaryDir dir_;
    int termosVinculados_ = 80; // the last number given to a linked term
};

// The lines of record `codigo`.
QStringList LinhasDoRegistro(const QStringList& linhas, const QString& codigo);

// A writer's progress hook that, at its first step whose text starts with
// `passo`, has another station (`outra`, its own connection) commit `sql` in
// one transaction; `feito` tells it happened.
std::function<void(const QString&)> NaOutraEstacao(db::Database& outra, const QString& passo, QStringList sql,
                                                   bool& feito);

} // namespace zeko::test
