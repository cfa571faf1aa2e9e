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
#include <QDate>
#include <QString>

namespace zeko::accounting {

struct ResultadoVerificaDesfaz {
    bool aprovado = false;
    bool erroBanco = false; // a read failed (its box shown): the check fails
};

// May the effectuation of the batch be undone? Its month is not before the
// company's open month, the month after it holds no carried opening balances,
// and, when that month has movement, the user confirms. Messages are shown.
ResultadoVerificaDesfaz VerificaDesfazEfetivacao(const QString& empresa, const QString& plano, const QString& lote);

enum class DesfechoDesfaz {
    Desfeito,
    Ocupado,  // another run holds the lock: nothing checked, nothing written
    Recusado, // the check, the journal book or a balance refused it: nothing written
    Falhou,   // the database refused: rolled back, its box shown
};

// "&Desfaz": lock, check, journal book, then the batch in one transaction.
DesfechoDesfaz DesfazEfetivacao(const QString& empresa, const QString& plano, const QString& lote);

// Subtracts the batch's lines from its month's balances inside the caller's
// transaction and removes the company's all-zero rows. No row is written when
// one would end below zero: the answer is then the refusal message, naming the
// account and the month; empty when done. Throws on database failures.
QString EstornaSaldosLote(const QString& empresa, const QString& plano, const QString& lote);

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
