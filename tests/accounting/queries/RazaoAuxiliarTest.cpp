// The auxiliary ledgers of the pending entries, overall and per party: the
// import state of an entry (blank flag, flagged with and without its batch
// link), a day with a debit and a credit, month groups whose openings are cut
// at the first day of their month, parties without a register row and the
// no-movement rows of "Todas" and "Movimento e/ou Saldo".
#include "accounting/queries/LeitorRazaoAuxiliar.h"
#include "accounting/queries/LeitorRazaoAuxiliarEmpresa.h"
#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/LinhasJuntas.h"
#include "accounting/queries/frmConCTBRau.h"
#include "accounting/queries/frmConCTBRauEmp.h"
#include "accounting/queries/JanelaConsultaFixture.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/Sessao.h"
#include "pickers/ExportaGrade.h"
#include "pickers/frmTabExpGrid.h"
#include "platform/db/Database.h"
#include "support/FaixaDeTexto.h"
#include "support/SessaoTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

using test::juntas;

const QString Caixa = "1.1.01.000001  |CAIXA";
const QString Banco = "1.1.01.000002  |BANCO";

class RazaoAuxiliar : public test::SessaoTeste {
protected:
    // The per-party window asked for the whole of 2024 on plan 001.
    static void ConsultaAnoPorPartida(frmConCTBRauEmp& e) {
        e.findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"))->setText("001");
        e.findChild<QLineEdit*>("txtInicial")->setText("01012024");
        e.findChild<QLineEdit*>("txtFinal")->setText("31122024");
        e.consultar();
    }
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        for (const char* sql : {
                 "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'GERAL', 'R$')",
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) VALUES"
                 " ('01', '001', '1101000001', 'CAIXA', '5'), ('01', '001', '1101000002', 'BANCO', '5')",
                 "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL) VALUES"
                 " ('C', '00001', 'CLIENTE UM'), ('F', '00002', 'FORNECEDOR DOIS')",
                 // Party C00003 has no register row.
                 "INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, FLAG_DEB_CRED,"
                 " ORIGEM_LANC_CONT, VALOR_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP,"
                 " CODIGOUNIDADE, FLAG_CONT_LOTE) VALUES"
                 " ('0000000001', '001  ', '1101000001 ', 'D', 'CP', 10, '20240105', 'C', '00001', '01', 'U1', ' '),"
                 " ('0000000002', '001  ', '1101000001 ', 'D', 'CP', 100, '20240120', 'C', '00001', '01', 'U1', ' '),"
                 " ('0000000003', '001  ', '1101000001 ', 'C', 'CP', 30, '20240203', 'C', '00001', '01', 'U1', ' '),"
                 " ('0000000004', '001  ', '1101000001 ', 'C', 'CP', 5, '20240120', 'C', '00001', '01', 'U1', ' '),"
                 " ('0000000005', '001  ', '1101000001 ', 'D', 'CR', 7, '20240125', 'C', '00001', '01', 'U1', 'C'),"
                 " ('0000000006', '001  ', '1101000001 ', 'D', 'CR', 1000, '20240126', 'C', '00001', '01', 'U1', 'C'),"
                 " ('0000000007', '001  ', '1101000002 ', 'D', 'CP', 50, '20231210', 'F', '00002', '01', 'U1', ' '),"
                 " ('0000000008', '001  ', '1101000002 ', 'D', 'CP', 20, '20231211', 'C', '00003', '01', 'U1', ' '),"
                 " ('0000000009', '001  ', '1101000002 ', 'C', 'CP', 50, '20231215', 'F', '00002', '01', 'U1', 'C'),"
                 " ('0000000010', '001  ', '1101000001 ', 'D', 'CP', 999, '20240210', 'C', '00003', '01', 'U1', ' '),"
                 " ('0000000011', '001  ', '1101000001 ', 'D', 'CP', 400, '20240110', 'C', '00001', '02', 'U1', ' ')",
                 // Entries 5 and 9 went into batch L1; entry 6 is flagged without its link.
                 "INSERT INTO LOTEIMPORTADO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, CTBCODIGOEMP, CTBCODIGOUNIDADE,"
                 " NRO_LANC_CONTABIL) VALUES ('01', '001', 'L1', '01', 'U1', '0000000005'),"
                 " ('01', '001', 'L1', '01', 'U1', '0000000009')",
                 "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO)"
                 " VALUES ('01', '001', '1101000001', '2024-01-01 00:00:00', 300, 0, 0),"
                 " ('01', '001', '1101000001', '2024-02-01 00:00:00', 500, 0, 0)",
                 "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) VALUES ('01', '001', 'L9', 'N')",
                 "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO,"
                 " VALOR, SINAL) VALUES ('01', '001', 'L9', '00001', '1101000001', '2024-01-10 00:00:00', 40, 'D'),"
                 " ('01', '001', 'L9', '00002', '1101000001', '2024-01-20 00:00:00', 60, 'D'),"
                 " ('01', '001', 'L9', '00003', '1101000001', '2024-02-02 00:00:00', 1, 'C')",
             })
            db_.db().execute(QString::fromUtf8(sql));
    }

    CriteriosRazaoAuxiliar geral(QDate inicio, QDate fim) {
        CriteriosRazaoAuxiliar c;
        c.empresa = "01";
        c.plano = "001";
        c.contaInicial = "1101000001";
        c.contaFinal = "1101000001";
        c.inicio = inicio;
        c.fim = fim;
        return c;
    }

    CriteriosRazaoAuxiliarEmpresa porPartida(QDate inicio, QDate fim) {
        CriteriosRazaoAuxiliarEmpresa c;
        c.empresa = "01";
        c.plano = "001";
        c.contaInicial = "          ";
        c.contaFinal = "ZZZZZZZZZZ";
        c.inicio = inicio;
        c.fim = fim;
        return c;
    }
};

