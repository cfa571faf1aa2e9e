// The printed ledger by miscellaneous parameters: a page per group with the
// class subtotals and the group's totals, the company grouping kept to the
// companies the user may open, the no-records page, and a page that fills at
// a group change.
#include "accounting/reports/RazaoParametrosImpresso.h"

#include "accounting/queries/RazaoParametrosFixture.h"
#include "platform/print/Printer.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;

class RazaoParametrosImpresso : public test::RazaoParametros {
protected:
    static CriteriosRazaoImpressoParametros criterios(AgrupamentoRazao a, LayoutRazao l) {
        CriteriosRazaoImpressoParametros c;
        c.leitura.empresa = "01";
        c.leitura.matricula = "ANA";
        c.leitura.plano = "001";
        c.leitura.agrupamento = a;
        c.leitura.layout = l;
        c.leitura.grupoInicial = QString(Agrupamento(a).largura, ' ');
        c.leitura.grupoFinal = Agrupamento(a).finalPadrao;
        c.leitura.contaInicial = QString(10, ' ');
        c.leitura.contaFinal = "ZZZZZZZZZZ";
        c.leitura.inicio = QDate(2024, 1, 1);
        c.leitura.fim = QDate(2024, 3, 31);
        c.descricaoPlano = "PLANO GERAL";
        c.moeda = "R$";
        return c;
    }

    print::RecordingPrinter imprime(const CriteriosRazaoImpressoParametros& c, double fonte = 7) {
        print::RecordingPrinter p;
        p.setOrientation(print::Orientation::Portrait);
        reports::ParametrosRelatorio par = ParametrosRazaoParametros();
        par.tamanhoFonte = fonte;
        ImpressaoRazaoParametros impressao(c);
        QuadroRelatorio q(p, par, QString::fromUtf8("7.4.3.2- Razão (Param. Diversos)"), "EMPRESA TESTE",
                          QDateTime(QDate(2025, 2, 3), QTime(9, 5)), impressao.cabecalho());
        q.inicia();
        impressao.imprime(q, db_.db());
        return p;
    }
};

