/*
 * Builds the periods and runs the two reads behind the entries of an account and the history of an
 * entry line. LeLancamentos joins the entry lines to their batch headers and history lines, then
 * walks the snapshot once, making a row per history line while summing each entry line once. The
 * period helpers only fill the request it takes; LeHistoricos stands apart with its own request.
 */
#include "accounting/queries/LeitorLancamentos.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

// Any day of the month serves as `mes`.
PedidoLancamentos LancamentosDoMes(const QString& empresa, const QString& plano, const QString& conta,
                                   const QDate& mes) {
    PedidoLancamentos p;
    p.empresa = empresa;
    p.plano = plano;
    p.conta = conta;
    p.inicio = QDate(mes.year(), mes.month(), 1);
    // The day before the next month's first: for February 2024, 1 March less one day, 29 February.
    p.fim = p.inicio.addMonths(1).addDays(-1);
    return p;
}

PedidoLancamentos LancamentosDoAno(const QString& empresa, const QString& plano, const QString& conta, int ano) {
    PedidoLancamentos p;
    p.empresa = empresa;
    p.plano = plano;
    p.conta = conta;
    p.inicio = QDate(ano, 1, 1);
    p.fim = QDate(ano, 12, 31);
    return p;
}

QStringList TitulosLancamentos() {
    return {"Data", QString::fromUtf8("Histórico"), QString::fromUtf8("Débito"), QString::fromUtf8("Crédito"),
            "Efetivado em"};
}

LancamentosLidos LeLancamentos(db::Database& banco, const PedidoLancamentos& pedido) {
    QString sql = "SELECT D.DATALANCAMENTO AS DATALANCAMENTO, L.EFETIVADO AS EFETIVADO, D.CODIGOLOTE AS CODIGOLOTE, "
                  "D.LINHALOTE AS LINHALOTE, H.HISTORICO AS HISTORICO, D.VALOR AS VALOR, D.SINAL AS SINAL "
                  "FROM LOTEDETALHE D "
                  "LEFT JOIN LOTECONTABIL L ON L.CODIGOEMP = D.CODIGOEMP AND L.CODIGOPLANO = D.CODIGOPLANO "
                  "AND L.CODIGOLOTE = D.CODIGOLOTE "
                  "LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO "
                  "AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE ";
    db::Params p;
    if (!pedido.listaContas.isEmpty()) {
        // An inner join, so accounts off the list drop out. Its placeholder stands before those of
        // the WHERE, hence its value goes in first.
        sql += "JOIN CCRELATORIODET R ON R.CODIGOEMP = D.CODIGOEMP AND R.RELATORIO = ? "
               "AND R.CODIGOPLANO = D.CODIGOPLANO AND R.CODIGOCONTA = D.CODIGOCONTA ";
        p.push_back(pedido.listaContas);
    }
    sql += "WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.CODIGOCONTA = ? "
           "AND D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? "
           "ORDER BY D.DATALANCAMENTO, D.CODIGOLOTE, D.LINHALOTE, H.LINHAHISTORICO";
    p.insert(p.end(), {pedido.empresa, pedido.plano, pedido.conta, pedido.inicio, pedido.fim.addDays(1)});
    db::Recordset rs = banco.snapshot(sql, p);

    LancamentosLidos r;
    TotaisLancamentos& t = r.totais;
    QString anterior;
    bool primeiro = true;
    for (; !rs.eof(); rs.moveNext()) {
        const QString chave = rs["CODIGOLOTE"].toString() + '|' + rs["LINHALOTE"].toString();
        const QString historico =
            rs["HISTORICO"].isNull() ? SemHistorico : SemBrancosFinais(rs["HISTORICO"].toString());
        if (!primeiro && chave == anterior) {
            // A further history line of the same entry line: counted once.
            r.linhas.push_back({"", historico, "", "", ""});
            continue;
        }
        primeiro = false;
        anterior = chave;
        const Money v = rs["VALOR"].toMoney();
        const bool debito = EhDebito(rs["SINAL"].toString());
        // Null as well when the left join finds no batch header; such a line is counted as still
        // to be effectuated.
        const bool efetivado = !rs["EFETIVADO"].isNull();
        // Each amount goes to one split sum and to the whole, which keeps debito equal to
        // debitoEfetivado plus debitoAEfetivar, and likewise for the credits.
        if (debito) (efetivado ? t.debitoEfetivado : t.debitoAEfetivar) += v, t.debito += v;
        else (efetivado ? t.creditoEfetivado : t.creditoAEfetivar) += v, t.credito += v;
        const QString zero = FormataValor(Money());
        r.linhas.push_back({FormataData(rs["DATALANCAMENTO"].toDate()), historico, debito ? FormataValor(v) : zero,
                            debito ? zero : FormataValor(v),
                            efetivado ? FormataData(rs["EFETIVADO"].toDate()) : QString()});
    }
    return r;
}

// The left join tells the two empty cases apart: a known entry line without history gives one row
// with a null text, an unknown one gives no row.
QStringList LeHistoricos(db::Database& banco, const PedidoHistoricos& pedido) {
    db::Recordset rs = banco.snapshot(
        "SELECT H.HISTORICO AS OBSERVACAO FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO H "
        "ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE "
        "AND H.LINHALOTE = D.LINHALOTE "
        "WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.CODIGOLOTE = ? AND D.LINHALOTE = ? "
        "ORDER BY H.LINHAHISTORICO",
        {pedido.empresa, pedido.plano, pedido.lote, pedido.linha});
    QStringList textos;
    for (; !rs.eof(); rs.moveNext())
        textos << (rs["OBSERVACAO"].isNull() ? SemHistorico : rs["OBSERVACAO"].toString());
    return textos;
}

} // namespace zeko::accounting
