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

struct ResultadoVerificaLote {
    bool aprovado = false;         // no rule refused the batch
    bool erroBanco = false;        // a database failure ended the check (it is the last of the messages)
    bool diasComDiferenca = false; // some day's debits differ from its credits
    int linhas = 0;
    Money debito, credito;
    QDate ultimaData; // latest entry date; invalid for a batch without lines
    Avisos avisos;    // what the check found, in order, for the window to show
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
