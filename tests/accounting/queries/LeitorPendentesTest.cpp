// The pending-entry queries: entries to import, imported with their batch,
// flagged without a link (never listed), without a party register row
// (listed with a blank name), in two units and on an account missing from
// the plan; the layouts' rows and totals per criteria, and the query by
// document and number with its ranges, pattern and history reference.
#include "accounting/queries/EstadoImportacao.h"
#include "accounting/queries/LeitorPendentes.h"
#include "accounting/queries/LinhasJuntas.h"
#include "accounting/queries/frmConCTBLai.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

using test::juntas;

// The masked form of the stored code, 1101000001, with two blanks at the end: the reader's rows
// keep them, so the expected rows must too.
const QString Caixa = "1.1.01.000001  ";
const QString Banco = "1.1.01.000002  ";
// Used by entry 6 and absent from the accounts inserted below, so its description comes out empty
// or replaced, depending on the layout.
const QString SemConta = "1.1.01.000009  ";

// Holds the shared data of the pending-entry tests: seven entries whose differing amounts let a
// grand total tell which of them were listed.
class Pendentes : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        // The mask splits the ten digits of a code into groups of 1, 1, 2 and 6, so 1101000001 is
        // shown as 1.1.01.000001.
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        // Entries still to import are 1, 2, 5 and 6: debits 100 + 5 = 105, credits 40 + 25 = 65.
        // Entry 3, imported with batch L7, adds 60 to the debits, making 165. If entry 4 (70) or
        // entry 7 (9) slipped in, the totals would show it. History is keyed by unit as well as
        // number: OUTRA UNIDADE has the number of entry 1 but belongs to U2, so it must not appear
        // under it.
        for (const char* sql : {
                 "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'GERAL', 'R$')",
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) VALUES"
                 " ('01', '001', '1101000001', 'CAIXA', '5'), ('01', '001', '1101000002', 'BANCO', '5')",
                 "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES"
                 " ('C', '00001', 'CLI UM'), ('F', '00002', 'FORN')",
                 "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_CENTRO) VALUES"
                 " ('01', 'U1', 'A1', 'CC1')",
                 // 4 is flagged without its link; 5's party C00003 has no register row;
                 // 6's account is not in the plan; 7 belongs to another company.
                 "INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, FLAG_DEB_CRED,"
                 " ORIGEM_LANC_CONT, VALOR_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP,"
                 " CODIGOUNIDADE, FLAG_CONT_LOTE, APLICACAO, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL) VALUES"
                 " ('0000000001', '001  ', '1101000001 ', 'D', 'CP', 100, '20240105', 'C', '00001', '01', 'U1', ' ',"
                 "  'A1', 'NF', '123'),"
                 " ('0000000002', '001  ', '1101000001 ', 'C', 'CR', 40, '20240110', 'F', '00002', '01', 'U2', ' ',"
                 "  'A1', 'DP', '9'),"
                 " ('0000000003', '001  ', '1101000001 ', 'D', 'CP', 60, '20240112', 'C', '00001', '01', 'U1', 'C',"
                 "  'A2', 'NF', '124'),"
                 " ('0000000004', '001  ', '1101000001 ', 'D', 'CP', 70, '20240113', 'C', '00001', '01', 'U1', 'C',"
                 "  'A2', 'NF', '125'),"
                 " ('0000000005', '001  ', '1101000002 ', 'C', 'CP', 25, '20240120', 'C', '00003', '01', 'U1', ' ',"
                 "  'A3', 'REC', '777'),"
                 " ('0000000006', '001  ', '1101000009 ', 'D', 'CP', 5, '20240121', 'C', '00001', '01', 'U1', ' ',"
                 "  'A1', 'NF', '126'),"
                 " ('0000000007', '001  ', '1101000001 ', 'D', 'CP', 9, '20240105', 'C', '00001', '02', 'U1', ' ',"
                 "  'A1', 'NF', '123')",
                 "INSERT INTO LOTEIMPORTADO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, CTBCODIGOEMP, CTBCODIGOUNIDADE,"
                 " NRO_LANC_CONTABIL) VALUES ('01', '001', 'L7', '01', 'U1', '0000000003')",
                 "INSERT INTO CTBALCHI (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL, HIST_LANC_CONTABIL)"
                 " VALUES ('01', 'U1', '0000000001', '01', 'PAGO NF 123 REF 999'), ('01', 'U1', '0000000001', '02',"
                 " 'SEGUNDA LINHA'), ('01', 'U2', '0000000001', '01', 'OUTRA UNIDADE'),"
                 " ('01', 'U1', '0000000005', '01', 'BAIXA DA NF 123')",
             })
            db_.db().execute(QString::fromUtf8(sql));
    }

    // The first flag of the state asks for entries to import, the second for imported ones. Left
    // out, the state means to import only, as the totals of 105,00 and 65,00 show.
    static CriteriosPendentes geral(LeiautePendentes l, EstadoImportacao e = {}) {
        CriteriosPendentes c;
        c.empresa = "01";
        c.plano = "001";
        c.leiaute = l;
        c.estado = e;
        return c;
    }
};

