// The chart queries: the rows each reader gives for a small chart, the
// attribute boxes as one table, the windows' checks, and the printed pages of
// the apportionment rules (a rule's two lines never split over pages).
#include "accounting/queries/JanelaConsultaFixture.h"
#include "accounting/queries/LeitorPlanoContas.h"
#include "accounting/queries/PlanoContasFixture.h"
#include "accounting/queries/frmConCTBPla.h"
#include "accounting/queries/frmConCTBPlaRat.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Impressora.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "platform/ui/Dialogs.h"
#include "support/FaixaDeTexto.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

// An account code as the grid shows it, in the company's mask.
QString m(const char* conta) { return FormataContaMascara(conta); }

class ConsultasPlano : public test::PlanoContasConsulta {
protected:
    CriteriosPlanoContas plano(const char* codigo = "001") const {
        CriteriosPlanoContas c;
        c.empresa = "01";
        c.plano = codigo;
        c.contaInicial = QString(10, ' ');
        c.contaFinal = QString(10, 'Z');
        c.descricaoInicial = QString(50, ' ');
        c.descricaoFinal = QString(50, 'Z');
        return c;
    }
    // The first cell of each row: the masked codes.
    static QStringList codigos(const std::vector<QStringList>& linhas, int coluna = 0) {
        QStringList l;
        for (const QStringList& r : linhas) l << SemBrancosFinais(r[coluna]);
        return l;
    }
};

TEST_F(ConsultasPlano, PlanoDeContasComTodosOsAtributos) {
    const auto linhas = LePlanoContas(db_.db(), plano());
    ASSERT_EQ(codigos(linhas), QStringList({"1", "1.1.01.000001", "1.1.01.000002", "3.1.01.000001"}));
    EXPECT_EQ(linhas[1], QStringList({m("1101000001"), "CAIXA", "5", "Ativo", "N", "000001", "ALT1", "Devedor",
                                      u("Val. Histórico"), "N", "N", m("3101000001"), "S", "N", "N", "05/03/2024",
                                      "USR01", "1101000001", "3101000001", "20240305"}));
    EXPECT_EQ(linhas[2][7], "Credor");
    EXPECT_EQ(linhas[2][8], "Val. Presente");
    // A sign other than C or D.
    EXPECT_EQ(linhas[3][7], "Indefinido");
    EXPECT_EQ(linhas[0][15], "");
    EXPECT_EQ(linhas[0][19], "");
}

TEST_F(ConsultasPlano, CaixasDeAtributosEDescricao) {
    const struct {
        std::vector<int> caixas;
        QStringList contas;
    } casos[] = {
        {{0}, {"3101000001"}},
        {{1}, {"1101000001"}},
        // Requires a centre, or merely has a classification.
        {{2}, {"1101000001", "1101000002"}},
        {{3}, {"1101000001", "1101000002"}},
        {{4}, {"1101000001"}},
        {{5}, {"1101000002"}},
        {{4, 5}, {}},
        {{6}, {"1101000001"}},
        {{7}, {"1101000002", "3101000001"}},
        {{8}, {"3101000001"}},
        {{0, 8}, {"3101000001"}},
    };
    for (const auto& caso : casos) {
        CriteriosPlanoContas c = plano();
        for (int i : caso.caixas) c.atributos[size_t(i)] = true;
        EXPECT_EQ(codigos(LePlanoContas(db_.db(), c), 17), caso.contas) << caso.caixas.front();
    }
    const struct {
        const char* padrao;
        QStringList contas;
    } padroes[] = {{"CAI%", {"1101000001"}}, {"CAIXA", {"1101000001"}}, {"BAN", {}}, {"%' OR '1'='1", {}}};
    for (const auto& p : padroes) {
        CriteriosPlanoContas c = plano();
        c.como = true;
        c.descricaoInicial = p.padrao;
        EXPECT_EQ(codigos(LePlanoContas(db_.db(), c), 17), p.contas) << p.padrao;
    }
    CriteriosPlanoContas c = plano();
    c.descricaoInicial = "B";
    c.descricaoFinal = "CZ";
    EXPECT_EQ(codigos(LePlanoContas(db_.db(), c), 17), QStringList({"1101000001", "1101000002"}));
}

