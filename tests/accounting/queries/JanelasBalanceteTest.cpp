// The trial-balance windows over the chart of BalanceteFixture: the refusals of
// their criteria, the divergence warning with and without the full account
// range, the grid layouts, the drill-down on synthetic lines, and the printout
// with a page per top-level group.
#include "accounting/queries/JanelaConsultaFixture.h"
#include "accounting/queries/BalanceteFixture.h"
#include "accounting/queries/frmConCTBBaA.h"
#include "accounting/queries/frmConCTBBaP.h"
#include "accounting/queries/frmConCTBBal.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Impressora.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace zeko::accounting {
namespace {

enum class Janela {
    BaP,
    BaA,
    Bal
};

struct Campos {
    const char* contaInicial = "";
    const char* contaFinal = "ZZZZZZZZZZ";
    const char* grauInicial = "1";
    const char* grauFinal = "5";
    const char* periodo = "032024";
    const char* consultaPor = "OptTipo2(1)"; // the stored balances' "Grau"
};

class JanelasBalancete : public test::JanelaConsulta<test::Balancete> {
protected:
    std::unique_ptr<JanelaBalancete> abre(Janela j) {
        switch (j) {
        case Janela::BaP: return std::make_unique<frmConCTBBaP>();
        case Janela::BaA: return std::make_unique<frmConCTBBaA>();
        default: return std::make_unique<frmConCTBBal>();
        }
    }
    static void texto(QWidget& f, const char* nome, const QString& t) {
        f.findChild<QLineEdit*>(QString::fromUtf8(nome))->setText(t);
    }
    static void marca(QWidget& f, const char* nome) { f.findChild<QRadioButton*>(nome)->click(); }

    // The criteria typed, the options chosen, the query run.
    std::unique_ptr<JanelaBalancete> consulta(Janela j, const Campos& c, bool opcoes = true) {
        auto f = abre(j);
        texto(*f, "txtCódigoPlano", "001");
        if (opcoes) {
            if (j == Janela::Bal) marca(*f, c.consultaPor);
            marca(*f, "OptTipo(0)");
            if (j != Janela::Bal) marca(*f, "OptSaldo(0)");
        }
        texto(*f, "txtContaInicial", c.contaInicial);
        texto(*f, "txtContaFinal", c.contaFinal);
        texto(*f, "txtGrauInicial", c.grauInicial);
        texto(*f, "txtGrauFinal", c.grauFinal);
        texto(*f, "txtInicial", j == Janela::BaA ? QString(c.periodo).right(4) : QString(c.periodo));
        f->consultar();
        return f;
    }
    static ui::FlexGrid* grade(QWidget& f) { return f.findChild<ui::FlexGrid*>("grdconsulta"); }
};

TEST_F(JanelasBalancete, CriteriosRecusados) {
    const QString branco = QString::fromUtf8("Período inválido, não pode estar em branco");
    const QString mes = QString::fromUtf8("Mês inválido, verifique e corrija");
    const QString formato = QString::fromUtf8("Período inválido, formato incorreto");
    const QString grauIni = QString::fromUtf8("Grau inicial inválido, informe número entre 1 e 5.");
    const QString grauFim = QString::fromUtf8("Grau final inválido, informe número entre 1 e 5.");
    const QString ordemGraus = QString::fromUtf8("Grau inicial maior que o Grau final, verifique e corrija");
    const QString ordemContas = QString::fromUtf8("Conta Contábil inicial maior que a Conta Contábil final");
    const struct {
        Janela janela;
        Campos campos;
        QString mensagem;
        const char* foco;
    } casos[] = {
        {Janela::BaP, {.periodo = "132024"}, mes, "txtInicial"},
        {Janela::BaP, {.periodo = "002024"}, mes, "txtInicial"},
        {Janela::BaP, {.periodo = "03"}, branco, "txtInicial"},
        {Janela::BaP, {.periodo = "022"}, formato, "txtInicial"},
        {Janela::BaP, {.grauInicial = "6"}, grauIni, "txtGrauInicial"},
        {Janela::BaP, {.grauInicial = "0"}, grauIni, "txtGrauInicial"},
        {Janela::BaP, {.grauFinal = "x"}, grauFim, "txtGrauFinal"},
        {Janela::BaP, {.grauInicial = "3", .grauFinal = "2"}, ordemGraus, "txtGrauFinal"},
        {Janela::BaP, {.contaInicial = "2", .contaFinal = "1"}, ordemContas, "txtContaInicial"},
        {Janela::BaA, {.periodo = ""}, QString::fromUtf8("Ano inválido, não pode estar em branco"), "txtInicial"},
        {Janela::BaA, {.periodo = "1899"}, QString::fromUtf8("Ano inválido, verifique e corrija"), "txtInicial"},
        {Janela::BaA, {.periodo = "5"}, formato, "txtInicial"},
        {Janela::BaA, {.grauInicial = "4", .grauFinal = "2"}, ordemGraus, "txtGrauFinal"},
        {Janela::Bal, {.periodo = "002024"}, mes, "txtInicial"},
        {Janela::Bal, {.periodo = ""}, branco, "txtInicial"},
        {Janela::Bal, {.grauInicial = "6"}, grauIni, "txtGrauInicial"},
        {Janela::Bal, {.grauInicial = "4", .grauFinal = "2"}, ordemGraus, "txtGrauFinal"},
        {Janela::Bal, {.contaInicial = "2", .contaFinal = "1", .consultaPor = "OptTipo2(0)"}, ordemContas, "txtContaInicial"},
        // The grades are not checked when the accounts are chosen by code, and the
        // code range not when they are chosen by grade.
        {Janela::Bal, {.contaInicial = "2", .contaFinal = "1", .consultaPor = "OptTipo2(1)"}, QString(), nullptr},
    };
    for (const auto& caso : casos) {
        auto f = consulta(caso.janela, caso.campos);
        f->show();
        QApplication::processEvents();
        const QStringList t = textos();
        if (caso.mensagem.isEmpty()) {
            EXPECT_TRUE(t.isEmpty()) << t.value(0).toStdString();
            continue;
        }
        EXPECT_EQ(t, QStringList{caso.mensagem}) << caso.campos.periodo;
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(caso.foco)) << caso.campos.periodo;
        EXPECT_EQ(grade(*f)->rows(), 0);
    }
}

