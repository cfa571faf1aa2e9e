// The FCONT file of 2024 on a small company: a chart of five grades, monthly
// balances of assets and liabilities, a result account closed at the year end,
// equivalences to referential charts, the accountant and a signer. Every file
// made here is read by the record-table checker besides the lines compared.
#include "taxfiles/Fcont.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/EmpresaSpedTeste.h"
#include "support/ModoArquivo.h"
#include "support/VerificadorLeiaute.h"
#include "taxfiles/FcontParametros.h"
#include "taxfiles/Registros.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zeko::taxfiles {
namespace {

class Fcont : public test::EmpresaSpedTeste {
protected:
    void SetUp() override {
        // The company's name stored with a trailing blank.
        abreEmpresa("EMPRESA TESTE ");
        executaSql({
            "INSERT INTO PARAMCONTABIL (CodigoEmp, NomeContador, CRCContador, CPFContador, QUALASSINANTE)"
            " VALUES ('01', 'JOSE CONTADOR', 'SP123456789012', '11144477735', '900')",
            "INSERT INTO TITULAR (CodigoEmp, SEQUENCIATITULAR, NomeTITULAR, CPFTITULAR, QUALASSINANTE,"
            " SIGNATARIO) VALUES ('01', '01', 'MARIA DIRETORA', '52998224725', '203', 'S'),"
            " ('01', '02', 'OUTRO TITULAR', '39053344705', '203', 'N')",
            "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO,"
            " DATAATUAL) VALUES ('01', '001', '1', 'ATIVO', '1', 'Ativo', 'N', '2023-06-30 00:00:00'),"
            " ('01', '001', '11', 'CIRCULANTE', '2', 'Ativo', 'N', '2023-06-30 00:00:00'),"
            " ('01', '001', '111', 'DISPONIVEL', '3', 'Ativo', 'N', '2023-06-30 00:00:00'),"
            " ('01', '001', '11101', 'CAIXA E BANCOS', '4', 'Ativo', 'N', '2023-06-30 00:00:00'),"
            " ('01', '001', '1110100001', 'CAIXA', '5', 'Ativo', 'N', '2023-06-30 00:00:00'),"
            " ('01', '001', '1110100002', 'BANCO', '5', 'Ativo', 'N', '2024-12-31 00:00:00'),"
            " ('01', '001', '1110100003', 'ABERTA EM 2025', '5', 'Ativo', 'N', '2025-01-02 00:00:00'),"
            " ('01', '001', '2', 'PASSIVO', '1', 'Passivo', 'N', '2023-06-30 00:00:00'),"
            " ('01', '001', '21', 'CIRCULANTE', '2', 'Passivo', 'N', '2023-06-30 00:00:00'),"
            " ('01', '001', '211', 'OBRIGACOES', '3', 'Passivo', 'N', '2023-06-30 00:00:00'),"
            " ('01', '001', '21101', 'FORNECEDORES', '4', 'Passivo', 'N', '2023-06-30 00:00:00'),"
            " ('01', '001', '2110100001', 'FORNECEDOR A', '5', 'Passivo', 'N', '2023-06-30 00:00:00'),"
            " ('01', '001', '2110100002', 'FORNECEDOR B', '5', 'Passivo', 'N', '2023-06-30 00:00:00'),"
            " ('01', '001', '3', 'RESULTADO', '1', 'Receita', 'S', '2023-06-30 00:00:00'),"
            " ('01', '001', '31', 'RECEITAS', '2', 'Receita', 'S', '2023-06-30 00:00:00'),"
            " ('01', '001', '311', 'VENDAS', '3', 'Receita', 'S', '2023-06-30 00:00:00'),"
            " ('01', '001', '31101', 'MERCADORIAS', '4', 'Receita', 'S', '2023-06-30 00:00:00'),"
            " ('01', '001', '3110100001', 'VENDAS A VISTA', '5', 'Receita', 'S', '2023-06-30 00:00:00')",
            "INSERT INTO TFPlanoContasRef (CODIGOPLANO, CODIGOCONTA, DESCRICAO, OBSERVACAO, VALIDADEINI,"
            " VALIDADEFIN, TIPO) VALUES ('11', '1.01.01', 'CAIXA', ' ', NULL, NULL, 'A'),"
            " ('11', '1.01.02', 'BANCOS', ' ', '2024-02-01 00:00:00', NULL, 'A'),"
            " ('11', '1.01.03', 'APLICACOES', ' ', '2020-01-01 00:00:00', '2023-12-31 00:00:00', 'A'),"
            " ('01', '1.01', 'DISPONIVEL', ' ', NULL, NULL, 'A')",
            "INSERT INTO TFRelPContasRef (CODIGOEMP, CODIGOCONTA, CENTROCUSTO, CODIGOPLANOREF, CODIGOCONTAREF,"
            " DESCRICAO) VALUES ('01', '1110100001                  ', ' ', '11', '1.01.01', ' '),"
            " ('01', '2110100002                  ', ' ', '11', '1.01.02', ' '),"
            " ('01', '1110100001                  ', ' ', '01', '1.01', ' '),"
            " ('01', '1110100002                  ', ' ', '11', '1.01.03', ' ')",
            "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
            " ('01', '001', 'L0', 'S', 'N'), ('01', '001', 'L1', 'S', 'N'), ('01', '001', 'L2', 'S', 'N'),"
            " ('01', '001', 'L3', 'S', 'N'), ('01', '001', 'LE', 'S', 'S')",
            // Cash opens the year at 10 (a batch of December 2022); the bank moves
            // in March only and ends it at zero; supplier B is a credit balance.
            "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA,"
            " DATALANCAMENTO, VALOR, SINAL) VALUES"
            " ('01', '001', 'L0', '00001', '1110100001', '2022-12-20 00:00:00', 10, 'D'),"
            " ('01', '001', 'L0', '00002', '2110100002', '2022-12-20 00:00:00', 10, 'C'),"
            " ('01', '001', 'L1', '00001', '1110100001', '2024-01-10 00:00:00', 100, 'D'),"
            " ('01', '001', 'L1', '00002', '3110100001', '2024-01-10 00:00:00', 100, 'C'),"
            " ('01', '001', 'L2', '00001', '1110100001', '2024-02-05 00:00:00', 30.5, 'D'),"
            " ('01', '001', 'L2', '00002', '2110100001', '2024-02-05 00:00:00', 30.5, 'C'),"
            " ('01', '001', 'L3', '00001', '1110100002', '2024-03-12 00:00:00', 50, 'D'),"
            " ('01', '001', 'L3', '00002', '1110100001', '2024-03-12 00:00:00', 50, 'C'),"
            " ('01', '001', 'L3', '00003', '1110100001', '2024-03-20 00:00:00', 50, 'D'),"
            " ('01', '001', 'L3', '00004', '1110100002', '2024-03-20 00:00:00', 50, 'C'),"
            " ('01', '001', 'LE', '00001', '3110100001', '2024-12-31 00:00:00', 100, 'D'),"
            " ('01', '001', 'LE', '00002', '2110100002', '2024-12-31 00:00:00', 100, 'C')",
        });
        // The balances as the effectuation and the closing leave them.
        saldosPeloFechamento(QDate(2022, 12, 1));
    }

