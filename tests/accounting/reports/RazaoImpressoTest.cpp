// The printed general ledger over December and January: month blocks with
// their openings, an entry with three history lines counted once, an entry
// without history, the openings kept or calculated, the account options, the
// summary under the group accounts of a grade, and the page breaks that
// repeat a block's or a group's heading.
#include "accounting/reports/RazaoImpresso.h"

#include "common/Sessao.h"
#include "platform/print/Printer.h"
#include "support/EmpresaContabilTeste.h"
#include "support/TextoPdf.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;
using Tipo = ElementoRazao::Tipo;

class RazaoImpresso : public test::EmpresaContabilTeste {
protected:
    void SetUp() override {
        abre("PLANO");
        executaSql({
            "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, RESULTADO) VALUES"
            " ('01', '001', '1', 'ATIVO', '1', 'N'), ('01', '001', '11', 'CIRCULANTE', '2', 'N'),"
            " ('01', '001', '1101000001', 'CAIXA', '5', 'N'), ('01', '001', '1101000002', 'BANCO', '5', 'N'),"
            " ('01', '001', '1101000003', 'APLICACAO', '5', 'N'), ('01', '001', '2', 'PASSIVO', '1', 'S'),"
            " ('01', '001', '21', 'FORNECEDORES', '2', 'N'), ('01', '001', '2101000001', 'FORNECEDOR A', '5', 'S')",
            "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
            " DATALANCAMENTO, VALOR, SINAL) VALUES"
            " ('01', '001', 'L0', '00001', '1101000001', '9', '2024-11-20 00:00:00', 50, 'D'),"
            " ('01', '001', 'L1', '00001', '1101000001', '10', '2024-12-05 00:00:00', 100, 'D'),"
            " ('01', '001', 'L1', '00002', '1101000001', '11', '2024-12-10 00:00:00', 30, 'C'),"
            " ('01', '001', 'L1', '00003', '2101000001', '11', '2024-12-10 00:00:00', 30, 'C'),"
            " ('01', '001', 'L2', '00001', '1101000001', '12', '2025-01-07 00:00:00', 200, 'D')",
            "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO)"
            " VALUES ('01', '001', 'L1', '00001', '001', 'VENDA'), ('01', '001', 'L1', '00001', '002', 'NOTA 10'),"
            " ('01', '001', 'L1', '00001', '003', 'BALCAO'), ('01', '001', 'L1', '00003', '001', 'COMPRA'),"
            " ('01', '001', 'L2', '00001', '001', 'JANEIRO')",
            // Stored openings that differ from the calculated ones; BANCO has one, FORNECEDOR A none.
            "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO)"
            " VALUES ('01', '001', '1101000001', '2024-12-01 00:00:00', 40, 0, 0),"
            " ('01', '001', '1101000001', '2025-01-01 00:00:00', 110, 0, 0),"
            " ('01', '001', '1101000002', '2024-12-01 00:00:00', 500, 0, 0)",
        });
    }

    static CriteriosRazao criterios() {
        CriteriosRazao c;
        c.empresa = "01";
        c.plano = "001";
        c.contaInicial = QString(10, ' ');
        c.contaFinal = "ZZZZZZZZZZ";
        c.inicio = QDate(2024, 12, 1);
        c.fim = QDate(2025, 1, 31);
        return c;
    }