TEST_F(JanelasBalancete, OpcaoNaoEscolhida) {
    const struct {
        Janela janela;
        const char* foco;
        ui::MsgIcon icone;
    } casos[] = {{Janela::BaP, "OptTipo(0)", ui::MsgIcon::Exclamation},
                 {Janela::Bal, "OptTipo2(0)", ui::MsgIcon::Exclamation}};
    for (const auto& caso : casos) {
        auto f = consulta(caso.janela, {}, false);
        ASSERT_EQ(msgs_.shown.size(), 1);
        EXPECT_EQ(msgs_.shown[0].text, QString::fromUtf8("Opção inválida, escolha uma das opções de consulta"));
        EXPECT_EQ(msgs_.shown[0].icon, caso.icone);
        msgs_.shown.clear();
    }
    // The opening balance's option: the same text without icon.
    auto f = abre(Janela::BaP);
    texto(*f, "txtCódigoPlano", "001");
    texto(*f, "txtInicial", "032024");
    marca(*f, "OptTipo(1)");
    f->consultar();
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_EQ(msgs_.shown[0].icon, ui::MsgIcon::None);
}

TEST_F(JanelasBalancete, AvisoDeDivergenciaSoComAFaixaInteiraDeContas) {
    db_.db().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                     "DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'L3', '00009', '2100000001', "
                     "'2024-03-31 00:00:00', 12.5, 'C')");
    const QString marco = QString::fromUtf8("Existe divergência no valor de -12,5 entre débitos e créditos \rno "
                                            "período: 3/2024.");
    const QString abril = QString::fromUtf8("Existe divergência no valor de 99 entre débitos e créditos \rno "
                                            "período: 4/2024.");
    const struct {
        Janela janela;
        Campos campos;
        QString aviso;
    } casos[] = {
        {Janela::BaP, {}, marco},
        {Janela::BaP, {.grauInicial = "1", .grauFinal = "1"}, marco},
        {Janela::BaP, {.contaInicial = "1"}, QString()},
        {Janela::BaP, {.contaFinal = "9"}, QString()},
        // A month with lines only: no stored balances, still the warning.
        {Janela::BaP, {.periodo = "042024"}, abril},
        // The year has no warning.
        {Janela::BaA, {}, QString()},
        {Janela::Bal, {}, marco},
        {Janela::Bal, {.consultaPor = "OptTipo2(0)"}, marco},
        {Janela::Bal, {.contaInicial = "1", .consultaPor = "OptTipo2(0)"}, QString()},
        // No stored line in April: no warning.
        {Janela::Bal, {.periodo = "042024"}, QString()},
    };
    for (const auto& caso : casos) {
        auto f = consulta(caso.janela, caso.campos);
        EXPECT_EQ(textos(), caso.aviso.isEmpty() ? QStringList() : QStringList{caso.aviso})
            << int(caso.janela) << " " << caso.campos.contaInicial << caso.campos.periodo;
        if (!caso.aviso.isEmpty()) {
            EXPECT_EQ(msgs_.shown.last().icon, ui::MsgIcon::None);
        }
    }
}

