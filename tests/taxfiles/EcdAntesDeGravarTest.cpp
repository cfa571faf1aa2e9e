// What the accounting book and the FCONT refuse before writing, on a small
// company of 2024: a sale in January, the year's closing LE carrying it into a
// liability, the income statement's line prepared for December under no
// referential chart, the terms of the books the others refer to. Every book
// written goes through its layout's checker; every refusal keeps the older
// file.
#include "taxfiles/Ecd.h"

#include "taxfiles/Fcont.h"
#include "taxfiles/FcontParametros.h"
#include "taxfiles/LinhasResultado.h"
#include "taxfiles/RecalculoPeriodo.h"

#include "common/Textos.h"
#include "platform/db/Database.h"
#include "support/EmpresaSpedTeste.h"
#include "support/VerificadorLeiaute.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include <functional>
#include <utility>
#include <vector>

namespace zeko::taxfiles {
namespace {

class EcdAntesDeGravar : public test::EmpresaSpedTeste {
protected:
    void SetUp() override {
        abreEmpresa();
        signatarios();
        planoCincoGraus();
        termoELotes();
        termosVinculados();
        executaSql({
            "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
            " DATALANCAMENTO, VALOR, SINAL) VALUES"
            " ('01', '001', 'L1', '00001', '1110100001', 'NF1', '2024-01-10 00:00:00', 100, 'D'),"
            " ('01', '001', 'L1', '00002', '3110100001', 'NF1', '2024-01-10 00:00:00', 100, 'C'),"
            " ('01', '001', 'LE', '00001', '3110100001', '', '2024-12-31 00:00:00', 100, 'D'),"
            " ('01', '001', 'LE', '00002', '2110100001', '', '2024-12-31 00:00:00', 100, 'C')",
            "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO)"
            " VALUES ('01', '001', 'L1', '00001', '001', 'VENDA A VISTA')",
            // The sale effectuated in January; the closing generated and effectuated in January 2025.
            "UPDATE LOTECONTABIL SET CADASTRO = '2024-01-10 09:00:00', EFETIVADO = '2024-01-10 10:00:00'"
            " WHERE CODIGOLOTE = 'L1'",
            "UPDATE LOTECONTABIL SET CADASTRO = '2025-01-05 09:00:00', EFETIVADO = '2025-01-05 09:10:00'"
            " WHERE CODIGOLOTE = 'LE'",
            "INSERT INTO TFRegEspecifico (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo,"
            " Sequencia, CodigoContaAgl, Total, Grau, Descricao, Valor, TipoValor, Sinal, ValorAnt, TipoValorAnt)"
            " VALUES ('01', '001', 'SPEDC', '00', 'J150', '202412', '0001', '3.00', 'N', '1', 'RECEITAS', 100, 'R',"
            " 'C', 0, NULL)",
            "INSERT INTO TFRegEspecificoD (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo,"
            " Sequencia, CodigoConta) VALUES ('01', '001', 'SPEDC', '00', 'J150', '202412', '0001', '3110100001')",
            // Layouts 2 and 1 choose the Federal Revenue's chart.
            "INSERT INTO TFPlanoContasRef (CODIGOPLANO, CODIGOCONTA, DESCRICAO, TIPO) VALUES"
            " ('10', '1.01.01.01.01', 'CAIXA', 'A')",
            "INSERT INTO TFRelPContasRef (CODIGOEMP, CODIGOCONTA, CENTROCUSTO, CODIGOPLANOREF, CODIGOCONTAREF)"
            " VALUES ('01', '1110100001', ' ', '10', '1.01.01.01.01')",
        });
        saldosPeloFechamento();
    }

    ParametrosEcd parametros(int leiaute, LivroEcd livro = LivroEcd::G) { return parametrosEcd(leiaute, livro); }

    QString caminho(const ParametrosEcd& p) {
        return dir_.filePath(QString("ecd-%1-%2.txt").arg(p.leiaute).arg(LetraLivroEcd(p.livro)));
    }

    // The book's lines without their CR LF, after its layout's checker.
    QStringList gera(const ParametrosEcd& p) {
        GeraArquivoEcd(db_.db(), p, caminho(p));
        return linhasVerificadas(caminho(p), test::VerificadorLeiaute::Ecd(QString::number(p.leiaute)));
    }