TEST_F(ConsultasPlano, EquivalentesDeOrigemEDeDestino) {
    CriteriosPlanoEquivalente c{"01", "001", QString(10, ' '), QString(10, 'Z')};
    auto linhas = LePlanoEquivalente(db_.db(), c);
    // The synthetic account never shows equivalents; the analytic ones below them.
    ASSERT_EQ(linhas.size(), 6u);
    EXPECT_EQ(linhas[1], QStringList({m("1101000001"), "", "", "5", "Ativo", "N", "CAIXA"}));
    EXPECT_EQ(linhas[2], QStringList({"", "002", m("2101000001"), "5", "Ativo", "N", "CAIXA FISCAL"}));
    EXPECT_EQ(linhas[3], QStringList({"", "002", m("2101000002"), "5", "Ativo", "S", "BANCOS FISCAL"}));
    EXPECT_EQ(linhas[4][0], m("1101000002"));
    EXPECT_EQ(linhas[5][0], m("3101000001"));
    // Seen as target: the origin plan's account below the one mapped onto.
    c.comoDestino = true;
    linhas = LePlanoEquivalente(db_.db(), c);
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[3], QStringList({"", "002", m("2101000002"), "5", "Ativo", "S", "BANCOS FISCAL"}));
    // Only the accounts that are origins.
    c.comoDestino = false;
    c.soComEquivalencia = true;
    EXPECT_EQ(codigos(LePlanoEquivalente(db_.db(), c)), QStringList({"1.1.01.000001", "", ""}));
    // A plan in no equivalence lists nothing.
    c.plano = "003";
    c.soComEquivalencia = false;
    EXPECT_TRUE(LePlanoEquivalente(db_.db(), c).empty());
}

TEST_F(ConsultasPlano, ClassificacoesDentroDasFaixas) {
    CriteriosClassificacao c{"01", "001", QString(10, ' '), QString(10, 'Z'),
                             false, QString(15, ' '), QString(15, 'Z'), QString(8, ' '),
                             QString(8, 'Z'), QString(10, ' '), QString(10, 'Z')};
    auto linhas = LeClassificacaoContas(db_.db(), c);
    ASSERT_EQ(linhas.size(), 7u);
    EXPECT_EQ(linhas[1], QStringList({m("1101000001"), "5", "", "N", "", "N", "CAIXA"}));
    // In sequence order; a missing centre shows blanks.
    EXPECT_EQ(linhas[2], QStringList({"", "UN1", "UM", "CC1", "CENTRO UM", "APL1", ""}));
    EXPECT_EQ(linhas[3], QStringList({"", "UN2", "DOIS", "CC9", QString(30, ' '), "APL2", ""}));
    EXPECT_EQ(linhas[5][1], "UN1");
    // Only the accounts with a classification of unit UN2.
    c.soComClassificacao = true;
    c.unidadeInicial = "UN2";
    c.unidadeFinal = "UN2";
    EXPECT_EQ(codigos(LeClassificacaoContas(db_.db(), c), 1), QStringList({"5", "UN2"}));
    // A plan with no classification in the ranges gives nothing.
    c.soComClassificacao = false;
    c.unidadeInicial = "UN3";
    c.unidadeFinal = "UN3";
    EXPECT_TRUE(LeClassificacaoContas(db_.db(), c).empty());
}