    // Every element as one text: kind, accounts, date and amounts.
    QStringList elementos(const CriteriosRazao& c) {
        QStringList r;
        LeRazaoImpresso(db_.db(), c, [&r](const ElementoRazao& e) {
            static const char* const nomes[] = {"CONTA", "MES", "LANC", "HIST", "SOMA", "SEMMOV", "RESUMO"};
            QString t = QString("%1 %2 %3 %4").arg(nomes[int(e.tipo)], e.grupoCodigo.trimmed(), e.contaCodigo.trimmed(), e.data.toString("dd/MM/yyyy"));
            if (e.tipo == Tipo::Historico) t = "HIST " + e.historico;
            else if (e.tipo == Tipo::Lancamento)
                t += QString(" %1 %2 %3 %4 %5").arg(e.lote, e.historico, e.debito.toBr(2), e.credito.toBr(2), e.saldo.toBr(2));
            else if (e.tipo == Tipo::SomaMes)
                t += QString(" %1 %2 %3").arg(e.debito.toBr(2), e.credito.toBr(2), e.saldo.toBr(2));
            else if (e.tipo == Tipo::Resumo)
                t += QString(" %1 %2 %3 %4%5").arg(e.abertura.toBr(2), e.debito.toBr(2), e.credito.toBr(2), e.saldo.toBr(2), e.novoGrupo ? " NOVO" : "");
            else t += " " + e.abertura.toBr(2);
            r << t;
        });
        return r;
    }

    // The report printed on the recording printer; `fonte` makes pages short.
    print::RecordingPrinter imprime(const CriteriosRazao& c, int paginaInicial = 1, double fonte = 7) {
        print::RecordingPrinter p;
        p.setOrientation(print::Orientation::Portrait);
        reports::ParametrosRelatorio par = ParametrosRazao(paginaInicial);
        par.tamanhoFonte = fonte;
        QuadroRelatorio q(p, par, QString::fromUtf8("7.4.3.3- Razão"), "EMPRESA TESTE",
                          QDateTime(QDate(2025, 2, 3), QTime(9, 0)), CabecalhoRazao(c));
        q.inicia();
        ImprimeRazao(q, db_.db(), c);
        // Read before the frame's end sets the font back to 8: the recording
        // places texts by the current font's width.
        return p;
    }
};

TEST_F(RazaoImpresso, MonthBlocksHistoryLinesAndOpeningsKeptOrCalculated) {
    CriteriosRazao c = criterios();
    // Kept: each month's stored opening, whatever the running balance came to.
    EXPECT_EQ(elementos(c), (QStringList{
                                "CONTA 1.1 1.1.01.000001 05/12/2024 40,00",
                                "LANC 1.1 1.1.01.000001 05/12/2024 L1 VENDA 100,00 0,00 140,00",
                                "HIST NOTA 10",
                                "HIST BALCAO",
                                QString::fromUtf8("LANC 1.1 1.1.01.000001 10/12/2024 L1 LANÇAMENTO SEM HISTÓRICO 0,00 "
                                                  "30,00 110,00"),
                                "SOMA 1.1 1.1.01.000001 05/12/2024 100,00 30,00 110,00",
                                "MES 1.1 1.1.01.000001 07/01/2025 110,00",
                                "LANC 1.1 1.1.01.000001 07/01/2025 L2 JANEIRO 200,00 0,00 310,00",
                                "SOMA 1.1 1.1.01.000001 07/01/2025 200,00 0,00 310,00",
                                "CONTA 2.1 2.1.01.000001 10/12/2024 0,00", // no stored opening: zero
                                "LANC 2.1 2.1.01.000001 10/12/2024 L1 COMPRA 0,00 30,00 -30,00",
                                "SOMA 2.1 2.1.01.000001 10/12/2024 0,00 30,00 -30,00",
                            }));
    // Calculated: the entries before each block, every batch.
    c.saldo = SaldoInicial::Calculado;
    const QStringList calc = elementos(c);
    EXPECT_EQ(calc[0], "CONTA 1.1 1.1.01.000001 05/12/2024 50,00");
    EXPECT_EQ(calc[5], "SOMA 1.1 1.1.01.000001 05/12/2024 100,00 30,00 120,00");
    EXPECT_EQ(calc[6], "MES 1.1 1.1.01.000001 07/01/2025 120,00");
    EXPECT_EQ(calc[8], "SOMA 1.1 1.1.01.000001 07/01/2025 200,00 0,00 320,00");
}