    // The book is refused with `mensagem` among its faults, and its older file
    // (`antes`) stays as it was.
    void recusado(const ParametrosEcd& p, const QString& mensagem, const QStringList& antes) {
        try {
            GeraArquivoEcd(db_.db(), p, caminho(p));
            ADD_FAILURE() << "not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().split('\n').contains(mensagem)) << e.texto().toStdString();
        }
        EXPECT_EQ(linhasVerificadas(caminho(p), test::VerificadorLeiaute::Ecd(QString::number(p.leiaute))), antes);
    }

    // The faults the layout's check finds in `linhas`.
    static QString faltas(const QString& leiaute, const QStringList& linhas) {
        return test::VerificadorLeiaute::Ecd(leiaute).verifica((linhas.join("\r\n") + "\r\n").toLatin1()).join('\n');
    }
};

using test::LinhasDoRegistro;

// The year's closing undone, a December sale effectuated, the closing
// generated again and effectuated: the statement prepared before is no longer
// the year's result. Books G and B, in the layouts with and without the
// statements' rules, refuse it naming the window that recalculates it; once
// recalculated, they are written with the year's result.
TEST_F(EcdAntesDeGravar, AStaleIncomeStatementIsRefusedUntilItsMonthIsRecalculated) {
    std::vector<std::pair<ParametrosEcd, QStringList>> livros;
    for (int leiaute : {9, 8, 5})
        for (LivroEcd livro : {LivroEcd::G, LivroEcd::B}) {
            const ParametrosEcd p = parametros(leiaute, livro);
            livros.emplace_back(p, gera(p));
        }
    executaSql({"INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL, CADASTRO,"
                " EFETIVADO) VALUES ('01', '001', 'L3', 'S', 'N', '2025-01-06 09:00:00', '2025-01-06 10:00:00')",
                "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
                " DATALANCAMENTO, VALOR, SINAL) VALUES"
                " ('01', '001', 'L3', '00001', '1110100001', 'NF3', '2024-12-10 00:00:00', 20, 'D'),"
                " ('01', '001', 'L3', '00002', '3110100001', 'NF3', '2024-12-10 00:00:00', 20, 'C')",
                "UPDATE LOTEDETALHE SET VALOR = 120 WHERE CODIGOLOTE = 'LE'",
                "UPDATE LOTECONTABIL SET CADASTRO = '2025-01-06 11:00:00', EFETIVADO = '2025-01-06 11:05:00'"
                " WHERE CODIGOLOTE = 'LE'"});
    saldosPeloFechamento();
    const QString mensagem =
        u("A Demonstração do Resultado do Exercício (J150) de 12/2024 não confere com os saldos antes do "
          "encerramento: a linha 0001 (3.00 RECEITAS) guarda 100,00 C e as suas contas somam 120,00 C. Recalcule o "
          "mês em \"Recalcula Período\" (botão \"Calcula Período\" de \"7.6.2.1.3- Demonstração do Resultado do "
          "Exercício (J150)\") com \"Saldos sem Lote de Encerramento\" e gere o arquivo de novo.");
    for (const auto& [p, antes] : livros) {
        SCOPED_TRACE(QString("%1 %2").arg(p.leiaute).arg(LetraLivroEcd(p.livro)).toStdString());
        recusado(p, mensagem, antes);
    }
    // A sign the balances contradict is named too, and the register to mend it.
    db_.db().execute("UPDATE TFRegEspecifico SET Valor = 120, Sinal = 'D'");
    try {
        GeraArquivoEcd(db_.db(), livros.front().first, caminho(livros.front().first));
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        EXPECT_TRUE(e.texto().contains(u("a linha 0001 (3.00 RECEITAS) guarda 120,00 D e as suas contas somam 120,00 C")))
            << e.texto().toStdString();
        EXPECT_TRUE(e.texto().contains(u(", corrija o sinal das linhas nesse cadastro e gere"))) << e.texto().toStdString();
    }
    db_.db().execute("UPDATE TFRegEspecifico SET Valor = 100, Sinal = 'C'");
    EXPECT_EQ(RecalculaPeriodo(db_.db(), {&DemonstrativoResultado, "01", "001", "00", "202412"}, true, false), 1);
    for (const auto& [p, antes] : livros) {
        SCOPED_TRACE(QString("%1 %2").arg(p.leiaute).arg(LetraLivroEcd(p.livro)).toStdString());
        const QStringList j150 = LinhasDoRegistro(gera(p), "J150");
        ASSERT_EQ(j150.size(), 1);
        EXPECT_TRUE(j150[0].contains("|RECEITAS|") && j150[0].contains("|120|")) << j150[0].toStdString();
    }
}

// A company without an NIRE ("Informação Contábil" keeps zeros, or nothing):
// layout 9 declares none and leaves I030's field empty, as layout 1, which has
// no indicator, takes a company without one.
TEST_F(EcdAntesDeGravar, ACompanyWithoutNireLeavesTheFieldEmpty) {
    for (const QString& nire : {QString("00000000000"), QString(), QString("   ")}) {
        db_.db().execute("UPDATE PARAMCONTABIL SET NIRE = ?", {nire.isNull() ? db::Param(nullptr) : db::Param(nire)});
        for (int leiaute : {9, 1}) {
            SCOPED_TRACE(QString("%1 \"%2\"").arg(leiaute).arg(nire).toStdString());
            ParametrosEcd p = parametros(leiaute);
            p.nire = "00000000000"; // as the window shows it
            const QStringList l = gera(p);
            EXPECT_EQ(LinhasDoRegistro(l, "I030").value(0).split('|').value(7), "");
            if (leiaute == 9) {
                EXPECT_EQ(LinhasDoRegistro(l, "0000").value(0).split('|').value(13), "0");
            }
        }
    }
}

// The check holds the NIRE on both sides of the indicator, and in a layout
// without one: empty for none, a valid one of the state for one.
TEST_F(EcdAntesDeGravar, TheCheckHoldsTheNireOnBothSides) {
    struct Caso {
        int leiaute;
        const char *indicador, *nire, *regra; // regra: none for a sound file
    };
    const Caso casos[] = {
        {9, "1", "35300000001", nullptr},
        {9, "0", "", nullptr},
        {9, "0", "35300000001", "REGRA_CAMPO_OBRIGATORIO_NIRE"},
        {9, "0", "00000000000", "REGRA_CAMPO_OBRIGATORIO_NIRE"},
        {9, "1", "", "REGRA_CAMPO_OBRIGATORIO_NIRE"},
        {9, "1", "00000000000", "REGRA_CAMPO_OBRIGATORIO_NIRE"},
        {9, "1", "33200000001", "REGRA_NIRE_UF"},
        {1, nullptr, "", nullptr},
        {1, nullptr, "35300000001", nullptr},
        {1, nullptr, "00000000000", "REGRA_NIRE_UF"},
        {1, nullptr, "33200000001", "REGRA_NIRE_UF"},
    };
    const QStringList nove = gera(parametros(9)), um = gera(parametros(1));
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 \"%3\"").arg(c.leiaute).arg(c.indicador ? c.indicador : "-").arg(c.nire).toStdString());
        QStringList l = c.leiaute == 9 ? nove : um;
        for (QString& linha : l) {
            QStringList f = linha.split('|');
            if (f.value(1) == "I030") f[7] = c.nire;
            if (f.value(1) == "0000" && c.indicador) f[13] = c.indicador;
            linha = f.join('|');
        }
        const QString achadas = faltas(QString::number(c.leiaute), l);
        if (!c.regra) {
            EXPECT_EQ(achadas.toStdString(), "");
        } else {
            EXPECT_TRUE(achadas.contains(QString("(I030): %1: ").arg(c.regra))) << achadas.toStdString();
        }
    }
}

