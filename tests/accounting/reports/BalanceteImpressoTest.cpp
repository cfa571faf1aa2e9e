// The printed trial balances (from the entry lines and from the stored
// balances) and the monthly balance sheet on a small chart whose figures were
// worked out by hand: the attribute filter of the readers, the group pages,
// the grade-1 summary, the layouts, the totals, and one page read as laid out.
#include "BalanceteImpressoFixture.h"

#include "common/reports/ParametrosRelatorios.h"
#include "support/TextoPdf.h"

#include <QTemporaryDir>
#include "common/Textos.h"

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;

class BalanceteImpresso : public BalanceteImpressoFixture {
protected:
    QStringList verificacao(const CriteriosBalancete& c, const OpcoesBalancete& o) {
        print::RecordingPrinter p;
        imprime(p, reports::ParametrosDaJanela("frmRelCTBBaP", 1), QString::fromUtf8("7.4.3.4- Balancete de Verificação"),
                CabecalhoBalanceteVerificacao(o.resumido, c.inicio), [&](QuadroRelatorio& q) {
                    ImprimeLinhas(q, MontaBalanceteVerificacao(LeBalancete(db_.db(), c), o,
                                                               GruposComMovimento(db_.db(), c)));
                });
        return simplificadas(p);
    }
    QStringList saldos(const CriteriosBalancete& c, const OpcoesBalancete& o) {
        print::RecordingPrinter p;
        imprime(p, reports::ParametrosDaJanela("frmRelCTBBal", 1), "7.4.3.5- Balancete",
                CabecalhoBalanceteSaldos(o.resumido, c.inicio),
                [&](QuadroRelatorio& q) { ImprimeLinhas(q, MontaBalanceteSaldos(LeBalanceteSaldos(db_.db(), c), o)); });
        return simplificadas(p);
    }
    QStringList balanco(const CriteriosBalancete& c, const OpcoesBalancete& o, int paginaInicial) {
        print::RecordingPrinter p;
        const QString legenda = QString::fromUtf8("7.4.5- Balanço Patrimonial");
        const auto cab = CabecalhoBalancoMensal(o.resumido, c.inicio);
        imprime(p, reports::ParametrosDaJanela("frmRelCTBBalPa", paginaInicial), legenda, cab,
                [&](QuadroRelatorio& q) {
                    ImprimeBalancoMensal(q, MontaBalancoMensal(LeBalanceteSaldos(db_.db(), c), o), legenda,
                                         "EMPRESA TESTE", QDateTime(QDate(2025, 2, 3), QTime(9, 0)), cab);
                });
        return simplificadas(p);
    }
    // Pages with the blanks between texts folded to one.
    static QStringList simplificadas(const print::RecordingPrinter& p) {
        QStringList r;
        for (const QString& l : paginas(p)) r << l.simplified();
        return r;
    }
};

// The reader's rows as "code opening debit credit".
QStringList figuras(const std::vector<LinhaBalancete>& linhas) {
    QStringList r;
    for (const LinhaBalancete& l : linhas)
        r << QString("%1 %2 %3 %4").arg(l.conta.trimmed(), l.anterior.toBr(2), l.debito.toBr(2), l.credito.toBr(2));
    return r;
}

TEST_F(BalanceteImpresso, AttributesKeepTheirAccountsAndWhatSyntheticOnesSum) {
    CriteriosBalancete c = criterios();
    c.atributos[0] = true; // "Resultado": BANCO, PASSIVO and FORNECEDOR lack it
    c.saldo = SaldoInicial::Calculado;
    EXPECT_EQ(j(figuras(LeBalancete(db_.db(), c))),
              j(QStringList{"01 0,00 10,00 0,00", "0101000001 0,00 10,00 0,00", "11 1.000,00 100,00 0,00",
                            "1101 1.000,00 100,00 0,00", "1101000001 1.000,00 100,00 0,00"}));
    EXPECT_EQ(j(figuras(LeBalanceteSaldos(db_.db(), c))),
              j(QStringList{"01 0,00 10,00 0,00", "0101000001 0,00 10,00 0,00", "11 900,00 100,00 0,00",
                            "1101 900,00 100,00 0,00", "1101000001 900,00 100,00 0,00"}));
    EXPECT_EQ(GruposComMovimento(db_.db(), c), "01");
    c.atributos[0] = false;
    EXPECT_EQ(GruposComMovimento(db_.db(), c), "012");
    // Without attributes "11" sums both its accounts; "01" none of the "1" ones.
    EXPECT_EQ(figuras(LeBalancete(db_.db(), c)).mid(2, 1), QStringList{"11 1.000,00 150,00 0,00"});
}

