// The pending-entry queries over a generated set of pending entries: the overall
// query, analytic, every entry of the plan, and the receipt query, analytic and
// synthetic, every receipt; each read whole through our reader against the
// statements it ran, values written in, on the bare database (what the sqlite3
// shell does). Medians of the rounds.
//   zeko-bench-pendentes --arquivo F --lancamentos N [--rodadas R]
// One entry in five is imported (with its batch link), one in three has a
// second history line; half belong to a receipt (ten per receipt), one in
// seven to a receipt's item.
#include "accounting/queries/LeitorAuxiliaresRecebimento.h"
#include "accounting/queries/LeitorPendentes.h"
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "comum/Opcoes.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/money/Money.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDate>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

namespace {

// Writes into the session's database as it stands and opens nothing itself, so the chart must have
// been generated first. Every choice derives from the entry number i, which makes two runs with
// the same n produce the same rows.
void geraPendentes(int n) {
    db::Database& b = banco();
    db::Transaction t(b);
    // Codes 00000 to 00499 exist under both types, so the i % 500 of an entry finds its party
    // whichever type it takes: entry 7 belongs to C 00007 and entry 8 to F 00008.
    for (int p = 0; p < 500; ++p)
        for (const char* tipo : {"C", "F"})
            b.execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES (?, ?, ?)",
                      {QString(tipo), QString::number(p).rightJustified(5, '0'), QString("PARTE %1").arg(p)});
    // Origin and unit both follow i % 4, so they go in pairs: U0 with CP, U1 with CR, U2 with RM
    // and U3 with FT.
    const char* origens[] = {"CP", "CR", "RM", "FT"};
    // Adding i % 360 days keeps the dates between 1 January and 25 December 2024.
    const QDate inicio(2024, 1, 1);
    for (int i = 1; i <= n; ++i) {
        const QString nro = QString::number(i).rightJustified(10, '0');
        const QString unidade = QString("U%1").arg(i % 4);
        // Drives both the 'C' flag of the entry and its LOTEIMPORTADO row below; the two must
        // agree for an entry to count as imported and have its batch.
        const bool importado = i % 5 == 0;
        // The plan is stored here padded to five characters, while the batch link uses '001'.
        // Accounts cycle through 200 codes: entry 37 gets 1101000037 and a trailing blank. Values
        // run from 1 to 1000, and three neighbouring entries share a document number, as 3, 4 and
        // 5 share 1.
        b.execute("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, FLAG_DEB_CRED, "
                  "ORIGEM_LANC_CONT, VALOR_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP, "
                  "CODIGOUNIDADE, FLAG_CONT_LOTE, APLICACAO, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL) "
                  "VALUES (?, '001  ', ?, ?, ?, ?, ?, ?, ?, '01', ?, ?, ?, 'NF', ?)",
                  {nro, QString("11010%1 ").arg(i % 200, 5, 10, QChar('0')), QString(i % 2 ? "D" : "C"),
                   QString(origens[i % 4]), Money::fromInteger(i % 1000 + 1), inicio.addDays(i % 360).toString("yyyyMMdd"),
                   QString(i % 2 ? "C" : "F"), QString::number(i % 500).rightJustified(5, '0'), unidade,
                   QString(importado ? "C" : " "), QString("A%1").arg(i % 10), QString::number(i / 3)});
        // Dividing by 100 puts twenty imported entries in a batch: 100, 105 and so on up to 195 go
        // to L1.
        if (importado)
            b.execute("INSERT INTO LOTEIMPORTADO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, CTBCODIGOEMP, CTBCODIGOUNIDADE, "
                      "NRO_LANC_CONTABIL) VALUES ('01', '001', ?, '01', ?, ?)",
                      {QString("L%1").arg(i / 100), unidade, nro});
        b.execute("INSERT INTO CTBALCHI (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL, HIST_LANC_CONTABIL) "
                  "VALUES ('01', ?, ?, '01', ?)",
                  {unidade, nro, QString("HISTORICO DO LANCAMENTO %1").arg(i)});
        if (i % 3 == 0)
            b.execute("INSERT INTO CTBALCHI (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL, "
                      "HIST_LANC_CONTABIL) VALUES ('01', ?, ?, '02', 'SEGUNDA LINHA')",
                      {unidade, nro});
        // Twenty consecutive numbers share a receipt and the even ones are linked to it: 40, 42
        // and so on up to 58 give the ten entries of R000002, five in U0 and five in U2. The first
        // receipt, R000000, has nine because numbering starts at 1.
        const QString recebimento = QString("R%1").arg(i / 20, 6, 10, QChar('0'));
        if (i % 2 == 0)
            b.execute("INSERT INTO CTBALCRE (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, NUMERO_NRM) VALUES ('01', ?, ?, ?)",
                      {unidade, nro, recebimento});
        // The link to an item takes two rows that must agree on unit, item, document type and
        // number: entry 21 writes IT21 and document 21 in both, and the ADMANRTR row leads on to
        // receipt R000001. Multiples of 14 have this link and the direct one above.
        if (i % 7 == 0) {
            const QString item = QString("IT%1").arg(i);
            b.execute("INSERT INTO CTBALCTR (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, CODIGO_ITEM, DOCUMENTO_ESTOQUE, "
                      "NUMERO_DOC_KARDEX) VALUES ('01', ?, ?, ?, 'EST', ?)",
                      {unidade, nro, item, QString::number(i)});
            b.execute("INSERT INTO ADMANRTR (ANRTR_EMPRESA, ANRTR_UNIDADE, ANRTR_NUM_NRM, ANRTR_COD_ITEM, "
                      "ANRTR_DOCUMENTO, ANRTR_NUM_DOCUM) VALUES ('01', ?, ?, ?, 'EST', ?)",
                      {unidade, recebimento, item, QString::number(i)});
        }
    }
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads the platform when QApplication is constructed, so the default has to be set before
    // that; a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto opcoes = bench::LeOpcoes(app.arguments(), {"arquivo", "lancamentos"}, "--arquivo F --lancamentos N [--rodadas R]");
    // Status 2 marks unusable options, apart from the 1 returned when the run itself fails.
    if (!opcoes) return 2;
    const bench::Opcoes& o = *opcoes;
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    try {
        // A file left from an earlier run would bring its own rows into the set, so generation
        // starts from none.
        QFile::remove(o.value("arquivo"));
        geraPlano(o.value("arquivo"), 2000);
        // Ten digit positions, matching the ten digits of the generated account codes.
        sessao().EmpresaMascaraConta = "9.9.9.99.99999";
        geraPendentes(o.value("lancamentos").toInt());
        const int rodadas = bench::Rodadas(o);
        accounting::CriteriosPendentes geral;
        geral.empresa = "01";
        geral.plano = "001";
        geral.leiaute = accounting::LeiautePendentes::Analitico;
        geral.estado = {true, true};
        accounting::CriteriosRecebimento recebimento;
        recebimento.empresa = "01";
        recebimento.plano = "001";
        recebimento.estado = {true, true};
        // Copied from the analytic criteria so that the two receipt readings differ in this flag
        // alone.
        accounting::CriteriosRecebimento sintetico = recebimento;
        sintetico.sintetico = true;
        // Each reading returns its number of rows. The lambdas hold the criteria by reference, so
        // these must outlive the call.
        MedeLeituras(o.value("arquivo"), rodadas, {
                                                      {"7.3.2.5 analítico, todos", [&] { return accounting::LePendentes(banco(), geral).size(); }},
                                                      {"7.3.2.8 recebimento analítico, todos", [&] { return accounting::LeRecebimento(banco(), recebimento).linhas.size(); }},
                                                      {"7.3.2.8 recebimento sintético, todos", [&] { return accounting::LeRecebimento(banco(), sintetico).linhas.size(); }},
                                                  });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        return 1;
    }
    sessao().reset();
    return 0;
}