TEST_F(ConsultasPlano, RateiosComAsDescricoesDeCadaCodigo) {
    CriteriosRateio c{"01", "001", false, QString(10, ' '), QString(10, 'Z'),
                      false, QString(15, ' '), QString(15, 'Z'), QString(8, ' '), QString(8, 'Z'),
                      QString(10, ' '), QString(10, 'Z'), "000", "999"};
    auto linhas = LeRateioContas(db_.db(), c);
    // The rule of an account not in the plan is not listed.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0], QStringList({m("1101000001"), "CAIXA", "APL1", m("1101000002"), "BANCO", "UN2", "DOIS",
                                      "APL3", "CC9", QString(30, ' '), "001", "VENDA", "9,50", "1101000001",
                                      "1101000002", "9,50"}));
    // History "000" shows blank, its name empty.
    EXPECT_EQ(linhas[1], QStringList({m("1101000001"), "CAIXA", "APL1", m("3101000001"), "RECEITA", "UN1", "UM",
                                      "APL2", "CC1", "CENTRO UM", "   ", "", "60,00", "1101000001", "3101000001",
                                      "60,00"}));
    // By destination account, still in the order of the account to apportion.
    c.contaDeRateio = true;
    c.contaInicial = "3101000001";
    c.contaFinal = "3101000001";
    EXPECT_EQ(codigos(LeRateioContas(db_.db(), c), 14), QStringList({"3101000001"}));
    c.contaDeRateio = false;
    c.contaInicial = QString(10, ' ');
    c.contaFinal = QString(10, 'Z');
    c.aplicacaoDestino = true;
    c.aplicacaoInicial = "APL3";
    c.aplicacaoFinal = "APL3";
    EXPECT_EQ(codigos(LeRateioContas(db_.db(), c), 14), QStringList({"1101000002"}));
    c.aplicacaoDestino = false;
    EXPECT_TRUE(LeRateioContas(db_.db(), c).empty());
}