TEST_F(BalanceteImpresso, FromEntriesGroupPagesSummaryAndTotals) {
    const QStringList cabecalho{"CTB -7.4.3.4- EMPRESA TESTE FOLHA : 1", "SISTEMA DE CONTABILIDADE GERENCIAL DATA : 03/02/2025",
                                u("BALANCETE DE VERIFICAÇÃO DETALHADO DO MÊS DE Março /2024"),
                                u("Cod.Conta Descrição Saldo Anterior Mov. A Débito Mov. A Crédito Saldo Atual")};
    auto pagina = [&cabecalho](int n) {
        QStringList c = cabecalho;
        c[0].replace("FOLHA : 1", QString("FOLHA : %1").arg(n));
        return QStringList{QString("== %1").arg(n)} + c;
    };
    const QStringList esperado =
        pagina(1) + QStringList{"0.1 CONTAS ZERO 0,00 10,00 0,00 10,00", "0.1.01.000001 ZERO A 0,00 10,00 0,00 10,00"} +
        pagina(2) +
        QStringList{"1.1 ATIVO 900,00 150,00 0,00 1.050,00", "1.1.01 CIRCULANTE 900,00 150,00 0,00 1.050,00",
                    "1.1.01.000001 CAIXA 900,00 100,00 0,00 1.000,00",
                    "1.1.01.000002 BANCO 0,00 50,00 0,00 50,00"} +
        pagina(3) +
        QStringList{"2 PASSIVO -1.000,00 0,00 160,00 -1.160,00",
                    "2.1.01.000001 FORNECEDOR -1.000,00 0,00 160,00 -1.160,00",
                    "01 CONTAS ZERO 0,00 10,00 0,00 10,00", "11 ATIVO 900,00 150,00 0,00 1.050,00",
                    "2 PASSIVO -1.000,00 0,00 160,00 -1.160,00",
                    "Totais Gerais -100,00 160,00 160,00 -100,00"};
    EXPECT_EQ(j(verificacao(criterios(), {})), j(esperado));
}

TEST_F(BalanceteImpresso, FromEntriesSyntheticAndSummarisedLayouts) {
    CriteriosBalancete c = criterios();
    c.graus = FaixaTexto{"1", "1"};
    auto corpo = [](const QStringList& l) {
        QStringList r;
        for (const QString& t : l)
            if (!t.startsWith("==") && !t.startsWith("CTB") && !t.startsWith("SISTEMA") && !t.startsWith("BALANCETE") &&
                !t.startsWith("Cod.Conta"))
                r << t;
        return r;
    };
    // Grade 1: the printed lines are the totals; no summary.
    EXPECT_EQ(j(corpo(verificacao(c, {false, true, 1}))),
              j(QStringList{"0.1 CONTAS ZERO 0,00 10,00 0,00 10,00", "1.1 ATIVO 900,00 150,00 0,00 1.050,00",
                            "2 PASSIVO -1.000,00 0,00 160,00 -1.160,00",
                            "Totais Gerais -100,00 160,00 160,00 -100,00"}));
    // Grade 2: the summary follows and makes the totals.
    c.graus = FaixaTexto{"1", "2"};
    EXPECT_EQ(j(corpo(verificacao(c, {false, true, 2})).mid(4)),
              j(QStringList{"01 CONTAS ZERO 0,00 10,00 0,00 10,00", "11 ATIVO 900,00 150,00 0,00 1.050,00",
                            "2 PASSIVO -1.000,00 0,00 160,00 -1.160,00",
                            "Totais Gerais -100,00 160,00 160,00 -100,00"}));
    // "Resumido": opening, debits less credits, closing; the opening calculated.
    c = criterios();
    c.saldo = SaldoInicial::Calculado;
    const QStringList resumido = verificacao(c, {true, false, 5});
    EXPECT_TRUE(resumido.contains(u("Cod.Conta Descrição Saldo Anterior Movimento Saldo Atual")));
    EXPECT_TRUE(resumido.contains("1.1 ATIVO 1.000,00 150,00 1.150,00"));
    EXPECT_EQ(resumido.last().toStdString(), "Totais Gerais 0,00 0,00 0,00");
}