// Blank flag: to import; flagged and linked: imported; flagged without its
// link: neither, and counted as left out (only when dated up to the end).
TEST_F(RazaoAuxiliar, EstadoDeImportacaoDecideOQueSeLista) {
    const struct {
        EstadoImportacao estado;
        const char* conta;   // "Sintético" line of the overall ledger (stored opening 300)
        const char* partida; // the party's subtotal in the per-party ledger
    } casos[] = {
        {{true, false}, "|300,00|1.109,00|35,00|1.374,00", "C-00001|CLIENTE UM|0,00|110,00|35,00|75,00"},
        {{false, true}, "|300,00|7,00|0,00|307,00", "C-00001|CLIENTE UM|0,00|7,00|0,00|7,00"},
        {{true, true}, "|300,00|1.116,00|35,00|1.381,00", "C-00001|CLIENTE UM|0,00|117,00|35,00|82,00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.conta);
        CriteriosRazaoAuxiliar g = geral(QDate(2024, 1, 1), QDate(2024, 3, 31));
        g.detalhe = DetalheRazao::Sintetico;
        g.lancamentos = caso.estado;
        const RazaoAuxiliarLinhas r = LeRazaoAuxiliar(db_.db(), g);
        EXPECT_EQ(juntas(r.linhas), QStringList{Caixa + caso.conta});
        EXPECT_EQ(r.importadosSemLote, 1);

        CriteriosRazaoAuxiliarEmpresa p = porPartida(QDate(2024, 1, 1), QDate(2024, 3, 31));
        p.detalhe = DetalheRazao::Sintetico;
        p.lancamentos = caso.estado;
        p.lancamentosSaldo = caso.estado;
        const RazaoAuxiliarEmpresaLinhas e = LeRazaoAuxiliarEmpresa(db_.db(), p);
        EXPECT_EQ(juntas(e.linhas), QStringList({"C-00001|CLIENTE UM||||", Caixa + QString(caso.partida).mid(18),
                                                 caso.partida}));
        EXPECT_EQ(e.importadosSemLote, 1);
    }
    // Dated after the end of the period, the entry left out is not counted.
    EXPECT_EQ(LeRazaoAuxiliar(db_.db(), geral(QDate(2024, 1, 1), QDate(2024, 1, 25))).importadosSemLote, 0);
    CriteriosRazaoAuxiliarEmpresa p = porPartida(QDate(2024, 1, 1), QDate(2024, 3, 31));
    p.origemInicial = "CP";
    p.origemFinal = "CP";
    EXPECT_EQ(LeRazaoAuxiliarEmpresa(db_.db(), p).importadosSemLote, 0);
}

// Ledgers longer than the first page: the windows' grids hold the whole
// read's rows, the count of entries left out closing them.
TEST_F(RazaoAuxiliar, JanelasLongasMostramTudoEOsDeixadosDeForaNoFim) {
    for (int i = 0; i < 150; ++i)
        db_.db().execute("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, FLAG_DEB_CRED, "
                         "ORIGEM_LANC_CONT, VALOR_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP, "
                         "CODIGOUNIDADE, FLAG_CONT_LOTE) VALUES (?, '001  ', '1101000001 ', 'D', 'CP', ?, ?, 'C', "
                         "'00001', '01', 'U1', ' ')",
                         {QString::number(1000 + i).rightJustified(10, '0'), i + 1,
                          QDate(2024, 3, 1).addDays(i).toString("yyyyMMdd")});
    frmConCTBRau f;
    f.findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"))->setText("001");
    f.findChild<QLineEdit*>("txtContaInicial")->setText("1101000001");
    f.findChild<QLineEdit*>("txtContaFinal")->setText("1101000001");
    f.findChild<QLineEdit*>("txtInicial")->setText("01012024");
    f.findChild<QLineEdit*>("txtFinal")->setText("31122024");
    f.consultar();
    ASSERT_TRUE(msgs_.shown.isEmpty()) << msgs_.shown.value(0).text.toStdString();
    const RazaoAuxiliarLinhas r = LeRazaoAuxiliar(db_.db(), geral(QDate(2024, 1, 1), QDate(2024, 12, 31)));
    ASSERT_GT(r.linhas.size(), ui::LinhasPrimeiraPagina);
    ASSERT_EQ(r.importadosSemLote, 1);
    const ui::FlexGrid* g = f.findChild<ui::FlexGrid*>("grdconsulta");
    ASSERT_EQ(g->rows(), int(r.linhas.size()) + 2);
    for (size_t i = 0; i < r.linhas.size(); ++i)
        for (int c = 0; c < 7; ++c) ASSERT_EQ(g->textMatrix(int(i) + 1, c), r.linhas[i][c]) << i << "," << c;
    const QStringList fim = LinhaImportadosSemLote(1, 7);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g->textMatrix(g->rows() - 1, c), fim[c]);

    // By party: the same, and the grand totals of every page.
    frmConCTBRauEmp e;
    ConsultaAnoPorPartida(e);
    ASSERT_TRUE(msgs_.shown.isEmpty()) << msgs_.shown.value(0).text.toStdString();
    const RazaoAuxiliarEmpresaLinhas p = LeRazaoAuxiliarEmpresa(db_.db(), porPartida(QDate(2024, 1, 1), QDate(2024, 12, 31)));
    ASSERT_GT(p.linhas.size(), ui::LinhasPrimeiraPagina);
    const ui::FlexGrid* ge = e.findChild<ui::FlexGrid*>("grdconsulta");
    ASSERT_EQ(ge->rows(), int(p.linhas.size()) + 1 + (p.importadosSemLote > 0));
    for (size_t i = 0; i < p.linhas.size(); ++i)
        for (int c = 0; c < 7; ++c) ASSERT_EQ(ge->textMatrix(int(i) + 1, c), p.linhas[i][c]) << i << "," << c;
    EXPECT_EQ(e.findChild<QLabel*>("lblTotalDebitos")->text(), FormataValor(p.debitos));
    EXPECT_EQ(e.findChild<QLabel*>("lblTotalSaldoAtual")->text(), FormataValor(p.saldoAtual));
}