// Compares the whole listing, separators included. Account code and description appear on the
// first row of each account, history lines after the first get rows of their own, and entry 2,
// with no history, gets the substitute text.
TEST_F(Pendentes, AnaliticoPorContaComHistoricosETotais) {
    EXPECT_EQ(juntas(LePendentes(db_.db(), geral(LeiautePendentes::Analitico))),
              QStringList({
                  Caixa + "|05/01/2024|A1|C-00001-CLI UM|CP|NF|123|PAGO NF 123 REF 999|100,00|0,00||CAIXA",
                  "|||||||SEGUNDA LINHA||||",
                  QString::fromUtf8("|10/01/2024|A1|F-00002-FORN|CR|DP|9|LANÇAMENTO SEM HISTÓRICO|0,00|40,00||"),
                  "|||||||Total Conta |100,00|40,00||CAIXA",
                  "|||||||||||",
                  Banco + "|20/01/2024|A3|C-00003-|CP|REC|777|BAIXA DA NF 123|0,00|25,00||BANCO",
                  "|||||||Total Conta |0,00|25,00||BANCO",
                  "|||||||||||",
                  SemConta + QString::fromUtf8("|21/01/2024|A1|C-00001-CLI UM|CP|NF|126|LANÇAMENTO SEM HISTÓRICO|5,00|0,00||"),
                  "|||||||Total Conta |5,00|0,00||",
                  "|||||||||||",
                  "|||||||Total Geral |105,00|65,00||",
              }));
}