TEST_F(BalanceteImpresso, FirstPageReadsAsLaidOut) {
    print::RecordingPrinter p;
    const CriteriosBalancete c = criterios();
    imprime(p, reports::ParametrosDaJanela("frmRelCTBBaP", 12), u("7.4.3.4- Balancete de Verificação"),
            CabecalhoBalanceteVerificacao(false, c.inicio), [&](QuadroRelatorio& q) {
                ImprimeLinhas(q, MontaBalanceteVerificacao(LeBalancete(db_.db(), c), {}, "012"));
            });
    const QStringList esperado{
        "CTB -7.4.3.4- EMPRESA TESTE" + QString(85, ' ') + "FOLHA :" + QString(5, ' ') + "   12",
        "SISTEMA DE CONTABILIDADE GERENCIAL" + QString(79, ' ') + "DATA : 03/02/2025",
        u("BALANCETE DE VERIFICAÇÃO DETALHADO DO MÊS DE Março     /2024"),
        "Cod.Conta" + QString(7, ' ') + u("Descrição") + QString(43, ' ') + "Saldo Anterior" + QString(3, ' ') +
            u("Mov. A Débito") + QString(2, ' ') + u("Mov. A Crédito") + QString(5, ' ') + "Saldo Atual",
        "0.1" + QString(13, ' ') + "CONTAS ZERO" + QString(51, ' ') + "0,00" + QString(11, ' ') + "10,00" +
            QString(12, ' ') + "0,00" + QString(11, ' ') + "10,00",
        "0.1.01.000001" + QString(3, ' ') + "ZERO A" + QString(56, ' ') + "0,00" + QString(11, ' ') + "10,00" +
            QString(12, ' ') + "0,00" + QString(11, ' ') + "10,00",
    };
    const QStringList l = p.pageLines(1);
    ASSERT_EQ(l.size(), esperado.size()) << l.join('\n').toStdString();
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(l[i].toStdString(), esperado[i].toStdString()) << "line " << i + 1;
}

TEST_F(BalanceteImpresso, FromStoredBalancesDetailedAndSummarised) {
    EXPECT_EQ(j(saldos(criterios(), {})),
              j(QStringList{"== 1", "CTB -7.4.3.5- EMPRESA TESTE FOLHA : 1",
                            "SISTEMA DE CONTABILIDADE GERENCIAL DATA : 03/02/2025", u("BALANCETE MENSAL DE Março /2024"),
                            u("Cod.Conta Descrição Saldo Anterior Mov. A Débito Mov. A Crédito Saldo Atual"),
                            "0.1 CONTAS ZERO 0,00 10,00 0,00 10,00", "0.1.01.000001 ZERO A 0,00 10,00 0,00 10,00",
                            "1.1 ATIVO 900,00 150,00 0,00 1.050,00", "1.1.01 CIRCULANTE 900,00 150,00 0,00 1.050,00",
                            "1.1.01.000001 CAIXA 900,00 100,00 0,00 1.000,00",
                            "1.1.01.000002 BANCO 0,00 50,00 0,00 50,00", "2 PASSIVO -1.000,00 0,00 160,00 -1.160,00",
                            "2.1.01.000001 FORNECEDOR -1.000,00 0,00 160,00 -1.160,00",
                            "0.1 CONTAS ZERO 0,00 10,00 0,00 10,00", "1.1 ATIVO 900,00 150,00 0,00 1.050,00",
                            "2 PASSIVO -1.000,00 0,00 160,00 -1.160,00",
                            "Totais Gerais -100,00 160,00 160,00 -100,00"}));
    const QStringList resumido = saldos(criterios(), {true, false, 5});
    EXPECT_EQ(j(resumido.mid(4, 3)), j(QStringList{u("Cod.Conta Descrição Saldo Atual"), "0.1 CONTAS ZERO 10,00",
                                                   "0.1.01.000001 ZERO A 10,00"}));
    EXPECT_EQ(resumido.last().toStdString(), "Totais Gerais -100,00");
    // A month without stored balances: only the totals block.
    CriteriosBalancete vazio = criterios();
    vazio.inicio = QDate(2024, 4, 1);
    EXPECT_EQ(saldos(vazio, {}).last().toStdString(), "Totais Gerais 0,00 0,00 0,00 0,00");
}