    ParametrosFcont parametros() {
        ParametrosFcont p;
        p.empresa = "01";
        p.plano = "001";
        p.ano = 2024;
        return p;
    }

    // The file's bytes, checked against the record tables.
    QByteArray gera(const ParametrosFcont& p) {
        const QString caminho = dir_.filePath("fcont.txt");
        GeraArquivoFcont(db_.db(), p, caminho);
        return verificado(caminho, test::VerificadorLeiaute::Fcont());
    }
};

QString nome50(const char* s) { return QString(s).leftJustified(50); }

TEST_F(Fcont, WritesTheYearLineByLine) {
    const QByteArray bytes = gera(parametros());
    const QStringList esperado = {
        "|0000|LALU|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|",
        "|I001|0|",
        // Grade by grade; a grade-1 account has no parent, a grade-5 one the
        // grade-4 prefix; the account dated after the year is left out.
        "|I050|30062023|01|S|1|1              ||" + nome50("ATIVO") + "|",
        "|I050|30062023|02|S|1|2              ||" + nome50("PASSIVO") + "|",
        "|I050|30062023|04|S|1|3              ||" + nome50("RESULTADO") + "|",
        "|I050|30062023|01|S|2|1.1            |1              |" + nome50("CIRCULANTE") + "|",
        "|I050|30062023|02|S|2|2.1            |2              |" + nome50("CIRCULANTE") + "|",
        "|I050|30062023|04|S|2|3.1            |3              |" + nome50("RECEITAS") + "|",
        "|I050|30062023|01|S|3|1.1.1          |1.1            |" + nome50("DISPONIVEL") + "|",
        "|I050|30062023|02|S|3|2.1.1          |2.1            |" + nome50("OBRIGACOES") + "|",
        "|I050|30062023|04|S|3|3.1.1          |3.1            |" + nome50("VENDAS") + "|",
        "|I050|30062023|01|S|4|1.1.1.01       |1.1.1          |" + nome50("CAIXA E BANCOS") + "|",
        "|I050|30062023|02|S|4|2.1.1.01       |2.1.1          |" + nome50("FORNECEDORES") + "|",
        "|I050|30062023|04|S|4|3.1.1.01       |3.1.1          |" + nome50("MERCADORIAS") + "|",
        "|I050|30062023|01|A|5|1.1.1.01.00001 |1.1.1.01       |" + nome50("CAIXA") + "|",
        // Only chart "11", only what is valid on 1 January.
        "|I051|10||1.01.01|",
        "|I050|31122024|01|A|5|1.1.1.01.00002 |1.1.1.01       |" + nome50("BANCO") + "|",
        "|I050|30062023|02|A|5|2.1.1.01.00001 |2.1.1.01       |" + nome50("FORNECEDOR A") + "|",
        "|I050|30062023|02|A|5|2.1.1.01.00002 |2.1.1.01       |" + nome50("FORNECEDOR B") + "|",
        "|I050|30062023|04|A|5|3.1.1.01.00001 |3.1.1.01       |" + nome50("VENDAS A VISTA") + "|",
        "|I150|01012024|31122024|",
        // The December 2023 row is outside the year; no January row opens at 0;
        // a zero balance is "0" with D.
        "|I155|1.1.1.01.00001 ||10|D|180,5|50|140,5|D|",
        "|I155|1.1.1.01.00002 ||0|D|50|50|0|D|",
        "|I155|2.1.1.01.00001 ||0|D|0|30,5|30,5|C|",
        "|I155|2.1.1.01.00002 ||10|C|0|100|110|C|",
        "|I350|31122024|",
        "|I355|3.1.1.01.00001 ||100|C|",
        "|I990|27|",
        "|J001|0|",
        // The accountant's CRC is cut to 11; the signer has no CRC.
        "|J930|JOSE CONTADOR|11144477735|Contador|900|SP123456789|",
        "|J930|MARIA DIRETORA|52998224725|Diretor|203||",
        "|J990|4|",
        // Block M: the transition bookkeeping (annual) and the year's profit, the
        // result before the closing batch.
        "|M001|0|",
        "|M020|00|0|||||A||||",
        "|M030|A00|100|C|",
        "|M990|4|",
        "|9001|0|",
        "|9900|0000|1|",
        "|9900|I001|1|",
        "|9900|I050|17|",
        "|9900|I051|1|",
        "|9900|I150|1|",
        "|9900|I155|4|",
        "|9900|I350|1|",
        "|9900|I355|1|",
        "|9900|I990|1|",
        "|9900|J001|1|",
        "|9900|J930|2|",
        "|9900|J990|1|",
        "|9900|M001|1|",
        "|9900|M020|1|",
        "|9900|M030|1|",
        "|9900|M990|1|",
        "|9900|9001|1|",
        "|9900|9900|20|",
        "|9900|9990|1|",
        "|9900|9999|1|",
        "|9990|23|",
        "|9999|59|",
    };
    EXPECT_EQ(QString::fromLatin1(bytes), esperado.join("\r\n") + "\r\n");
}

// An account never stamped with a change date is in the chart from the year's
// start: its balances name an account of the file. A loss is a debit profit.
// Another station undoes the year's batches while the file is written: the
// balances (I155) and the result (I355, M030) are all of the moment the run
// began (on the server too, where each statement would see its own).
TEST_F(Fcont, ABatchUndoneWhileTheFileIsWrittenLeavesTheFileOfItsStart) {
    const QByteArray antes = gera(parametros());
    const std::unique_ptr<db::Database> outra = db_.openAnother(5000);
    const QString caminho = dir_.filePath("durante.txt");
    bool desfeito = false;
    GeraArquivoFcont(db_.db(), parametros(), caminho,
                     test::NaOutraEstacao(*outra, u("Gerando Bloco I "),
                                          {"UPDATE LOTECONTABIL SET PROCESSADO = 'N' WHERE CODIGOEMP = '01'",
                                           "UPDATE SALDOCONTABIL SET DEBITO = 0, CREDITO = 0 WHERE CODIGOEMP = '01'"},
                                          desfeito));
    EXPECT_TRUE(desfeito);
    EXPECT_EQ(verificado(caminho, test::VerificadorLeiaute::Fcont()), antes);
    // The next run sees the undo: the year has lost its closing.
    EXPECT_THROW(gera(parametros()), ErroRegistro);
}

// The year's balances stand on its closing, as the book's: a year whose
// closing is not effectuated, or was left stale by a batch undone or
// effectuated after it, is refused before the file takes its name.
TEST_F(Fcont, AYearWithoutItsClosingOrAfterAnUndoBehindItIsRefused) {
    struct Caso {
        const char* porque;
        const char* sql;
        const char* desfaz;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no closing", "UPDATE LOTECONTABIL SET PROCESSADO = 'N' WHERE CODIGOLOTE = 'LE'",
         "UPDATE LOTECONTABIL SET PROCESSADO = 'S' WHERE CODIGOLOTE = 'LE'",
         "O arquivo chega ao fim do exercício (31/12/2024) sem o lote de encerramento do exercício efetivado."},
        {"a sale undone after the closing",
         "UPDATE SALDOCONTABIL SET CREDITO = 0 WHERE CODIGOCONTA = '3110100001' AND MES = '2024-01-01 00:00:00'",
         "UPDATE SALDOCONTABIL SET CREDITO = 100 WHERE CODIGOCONTA = '3110100001' AND MES = '2024-01-01 00:00:00'",
         "As contas de resultado não terminam zeradas após o encerramento do exercício de 31/12/2024 (lote LE; conta "
         "3110100001)"},
    };
    for (const Caso& c : casos) {
        const QString caminho = dir_.filePath("fcont.txt");
        const QByteArray antes = gera(parametros());
        db_.db().execute(c.sql);
        try {
            GeraArquivoFcont(db_.db(), parametros(), caminho);
            ADD_FAILURE() << c.porque << ": gravado";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().startsWith(u(c.mensagem))) << c.porque << ": " << e.texto().toStdString();
        }
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes) << c.porque;
        db_.db().execute(c.desfaz);
    }
}

