/*
 * Stores an entry line's free text as numbered rows and puts it together again. Writing cuts the
 * text into pieces and inserts them in order, and reading joins the rows by number. Cleaning is a
 * separate step for the caller, since the write stores the text as it receives it.
 */
#include "accounting/batches/HistoricoLinha.h"

#include "accounting/batches/LinhaLote.h"
#include "common/Erro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

QString LimpaHistorico(QString texto) {
    TiraCaracteresControle(texto);
    TrocaBarraVertical(texto);
    TiraAspas(texto);
    return texto;
}

// A text of 120 characters gives pieces of 50, 50 and 20; an empty text gives no piece, hence no
// row.
QStringList DivideHistorico(const QString& texto) {
    // Counted in characters, so that a character outside the basic plane is never split.
    const QList<uint> codigos = texto.toUcs4();
    QStringList pedacos;
    for (qsizetype i = 0; i < codigos.size(); i += TamanhoPedacoHistorico) {
        const QList<uint> parte = codigos.mid(i, TamanhoPedacoHistorico);
        pedacos << QString::fromUcs4(reinterpret_cast<const char32_t*>(parte.constData()), parte.size());
    }
    // The limit is 49,950 characters, tested before GravaHistoricoLinha inserts its first row.
    if (pedacos.size() > MaximoPedacosHistorico)
        throw ErroExecucao(6, "Overflow", "GravaHistoricoLinha");
    return pedacos;
}

QString JuntaHistorico(const QStringList& pedacos) { return pedacos.join(QString()); }

void GravaHistoricoLinha(const ContextoLote& lote, const QString& linha, const QString& texto) {
    const QStringList pedacos = DivideHistorico(texto);
    // Numbering restarts at "001" on each call, so a line being rewritten must have its old rows
    // deleted first. The zeros in front make text order equal number order.
    for (int n = 0; n < pedacos.size(); ++n)
        banco().execute("INSERT INTO LOTEHISTORICO (CodigoEmp, CodigoPlano, CodigoLote, LinhaLote, LinhaHistorico, "
                        "Historico) VALUES (?, ?, ?, ?, ?, ?)",
                        {lote.empresa, lote.plano, lote.lote, linha, QString::number(n + 1).rightJustified(3, '0'),
                         pedacos[n]});
}

QString LeHistoricoLinha(const ContextoLote& lote, const QString& linha) {
    QStringList pedacos;
    for (db::Recordset rs = banco().snapshot(
             "SELECT Historico FROM LOTEHISTORICO WHERE CodigoEmp = ? AND CodigoPlano = ? AND CodigoLote = ? "
             "AND LinhaLote = ? ORDER BY CodigoEmp, CodigoPlano, CodigoLote, LinhaLote, LinhaHistorico",
             {lote.empresa, lote.plano, lote.lote, linha});
         !rs.eof(); rs.moveNext())
        pedacos << rs.field(0).toString();
    return JuntaHistorico(pedacos);
}

} // namespace zeko::accounting