// A unit, a centre and applications beginning with an accented letter: the
// default ranges reach them, a bounded range files them with their base
// letter, and an account's rules are listed by application in the reader's
// order.
TEST_F(ConsultasPlano, ClassificacoesERateiosNaOrdemDoLeitor) {
    const QString evora = u("ÉVORA"), cao = u("ção");
    db_.db().execute("INSERT INTO CONTACONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, SEQUENCIA, CODIGOUNIDADE,"
                     " CODIGOCENTRO, APLICACAO) VALUES ('01', '001', '1101000002', '00002', ?, 'CC1', 'APL1'),"
                     " ('01', '001', '1101000002', '00003', 'UN1', ?, ?)",
                     {evora, cao, u("ÁGUA")});
    db_.db().execute("INSERT INTO CONTARATEIO (CODIGOEMP, CODIGOPLANO, CODIGOCONTAORI, APLICACAOORI, CODIGOCONTARAT,"
                     " CODIGOUNIDADE, APLICACAO, CODIGOCENTRO, CODIGOHISTORICO, PERCRATEIO) VALUES"
                     " ('01', '001', '1101000001', 'FAB', '1101000002', 'UN1', 'APL1', 'CC1', '001', 2),"
                     " ('01', '001', '1101000001', ?, '1101000002', ?, 'APL1', ?, '001', 3)",
                     {u("ÉDI"), evora, cao});
    struct Faixas {
        const char *aplicacao, *unidade, *centro; // initials; finals their base letter's last ("EZ")
    };
    const auto classificacao = [](const char* ap, const char* un, const char* ce) {
        CriteriosClassificacao c{"01", "001", QString(10, ' '), QString(10, 'Z'), true, {}, {}, {}, {}, {}, {}};
        const auto faixa = test::FaixaDeTexto;
        faixa(ap, 15, c.aplicacaoInicial, c.aplicacaoFinal);
        faixa(un, 8, c.unidadeInicial, c.unidadeFinal);
        faixa(ce, 10, c.centroInicial, c.centroFinal);
        return c;
    };
    const struct {
        Faixas faixas;
        QStringList unidades; // the classification rows' units, then centres
    } casos[] = {
        {{"", "", ""}, {"UN1", "UN2", "UN1", evora, "UN1", "CC1", "CC9", "CC1", "CC1", cao}},
        {{"", "E", ""}, {evora, "CC1"}},
        {{"", "", "C"}, {"UN1", "UN2", "UN1", evora, "UN1", "CC1", "CC9", "CC1", "CC1", cao}},
        {{"AG", "", ""}, {"UN1", cao}},
        {{"", "", "CA"}, {"UN1", cao}},
    };
    for (const auto& caso : casos) {
        QStringList unidades, centros;
        for (const QStringList& l : LeClassificacaoContas(db_.db(), classificacao(caso.faixas.aplicacao, caso.faixas.unidade,
                                                                                  caso.faixas.centro)))
            if (l[0].isEmpty()) unidades << SemBrancosFinais(l[1]), centros << SemBrancosFinais(l[3]);
        EXPECT_EQ(unidades + centros, caso.unidades)
            << caso.faixas.aplicacao << "|" << caso.faixas.unidade << "|" << caso.faixas.centro;
    }

    CriteriosRateio r{"01", "001", false, QString(10, ' '), QString(10, 'Z'),
                      false, QString(15, ' '), QString(15, 'Z'), QString(8, ' '), QString(8, 'Z'),
                      QString(10, ' '), QString(10, 'Z'), "000", "999"};
    const auto rateios = [this, &r] {
        QStringList l;
        for (const QStringList& linha : LeRateioContas(db_.db(), r))
            l << SemBrancosFinais(linha[2]) + "/" + SemBrancosFinais(linha[5]);
        return l;
    };
    EXPECT_EQ(rateios(), QStringList({"APL1/UN2", "APL1/UN1", u("ÉDI/ÉVORA"), "FAB/UN1"}));
    r.unidadeInicial = "E";
    r.unidadeFinal = "EZ";
    EXPECT_EQ(rateios(), QStringList({u("ÉDI/ÉVORA")}));
    r.unidadeInicial = QString(8, ' ');
    r.unidadeFinal = QString(8, 'Z');
    r.centroInicial = "C";
    r.centroFinal = "CB";
    EXPECT_EQ(rateios(), QStringList({u("ÉDI/ÉVORA")}));
    r.centroFinal = QString(10, 'Z');
    r.aplicacaoInicial = "E";
    r.aplicacaoFinal = "FZ";
    EXPECT_EQ(rateios(), QStringList({u("ÉDI/ÉVORA"), "FAB/UN1"}));
}

class JanelasPlano : public test::JanelaConsulta<ConsultasPlano> {
protected:
    static void digita(QWidget& f, const char* campo, const QString& texto) {
        f.findChild<QLineEdit*>(u(campo))->setText(texto);
    }
};

TEST_F(JanelasPlano, ChecagensAntesDaConsulta) {
    frmConCTBPla f;
    digita(f, "txtCódigoPlano", "001");
    digita(f, "txtContaInicial", "3");
    digita(f, "txtContaFinal", "1");
    f.consultar();
    digita(f, "txtContaInicial", "");
    digita(f, "txtHistoricoInicial", "Z");
    digita(f, "txtHistoricoFinal", "A");
    f.consultar();
    EXPECT_EQ(textos(), QStringList({u("Conta Contábil inicial maior que o Conta Contábil final"),
                                     u("Histórico inicial maior que o Histórico final")}));
    // "Como" takes the pattern alone.
    f.findChild<QRadioButton*>("OptEntre(1)")->setChecked(true);
    digita(f, "txtHistoricoInicial", "CAI%");
    f.consultar();
    ASSERT_TRUE(textos().isEmpty());
    EXPECT_EQ(f.findChild<ui::FlexGrid*>("grdconsulta")->rows(), 2);

    frmConCTBPlaRat r;
    digita(r, "txtCódigoPlano", "001");
    digita(r, "txtHistoricoInicial", "5");
    digita(r, "txtHistoricoFinal", "");
    r.consultar();
    EXPECT_EQ(textos(), QStringList({u("Código de Histórico inicial maior que o Código de Histórico final")}));
    EXPECT_EQ(r.findChild<QLineEdit*>("txtHistoricoInicial")->text(), "005");
    EXPECT_EQ(r.findChild<QLineEdit*>("txtHistoricoFinal")->text(), "000");
    digita(r, "txtHistoricoFinal", "999");
    digita(r, "txtUnidadeInicial", "UN1");
    digita(r, "txtUnidadeFinal", "");
    r.consultar();
    EXPECT_EQ(textos(), QStringList({"Unidade inicial maior que a Unidade final"}));
}