// Import state and layouts: what each lists and its grand totals.
TEST_F(Pendentes, EstadoELeiauteDecidemLinhasETotais) {
    // Each case fixes how the listing starts and ends instead of all its rows. The start shows the
    // layout's columns and order, the end shows by its sums which entries were taken.
    const struct {
        LeiautePendentes leiaute;
        EstadoImportacao estado;
        QStringList primeiras; // the first rows
        QString geral;
    } casos[] = {
        {LeiautePendentes::Analitico,
         {false, true},
         {Caixa + QString::fromUtf8("|12/01/2024|A2|C-00001-CLI UM|CP|NF|124|LANÇAMENTO SEM HISTÓRICO|60,00|0,00|L7|CAIXA")},
         "|||||||Total Geral |60,00|0,00||"},
        {LeiautePendentes::Analitico,
         {true, true},
         {Caixa + "|05/01/2024|A1|C-00001-CLI UM|CP|NF|123|PAGO NF 123 REF 999|100,00|0,00||CAIXA",
          "|||||||SEGUNDA LINHA||||",
          QString::fromUtf8("|10/01/2024|A1|F-00002-FORN|CR|DP|9|LANÇAMENTO SEM HISTÓRICO|0,00|40,00||"),
          QString::fromUtf8("|12/01/2024|A2|C-00001-CLI UM|CP|NF|124|LANÇAMENTO SEM HISTÓRICO|60,00|0,00|L7|")},
         "|||||||Total Geral |165,00|65,00||"},
        {LeiautePendentes::Detalhado,
         {true, true},
         {Caixa + "|CAIXA|05/01/2024|U1|A1|CC1|C-00001-CLI UM|NF|123|PAGO NF 123 REF 999|100,00|0,00||CP",
          "|||||||||SEGUNDA LINHA||||",
          QString::fromUtf8("||10/01/2024|U2|A1||F-00002-FORN|DP|9|LANÇAMENTO SEM HISTÓRICO|0,00|40,00||CR")},
         "|||||||||Total Geral |165,00|65,00||"},
        {LeiautePendentes::Sintetico,
         {true, false},
         {Caixa + "|05/01/2024|A1|C-00001-CLI UM|CP|CAIXA|100,00|0,00|",
          "|10/01/2024|A1|F-00002-FORN|CR|CAIXA|0,00|40,00|", "|||||Total Conta |100,00|40,00|", "||||||||",
          Banco + "|20/01/2024|A3|C-00003-|CP|BANCO|0,00|25,00|", "|||||Total Conta |0,00|25,00|", "||||||||",
          SemConta + QString::fromUtf8("|21/01/2024|A1|C-00001-CLI UM|CP|CONTA CONTÁBIL NÃO CADASTRADA|5,00|0,00|")},
         "|||||Total Geral |105,00|65,00|"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.geral.toStdString());
        const QStringList r = juntas(LePendentes(db_.db(), geral(caso.leiaute, caso.estado)));
        // Must stop here if there are too few rows: last() on an empty list is not allowed. The
        // expected starts are not empty, so passing this check means there is a last row.
        ASSERT_GE(r.size(), caso.primeiras.size());
        EXPECT_EQ(r.mid(0, int(caso.primeiras.size())), caso.primeiras);
        EXPECT_EQ(r.last(), caso.geral);
    }
}

// Criteria: each bound keeps the entries it should, the value test applies to
// each entry ("Analítico") or to each sum ("Sintético").
TEST_F(Pendentes, CriteriosFiltram) {
    // Reduces a listing to its grand total, the last row, or to a fixed text when there are no
    // rows, since back() needs at least one.
    auto total = [this](const CriteriosPendentes& c) {
        const auto r = LePendentes(db_.db(), c);
        return r.empty() ? QString("Sem movimento") : r.back().join('|');
    };
    CriteriosPendentes c = geral(LeiautePendentes::Analitico, {true, true});
    // The party bounds join the type letter and the code, as in F00002. This range holds entry 2
    // alone, a credit of 40.
    c.partidaInicial = "F00000";
    c.partidaFinal = "F99999";
    EXPECT_EQ(total(c), "|||||||Total Geral |0,00|40,00||");
    c = geral(LeiautePendentes::Analitico, {true, true});
    // Starting after C00001 leaves C00003 of entry 5, which shows that a party without a register
    // row can still be filtered by its code.
    c.partidaInicial = "C00002";
    c.partidaFinal = "C99999";
    EXPECT_EQ(total(c), "|||||||Total Geral |0,00|25,00||");
    c = geral(LeiautePendentes::Analitico);
    c.debito = false;
    EXPECT_EQ(total(c), "|||||||Total Geral |0,00|65,00||");
    c = geral(LeiautePendentes::Analitico);
    // Both days are inclusive: entry 2 is dated the 10th and entry 5 the 20th, 40 + 25 = 65.
    c.inicio = QDate(2024, 1, 10);
    c.fim = QDate(2024, 1, 20);
    EXPECT_EQ(total(c), "|||||||Total Geral |0,00|65,00||");
    c = geral(LeiautePendentes::Analitico);
    c.origemInicial = "CR";
    c.origemFinal = "CR";
    EXPECT_EQ(total(c), "|||||||Total Geral |0,00|40,00||");
    c = geral(LeiautePendentes::Analitico);
    // Two lower bounds act together. The account bound leaves entries 5 and 6; entry 6 has
    // application A1 and falls to the second bound, so 25 remains.
    c.contaInicial = "1101000002";
    c.aplicacaoInicial = "A2";
    EXPECT_EQ(total(c), "|||||||Total Geral |0,00|25,00||");
    c = geral(LeiautePendentes::Analitico);
    // The exact test looks at valorInicial alone; entry 2 is the one with 40.
    c.valorIgual = true;
    c.valorInicial = Money::fromInteger(40);
    EXPECT_EQ(total(c), "|||||||Total Geral |0,00|40,00||");
    c = geral(LeiautePendentes::Sintetico);
    // The bounds include 100 and 40 and leave out the 25 and 5 of the other accounts.
    c.valorInicial = Money::fromInteger(30);
    c.valorFinal = Money::fromInteger(100);
    EXPECT_EQ(total(c), "|||||Total Geral |100,00|40,00|");
    // Nothing passes, although the two rows of the first account add up to 140: the test is on
    // each listed sum, not on the account's total.
    c.valorInicial = Money::fromInteger(101);
    c.valorFinal = Money::fromInteger(200);
    EXPECT_EQ(total(c), "Sem movimento");
}