// The writer goes through the program's check: a chart account of a grade
// past the chart's five gets no superior, a file the check refuses.
TEST_F(Fcont, AFileTheCheckRefusesIsNotWritten) {
    const QString caminho = dir_.filePath("fcont.txt");
    const QByteArray antes = gera(parametros());
    executaSql({"INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO)"
                " VALUES ('01', '001', '1110100009', 'SUBCONTA', '6', 'Ativo', 'N')"});
    try {
        GeraArquivoFcont(db_.db(), parametros(), caminho);
        ADD_FAILURE() << "gravado";
    } catch (const ErroRegistro& e) {
        EXPECT_TRUE(e.regras().contains("REGRA_COD_CTA_SUP_OBRIGATORIO")) << e.texto().toStdString();
        EXPECT_TRUE(e.texto().startsWith(u("O arquivo gerado não passa na conferência"))) << e.texto().toStdString();
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

TEST_F(Fcont, AnAccountWithoutChangeDateIsInTheChart) {
    // A return of 250 to supplier C turns the year's sales into a loss of 150,
    // which the closing takes to supplier B.
    executaSql({"INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO,"
                " DATAATUAL) VALUES ('01', '001', '2110100003', 'FORNECEDOR C', '5', 'Passivo', 'N', NULL)",
                "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                " ('01', '001', 'L9', 'S', 'N')",
                "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO,"
                " VALOR, SINAL) VALUES ('01', '001', 'L9', '00001', '3110100001', '2024-03-10 00:00:00', 250, 'D'),"
                " ('01', '001', 'L9', '00002', '2110100003', '2024-03-10 00:00:00', 250, 'C')",
                "UPDATE LOTEDETALHE SET VALOR = 150, SINAL = 'C' WHERE CODIGOLOTE = 'LE' AND LINHALOTE = '00001'",
                "UPDATE LOTEDETALHE SET VALOR = 150, SINAL = 'D' WHERE CODIGOLOTE = 'LE' AND LINHALOTE = '00002'"});
    saldosPeloFechamento();
    const QStringList l = QString::fromLatin1(gera(parametros())).split("\r\n");
    EXPECT_TRUE(l.contains("|I050|01012024|02|A|5|2.1.1.01.00003 |2.1.1.01       |" + nome50("FORNECEDOR C") + "|"))
        << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains("|I155|2.1.1.01.00003 ||0|D|0|250|250|C|"));
    EXPECT_TRUE(l.filter("|M030|").value(0).endsWith("|D|")) << l.filter("|M030|").join('\n').toStdString();
}

// A signer whose qualification a J930 does not take refuses the file.
TEST_F(Fcont, ASignersQualificationMustBeOneJ930Takes) {
    executaSql({"INSERT INTO QUALASSINANTE (Codigo, Descricao) VALUES ('910', 'Contador do termo')",
                "UPDATE TITULAR SET QUALASSINANTE = '910' WHERE SEQUENCIATITULAR = '01'"});
    try {
        GeraArquivoFcont(db_.db(), parametros(), dir_.filePath("recusado.txt"));
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        EXPECT_TRUE(e.texto().contains(u("Qualificação 910 do signatário MARIA DIRETORA"))) << e.texto().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir_.filePath("recusado.txt")));
}