TEST_F(JanelasBalancete, GradeEBotoes) {
    const struct {
        Janela janela;
        bool resumido;
        Campos campos;
        QStringList linha1;
        bool saida;
    } casos[] = {
        {Janela::BaP, false, {}, {"0", "COMPENSACAO", "0,00", "7,50", "2,50", "5,00", "0"}, true},
        {Janela::BaP, true, {.contaInicial = "1100000002", .contaFinal = "1100000002"}, {"1.1.00.000002", "BANCO", "300,00", "-500,00", "-200,00", "1100000002"}, true},
        // An empty result: print and export stay on only in the monthly window.
        {Janela::BaP, false, {.periodo = "052024"}, {"Sem movimento ", "", "", "", "", "", ""}, true},
        {Janela::BaA, false, {.periodo = "052020"}, {"Sem movimento ", "", "", "", "", "", ""}, false},
        {Janela::Bal, true, {}, {"0              ", "COMPENSACAO", "5,00", "0"}, true},
        {Janela::Bal, false, {.periodo = "052024"}, {"Sem movimento ", "", "", "", "", "", ""}, false},
    };
    for (const auto& caso : casos) {
        auto f = abre(caso.janela);
        texto(*f, "txtCódigoPlano", "001");
        if (caso.janela == Janela::Bal) marca(*f, "OptTipo2(1)");
        marca(*f, caso.resumido ? "OptTipo(1)" : "OptTipo(0)");
        if (caso.janela != Janela::Bal) marca(*f, "OptSaldo(0)");
        texto(*f, "txtContaInicial", caso.campos.contaInicial);
        texto(*f, "txtContaFinal", caso.campos.contaFinal);
        texto(*f, "txtInicial", caso.janela == Janela::BaA ? QString(caso.campos.periodo).right(4) : QString(caso.campos.periodo));
        f->consultar();
        textos();
        ui::FlexGrid* g = grade(*f);
        ASSERT_EQ(g->cols(), caso.linha1.size());
        QStringList linha;
        for (int c = 0; c < g->cols(); ++c) linha << g->textMatrix(1, c);
        EXPECT_EQ(linha, caso.linha1);
        EXPECT_EQ(g->colWidth(g->cols() - 1), 0);
        EXPECT_GT(g->colWidth(0), 0);
        EXPECT_EQ(f->findChild<QWidget*>("cmdImprimir")->isEnabled(), caso.saida);
        EXPECT_EQ(f->findChild<QWidget*>("cmdGeraArq")->isEnabled(), caso.saida);
    }
}