// Criteria for both import states with the ranges at their defaults; the tests narrow what they
// need.
CriteriosPendentesDocumento porDocumento() {
    CriteriosPendentesDocumento c;
    c.empresa = "01";
    c.plano = "001";
    c.estado = {true, true};
    return c;
}

TEST_F(Pendentes, PorDocumentoENumero) {
    CriteriosPendentesDocumento c = porDocumento();
    c.documentoInicial = "NF";
    c.documentoFinal = "NF";
    c.numeroInicial = "123";
    c.numeroFinal = "124";
    // Adds a subtotal after each document and number, and the account code is then repeated at the
    // start of each document.
    c.porDocumento = true;
    EXPECT_EQ(juntas(LePendentesDocumento(db_.db(), c)),
              QStringList({
                  Caixa + "|05/01/2024|A1|CP|NF|123|C-00001-CLI UM|PAGO NF 123 REF 999|100,00|0,00||CAIXA",
                  "|||||||SEGUNDA LINHA||||",
                  QString::fromUtf8("||||NF|123||Total Doc./Número |100,00|0,00||"),
                  "|||||||||||",
                  Caixa + QString::fromUtf8("|12/01/2024|A2|CP|NF|124|C-00001-CLI UM|LANÇAMENTO SEM HISTÓRICO|60,00|0,00|L7|CAIXA"),
                  QString::fromUtf8("||||NF|124||Total Doc./Número |60,00|0,00||"),
                  "|||||||||||",
                  "|||||||Total Geral |160,00|0,00||",
              }));
    // "Como": the user's pattern; the first history line naming the initial
    // number brings entry 5 in from outside the document range.
    c.numeroComo = true;
    // The pattern takes numbers 123, 124 and 126, so the sum is 100 + 60 + 5 = 165. Entry 6 with
    // 126 is counted though numeroFinal is still 124: the upper bound plays no part in a pattern
    // search. Entry 4, number 125, stays out for want of its batch link.
    c.numeroInicial = "12%";
    c.porDocumento = false;
    EXPECT_EQ(LePendentesDocumento(db_.db(), c).back().join('|'), "|||||||Total Geral |165,00|0,00||");
    c.numeroComo = false;
    c.numeroInicial = "123";
    c.numeroFinal = "123";
    // Entry 1 matches by document and number, 100 in debits. Entry 5 is REC 777, but its history
    // reads BAIXA DA NF 123, so its credit of 25 is added.
    c.referenciaHistorico = true;
    EXPECT_EQ(LePendentesDocumento(db_.db(), c).back().join('|'), "|||||||Total Geral |100,00|25,00||");
    // Synthetic by account: the sums with the account's description.
    c.referenciaHistorico = false;
    // The ranges are opened again below, so the grand total is back to the 165,00 and 65,00 of
    // both states together.
    c.sintetico = true;
    c.documentoInicial.clear();
    c.documentoFinal = "ZZZZZZZZZZ";
    c.numeroInicial.clear();
    c.numeroFinal = "ZZZZZZZZZZ";
    const QStringList s = juntas(LePendentesDocumento(db_.db(), c));
    EXPECT_EQ(s.first(), Caixa + "|05/01/2024|CP|NF|123|C-00001-CLI UM|CAIXA|100,00|0,00");
    EXPECT_EQ(s.last(), "||||||Total Geral |165,00|65,00");
}