TEST_F(Fcont, TheIndicatorsGoToTheOpeningLine) {
    ParametrosFcont p = parametros();
    p.indSitEsp = 3;
    p.indSitIniPer = 2;
    EXPECT_TRUE(QString::fromLatin1(gera(p)).startsWith(
        "|0000|LALU|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456|3|2|\r\n"));
}

// A year without balances of balance-sheet accounts has neither I150 nor
// I155; I350 is still written.
TEST_F(Fcont, AYearWithoutBalanceSheetBalancesHasNoI150) {
    db_.db().execute("DELETE FROM SALDOCONTABIL WHERE CODIGOCONTA <> '3110100001'");
    const QString t = QString::fromLatin1(gera(parametros()));
    EXPECT_FALSE(t.contains("|I150|"));
    EXPECT_FALSE(t.contains("|I155|"));
    EXPECT_TRUE(t.contains("|I350|31122024|\r\n|I355|"));
}

TEST_F(Fcont, RefusesBeforeWritingAnything) {
    struct Caso {
        const char* sql;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"UPDATE GRLAMUNI SET COD_MUNIC_IBGE = NULL", "Código IBGE do município da empresa não cadastrado."},
        {"UPDATE PARAMCONTABIL SET QUALASSINANTE = NULL",
         "Qualificação do contador não cadastrada nos parâmetros contábeis."},
        {"UPDATE PARAMCONTABIL SET NOMECONTADOR = NULL", "Nome do contador não cadastrado nos parâmetros contábeis."},
        {"UPDATE PARAMCONTABIL SET CRCCONTADOR = '  '", "CRC do contador não cadastrado nos parâmetros contábeis."},
        {"DELETE FROM PARAMCONTABIL", "Parâmetros contábeis da empresa não cadastrados."},
    };
    for (const Caso& c : casos) {
        // Each case undone when its transaction goes out of scope.
        db::Transaction t(db_.db());
        db_.db().execute(u(c.sql));
        const QString caminho = dir_.filePath("recusado.txt");
        try {
            GeraArquivoFcont(db_.db(), parametros(), caminho);
            ADD_FAILURE() << c.sql;
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().contains(u(c.mensagem))) << e.texto().toStdString();
        }
        EXPECT_FALSE(QFile::exists(caminho)) << c.sql;
    }
}

