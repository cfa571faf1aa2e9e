#pragma once
// Undo of an effectuation: an effectuated batch goes back to open and its
// lines come out of the monthly balances of its month, the mirror of the
// posting. Refused while the batch is printed in a registered journal book,
// when its month is closed, and when a balance would end below zero (the
// batch's balances were changed by something else since). One batch is one
// transaction: header, balances and the all-zero rows change together or not at
// all. The batches the effectuation wrote into equivalent plans stay.
//
// The run holds the process lock SALDOCONTABIL / EFETIVACAO, as the
// effectuation does, and checks the batch again under it before writing.
#include "accounting/common/ChaveLote.h"
#include "common/Avisos.h"

#include <QDate>
#include <QString>
#include <functional>

namespace zeko::accounting {

// Asks the question (PerguntaLotesEncerrados) when the month after the batch
// already has movement; true goes on. Without one the answer is no.
using ConfirmaDesfaz = std::function<bool(const QString& pergunta)>;

struct ResultadoVerificaDesfaz {
    bool aprovado = false;
    bool erroBanco = false; // a read failed (handed back in avisos): the check fails
    Avisos avisos;          // the refusal, or the failure (the standard box, and the main window closes)
};

// May the effectuation of the batch be undone? Its month is not before the
// company's open month, the month after it holds no carried opening balances,
// and, when that month has movement, the user confirms. Shows nothing itself.
ResultadoVerificaDesfaz VerificaDesfazEfetivacao(const ContextoLote& l, const ConfirmaDesfaz& confirma = {});

enum class DesfechoDesfaz {
    Desfeito,
    Ocupado,  // another run holds the lock: nothing checked, nothing written
    Recusado, // the check, the journal book or a balance refused it: nothing written
    Falhou,   // the database refused: rolled back, the failure handed back
};

struct ResultadoDesfazEfetivacao {
    DesfechoDesfaz desfecho = DesfechoDesfaz::Falhou;
    Avisos avisos; // in order: the busy lock, the refusal or the failure, or the note on the equivalent
                   // plans' batches after an undo
};

// "&Desfaz": lock, check (the question through confirma, asked under the lock),
// journal book, then the batch in one transaction.
ResultadoDesfazEfetivacao DesfazEfetivacao(const ContextoLote& l, const ConfirmaDesfaz& confirma = {});

// Subtracts the batch's lines from its month's balances inside the caller's
// transaction and removes the company's all-zero rows. No row is written when
// one would end below zero: the answer is then the refusal message, naming the
// account and the month; empty when done. Throws on database failures.
QString EstornaSaldosLote(const ContextoLote& l);

inline const QString MsgPeriodoJaFechado = QString::fromUtf8("Período já foi fechado, verifique.");
inline const QString MsgExcluirEquivalentes =
    QString::fromUtf8("Lotes de planos equivalentes deverão ser excluídos manualmente.");
inline const QString MsgLoteNaoEfetivado =
    QString::fromUtf8("Lote não está efetivado. Nenhuma operação estará disponível.");
// The question when the month after the batch already has movement.
QString PerguntaLotesEncerrados(const QDate& mesSeguinte);
QString MsgDiarioRegistrado(const QString& numDiario);
QString MsgSaldoNegativo(const QString& conta, const QDate& mes);

} // namespace zeko::accounting