// Applications, origins and documents that begin with an accented letter: the
// default ranges reach them, a bounded range files them with their base
// letter; in the listings and in the count of imported entries without a batch.
class PendentesAcentos : public Pendentes {
protected:
    // Amounts 1, 2, 4 and 8 make each total identify its entries: the credits to import become 65
    // + 1 + 2 + 4 = 72, and the 8 of entry 11 would show if it were listed.
    void SetUp() override {
        Pendentes::SetUp();
        // 8 to 10 to import (1, 2 and 4 to the credit); 11 imported without its batch.
        db_.db().execute(QString::fromUtf8(
            "INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, FLAG_DEB_CRED,"
            " ORIGEM_LANC_CONT, VALOR_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP,"
            " CODIGOUNIDADE, FLAG_CONT_LOTE, APLICACAO, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL) VALUES"
            " ('0000000008', '001  ', '1101000002 ', 'C', 'CP', 1, '20240122', 'C', '00001', '01', 'U1', ' ',"
            "  'ÉDI', 'NF', '200'),"
            " ('0000000009', '001  ', '1101000002 ', 'C', 'ÉS', 2, '20240122', 'C', '00001', '01', 'U1', ' ',"
            "  'A1', 'NF', '201'),"
            " ('0000000010', '001  ', '1101000002 ', 'C', 'CP', 4, '20240122', 'C', '00001', '01', 'U1', ' ',"
            "  'A1', 'ítem', '202'),"
            " ('0000000011', '001  ', '1101000002 ', 'C', 'ÉS', 8, '20240122', 'C', '00001', '01', 'U1', 'C',"
            "  'ÉDI', 'ítem', 'ÁB1')"));
    }
};