// A character the file's code page lacks stops the writing half way: neither
// the chosen file nor the working file is left, and an earlier file stays.
TEST_F(Fcont, AFailureMidWayLeavesNoFile) {
    db_.db().execute(u("UPDATE PLANODETALHE SET DESCRICAO = 'FORNECEDOR \u20AC' WHERE CODIGOCONTA = '2110100002'"));
    const QString caminho = dir_.filePath("fcont.txt");
    EXPECT_THROW(GeraArquivoFcont(db_.db(), parametros(), caminho), ErroRegistro);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }
    EXPECT_THROW(GeraArquivoFcont(db_.db(), parametros(), caminho), ErroRegistro);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior\r\n"));
}

// A disk full before the file: the first write fails (its small file fits in
// the few KB the other writers fill mid-way).
TEST_F(Fcont, AFullDiskKeepsTheEarlierFileAndSaysSo) {
    if (!test::ConfereDiscoCheio({"fcont.txt"}, {0}, [&](const QString& pasta) {
            GeraArquivoFcont(db_.db(), parametros(), pasta + "/fcont.txt");
        }))
        GTEST_SKIP() << "no small file system can be mounted here (root only)";
}

// Every text outside ISO 8859-1 is named at once, each with its code point.
TEST_F(Fcont, EveryCharacterOutsideLatin1IsNamedAtOnce) {
    db_.db().execute(u("UPDATE PLANODETALHE SET DESCRICAO = 'FORNECEDOR \u20AC' WHERE CODIGOCONTA = '2110100002'"));
    db_.db().execute(u("UPDATE PLANODETALHE SET DESCRICAO = 'BANCO \U0001F3E6' WHERE CODIGOCONTA = '1110100002'"));
    try {
        GeraArquivoFcont(db_.db(), parametros(), dir_.filePath("fcont.txt"));
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        EXPECT_TRUE(e.texto().contains(u("caractere \"\u20AC\" (U+20AC) fora do ISO 8859-1"))) << e.texto().toStdString();
        EXPECT_TRUE(e.texto().contains(u("caractere \"\U0001F3E6\" (U+1F3E6) fora do ISO 8859-1"))) << e.texto().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir_.filePath("fcont.txt")));
}