// 23 rules: 22 fill the first page (header 11, two lines each, a page of 57
// lines); the 23rd would end on the last line and starts the next page whole.
TEST_F(JanelasPlano, RateioImpressoSemPartirUmaRegra) {
    for (int i = 0; i < 23; ++i)
        db_.db().execute("INSERT INTO CONTARATEIO (CODIGOEMP, CODIGOPLANO, CODIGOCONTAORI, APLICACAOORI,"
                         " CODIGOCONTARAT, CODIGOUNIDADE, APLICACAO, CODIGOCENTRO, CODIGOHISTORICO, PERCRATEIO)"
                         " VALUES ('01', '001', '1101000002', ?, '1101000001', 'UN1', 'APL1', 'CC1', '001', 1)",
                         {QString("A%1").arg(i, 2, 10, QChar('0'))});
    frmConCTBPlaRat f;
    digita(f, "txtCódigoPlano", "001");
    digita(f, "txtContaInicial", "1101000002");
    f.consultar();
    ASSERT_TRUE(textos().isEmpty());
    ASSERT_EQ(f.findChild<ui::FlexGrid*>("grdconsulta")->rows(), 24);
    // The printout keeps the criteria of the query.
    digita(f, "txtContaInicial", "");
    f.imprimir();
    ASSERT_TRUE(textos().isEmpty());
    ASSERT_EQ(impressoras_.finished.size(), 1u);
    const QStringList linhas = impressoras_.finished[0];
    QList<int> paginas;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].startsWith("CTB -7.3.1.3- EMPRESA TESTE")) paginas << i;
    ASSERT_EQ(paginas.size(), 2);
    // The header's own lines (blank lines are not recorded): title, criteria, headings.
    const QStringList cabecalho = linhas.mid(0, 6);
    EXPECT_TRUE(cabecalho[1].startsWith(u("RATEIO DE CONTAS CONTÁBEIS - PLANO DE CONTAS 001 - PLANO GERAL MOEDA: R$")));
    EXPECT_TRUE(cabecalho[2].startsWith(u(" CONTA A RATEAR  DE: 1101000002 ATÉ ZZZZZZZZZZ   APLICAÇÃO ORI.  DE: ")));
    EXPECT_EQ(cabecalho[3].mid(49), u("COD. HISTÓRICO  DE: 000 ATÉ 999"));
    const QStringList pagina1 = linhas.mid(6, paginas[1] - 6);
    EXPECT_EQ(pagina1.size(), 44);
    EXPECT_EQ(pagina1[0], QString("1.1.01.000002").leftJustified(16) + QString("BANCO").leftJustified(51) +
                              QString("A00").leftJustified(16) + QString("1.1.01.000001").leftJustified(16) +
                              QString("CAIXA").leftJustified(50) + "  1,00");
    EXPECT_EQ(pagina1[1], QString(7, ' ') + QString("UN1").leftJustified(9) + QString("UM").leftJustified(21) +
                              QString("APL1").leftJustified(16) + QString("CC1").leftJustified(11) +
                              QString("CENTRO UM").leftJustified(50) + "001 VENDA");
    const QStringList pagina2 = linhas.mid(paginas[1] + 6);
    ASSERT_EQ(pagina2.size(), 2);
    EXPECT_TRUE(pagina2[0].mid(67).startsWith("A22"));
}

} // namespace
} // namespace zeko::accounting