TEST_F(PendentesAcentos, FaixasDeTextoNaOrdemDoLeitor) {
    struct Caso {
        const char* campo; // "aplicacao", "origem", "documento" or "numero"
        const char *inicial, *final;
        const char* pendentes; // the grand total's credit, or "-" for nothing listed
        int semLote;           // imported without a batch
    };
    // The count of 2 is entry 4 and entry 11, both flagged as imported without a link.
    // Applications from A to DZ lose only ÉDI, 72 - 1 = 71. Documents from J keep NF and REC, 25 +
    // 1 + 2 = 28. EDI to EDI finds ÉDI, so the accent is ignored at both ends. Number ÁB1 belongs
    // to entry 11, which is not pending, hence no listing but a count of 1.
    const Caso casos[] = {
        {"aplicacao", "", "ZZZZZZZZZZZZZZZ", "72,00", 2},
        {"aplicacao", "E", "EZ", "1,00", 1},
        {"aplicacao", "EDI", "EDI", "1,00", 1},
        {"aplicacao", "F", "ZZZZZZZZZZZZZZZ", "-", 0},
        {"aplicacao", "A", "DZ", "71,00", 1},
        {"origem", "", "ZZ", "72,00", 2},
        {"origem", "E", "EZ", "2,00", 1},
        {"origem", "F", "ZZ", "-", 0},
        {"documento", "", "ZZZZZZZZZZ", "72,00", 2},
        {"documento", "I", "IZ", "4,00", 1},
        {"documento", "J", "ZZZZZZZZZZ", "28,00", 1},
        {"numero", "A", "AZ", "-", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.inicial + ".." + c.final);
        const QString campo = QString::fromLatin1(c.campo), ini = QString::fromUtf8(c.inicial),
                      fim = QString::fromUtf8(c.final);
        CriteriosPendentesDocumento d = porDocumento();
        // Back to the default state, entries to import, because porDocumento asks for both.
        d.estado = {};
        FiltroSemLote s;
        s.empresa = "01";
        s.plano = "001  ";
        // Widest bounds for what is not being tested. Dates are stored as yyyymmdd text, so
        // 99999999 sorts after them.
        s.contaInicial = QString(11, ' ');
        s.contaFinal = "ZZZZZZZZZZZ";
        s.dataFinal = "99999999";
        // The same pair of bounds goes to the listing and to the count, so each row of the table
        // checks both against one range.
        if (campo == "aplicacao") {
            d.aplicacaoInicial = s.aplicacaoInicial = ini;
            d.aplicacaoFinal = s.aplicacaoFinal = fim;
        } else if (campo == "origem") {
            d.origemInicial = s.origemInicial = ini;
            d.origemFinal = s.origemFinal = fim;
        } else if (campo == "documento") {
            d.documentoInicial = s.documentoInicial = ini;
            d.documentoFinal = s.documentoFinal = fim;
        } else {
            d.numeroInicial = s.numeroInicial = ini;
            d.numeroFinal = s.numeroFinal = fim;
        }
        const auto linhas = LePendentesDocumento(db_.db(), d);
        // Cell 9 is the credit of the grand total row; the accented entries are all credits.
        EXPECT_EQ(linhas.empty() ? QString("-") : linhas.back().value(9), QString::fromUtf8(c.pendentes));
        // The listing by account is checked just for the two ranges it shares with the query by
        // document.
        if (campo != "documento" && campo != "numero") {
            CriteriosPendentes g = geral(LeiautePendentes::Analitico);
            // Copies just the common base part of the criteria, bounds included; the layout set by
            // geral stays as it is.
            static_cast<FiltroPendentes&>(g) = d;
            const auto l = LePendentes(db_.db(), g);
            EXPECT_EQ(l.empty() ? QString("-") : l.back().value(9), QString::fromUtf8(c.pendentes));
        }
        EXPECT_EQ(ContaImportadosSemLote(db_.db(), s), c.semLote);
    }
}

// The window: a result with only "Crédito" hides the debit column; the
// printout follows the last query's layout.
TEST_F(Pendentes, JanelaOcultaColunaDoSinalNaoMarcado) {
    frmConCTBLai f;
    // Controls are found by object name, which must match exactly, accent included: findChild
    // gives a null pointer for an unknown name.
    f.findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"))->setText("001");
    f.findChild<QCheckBox*>("ChkDebito")->setChecked(false);
    f.consultar();
    // A message here would mean that the query was stopped, and the grid checks below would have
    // nothing to read.
    ASSERT_TRUE(msgs_.shown.isEmpty()) << msgs_.shown.value(0).text.toStdString();
    const ui::FlexGrid* g = f.findChild<ui::FlexGrid*>("grdconsulta");
    // Column 8 is debit and 9 credit. A width of zero hides the column while the others keep their
    // places, so the cell numbers below still hold.
    EXPECT_EQ(g->colWidth(8), 0);
    EXPECT_GT(g->colWidth(9), 0);
    // The last row is the grand total, and its credit is 40 + 25 = 65, the same as the reader
    // gives without debits.
    EXPECT_EQ(g->textMatrix(g->rows() - 1, 7), "Total Geral ");
    EXPECT_EQ(g->textMatrix(g->rows() - 1, 9), "65,00");
    // A value typed wrong stops the query with its message.
    f.findChild<QLineEdit*>("txtValorInicial")->setText("abc");
    f.consultar();
    // The list must hold exactly this one text, so the first query left none behind and the second
    // gives no further message.
    EXPECT_EQ(textos(), QStringList{QString::fromUtf8("Valor inválido. Corrija e tente novamente.")});
}

} // namespace
} // namespace zeko::accounting