// A unit's NIRE is not kept: 0020 leaves it empty, and the check takes one
// given there only as an NIRE of the unit's state.
TEST_F(EcdAntesDeGravar, TheUnitsNireIsEmptyAndTheCheckHoldsOneGiven) {
    db_.db().execute("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, DESC_MUNICIPIO, COD_MUNIC_IBGE) VALUES"
                     " ('SP', 'CAMPINAS', 'CAMPINAS', '3509502')");
    db_.db().execute("INSERT INTO Unidade (CodigoEmp, Codigo, Nome, Cidade, Estado, CGC, IES, InscMuni) VALUES"
                     " ('01', 'U2', 'CAMPINAS', 'CAMPINAS', 'SP', '11222333000262', '777', '888')");
    ParametrosEcd p = parametros(9);
    p.descentralizada = true;
    const QStringList l = gera(p);
    ASSERT_EQ(LinhasDoRegistro(l, "0020"), QStringList{"|0020|0|11222333000262|SP|777|3509502|888||"});
    const struct {
        const char* nire;
        bool recusado;
    } casos[] = {{"35300000002", false}, {"00000000000", true}, {"33200000001", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nire);
        QStringList outro = l;
        for (QString& linha : outro)
            if (linha.startsWith("|0020|")) linha.replace("|888||", QString("|888|%1|").arg(c.nire));
        EXPECT_EQ(faltas("9", outro).contains("(0020): REGRA_NIRE_UF: "), c.recusado) << faltas("9", outro).toStdString();
    }
}