// A tab or a C1 character stored in a register's text goes as a blank.
TEST_F(Fcont, ControlCharactersOfStoredTextsGoAsBlanks) {
    db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = ? WHERE CODIGOCONTA = '2110100002'", {u("FORNECEDOR\tB\u0085")});
    db_.db().execute("UPDATE EMPRESA SET NOME = ? WHERE CODIGO = '01'", {u("EMPRESA\u0085TESTE")});
    const QString t = QString::fromLatin1(gera(parametros()));
    EXPECT_TRUE(t.contains("FORNECEDOR B ")) << t.toStdString();
    EXPECT_TRUE(t.contains("|EMPRESA TESTE|")) << t.toStdString();
}

// An account's name is cut to its 50 positions as the file holds it: an
// ellipsis goes as three points before the cut.
TEST_F(Fcont, AnEllipsisInAnAccountsNameKeepsItsFiftyPositions) {
    db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = ? WHERE CODIGOCONTA = '2110100002'",
                     {u("FORNECEDOR… B")});
    db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = ? WHERE CODIGOCONTA = '2110100001'", {QString(49, 'A') + u("…")});
    const QString t = QString::fromLatin1(gera(parametros()));
    EXPECT_TRUE(t.contains("|" + nome50("FORNECEDOR... B") + "|")) << t.toStdString();
    EXPECT_TRUE(t.contains("|" + QString(49, 'A') + ".|")) << t.toStdString();
}

TEST_F(Fcont, TheYearMustBeAClosedYearWithEntries) {
    const int atual = QDate::currentDate().year();
    struct Caso {
        QString ano;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", "Informe o ano."},
        {"20a4", "Ano inválido, formato incorreto."},
        {"1999", "Ano inválido. Verifique e corrija."},
        {"99", "Ano inválido. Verifique e corrija."},
        {QString::number(atual), "Ano inválido. Verifique e corrija."},
        {QString::number(atual + 1), "Ano inválido. Verifique e corrija."},
        {"2023", "Não existem lançamentos contábeis para o período informado. Verifique e corrija."},
    };
    for (const Caso& c : casos) {
        EXPECT_FALSE(ConfereAnoFcont(c.ano, "001", "01", nullptr)) << c.ano.toStdString();
        EXPECT_EQ(textos(), QStringList{u(c.mensagem)}) << c.ano.toStdString();
    }
    const AnoFcont ok = ConfereAnoFcont("2024", "001", "01", nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(textos(), QStringList());
    EXPECT_EQ(ok.inicio, QDate(2024, 1, 1));
    EXPECT_EQ(ok.fim, QDate(2024, 12, 31));
}

} // namespace
} // namespace zeko::taxfiles