// The grand totals of the per-party ledger by aggregate statements are those
// its pages add up, whatever the choices: the "Analítico" opening cut at the
// first day of a later first month (25 January, imported, between 22 January
// and 1 February), the no-movement accounts of "Todas" and "Movimento e/ou
// Saldo", and an eleven-character code sharing its account's first ten (only
// the first code read opens the account: its 4 before the period stays out).
TEST_F(RazaoAuxiliar, TotaisGeraisPorAgregacaoSaoOsDasPaginas) {
    db_.db().execute("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, FLAG_DEB_CRED,"
                     " ORIGEM_LANC_CONT, VALOR_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP,"
                     " CODIGOUNIDADE, FLAG_CONT_LOTE) VALUES"
                     " ('0000000012', '001  ', '1101000001X', 'D', 'CP', 4, '20240101', 'C', '00001', '01', 'U1', ' '),"
                     " ('0000000013', '001  ', '1101000001X', 'D', 'CP', 9.25, '20240205', 'C', '00001', '01', 'U1', ' ')");
    const QDate dia15(2024, 1, 15), dia22(2024, 1, 22);
    int casos = 0;
    for (const QDate& inicio : {dia15, dia22})
        for (DetalheRazao detalhe : {DetalheRazao::Analitico, DetalheRazao::Sintetico})
            for (ContasRazao movimento : {ContasRazao::MovimentoNoPeriodo, ContasRazao::Todas, ContasRazao::MovimentoOuSaldo})
                for (EstadoImportacao estado : {EstadoImportacao{true, false}, EstadoImportacao{true, true}}) {
                    CriteriosRazaoAuxiliarEmpresa c = porPartida(inicio, QDate(2024, 3, 31));
                    c.detalhe = detalhe;
                    c.movimento = movimento;
                    c.lancamentos = estado;
                    c.lancamentosSaldo = {true, true};
                    SCOPED_TRACE(::testing::Message() << inicio.day() << " " << int(detalhe) << " " << int(movimento)
                                                      << " " << estado.importados);
                    const RazaoAuxiliarEmpresaLinhas paginas = LeRazaoAuxiliarEmpresa(db_.db(), c);
                    const RazaoAuxiliarEmpresaLinhas totais = TotaisRazaoAuxiliarEmpresa(db_.db(), c);
                    EXPECT_EQ(totais.saldoAnterior, paginas.saldoAnterior);
                    EXPECT_EQ(totais.debitos, paginas.debitos);
                    EXPECT_EQ(totais.creditos, paginas.creditos);
                    EXPECT_EQ(totais.saldoAtual, paginas.saldoAtual);
                    ++casos;
                }
    EXPECT_EQ(casos, 24);
    // Before 22 January: 10 + 100 - 5; before 1 February also the 7 imported on the 25th.
    CriteriosRazaoAuxiliarEmpresa c = porPartida(dia22, QDate(2024, 3, 31));
    c.lancamentosSaldo = {true, true};
    EXPECT_EQ(TotaisRazaoAuxiliarEmpresa(db_.db(), c).saldoAnterior, Money::fromInteger(112));
    EXPECT_EQ(TotaisRazaoAuxiliarEmpresa(db_.db(), c).debitos, *Money::parseBr("9,25"));
    c.detalhe = DetalheRazao::Sintetico;
    EXPECT_EQ(TotaisRazaoAuxiliarEmpresa(db_.db(), c).saldoAnterior, Money::fromInteger(105));
}

