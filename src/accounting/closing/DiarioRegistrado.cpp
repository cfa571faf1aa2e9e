/*
 * Lists, counts and deletes DIARIO rows chosen by company, plan, batch range and entry dates. The
 * dates live in LOTEDETALHE, so each statement reaches the entry line through company, plan, batch
 * and line. The listing reads register rows and history texts in two queries, sorts the rows in
 * memory, then pairs them by position within each entry line and book. The deletion shares its row
 * filter with the count and commits only once its log row is seen to exist. Both filter texts take
 * the same six parameters in the same order.
 */
#include "accounting/closing/DiarioRegistrado.h"

#include "accounting/common/ModCTB.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>
#include <algorithm>

namespace zeko::accounting {

namespace {

// The entry lines of the criteria, as D.
const QString DasLinhas = "D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.CODIGOLOTE >= ? AND D.CODIGOLOTE <= ? "
                          "AND D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? ";

// The order must follow the question marks of both DasLinhas and DoRegistro.
db::Params parametros(const CriteriosDiario& c) {
    // The upper bound is exclusive, so the day after the last one is bound: a final date of 31/01
    // becomes "< 01/02", which keeps entries of 31/01 that carry a time.
    return {c.empresa, c.plano, c.loteInicial, c.loteFinal, c.inicial, c.final.addDays(1)};
}

// Trailing blanks go so that both queries yield the same key; the separator keeps batch "1" line
// "23" apart from batch "12" line "3".
QString chaveLinha(const QString& lote, const QString& linha) {
    return SemBrancosFinais(lote) + '\x1f' + SemBrancosFinais(linha);
}

struct Registro {
    QString diario;
    qint64 linhaDiario = 0;
    QString lote, linha;
    QDate data;
    Money valor;
    QString sinal;
};

// The running line as a number, as the servers convert it (text that is not
// one counts as 0).
qint64 numero(const QString& t) {
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// EXISTS rather than a join, so that the same text serves COUNT and DELETE and takes each register
// row once.
const QString DoRegistro = "FROM DIARIO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE >= ? AND "
                           "CODIGOLOTE <= ? AND EXISTS (SELECT * FROM LOTEDETALHE D WHERE D.CODIGOEMP = "
                           "DIARIO.CODIGOEMP AND D.CODIGOPLANO = DIARIO.CODIGOPLANO AND D.CODIGOLOTE = "
                           "DIARIO.CODIGOLOTE AND D.LINHALOTE = DIARIO.LINHALOTE AND D.DATALANCAMENTO >= ? AND "
                           "D.DATALANCAMENTO < ?)";

} // namespace

ListaDiario LeDiarioRegistrado(const CriteriosDiario& c) {
    std::vector<Registro> registros;
    for (db::Recordset rs = banco().snapshot(
             "SELECT G.NUMDIARIO, G.LINHADIARIO, D.CODIGOLOTE, D.DATALANCAMENTO, D.LINHALOTE, D.VALOR, D.SINAL "
             "FROM DIARIO G, LOTEDETALHE D WHERE " +
                 DasLinhas +
                 "AND G.CODIGOEMP = D.CODIGOEMP AND G.CODIGOPLANO = D.CODIGOPLANO AND G.CODIGOLOTE = D.CODIGOLOTE "
                 "AND G.LINHALOTE = D.LINHALOTE",
             parametros(c));
         !rs.eof(); rs.moveNext()) {
        // The date is selected before the line but stored after it, hence field 4 ahead of field
        // 3.
        registros.push_back({SemBrancosFinais(rs.field(0).toString()), numero(rs.field(1).toString()),
                             rs.field(2).toString(), rs.field(4).toString(), rs.field(3).toDate(),
                             rs.field(5).toMoney(), rs.field(6).toString()});
    }
    // Sorted here because the running line is compared as a number: 9 comes before 10, which text
    // order would reverse. The pairing below depends on this order.
    std::sort(registros.begin(), registros.end(), [](const Registro& a, const Registro& b) {
        if (a.diario != b.diario) return a.diario < b.diario;
        if (a.linhaDiario != b.linhaDiario) return a.linhaDiario < b.linhaDiario;
        if (a.data != b.data) return a.data < b.data;
        if (a.lote != b.lote) return a.lote < b.lote;
        return a.linha < b.linha;
    });

    // The history lines of the listed entry lines, in number order (a null text kept as null).
    QHash<QString, QList<QVariant>> historicos;
    for (db::Recordset rs = banco().snapshot(
             "SELECT H.CODIGOLOTE, H.LINHALOTE, H.HISTORICO FROM LOTEHISTORICO H, LOTEDETALHE D WHERE " + DasLinhas +
                 "AND H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE "
                 "AND H.LINHALOTE = D.LINHALOTE AND EXISTS (SELECT 1 FROM DIARIO G WHERE G.CODIGOEMP = D.CODIGOEMP "
                 "AND G.CODIGOPLANO = D.CODIGOPLANO AND G.CODIGOLOTE = D.CODIGOLOTE AND G.LINHALOTE = D.LINHALOTE) "
                 "ORDER BY H.CODIGOLOTE, H.LINHALOTE, H.LINHAHISTORICO",
             parametros(c));
         !rs.eof(); rs.moveNext()) {
        // A null text still takes its place in the list; dropping it would shift the later texts
        // onto the wrong register rows.
        const QVariant texto = rs.field(2).isNull() ? QVariant() : QVariant(rs.field(2).toString());
        historicos[chaveLinha(rs.field(0).toString(), rs.field(1).toString())] << texto;
    }

    ListaDiario l;
    QHash<QString, int> vistos; // rows of each entry line so far, per book
    for (const Registro& r : registros) {
        const QString linha = chaveLinha(r.lote, r.linha);
        // The count before this row, starting at 0: three rows of one entry line in a book get 0,
        // 1 and 2. Another book starts again at 0 and so shows the full first row again.
        const int k = vistos[r.diario + '\x1e' + linha]++;
        const QList<QVariant> h = historicos.value(linha);
        if (k == 0) {
            const QString texto = h.isEmpty() || h[0].isNull() ? SemHistoricoDiario : h[0].toString();
            const QString valor = r.valor.toBr(2, true), zero = Money().toBr(2, true);
            const bool debito = SemBrancosFinais(r.sinal) == "D";
            l.linhas << QStringList{r.diario, r.lote,
                                    r.linha, r.data.toString("dd/MM/yyyy"),
                                    texto, debito ? valor : zero,
                                    debito ? zero : valor};
        } else {
            // A register row beyond the last history text still gives a grid row, with a blank
            // text, so grid rows and registros stay equal.
            const QString texto = k < h.size() && !h[k].isNull() ? h[k].toString() : QString();
            l.linhas << QStringList{{}, {}, {}, {}, texto, {}, {}};
        }
        ++l.registros;
    }
    return l;
}

long ContaDiarioRegistrado(const CriteriosDiario& c) {
    db::Recordset rs = banco().snapshot("SELECT COUNT(*) " + DoRegistro, parametros(c));
    return rs.eof() ? 0 : long(rs.field(0).toInt());
}

ExclusaoDiario ExcluiDiarioRegistrado(const CriteriosDiario& c) {
    ExclusaoDiario r;
    // Leaving without commit, by the early return or an exception, undoes the deletion together
    // with any log row.
    db::Transaction t(banco());
    r.excluidos = banco().execute("DELETE " + DoRegistro, parametros(c));
    const QString log = "SELECT COUNT(*) FROM LOGCONTABIL WHERE CodigoEmp = ? AND TipoOperacao = '9' ";
    db::Recordset antes = banco().snapshot(log, {sessao().EmpresaCodigo});
    const long n = antes.eof() ? 0 : long(antes.field(0).toInt());
    r.avisos = GravaLogContabil("9", "EXCLUSAO DIARIO REGISTRADO PLANO " + c.plano,
                                "Lotes: " + SemBrancosFinais(c.loteInicial) + " a " + SemBrancosFinais(c.loteFinal) +
                                    " Datas: " + c.inicial.toString("dd/MM/yyyy") + " a " + c.final.toString("dd/MM/yyyy") +
                                    " Linhas: " + QString::number(r.excluidos));
    // The log routine answers its own failure; without its row nothing is deleted.
    db::Recordset depois = banco().snapshot(log, {sessao().EmpresaCodigo});
    // With 12 type '9' rows before, exactly 13 must be there now; any other count reports zero
    // deleted and returns before the commit.
    if ((depois.eof() ? 0 : long(depois.field(0).toInt())) != n + 1) {
        r.excluidos = 0;
        return r;
    }
    t.commit();
    r.logGravado = true;
    return r;
}

} // namespace zeko::accounting
