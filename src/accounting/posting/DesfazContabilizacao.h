#pragma once
// Taking postings back: the not yet imported pending entries of one origin
// from a date on, their history lines and markers, and the source
// transactions' posted marks, under the posting lock.
#include <QDate>
#include <QString>

namespace zeko::accounting {

struct PedidoDesfaz {
    QString empresa;
    QString plano;            // for the log text
    QString origem;           // origin code ("PM" ... "MV" or the free code)
    QDate desde;              // first day taken back
    QString rotuloUltimaData; // caption of the origin's last-date label when the undo started
    QString colunaAnteriorCR; // previous CR date column ("PARCELAR.RECEBIMENTO" or "PARCELAR.MOVIMENTO")
};

enum class DesfechoDesfazContabilizacao {
    Feito,      // everything taken back and logged
    Ocupado,    // the posting lock is held: "Contabilização em uso, tente mais tarde."
    Importados, // "Existem lançamentos importados no período, verifique."
};

struct ResultadoDesfaz {
    DesfechoDesfazContabilizacao desfecho = DesfechoDesfazContabilizacao::Feito;
    int excluidos = 0; // pending entries taken back (shown in lblNumDocumentos)
};

// The window has checked plan, origin, date and date order before. Database
// failures reach the caller as db::DbError with nothing written.
ResultadoDesfaz DesfazContabilizacao(const PedidoDesfaz& pedido);

} // namespace zeko::accounting
