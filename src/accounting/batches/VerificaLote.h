#pragma once
// "Verifica Lote": may this journal batch be effectuated into the monthly
// balances? Its debits equal its credits day by day and in total, none of its
// accounts is inactive, all its lines fall in one month and, once the company
// has balances, no open batch has lines in the month before and that month has
// been closed (the batch's month already has balance rows).
//
//   auto r = VerificaLote({"01", "001", "0000000007"}, ModoVerificaLote::Cadastro);
//   MostraAvisos(r.avisos);  // the window shows what the check found
//   if (r.aprovado) ...
#include "accounting/common/ChaveLote.h"
#include "common/Avisos.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QString>

namespace zeko::accounting {

// The batch registers only report, and a day out of balance is a warning there;
// the effectuation window fails the batch on it and, when the other rules pass,
// rewrites the header's line count and value from the lines. The check the
// effectuation makes right before writing is the window's, but leaves the
// header to the effectuation's own transaction.
enum class ModoVerificaLote {
    Cadastro,
    Efetivacao,
    EfetivacaoEmCurso
};

// How the effectuation of one batch ends, each rule the program applies in
// its check (VerificaLote) and its write (EfetivaLote). On a server the
// function EFETIVALOTE restates them in its parts (named beside each): where
// a part finds a rule it leaves the batch to the program, having written
// nothing. RegrasEfetivacaoTest holds a case of every value on both databases
// and fails on a value without one: a rule added here needs its case there
// and, for a server, its restatement.
enum class RegraEfetivacao {
    Aceito,                    // written: EFETIVALOTE_POSTA
    DiasSemEquilibrio,         // a day's debits differ from its credits: EFETIVALOTE_CONFERE
    ContaInativa,              // EFETIVALOTE_CONFERE
    SemLinhas,                 // EFETIVALOTE_CONFERE, EFETIVALOTE_RELIDO
    LotesAnterioresAbertos,    // open lines in the month before: EFETIVALOTE_MESES
    PeriodoAnteriorNaoFechado, // the month's balances not begun: EFETIVALOTE_MESES
    ForaDoMes,                 // lines in two months: EFETIVALOTE_CONFERE, EFETIVALOTE_RELIDO
    TotalAlemDaColuna,         // the batch's total: EFETIVALOTE_CONFERE, EFETIVALOTE_RELIDO
    DebitoDiferenteDoCredito,  // EFETIVALOTE_CONFERE, EFETIVALOTE_RELIDO
    JaEfetivado,               // no longer open: EFETIVALOTE_MARCA
    PeriodoFechado,            // the month or the imports closed: EFETIVALOTE_PERIODO
    FechamentoEmCurso,         // the closing's lock row: EFETIVALOTE_PERIODO
    SaldoAlemDaColuna,         // an account's month past its column: the upsert's failure in EFETIVALOTE
    LinhaNegativa,             // written by the program's per-account path: EFETIVALOTE_RELIDO hands it over
    ContasEquivalentes,        // written with the equivalent plans' batches: EFETIVALOTE_CONFERE hands it over
    EquivalenteRecusado,       // an equivalent plan's batch cannot be written: handed over as above
    Quantidade                 // stays last: the number of values
};

struct ResultadoVerificaLote {
    bool aprovado = false;         // no rule refused the batch
    bool erroBanco = false;        // a database failure ended the check (it is the last of the messages)
    bool diasComDiferenca = false; // some day's debits differ from its credits
    int linhas = 0;
    Money debito, credito;
    QDate ultimaData;                                // latest entry date; invalid for a batch without lines
    Avisos avisos;                                   // what the check found, in order, for the window to show
    RegraEfetivacao regra = RegraEfetivacao::Aceito; // the rule that refused it, when one did
};

ResultadoVerificaLote VerificaLote(const ContextoLote& l, ModoVerificaLote modo);

// The messages, as the check shows them.
namespace verifica_lote {
inline const QString MsgLotesAnteriores =
    QString::fromUtf8("Existem Lotes em aberto para o período anterior, verifique.");
inline const QString MsgPeriodoAnterior = QString::fromUtf8("Período anterior não foi fechado, verifique.");
inline const QString MsgForaDoMes =
    QString::fromUtf8("Existem lançamentos com datas fora do mês ou ano previsto.");
inline const QString MsgSemLinhas = QString::fromUtf8("Lote sem lançamentos, verifique.");
// "1500,5": decimal comma, no thousands mark, no trailing zeros.
QString NumeroSimples(Money valor);
} // namespace verifica_lote

} // namespace zeko::accounting