// Books R, A and Z name the book they refer to (I012, with I015 under it),
// which the layout requires: without that book's term for the period the
// book is refused naming the term to register, the older file kept; the
// check refuses such a book too.
TEST_F(EcdAntesDeGravar, BooksRAAndZWithoutTheirLinkedTermAreRefusedNamingIt) {
    struct Caso {
        LivroEcd livro;
        const char* tipo; // of the linked book's term
        const char* mensagem;
    };
    const Caso casos[] = {
        {LivroEcd::R, "2",
         "O livro R, \"Livro Diário com Escrituração Resumida (com escrituração auxiliar)\", leva o registro I012 do "
         "livro a que se refere, e não há Termo de Abertura do livro A, \"Livro Diário Auxiliar ao Diário com "
         "Escrituração\", dentro do período de 01/01/2024 a 31/12/2024: cadastre-o em \"7.6.2.1.1- Informações da "
         "Remessa/Termo de Abertura\" e gere o arquivo de novo."},
        {LivroEcd::A, "1",
         "O livro A, \"Livro Diário Auxiliar ao Diário com Escrituração\", leva o registro I012 do livro a que se "
         "refere, e não há Termo de Abertura do livro R, \"Livro Diário com Escrituração Resumida (com escrituração "
         "auxiliar)\", do período de 01/01/2024 a 31/12/2024: cadastre-o em \"7.6.2.1.1- Informações da "
         "Remessa/Termo de Abertura\" e gere o arquivo de novo."},
        {LivroEcd::Z, "3",
         "O livro Z, \"Razão Auxiliar\", leva o registro I012 do livro a que se refere, e não há Termo de Abertura "
         "do livro B, \"Livro Balancetes Diários e Balanços\", do período de 01/01/2024 a 31/12/2024: cadastre-o em "
         "\"7.6.2.1.1- Informações da Remessa/Termo de Abertura\" e gere o arquivo de novo."},
    };
    for (const Caso& c : casos)
        for (int leiaute : {9, 1}) {
            SCOPED_TRACE(QString("%1 %2").arg(LetraLivroEcd(c.livro)).arg(leiaute).toStdString());
            const ParametrosEcd p = parametros(leiaute, c.livro);
            const QStringList antes = gera(p);
            ASSERT_EQ(LinhasDoRegistro(antes, "I012").size(), 1);
            EXPECT_FALSE(LinhasDoRegistro(antes, "I015").isEmpty());
            {
                db::Transaction t(db_.db());
                db_.db().execute("DELETE FROM TERMOABERTURA WHERE TipoArquivo = ?", {QString(c.tipo)});
                recusado(p, u(c.mensagem), antes);
            }
            // The same book without them, as the writer left it before.
            QStringList sem = antes;
            sem.removeIf([](const QString& l) { return l.startsWith("|I012|") || l.startsWith("|I015|"); });
            EXPECT_TRUE(faltas(QString::number(leiaute), sem)
                            .contains(QString("REGRA_REGISTRO_OBRIGATORIO: livro %1 sem o registro I012").arg(LetraLivroEcd(c.livro))));
        }
}