class RazaoAuxiliarJanela : public test::JanelaConsulta<RazaoAuxiliar> {};

// A long per-party ledger shows its first page and its grand totals at once:
// nothing past the first page is read until asked. Printed and exported from
// there (the rest read afresh) it is the ledger printed and exported with
// every row in the grid, the grand totals closing the print.
TEST_F(RazaoAuxiliarJanela, PorPartidaLongoMostraTotaisSemLerTudo) {
    for (int i = 0; i < 240; ++i)
        db_.db().execute("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, FLAG_DEB_CRED, "
                         "ORIGEM_LANC_CONT, VALOR_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP, "
                         "CODIGOUNIDADE, FLAG_CONT_LOTE) VALUES (?, '001  ', ?, ?, 'CP', ?, ?, ?, ?, '01', 'U1', ' ')",
                         {QString::number(1000 + i).rightJustified(10, '0'), i % 3 ? "1101000001 " : "1101000002 ",
                          i % 4 ? "D" : "C", i + 1, QDate(2024, 3, 1).addDays(i / 2).toString("yyyyMMdd"),
                          i % 2 ? "C" : "F", i % 2 ? "00001" : "00002"});
    QStringList exportadas;
    ui::DefineExportacaoGrade([&exportadas](ui::FormBase* f) {
        exportadas = pickers::LinhasExportacao(*f->findChild<ui::FlexGrid*>("grdconsulta"), {}, "a.txt");
    });
    frmConCTBRauEmp e;
    ConsultaAnoPorPartida(e);
    ASSERT_TRUE(msgs_.shown.isEmpty()) << msgs_.shown.value(0).text.toStdString();
    const RazaoAuxiliarEmpresaLinhas p =
        LeRazaoAuxiliarEmpresa(db_.db(), porPartida(QDate(2024, 1, 1), QDate(2024, 12, 31)));
    ASSERT_GT(p.linhas.size(), 2 * ui::LinhasPrimeiraPagina);
    const int linhas = int(p.linhas.size()) + 1 + (p.importadosSemLote > 0);
    ui::FlexGrid* g = e.findChild<ui::FlexGrid*>("grdconsulta");
    const int lidas = g->model()->rowCount();
    EXPECT_LT(lidas, int(p.linhas.size()));
    auto rotulo = [&e](const char* nome) { return e.findChild<QLabel*>(nome)->text(); };
    EXPECT_EQ(rotulo("lblTotalSaldoAnterior"), FormataValor(p.saldoAnterior));
    EXPECT_EQ(rotulo("lblTotalDebitos"), FormataValor(p.debitos));
    EXPECT_EQ(rotulo("lblTotalCreditos"), FormataValor(p.creditos));
    EXPECT_EQ(rotulo("lblTotalSaldoAtual"), FormataValor(p.saldoAtual));

    e.imprimir();
    e.findChild<QPushButton*>("cmdGeraArq")->click();
    ASSERT_TRUE(msgs_.shown.isEmpty()) << msgs_.shown.value(0).text.toStdString();
    EXPECT_EQ(g->model()->rowCount(), lidas);
    ASSERT_EQ(impressoras_.finished.size(), 1u);
    const QStringList exportadasAntes = exportadas;
    ASSERT_EQ(exportadasAntes.size(), linhas);
    // The same with every row in the grid.
    ASSERT_EQ(g->rows(), linhas);
    e.imprimir();
    e.findChild<QPushButton*>("cmdGeraArq")->click();
    ASSERT_EQ(impressoras_.finished.size(), 2u);
    auto semHora = [](QStringList l) {
        for (QString& x : l) x = x.section("DATA :", 0, 0);
        return l;
    };
    EXPECT_EQ(semHora(impressoras_.finished[0]), semHora(impressoras_.finished[1]));
    EXPECT_EQ(exportadas, exportadasAntes);
    const QString geral = impressoras_.finished[0].filter("TOTAL GERAL").value(0);
    EXPECT_TRUE(geral.contains(FormataValor(p.debitos))) << geral.toStdString();
    EXPECT_TRUE(geral.contains(FormataValor(p.saldoAtual))) << geral.toStdString();
    ui::DefineExportacaoGrade([](ui::FormBase* f) { pickers::AbreExportacaoGrade(f); });
}