// Only an analytic line opens the entries pop-up; a synthetic line, the
// heading and a row past the lines open nothing.
TEST_F(JanelasBalancete, LancamentosSoDeContaAnalitica) {
    auto f = consulta(Janela::BaP, {});
    textos();
    ASSERT_EQ(grade(*f)->textMatrix(3, 6), "0100000001");
    const struct {
        int linha;
        bool abre;
    } casos[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, false}, {6, true}, {99, false}};
    for (const auto& caso : casos) {
        // Closes the pop-up once it shows, remembering its first entry.
        QString primeira;
        bool abriu = false;
        QTimer fecha;
        QObject::connect(&fecha, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "frmGridLancCtb" && w->isVisible()) {
                    abriu = true;
                    primeira = w->findChild<ui::FlexGrid*>("grdConsLancCtb")->textMatrix(1, 1);
                    qobject_cast<ui::FormBase*>(w)->fecha();
                }
        });
        fecha.start(5);
        f->abreLancamentos(caso.linha);
        QApplication::processEvents();
        EXPECT_EQ(abriu, caso.abre) << caso.linha;
        if (caso.linha == 6) {
            EXPECT_EQ(primeira, "DEPOSITO");
        }
    }
}

// Each top-level group starts a page; a short code (grades 1 and 2) has a blank
// line before it.
TEST_F(JanelasBalancete, ImpressaoComUmaPaginaPorGrupo) {
    auto f = consulta(Janela::BaP, {});
    textos();
    f->imprimir();
    ASSERT_EQ(impressoras_.finished.size(), 1u);
    const QStringList& impresso = impressoras_.finished[0];
    QStringList paginas;
    for (const QString& l : impresso)
        if (l.startsWith("CTB -")) paginas << l.left(60).trimmed();
    EXPECT_EQ(paginas.size(), 3);
    auto linhaDe = [&](const QString& inicio) {
        for (int i = 0; i < impresso.size(); ++i)
            if (impresso[i].startsWith(inicio)) return i;
        return -1;
    };
    EXPECT_EQ(impresso[linhaDe("1               ATIVO")],
              "1               ATIVO" + QString(74, ' ') + "1.050,00" + QString(11, ' ') + "650,55" +
                  QString(11, ' ') + "500,00" + QString(10, ' ') + "1.200,55");
    EXPECT_EQ(impresso[linhaDe("1.1.00.000002")],
              "1.1.00.000002   BANCO" + QString(76, ' ') + "300,00" + QString(13, ' ') + "0,00" +
                  QString(11, ' ') + "500,00" + QString(11, ' ') + "-200,00");
    const int cabecalho = linhaDe(QString::fromUtf8("BALANCETE DE VERIFICAÇÃO"));
    ASSERT_GE(cabecalho, 0);
    EXPECT_EQ(impresso[cabecalho].left(61),
              QString::fromUtf8("BALANCETE DE VERIFICAÇÃO DETALHADO DE 3/2024  - SALDO EFETIVO"));
    EXPECT_EQ(impresso[linhaDe(QString::fromUtf8(" CONTA CONTÁBIL DE: "))],
              QString::fromUtf8(" CONTA CONTÁBIL DE:            ATÉ ZZZZZZZZZZ") + QString(22, ' ') +
                  "GRAU DE: 1 A 5");
}

// The lines printed for a grid row: a page break before a new top-level group,
// a blank line before a code shorter than 6 characters.
struct BaPImpressa : frmConCTBBaP {
    using JanelaBalancete::linhasImpressas;
};

TEST_F(JanelasBalancete, LinhasImpressasDeCadaConta) {
    BaPImpressa f;
    texto(f, "txtCódigoPlano", "001");
    marca(f, "OptTipo(1)");
    marca(f, "OptSaldo(1)");
    texto(f, "txtInicial", "032024");
    f.consultar();
    textos();
    auto linhas = [&f](int linha) {
        QStringList r = f.linhasImpressas(linha);
        for (QString& l : r)
            if (l != ui::QuebraPagina) l = l.left(25).trimmed();
        return r;
    };
    EXPECT_EQ(linhas(1), QStringList({"", "0               COMPENSAC"}));
    EXPECT_EQ(linhas(3), QStringList({"0.1.00.000001   GARANTIAS"}));
    EXPECT_EQ(linhas(4), QStringList({ui::QuebraPagina, "", "1               ATIVO"}));
    EXPECT_EQ(linhas(6), QStringList({"1.1.00.000001   CAIXA"}));
    // The summary layout prints the movement at 121.
    EXPECT_EQ(f.linhasImpressas(7).last().mid(102),
              QString(11, ' ') + "300,00" + QString(11, ' ') + "-500,00" + QString(11, ' ') + "-200,00");
}

} // namespace
} // namespace zeko::accounting
