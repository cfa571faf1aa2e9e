/*
 * Builds the SQL conditions that tell entries still to import from imported ones, counts the
 * imported ones that have no batch, and lays out the ledger's printed rows. The conditions open
 * with AND, so they go after an existing WHERE. Those that take values append them to the caller's
 * parameters, so text and parameters must be added in the same order. The count travels as an
 * ordinary grid row, known again later by its opening text.
 */
#include "accounting/queries/EstadoImportacao.h"

#include "common/OrdemTexto.h"
#include "common/ui/ConsultaBase.h"
#include "platform/db/Database.h"

namespace zeko::accounting {
namespace {

QString aImportar(const QString& a) { return a + ".FLAG_CONT_LOTE = ' '"; }

// A filled flag is not enough: a LOTEIMPORTADO row must match company, unit and entry number.
// Flagged entries without one fall outside both conditions and are what ContaImportadosSemLote
// counts.
QString importado(const QString& a) {
    return a + ".FLAG_CONT_LOTE <> ' ' AND EXISTS (SELECT 1 FROM LOTEIMPORTADO WHERE "
               "LOTEIMPORTADO.CTBCODIGOEMP = " +
           a + ".CODIGOEMP AND LOTEIMPORTADO.CTBCODIGOUNIDADE = " + a +
           ".CODIGOUNIDADE AND LOTEIMPORTADO.NRO_LANC_CONTABIL = " + a + ".NRO_LANC_CONTABIL)";
}

} // namespace

QString CondicaoImportacao(const EstadoImportacao& e, const QString& alias) {
    if (e.aImportar && !e.importados) return " AND " + aImportar(alias) + " ";
    if (e.importados && !e.aImportar) return " AND " + importado(alias) + " ";
    // Both states or neither lead here. The outer brackets keep the OR from loosening the
    // conditions before it, and flagged entries without a batch stay out even so.
    return " AND (" + aImportar(alias) + " OR (" + importado(alias) + ")) ";
}

QString CondicaoImportacaoVisao(const EstadoImportacao& e, const QString& alias) {
    if (e.aImportar && !e.importados) return " AND " + alias + ".FLAG_CONT = ' ' ";
    if (e.importados && !e.aImportar) return " AND " + alias + ".FLAG_CONT = 'C' ";
    // The view's flag alone tells the states apart, so asking for both needs no condition.
    return QString();
}

QString CondicaoFaixaPartida(const QString& tipo, const QString& codigo, const QString& inicial,
                             const QString& final, db::Params& p) {
    // The first character is the party type and the rest its code, compared as one key. From
    // "C00010" to "F00005" takes C from 00010 up, every type between, and F up to 00005; C00020
    // belongs, though its code is above 00005.
    const QString ti = inicial.left(1), ci = inicial.mid(1), tf = final.left(1), cf = final.mid(1);
    p.insert(p.end(), {ti, ti, ci, tf, tf, cf});
    return " AND (" + tipo + " > ? OR (" + tipo + " = ? AND " + codigo + " >= ?)) AND (" + tipo + " < ? OR (" +
           tipo + " = ? AND " + codigo + " <= ?)) ";
}

int ContaImportadosSemLote(db::Database& banco, const FiltroSemLote& f) {
    db::Params p{f.empresa, f.plano, f.contaInicial, f.contaFinal, f.dataFinal};
    QString sql = "SELECT COUNT(*) AS QTDE FROM CTBALCON WHERE CTBALCON.CODIGOEMP = ? AND CTBALCON.PLANO_CONTAS = ? "
                  "AND CTBALCON.CONTA_CONTABIL >= ? AND CTBALCON.CONTA_CONTABIL <= ? "
                  "AND CTBALCON.DATA_CAD_LANC <= ? ";
    // Only the start is tested, so a filter that sets it must bring the final party too.
    if (!f.partidaInicial.isEmpty())
        sql += CondicaoFaixaPartida("CTBALCON.TIPO_EMPRESA", "CTBALCON.COD_EMPRESA", f.partidaInicial,
                                    f.partidaFinal, p);
    // Texts with letters in the reader's order; the account stays a byte range.
    auto faixa = [&](const char* coluna, const QString& ini, const QString& fim) {
        // A range is left out only when both ends are empty; with one end given, FaixaSql still
        // builds it.
        if (ini.isEmpty() && fim.isEmpty()) return;
        sql += "AND " + FaixaSql(QStringLiteral("CTBALCON.") + coluna, ini, fim, p) + " ";
    };
    faixa("ORIGEM_LANC_CONT", f.origemInicial, f.origemFinal);
    faixa("APLICACAO", f.aplicacaoInicial, f.aplicacaoFinal);
    faixa("DOCUMENTO_CONTABIL", f.documentoInicial, f.documentoFinal);
    if (f.numeroComo) {
        // The start number serves as the LIKE pattern and the final one is ignored. RTRIM drops
        // the column's padding, so a pattern ending in a digit can still match.
        sql += "AND RTRIM(CTBALCON.NRO_DOC_CONTABIL) LIKE ? ";
        p.push_back(f.numeroInicial);
    } else {
        faixa("NRO_DOC_CONTABIL", f.numeroInicial, f.numeroFinal);
    }
    if (!f.dataInicial.isEmpty()) {
        sql += "AND CTBALCON.DATA_CAD_LANC >= ? ";
        p.push_back(f.dataInicial);
    }
    // The counterpart of importado(), with the same three keys; change both together or entries
    // will be counted twice or missed.
    sql += "AND CTBALCON.FLAG_CONT_LOTE <> ' ' AND NOT EXISTS (SELECT 1 FROM LOTEIMPORTADO WHERE "
           "LOTEIMPORTADO.CTBCODIGOEMP = CTBALCON.CODIGOEMP AND LOTEIMPORTADO.CTBCODIGOUNIDADE = "
           "CTBALCON.CODIGOUNIDADE AND LOTEIMPORTADO.NRO_LANC_CONTABIL = CTBALCON.NRO_LANC_CONTABIL)";
    db::Recordset rs = banco.snapshot(sql, p);
    return rs.eof() ? 0 : int(rs["QTDE"].toInt());
}

namespace {
const QString TextoSemLote = QString::fromUtf8("Lançam. importados sem lote, não considerados: ");
}

QStringList LinhaImportadosSemLote(int quantidade, int colunas) {
    QStringList l;
    for (int i = 0; i < colunas; ++i) l << QString();
    // The text takes the description column, so a row of fewer than two columns stays blank.
    if (colunas > 1) l[1] = TextoSemLote + QString::number(quantidade);
    return l;
}

bool EhLinhaImportadosSemLote(const QString& descricao) { return descricao.startsWith(TextoSemLote); }

QString LinhaImpressaRazaoAuxiliar(const QStringList& celulas, int corte) {
    // value() gives an empty text for a cell that is not there, so a short row prints blanks.
    auto c = [&celulas](int col) { return celulas.value(col); };
    // The number stands at the end of this long text, so the caller's cut is not applied to it.
    if (EhLinhaImportadosSemLote(c(1))) corte = 0;
    // Six cells mean no date: the debit is then cell 3 instead of 4, yet it prints at 105 in both
    // layouts. Only the previous balance moves, from 76 to 87.
    if (celulas.size() == 6)
        return ui::ComporLinha({{1, c(0)},
                                {17, c(1), 0, false, corte},
                                {87, c(2), 17, true},
                                {105, c(3), 16, true},
                                {122, c(4), 16, true},
                                {139, c(5), 17, true}});
    return ui::ComporLinha({{1, c(0)},
                            {17, c(1), 0, false, corte},
                            {76, c(2), 17, true},
                            {94, c(3)},
                            {105, c(4), 16, true},
                            {122, c(5), 16, true},
                            {139, c(6), 17, true}});
}

} // namespace zeko::accounting