// The view of the openings holds each entry to import or imported once, its
// amount signed; an entry flagged without its link is not in it.
TEST_F(RazaoAuxiliar, VisaoDosSaldosPorEstado) {
    db::Recordset rs = db_.db().snapshot("SELECT FLAG_CONT, SUM(VALOR) AS S, COUNT(*) AS N FROM ViewSaldoContDetAux "
                                         "WHERE CODIGOEMP = '01' GROUP BY FLAG_CONT ORDER BY FLAG_CONT");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["FLAG_CONT"].toString(), " ");
    EXPECT_EQ(rs["S"].toMoney(), Money::fromInteger(10 + 100 - 30 - 5 + 50 + 20 + 999));
    EXPECT_EQ(rs["N"].toInt(), 7);
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["FLAG_CONT"].toString(), "C");
    EXPECT_EQ(rs["S"].toMoney(), Money::fromInteger(7 - 50));
    EXPECT_EQ(rs["N"].toInt(), 2);
}

// One day with a debit and a credit gives two lines; every month group after
// the start month takes its opening at the first day of its month, so the
// entry of 3 February is in the February lines and not also in its opening.
TEST_F(RazaoAuxiliar, GruposDoMesComAberturaNoPrimeiroDia) {
    const struct {
        SaldoAuxiliar saldo;
        const char* janeiro;   // opening on 15 January
        const char* fevereiro; // opening on 1 February
        const char* fimFevereiro;
    } casos[] = {
        {SaldoAuxiliar::Efetivo, "300,00", "500,00", "470,00"},
        // Batch lines of 10 and 20 January and 2 February: the 2nd is after the cut.
        {SaldoAuxiliar::Calculado, "40,00", "100,00", "70,00"},
        // Pending entries to import: 10 before the start, then 100 - 5 in January.
        {SaldoAuxiliar::CalculadoAuxiliar, "10,00", "105,00", "75,00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.janeiro);
        CriteriosRazaoAuxiliar c = geral(QDate(2024, 1, 15), QDate(2024, 2, 9));
        c.saldo = caso.saldo;
        c.lancamentosSaldo = {true, false};
        const QStringList l = juntas(LeRazaoAuxiliar(db_.db(), c).linhas);
        const Money jan = *Money::parseBr(caso.janeiro);
        auto v = [](Money m) { return m.toBr(2, true); };
        EXPECT_EQ(l, QStringList({Caixa + "|||||",
                                  QString::fromUtf8("|Mês Janeiro/2024|%1|20/01/2024|100,00|0,00|%2")
                                      .arg(caso.janeiro, v(jan + Money::fromInteger(100))),
                                  QString("|||20/01/2024|0,00|5,00|%1").arg(v(jan + Money::fromInteger(95))),
                                  QString::fromUtf8("|Somatório do Mês de Janeiro/2024|||100,00|5,00|%1")
                                      .arg(v(jan + Money::fromInteger(95))),
                                  QString::fromUtf8("|Mês Fevereiro/2024|%1|03/02/2024|0,00|30,00|%2")
                                      .arg(caso.fevereiro, caso.fimFevereiro),
                                  QString::fromUtf8("|Somatório do Mês de Fevereiro/2024|||0,00|30,00|%1")
                                      .arg(caso.fimFevereiro),
                                  "||||||"}));
    }
}

// Per party the same cut: the party's closing is its opening plus its movement
// and equals the last running balance. A party without a register row (C00003,
// 999 on 10 February) is not listed.
TEST_F(RazaoAuxiliar, PorPartidaAnaliticoComBlocosDoMes) {
    CriteriosRazaoAuxiliarEmpresa c = porPartida(QDate(2024, 1, 15), QDate(2024, 3, 31));
    c.lancamentosSaldo = {true, false};
    const RazaoAuxiliarEmpresaLinhas r = LeRazaoAuxiliarEmpresa(db_.db(), c);
    EXPECT_EQ(juntas(r.linhas),
              QStringList({"C-00001|CLIENTE UM|||||", Caixa + "|||||",
                           QString::fromUtf8("|Mês Janeiro/2024|10,00|20/01/2024|100,00|0,00|110,00"),
                           "|||20/01/2024|0,00|5,00|105,00",
                           QString::fromUtf8("|Somatório do Mês de Janeiro/2024|||100,00|5,00|105,00"),
                           QString::fromUtf8("|Mês Fevereiro/2024|105,00|03/02/2024|0,00|30,00|75,00"),
                           QString::fromUtf8("|Somatório do Mês de Fevereiro/2024|||0,00|30,00|75,00"),
                           "C-00001|CLIENTE UM|10,00||100,00|35,00|75,00", "||||||"}));
    EXPECT_EQ(r.saldoAnterior, Money::fromInteger(10));
    EXPECT_EQ(r.debitos, Money::fromInteger(100));
    EXPECT_EQ(r.creditos, Money::fromInteger(35));
    EXPECT_EQ(r.saldoAtual, Money::fromInteger(75));
    // Party bounds other than C00000-T99999 compare type and code together.
    c.partidaInicial = "C00002";
    EXPECT_TRUE(LeRazaoAuxiliarEmpresa(db_.db(), c).linhas.empty());
}

// The party bounds left at C00000-T99999 select no party at all, so a type
// letter outside C to T is listed; any other bounds compare type and code.
TEST_F(RazaoAuxiliar, FaixaDePartidasSoQuandoAlterada) {
    db_.db().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL) VALUES ('X', '00004', 'OUTRO')");
    db_.db().execute("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, FLAG_DEB_CRED,"
                     " ORIGEM_LANC_CONT, VALOR_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP,"
                     " CODIGOUNIDADE, FLAG_CONT_LOTE) VALUES"
                     " ('0000000012', '001  ', '1101000002 ', 'D', 'CP', 3, '20240301', 'X', '00004', '01', 'U1', ' ')");
    const struct {
        const char* inicial;
        const char* final;
        QStringList partidas;
    } casos[] = {
        {"C00000", "T99999", {"C-00001", "X-00004"}},
        {"C00000", "T99998", {"C-00001"}},
        {"C00002", "Z99999", {"X-00004"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.final);
        CriteriosRazaoAuxiliarEmpresa c = porPartida(QDate(2024, 1, 1), QDate(2024, 3, 31));
        c.detalhe = DetalheRazao::Sintetico;
        c.partidaInicial = caso.inicial;
        c.partidaFinal = caso.final;
        QStringList partidas;
        for (const QStringList& l : LeRazaoAuxiliarEmpresa(db_.db(), c).linhas)
            if (!l[0].isEmpty() && l[2].isEmpty()) partidas << l[0]; // the party headers
        EXPECT_EQ(partidas, caso.partidas);
    }
}

// F00002 has entries on BANCO only before the period: 50 to import and 50
// imported against it. "Todas" shows the account without movement; "Movimento
// e/ou Saldo" only when the opening of the chosen entries is not zero. C00003
// (no register row) is never listed.
TEST_F(RazaoAuxiliar, ContasSemMovimentoDeTodasEMovimentoOuSaldo) {
    const struct {
        ContasRazao movimento;
        EstadoImportacao saldo;
        const char* banco; // the account's "Sintético" line; empty: not listed
    } casos[] = {
        {ContasRazao::MovimentoNoPeriodo, {true, true}, ""},
        {ContasRazao::Todas, {true, true}, "|0,00|0,00|0,00|0,00"},
        {ContasRazao::MovimentoOuSaldo, {true, true}, ""},
        {ContasRazao::MovimentoOuSaldo, {true, false}, "|50,00|0,00|0,00|50,00"},
        {ContasRazao::MovimentoOuSaldo, {false, true}, "|-50,00|0,00|0,00|-50,00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.banco);
        CriteriosRazaoAuxiliarEmpresa c = porPartida(QDate(2024, 1, 15), QDate(2024, 3, 31));
        c.detalhe = DetalheRazao::Sintetico;
        c.movimento = caso.movimento;
        c.lancamentosSaldo = caso.saldo;
        const QStringList l = juntas(LeRazaoAuxiliarEmpresa(db_.db(), c).linhas);
        EXPECT_FALSE(l.join(QChar('\n')).contains("C-00003"));
        const QString banco = caso.banco;
        if (banco.isEmpty()) {
            EXPECT_FALSE(l.join(QChar('\n')).contains("F-00002"));
            continue;
        }
        ASSERT_EQ(l.size(), 7);
        EXPECT_EQ(l[3], "|||||");
        EXPECT_EQ(l.mid(4), QStringList({"F-00002|FORNECEDOR DOIS||||", Banco + banco,
                                         "F-00002|FORNECEDOR DOIS" + banco}));
    }
    // "Analítico": the no-movement line on the start date in its month block.
    CriteriosRazaoAuxiliarEmpresa c = porPartida(QDate(2024, 1, 15), QDate(2024, 3, 31));
    c.movimento = ContasRazao::Todas;
    c.partidaInicial = "F00000";
    c.partidaFinal = "F99999";
    c.lancamentosSaldo = {true, false};
    EXPECT_EQ(juntas(LeRazaoAuxiliarEmpresa(db_.db(), c).linhas),
              QStringList({"F-00002|FORNECEDOR DOIS|||||", Banco + "|||||",
                           QString::fromUtf8("|Mês Janeiro/2024|50,00|15/01/2024|0,00|0,00|50,00"),
                           QString::fromUtf8("|Somatório do Mês de Janeiro/2024|||0,00|0,00|50,00"),
                           "F-00002|FORNECEDOR DOIS|50,00||0,00|0,00|50,00", "||||||"}));
}

// An entry whose application, document, number and origin begin with an
// accented letter: the printed ledger's default ranges reach it and a bounded
// range files it with its base letter; the per-party ledger's origin range too.
TEST_F(RazaoAuxiliar, FaixasDeTextoNaOrdemDoLeitor) {
    db_.db().execute(QString::fromUtf8(
        "INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, FLAG_DEB_CRED, ORIGEM_LANC_CONT,"
        " VALOR_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP, CODIGOUNIDADE, FLAG_CONT_LOTE,"
        " APLICACAO, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL) VALUES ('0000000012', '001  ', '1101000002 ', 'D', 'ÉX',"
        " 77, '20240301', 'C', '00001', '01', 'U1', ' ', 'ÁGUA', 'ÍT', 'ÓRBITA')"));
    const auto valores = [this](const char* ap, const char* doc, const char* num, const char* ori) {
        CriteriosRazaoAuxiliarImpresso c;
        c.empresa = "01";
        c.plano = "001";
        c.contaInicial = "1101000002";
        c.contaFinal = "1101000002";
        const auto faixa = test::FaixaDeTexto;
        faixa(ap, 15, c.aplicacaoInicial, c.aplicacaoFinal);
        faixa(doc, 10, c.documentoInicial, c.documentoFinal);
        faixa(num, 10, c.numeroInicial, c.numeroFinal);
        faixa(ori, 2, c.origemInicial, c.origemFinal);
        QStringList v;
        LeRazaoAuxiliarImpresso(db_.db(), c, [&v](const LancamentoAuxiliar& l) { v << l.valor.toPlain(); });
        return v;
    };
    EXPECT_TRUE(valores("", "", "", "").contains("77.00"));
    EXPECT_TRUE(valores("A", "I", "O", "E").contains("77.00"));
    EXPECT_FALSE(valores("B", "", "", "").contains("77.00"));
    EXPECT_FALSE(valores("", "", "", "F").contains("77.00"));

    CriteriosRazaoAuxiliarEmpresa p = porPartida(QDate(2024, 1, 1), QDate(2024, 12, 31));
    const auto listado = [this, &p] {
        for (const QStringList& l : LeRazaoAuxiliarEmpresa(db_.db(), p).linhas)
            if (l.join('|').contains("77,00")) return true;
        return false;
    };
    EXPECT_TRUE(listado());
    p.origemInicial = "E ";
    p.origemFinal = "EZ";
    EXPECT_TRUE(listado());
    p.origemInicial = "F ";
    p.origemFinal = "ZZ";
    EXPECT_FALSE(listado());
}

} // namespace
} // namespace zeko::accounting