TEST_F(RazaoImpresso, AccountOptionsAndAttributes) {
    struct Caso {
        ContasRazao contas;
        QStringList semMovimento;
    } casos[] = {
        {ContasRazao::MovimentoNoPeriodo, {}},
        {ContasRazao::Todas, {"SEMMOV 1.1 1.1.01.000002 01/12/2024 500,00", "SEMMOV 1.1 1.1.01.000003 01/12/2024 0,00"}},
        {ContasRazao::MovimentoOuSaldo, {"SEMMOV 1.1 1.1.01.000002 01/12/2024 500,00"}},
    };
    for (const Caso& k : casos) {
        CriteriosRazao c = criterios();
        c.contas = k.contas;
        QStringList sem;
        for (const QString& e : elementos(c))
            if (e.startsWith("SEMMOV")) sem << e;
        EXPECT_EQ(sem, k.semMovimento) << int(k.contas);
    }
    // "Resultado": only FORNECEDOR A, under PASSIVO, the last synthetic account that passed.
    CriteriosRazao c = criterios();
    c.atributos[0] = true;
    EXPECT_EQ(elementos(c).value(0), "CONTA 2 2.1.01.000001 10/12/2024 0,00");
}

TEST_F(RazaoImpresso, SummaryUnderTheGroupAccountsOfTheGrade) {
    CriteriosRazao c = criterios();
    c.detalhe = DetalheRazao::Sintetico;
    c.contas = ContasRazao::Todas;
    c.grau = "2";
    EXPECT_EQ(elementos(c), (QStringList{
                                "RESUMO 1.1 1.1.01.000001 01/12/2024 40,00 300,00 30,00 310,00 NOVO",
                                "RESUMO 1.1 1.1.01.000002 01/12/2024 500,00 0,00 0,00 500,00",
                                "RESUMO 1.1 1.1.01.000003 01/12/2024 0,00 0,00 0,00 0,00",
                                "RESUMO 2.1 2.1.01.000001 01/12/2024 0,00 0,00 30,00 -30,00 NOVO",
                            }));
}

TEST_F(RazaoImpresso, AnalyticPageReadsAsLaidOut) {
    const print::RecordingPrinter p = imprime(criterios(), 10);
    ASSERT_EQ(p.pageCount(), 1);
    const QStringList l = p.pageLines(1);
    const QStringList esperado{
        QString::fromUtf8("CTB -7.4.3.3- EMPRESA TESTE") + QString(86, ' ') + "FOLHA :" + QString(5, ' ') + "   10",
        "SISTEMA DE CONTABILIDADE GERENCIAL" + QString(80, ' ') + "DATA : 03/02/2025",
        QString::fromUtf8("RAZÃO ANALÍTICO DE Dezembro  /2024 A Janeiro   /2025"),
        QString::fromUtf8("Conta    : 1.1             Titulo da Conta    : CIRCULANTE") + QString(42, ' ') +
            QString::fromUtf8("Razão do Mês Dezembro  /2024"),
        QString::fromUtf8("Sub-Conta: 1.1.01.000001   Titulo da Sub-Conta: CAIXA") + QString(47, ' ') +
            "Saldo Anterior            40,00",
        QString(131, '-'),
        QString::fromUtf8("   Data    Documento  Lote       Histórico") + QString(44, ' ') +
            QString::fromUtf8("Mov. A Débito  Mov. A Crédito     Saldo Atual"),
        QString(131, '-'),
        "05/12/2024 10         L1         VENDA" + QString(46, ' ') +
            "         100,00            0,00          140,00",
        QString(33, ' ') + "NOTA 10",
        QString(33, ' ') + "BALCAO",
        QString::fromUtf8("10/12/2024 11         L1         LANÇAMENTO SEM HISTÓRICO") + QString(27, ' ') +
            "           0,00           30,00          110,00",
        QString(84, ' ') + "--------------- --------------- ---------------",
        QString::fromUtf8("Somatório do Mês de Dezembro  /2024") + QString(49, ' ') +
            "         100,00           30,00          110,00",
    };
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(l.value(i).toStdString(), esperado[i].toStdString()) << "line " << i + 1;
}

