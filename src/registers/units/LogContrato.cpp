/*
 * Compares the values before and after an alteration and turns the differences into numbered log
 * rows. LinhasLogAplicacao only builds the rows; they reach the table when a caller passes them
 * one by one to GravaLogContrato. Dates go through DataLogContrato first, so the log holds them as
 * display text.
 */
#include "registers/units/LogContrato.h"

#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::registers {

QString DataLogContrato(const QString& d) {
    if (d.isEmpty()) return " /  / ";
    // Cuts by position: "01022003" gives "01 / 02 / 2003".
    return d.left(2) + " / " + d.mid(2, 2) + " / " + d.mid(4, 4);
}

QList<LinhaLogContrato> LinhasLogAplicacao(const AlteracaoAplicacao& a) {
    QList<LinhaLogContrato> l;
    if (a.comEncerramento) {
        // At most one of the three rows results: a date removed is 01, a date first given is 02,
        // and one date replaced by another is 03. Equal dates give none.
        if (!a.encerramentoAntes.isEmpty() && a.encerramento.isEmpty())
            l.append({"01", "REABERTURA DE APLICACAO", DataLogContrato(a.encerramentoAntes), DataLogContrato({})});
        else if (a.encerramentoAntes.isEmpty() && !a.encerramento.isEmpty())
            l.append({"02", "ENCERRAMENTO DE APLICACAO", " ", DataLogContrato(a.encerramento)});
        else if (!a.encerramentoAntes.isEmpty() && a.encerramentoAntes != a.encerramento)
            l.append({"03", "ALT. DE DATA DE ENCERRAMENTO DE APLICACAO", DataLogContrato(a.encerramentoAntes),
                      DataLogContrato(a.encerramento)});
    }
    if (a.tipo + a.codigo != a.tipoAntes + a.codigoAntes)
        l.append({"04", "ALTERACAO DE CLIENTE", a.tipoAntes + "-" + a.codigoAntes, a.tipo + "-" + a.codigo});
    // Only the first character of the new status counts, so text after the code does not produce a
    // row.
    if (a.status.left(1) != a.statusAntes)
        l.append({"06", "ALTERACAO DE STATUS", a.statusAntes, a.status.left(1)});
    if (a.inicio != a.inicioAntes)
        l.append({"07", "ALT. DE DATA DE INICIO DE APLICACAO", DataLogContrato(a.inicioAntes), DataLogContrato(a.inicio)});
    return l;
}

LinhaLogContrato LinhaLogCentro(const QString& antes, const QString& depois) {
    return {"05", "ALTERACAO DE CENTRO CONTABIL", antes, depois};
}

void GravaLogContrato(db::Database& db, const QString& empresa, const QString& contrato, const LinhaLogContrato& linha,
                      const QDateTime& quando, const QString& usuario) {
    // Evento is written as ten blanks. The cut to 30 shortens long operations: item 03 is stored
    // as "ALT. DE DATA DE ENCERRAMENTO D".
    db.execute("INSERT INTO LogContrato (CodigoEmp, Contrato, Evento, DataLog, Sequencia, Operacao, Original, Novo, "
               "CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {empresa, contrato, QString(10, ' '), quando, linha.sequencia, AjustaLargura(linha.operacao, 30),
                AjustaLargura(linha.original, 30), AjustaLargura(linha.novo, 30), usuario});
}

} // namespace zeko::registers