// The balance sheet's descriptions go without the blanks that fill their
// column, which the embedded database keeps as stored and the server's driver
// does not give: one book, one file, on either database.
TEST_F(EcdAntesDeGravar, TheBalanceSheetsDescriptionsCarryNoFillingBlanks) {
    db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = ? WHERE CODIGOCONTA = '11101'", {QString("CAIXA E BANCOS").leftJustified(50)});
    db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = ? WHERE CODIGOCONTA = '2'", {QString("PASSIVO ").leftJustified(50)});
    for (int leiaute : {9, 5, 1})
        for (LivroEcd livro : {LivroEcd::G, LivroEcd::R, LivroEcd::B}) {
            SCOPED_TRACE(QString("%1 %2").arg(leiaute).arg(LetraLivroEcd(livro)).toStdString());
            const QStringList j100 = LinhasDoRegistro(gera(parametros(leiaute, livro)), "J100");
            if (leiaute != 1) {
                EXPECT_EQ(j100.filter("|CAIXA E BANCOS|").size(), 1) << j100.join('\n').toStdString();
            }
            EXPECT_EQ(j100.filter("|PASSIVO|").size(), 1) << j100.join('\n').toStdString();
        }
}

// A result account off zero after the year's closing: the book and the FCONT
// say what left it there, naming the batch and line.
TEST_F(EcdAntesDeGravar, TheClosingsRefusalSaysWhatHappenedNamingTheBatchAndLine) {
    // A December sale of 20 effectuated at `efetivado`.
    const auto venda = [&](const char* efetivado) {
        db_.db().execute("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL,"
                         " CADASTRO, EFETIVADO) VALUES ('01', '001', 'L3', 'S', 'N', '2025-01-06 09:00:00', ?)",
                         {QDateTime::fromString(efetivado, "yyyy-MM-dd HH:mm:ss")});
        executaSql({"INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA,"
                    " NUMERODOCUMENTO, DATALANCAMENTO, VALOR, SINAL) VALUES"
                    " ('01', '001', 'L3', '00001', '1110100001', 'NF3', '2024-12-10 00:00:00', 20, 'D'),"
                    " ('01', '001', 'L3', '00002', '3110100001', 'NF3', '2024-12-10 00:00:00', 20, 'C')"});
    };
    struct Caso {
        const char* porque;
        std::function<void()> faz;
        const char* causa;
    };
    const Caso casos[] = {
        {"the old closing effectuated again after another batch, nothing undone",
         [&] {
             db_.db().execute("UPDATE LOTECONTABIL SET PROCESSADO = 'N', EFETIVADO = NULL WHERE CODIGOLOTE = 'LE'");
             venda("2025-01-06 10:00:00");
             db_.db().execute("UPDATE LOTECONTABIL SET PROCESSADO = 'S', EFETIVADO = '2025-01-06 11:00:00' WHERE "
                              "CODIGOLOTE = 'LE'");
         },
         "o lote de encerramento deixa a conta 3.1.1.01.00001 com saldo 20,00 C: foi gerado antes de o lote L3 ser "
         "efetivado (linha 00002 da conta) e não o leva"},
        {"a batch effectuated after the closing", [&] { venda("2025-01-07 10:00:00"); },
         "o lote L3 foi efetivado depois dele (linha 00002, conta 3.1.1.01.00001)"},
        {"a batch undone after the closing",
         [&] {
             db_.db().execute("UPDATE LOTECONTABIL SET PROCESSADO = 'N', EFETIVADO = NULL WHERE CODIGOLOTE = 'L1'");
         },
         "o lote de encerramento deixa a conta 3.1.1.01.00001 com saldo 100,00 D: um lote foi desfeito depois dele "
         "(o lote L1, não efetivado, tem a linha 00002 da conta)"},
    };
    const QString refaca = u(". Refaça o encerramento do exercício e gere o arquivo de novo.");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        db::Transaction t(db_.db());
        c.faz();
        saldosPeloFechamento();
        try {
            GeraArquivoEcd(db_.db(), parametros(9), dir_.filePath("ecd.txt"));
            ADD_FAILURE() << "book not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().endsWith(u("As contas de resultado não terminam zeradas após o encerramento do "
                                             "exercício de 31/12/2024 (lote LE): ") +
                                           u(c.causa) + refaca))
                << e.texto().toStdString();
        }
        ParametrosFcont f;
        f.empresa = "01";
        f.plano = "001";
        f.ano = 2024;
        try {
            GeraArquivoFcont(db_.db(), f, dir_.filePath("fcont.txt"));
            ADD_FAILURE() << "FCONT not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().split('\n').contains(u("As contas de resultado não terminam zeradas após o "
                                                         "encerramento do exercício de 31/12/2024 (lote LE; conta "
                                                         "3110100001): ") +
                                                       u(c.causa) + refaca))
                << e.texto().toStdString();
        }
    }
}

} // namespace
} // namespace zeko::taxfiles