TEST_F(BalanceteImpresso, MonthlyBalanceSheetLayouts) {
    // "Mensal": groups 1 and 2 with their balances, then a second document
    // of the grade-1 accounts numbered from the first page again.
    EXPECT_EQ(j(balanco(criterios(), {true, false, 5}, 7)),
              j(QStringList{"== 1", "CTB -7.4.5- EMPRESA TESTE FOLHA : 7",
                            "SISTEMA DE CONTABILIDADE GERENCIAL DATA : 03/02/2025",
                            u("BALANÇO PATRIMONIAL MENSAL DE Março /2024"), u("Cod.Conta Descrição Saldo Atual"),
                            "1.1 ATIVO 1.050,00", "1.1.01 CIRCULANTE 1.050,00", "1.1.01.000001 CAIXA 1.000,00",
                            "1.1.01.000002 BANCO 50,00", "2 PASSIVO -1.160,00", "2.1.01.000001 FORNECEDOR -1.160,00",
                            "== 2", "CTB -7.4.5- EMPRESA TESTE FOLHA : 7",
                            "SISTEMA DE CONTABILIDADE GERENCIAL DATA : 03/02/2025",
                            u("BALANÇO PATRIMONIAL MENSAL DE Março /2024"), u("Cod.Conta Descrição Saldo Atual"),
                            "1.1 ATIVO 1.050,00", "2 PASSIVO -1.160,00", "Totais Gerais -110,00"}));
    // "Verificação" down to grade 2: the totals add the grade-1 lines once.
    CriteriosBalancete c = criterios();
    c.graus = FaixaTexto{"1", "2"};
    EXPECT_EQ(j(balanco(c, {false, true, 2}, 1).mid(5)),
              j(QStringList{"1.1 ATIVO 900,00 150,00 0,00 1.050,00", "1.1.01 CIRCULANTE 900,00 150,00 0,00 1.050,00",
                            "2 PASSIVO -1.000,00 0,00 160,00 -1.160,00",
                            "Totais Gerais -100,00 150,00 160,00 -110,00"}));
}

// The widest amounts in every column of the trial balance from the entries,
// printed to a real PDF at both orientations and read back by pdftotext: each
// account line and the totals are there, every figure whole, every word inside
// the paint rectangle.
TEST_F(BalanceteImpresso, TheWidestAmountsStayInsideThePaintRectangle) {
    executaSql({"INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO,"
                " VALOR, SINAL) VALUES"
                " ('01', '001', 'L8', '00001', '1101000001', '2024-02-11 00:00:00', 9999999999999.99, 'D'),"
                " ('01', '001', 'L8', '00002', '2101000001', '2024-02-11 00:00:00', 9999999999999.99, 'C'),"
                " ('01', '001', 'L9', '00001', '1101000001', '2024-03-11 00:00:00', 9999999999999.99, 'D'),"
                " ('01', '001', 'L9', '00002', '2101000001', '2024-03-11 00:00:00', 9999999999999.99, 'C'),"
                " ('01', '001', 'L9', '00003', '1101000001', '2024-03-12 00:00:00', 9999999999999.99, 'C'),"
                " ('01', '001', 'L9', '00004', '2101000001', '2024-03-12 00:00:00', 9999999999999.99, 'D')"});
    CriteriosBalancete c = criterios();
    c.saldo = SaldoInicial::Calculado;
    const std::vector<LinhaBalancete> linhas = LeBalancete(db_.db(), c);
    const QString grupos = GruposComMovimento(db_.db(), c);
    for (const print::Orientation o : {print::Orientation::Portrait, print::Orientation::Landscape}) {
        SCOPED_TRACE(int(o));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("balancete.pdf");
        {
            auto p = print::printers().open({}, pdf, o, 1);
            QuadroRelatorio q(*p, reports::ParametrosDaJanela("frmRelCTBBaP", 1),
                              u("7.4.3.4- Balancete de Verificação"), "EMPRESA TESTE",
                              QDateTime(QDate(2025, 2, 3), QTime(9, 0)), CabecalhoBalanceteVerificacao(false, c.inicio));
            q.inicia();
            ImprimeLinhas(q, MontaBalanceteVerificacao(linhas, {}, grupos));
            q.FinalizaImpressaoRelatorio();
            p->endDoc();
        }
        const test::TextoPdf t = test::LePdf(pdf);
        ASSERT_TRUE(t.lido) << t.erro.toStdString();
        // CAIXA: ten trillion and 999,99 before, a debit and a credit of ten
        // trillion in March; each figure whole at its column's right edge, a
        // line each where it meets the one before. The opening appears on the
        // lines of ATIVO, CIRCULANTE, CAIXA and the summary's 11, negative on
        // those of PASSIVO, FORNECEDOR and the summary's 2.
        EXPECT_EQ(t.conta("CAIXA"), 1) << t.linhas.join('\n').toStdString();
        EXPECT_EQ(t.conta("10.000.000.000.999,99"), 7);
        EXPECT_EQ(t.conta("-10.000.000.000.999,99"), 3);
        EXPECT_EQ(t.conta("10.000.000.001.099,99"), 1);
        EXPECT_EQ(t.conta("Totais Gerais"), 1);
        const QStringList fora = t.foraDe(test::AreaImpressaoPdf(int(o)));
        EXPECT_TRUE(fora.isEmpty()) << fora.mid(0, 5).join('\n').toStdString();
    }
}

} // namespace
} // namespace zeko::accounting