TEST_F(RazaoParametrosImpresso, AnalyticGroupPageReadsAsLaidOut) {
    const print::RecordingPrinter p = imprime(criterios(AgrupamentoRazao::Unidade, LayoutRazao::Analitico));
    ASSERT_EQ(p.pageCount(), 2) << "a page per unit";
    const QStringList l = p.pageLines(1);
    const QString tracos(126, '-'), reguas = QString(82, ' ') + "---------------  ---------------";
    auto total = [](const char* rotulo, const char* d, const char* c) {
        return QString(49, ' ') + QString(rotulo).leftJustified(33) + QString(d).rightJustified(15) + "  " +
               QString(c).rightJustified(15);
    };
    auto lanc = [](const QString& inicio, const char* d, const char* c, const char* data) {
        return inicio.leftJustified(82) + QString(d).rightJustified(15) + "  " + QString(c).rightJustified(15) + " " +
               data;
    };
    auto saldo = [](const char* rotulo, const char* v) {
        return QString(49, ' ') + QString(rotulo).leftJustified(50) + QString(v).rightJustified(15);
    };
    const QStringList esperado{
        "CTB -7.4.3.2- EMPRESA TESTE" + QString(81, ' ') + "FOLHA :         1",
        "SISTEMA DE CONTABILIDADE GERENCIAL" + QString(75, ' ') + "DATA : 03/02/2025",
        u("Razão por Unidade - ANALÍTICO"),
        // The dates keep the day's leading zero.
        "PLANO : 001 - PLANO GERAL" + QString(41, ' ') + u("MOEDA : R$     PERÍODO : 01/01/2024A  31/03/2024"),
        tracos,
        u("Unidade :     U1              - Código de Unidade não cadastrado.                        Estado : "),
        tracos,
        u(" Lote        Código da Conta  Descrição/Histórico                                          Débito          "
          "Crédito    Data"),
        tracos,
        lanc(" L1          1.1.00.000001    VENDA", "100,00", "0,00", "05/01/2024"),
        QString(30, ' ') + "NOTA 1",
        lanc(" L2          1.1.00.000001    SAQUE", "0,00", "25,00", "20/02/2024"),
        reguas,
        total("Total em Ativo ........", "100,00", "25,00"),
        saldo("Saldo em Ativo ........", "75,00"),
        reguas,
        // Printed and counted without history.
        lanc(u(" L1          2.1.00.000001    LANÇAMENTO SEM HISTÓRICO"), "0,00", "40,00", "10/02/2024"),
        reguas,
        total("Total em Passivo PL ........", "0,00", "40,00"),
        saldo("Saldo em Passivo PL ........", "-40,00"),
        reguas,
        lanc(" L1          3.1.00.000001    RECEITA", "0,00", "100,00", "05/01/2024"),
        reguas,
        total("Total em Receita ........", "0,00", "100,00"),
        saldo("Saldo em Receita ........", "-100,00"),
        reguas,
        reguas,
        total("Total Geral      ........", "100,00", "165,00"),
        saldo("Saldo Geral      ........", "-65,00"),
        reguas,
    };
    ASSERT_EQ(l.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(l[i].toStdString(), esperado[i].toStdString()) << i + 1;
    // The last group ends with its totals, no closing rule.
    EXPECT_EQ(p.pageLines(2).last().simplified(), QString("Saldo Geral ........ 0,00"));
}

TEST_F(RazaoParametrosImpresso, CompanyGroupingKeepsToPermittedCompanies) {
    CriteriosRazaoImpressoParametros c = criterios(AgrupamentoRazao::Empresa, LayoutRazao::Sintetico);
    c.leitura.grupoInicial = "01";
    c.leitura.grupoFinal = "03";
    const print::RecordingPrinter p = imprime(c);
    ASSERT_EQ(p.pageCount(), 2) << "03 is not the user's";
    const char* grupos[] = {"Empresa :         01          - EMPRESA UM", "Empresa :         02          - EMPRESA DOIS"};
    for (int pagina = 1; pagina <= 2; ++pagina) {
        SCOPED_TRACE(pagina);
        const QStringList l = p.pageLines(pagina);
        EXPECT_TRUE(l.value(0).startsWith("CTB -7.4.3.2- EMPRESA TESTE")) << "the session's company heads every page";
        EXPECT_EQ(l.value(2), QString::fromUtf8("Razão por Empresa - SINTÉTICO"));
        EXPECT_EQ(l.value(5), grupos[pagina - 1]);
    }
    // One line per account and sign.
    EXPECT_EQ(p.pageLines(1).value(9).simplified(), "1.1.00.000001 CAIXA 0,00 65,00");
    EXPECT_EQ(p.pageLines(1).value(10).simplified(), "1.1.00.000001 CAIXA 140,00 0,00");
}

TEST_F(RazaoParametrosImpresso, NoRecordsPageWithABlankGroupLine) {
    CriteriosRazaoImpressoParametros c = criterios(AgrupamentoRazao::Documento, LayoutRazao::LoteData);
    c.leitura.grupoInicial = "XX        ";
    const print::RecordingPrinter p = imprime(c);
    ASSERT_EQ(p.pageCount(), 1);
    const QStringList l = p.pageLines(1);
    EXPECT_EQ(l.value(2), QString::fromUtf8("Razão por Documento - SINTÉTICO"));
    EXPECT_EQ(l.value(5), "Documento : " + QString(18, ' ') + "-" + QString(58, ' ') + "Tipo : ");
    EXPECT_EQ(l.last(), QString::fromUtf8("Não existem registros a imprimir"));
}

// 37 lines a page: unit U1 fills its page at the change to U2, so its total
// goes to a page of its own under U1's header and U2 starts on the next.
TEST_F(RazaoParametrosImpresso, PageFullAtAGroupChange) {
    const print::RecordingPrinter p = imprime(criterios(AgrupamentoRazao::Unidade, LayoutRazao::Analitico), 17.8);
    ASSERT_EQ(p.pageCount(), 3);
    const QStringList p2 = p.pageLines(2), p3 = p.pageLines(3);
    EXPECT_TRUE(p2.value(5).startsWith("Unidade :     U1"));
    EXPECT_EQ(p2.value(10).simplified(), "Total Geral ........ 100,00 165,00");
    EXPECT_TRUE(p3.value(5).startsWith("Unidade :     U2"));
    EXPECT_TRUE(p3.value(9).contains("PAGTO"));
}

} // namespace
} // namespace zeko::accounting