// Short pages: a break inside a month block repeats the block's heading with
// its month and opening, then goes on with the remaining history lines.
TEST_F(RazaoImpresso, BreakInsideABlockRepeatsItsHeading) {
    // Size 40: 15,840 / 960 = 16 lines a page; the header charges 6.
    const print::RecordingPrinter p = imprime(criterios(), 1, 40);
    ASSERT_GE(p.pageCount(), 2);
    const QStringList p2 = p.pageLines(2);
    // Lines 1-3 are the page header (empty lines are not listed).
    EXPECT_TRUE(p2.value(0).endsWith("FOLHA :" + QString(5, ' ') + "    2")) << p2.value(0).toStdString();
    EXPECT_TRUE(p2.value(3).startsWith("Conta    : 1.1")) << p2.value(3).toStdString();
    EXPECT_TRUE(p2.value(3).endsWith(QString::fromUtf8("Dezembro  /2024")));
    EXPECT_TRUE(p2.value(4).endsWith("Saldo Anterior            40,00"));
    // After the heading, the line that did not fit: the rest of page 1 was
    // the entry and its two history lines.
    const QStringList p1 = p.pageLines(1);
    EXPECT_EQ(p1.size(), 3 + 5 + 3) << p1.join('\n').toStdString();
    EXPECT_TRUE(p2.value(8).startsWith("10/12/2024")) << p2.value(8).toStdString();
}

TEST_F(RazaoImpresso, GroupHeaderRepeatedAfterABreak) {
    // Forty more accounts under CIRCULANTE fill more than a page of 16 lines.
    for (int i = 10; i < 50; ++i)
        db_.db().execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) VALUES "
                         "('01', '001', ?, 'CONTA', '5')",
                         {QString("11010000%1").arg(i)});
    CriteriosRazao c = criterios();
    c.detalhe = DetalheRazao::Sintetico;
    c.contas = ContasRazao::Todas;
    c.grau = "2";
    const print::RecordingPrinter p = imprime(c, 1, 40);
    ASSERT_GE(p.pageCount(), 3);
    for (int pagina = 1; pagina <= 2; ++pagina) {
        const QStringList l = p.pageLines(pagina);
        SCOPED_TRACE(pagina);
        EXPECT_EQ(l.value(2).left(18), QString::fromUtf8("RAZÃO SINTÉTICO DE"));
        EXPECT_TRUE(l.value(3).startsWith("Conta    : 1.1             Titulo da Conta    : CIRCULANTE"))
            << l.value(3).toStdString();
        EXPECT_TRUE(l.value(5).startsWith(" Sub-Conta       ")) << l.value(5).toStdString();
    }
}

// An amount wider than its 15 columns keeps every digit and its column's right
// edge: where it meets the figure before it, it goes to the next line, which
// the page counts.
TEST_F(RazaoImpresso, WideAmountKeepsItsColumnOnALineOfItsOwn) {
    db_.db().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                     "DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'L9', '00001', '1101000003', "
                     "'2024-12-15 00:00:00', 1234567890.12, 'D')");
    CriteriosRazao c = criterios();
    c.contaInicial = "1101000003";
    c.contaFinal = "1101000003";
    const QStringList l = imprime(c).pageLines(1);
    EXPECT_TRUE(l.value(8).startsWith("15/12/2024")) << l.value(8).toStdString();
    EXPECT_EQ(l.value(8).mid(83), QString::fromUtf8("1.234.567.890,12            0,00")) << l.value(8).toStdString();
    EXPECT_EQ(l.value(9), QString(115, ' ') + "1.234.567.890,12") << l.value(9).toStdString();
}

// The widest amounts in every figure of the analytic and the synthetic ledger,
// printed to a real PDF at both orientations and read back by pdftotext: each
// entry and sum line is there, every figure whole, every word inside the paint
// rectangle.
TEST_F(RazaoImpresso, TheWidestAmountsStayInsideThePaintRectangle) {
    db_.db().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                     "DATALANCAMENTO, VALOR, SINAL) VALUES "
                     "('01', '001', 'L9', '00001', '1101000003', '2024-12-15 00:00:00', 9999999999999.99, 'D'),"
                     "('01', '001', 'L9', '00002', '1101000003', '2024-12-16 00:00:00', 9999999999999.99, 'D'),"
                     "('01', '001', 'L9', '00003', '1101000003', '2024-12-17 00:00:00', 9999999999999.99, 'C'),"
                     "('01', '001', 'L9', '00004', '1101000003', '2024-12-17 00:00:00', 9999999999999.99, 'C'),"
                     "('01', '001', 'L9', '00005', '1101000003', '2024-12-17 00:00:00', 9999999999999.99, 'C')");
    db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = 'APLICACOES FINANCEIRAS DE LIQUIDEZ IMEDIATA RENDA' "
                     "WHERE CODIGOCONTA = '1101000003'");
    struct Caso {
        DetalheRazao detalhe;
        int linhasLancamento; // lines that begin with an entry's date
        QStringList figuras;  // each on this many lines: text, count
        std::vector<int> vezes;
    };
    const Caso casos[] = {
        {DetalheRazao::Analitico, 5, {"19.999.999.999.999,98", "29.999.999.999.999,97", "-9.999.999.999.999,99"}, {2, 1, 2}},
        {DetalheRazao::Sintetico, 0, {"19.999.999.999.999,98", "29.999.999.999.999,97", "-9.999.999.999.999,99"}, {1, 1, 1}},
    };
    for (const Caso& k : casos) {
        for (const print::Orientation o : {print::Orientation::Portrait, print::Orientation::Landscape}) {
            SCOPED_TRACE(QString("%1 %2").arg(int(k.detalhe)).arg(int(o)).toStdString());
            CriteriosRazao c = criterios();
            c.detalhe = k.detalhe;
            c.contaInicial = "1101000003";
            c.contaFinal = "1101000003";
            c.contas = ContasRazao::Todas;
            c.grau = "2";
            QTemporaryDir dir;
            const QString pdf = dir.filePath("razao.pdf");
            {
                auto p = print::printers().open({}, pdf, o, 1);
                QuadroRelatorio q(*p, ParametrosRazao(1), QString::fromUtf8("7.4.3.3- Razão"), "EMPRESA TESTE",
                                  QDateTime(QDate(2025, 2, 3), QTime(9, 0)), CabecalhoRazao(c));
                q.inicia();
                ImprimeRazao(q, db_.db(), c);
                q.FinalizaImpressaoRelatorio();
                p->endDoc();
            }
            const test::TextoPdf t = test::LePdf(pdf);
            ASSERT_TRUE(t.lido) << t.erro.toStdString();
            int lancamentos = 0;
            for (const QString& l : t.linhas)
                if (QRegularExpression(R"(^\s*1\d/12/2024 )").match(l).hasMatch()) ++lancamentos;
            EXPECT_EQ(lancamentos, k.linhasLancamento) << t.linhas.join('\n').toStdString();
            for (int i = 0; i < k.figuras.size(); ++i)
                EXPECT_EQ(t.conta(k.figuras[i]), k.vezes[size_t(i)]) << k.figuras[i].toStdString();
            const QStringList fora = t.foraDe(test::AreaImpressaoPdf(int(o)));
            EXPECT_TRUE(fora.isEmpty()) << fora.mid(0, 5).join('\n').toStdString();
        }
    }
}

TEST_F(RazaoImpresso, NothingQualifiesPrintsNothing) {
    CriteriosRazao c = criterios();
    c.contaInicial = "5         ";
    const print::RecordingPrinter p = imprime(c);
    EXPECT_TRUE(p.items.empty());
    EXPECT_EQ(p.lines, 0);
}

} // namespace
} // namespace zeko::accounting
