/*
 * Reads a statement in three steps: its lines, the accounts of those lines, and one value per
 * account. The rest is worked out in memory, with accounts joined to lines by sequence and to
 * values by account code. A final pass from top to bottom sums the value lines and then the
 * totals, which look only at lines above them.
 */
#include "accounting/queries/DemonstrativoLeitor.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>

namespace zeko::accounting {

namespace {

// The value of every account the statement names, in one read.
QHash<QString, Money> ValoresDasContas(const QString& empresa, const QString& plano, const QString& codigo,
                                       const QDate& mes, ValorDemonstrativo tipo) {
    // Both queries below must call their table X and pass `codigo` last, to fit this text. EXISTS
    // keeps an account named on several lines from being summed more than once, which a join would
    // do.
    const QString naLista = "EXISTS (SELECT 1 FROM CCRegDemostraD D WHERE D.CODIGOEMP = X.CODIGOEMP "
                            "AND D.CodigoPlano = X.CODIGOPLANO AND D.CODIGO = ? AND D.CodigoConta = X.CODIGOCONTA) ";
    QHash<QString, Money> valores;
    if (tipo == ValorDemonstrativo::Efetivo) {
        // Balances are debit-positive: 100 before, 30 credit and 50 debit give 100 - 30 + 50 =
        // 120. MES is compared with the first day of the month, so any day in `mes` finds the same
        // rows.
        const db::Recordset rs = banco().snapshot(
            "SELECT X.CODIGOCONTA, SUM(X.SALDOANTERIOR), SUM(X.CREDITO), SUM(X.DEBITO) FROM SALDOCONTABIL X "
            "WHERE X.CODIGOEMP = ? AND X.CODIGOPLANO = ? AND X.MES = ? AND " +
                naLista + "GROUP BY X.CODIGOCONTA",
            {empresa, plano, QDate(mes.year(), mes.month(), 1), codigo});
        for (int r = 0; r < rs.recordCount(); ++r)
            valores[rs.at(r, 0).toString()] = rs.at(r, 1).toMoney() - rs.at(r, 2).toMoney() + rs.at(r, 3).toMoney();
    } else {
        // The limit is the day after the month's end, exclusive, so an entry with a time on the
        // last day still counts. There is no lower limit.
        const db::Recordset rs = banco().snapshot(
            "SELECT X.CODIGOCONTA, X.SINAL, SUM(X.VALOR) FROM LOTEDETALHE X WHERE X.CODIGOEMP = ? "
            "AND X.CODIGOPLANO = ? AND X.DATALANCAMENTO < ? AND " +
                naLista + "GROUP BY X.CODIGOCONTA, X.SINAL",
            {empresa, plano, UltimoDiaMes(mes).addDays(1), codigo});
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString sinal = rs.at(r, 1).toString().trimmed();
            // An account can come back once per sign, and its rows meet in this one entry. A sign
            // other than D or C adds nothing.
            Money& v = valores[rs.at(r, 0).toString()];
            if (sinal == "D") v += rs.at(r, 2).toMoney();
            else if (sinal == "C") v -= rs.at(r, 2).toMoney();
        }
    }
    return valores;
}

} // namespace

QList<LinhaDemonstrada> LeDemonstrativo(const QString& empresa, const QString& plano, const QString& codigo,
                                        const QDate& mes, ValorDemonstrativo tipo) {
    QList<LinhaDemonstrada> linhas;
    const db::Recordset rs = banco().snapshot(
        "SELECT Sequencia, TituloDet, Grau, Sinal, CODIGOGRUPO, TotalGrupo, TotalGeral, TipoValor FROM CCRegDemostra "
        "WHERE CODIGOEMP = ? AND CodigoPlano = ? AND Codigo = ? ORDER BY Sequencia",
        {empresa, plano, codigo});
    for (int r = 0; r < rs.recordCount(); ++r) {
        LinhaDemonstrada l;
        l.sequencia = rs.at(r, 0).toString();
        l.titulo = SemBrancosFinais(rs.at(r, 1).toString());
        l.grau = rs.at(r, 2).toString().trimmed();
        // The sign is handed on as read; no sum in this reader applies it.
        l.sinal = rs.at(r, 3).toString();
        l.grupo = rs.at(r, 4).toString();
        l.totalGrupo = rs.at(r, 5).toString() == "S";
        l.totalGeral = rs.at(r, 6).toString() == "S";
        l.tipoValor = rs.at(r, 7).toString();
        linhas.append(l);
    }
    // An unknown statement ends here, before the two larger reads.
    if (linhas.isEmpty()) return linhas;

    // The accounts of every line in one read; those missing from the chart are left out.
    const db::Recordset contas = banco().snapshot(
        "SELECT D.Sequencia, D.CodigoConta, P.DESCRICAO FROM CCRegDemostraD D, PLANODETALHE P "
        "WHERE P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CodigoPlano AND P.CODIGOCONTA = D.CodigoConta "
        "AND D.CODIGOEMP = ? AND D.CodigoPlano = ? AND D.CODIGO = ? ORDER BY D.Sequencia, D.CodigoConta",
        {empresa, plano, codigo});
    const QHash<QString, Money> valores = ValoresDasContas(empresa, plano, codigo, mes, tipo);
    QHash<QString, QList<ContaDemonstrada>> porLinha;
    for (int r = 0; r < contas.recordCount(); ++r) {
        // An account without a balance or entries still joins its line, with a default Money as
        // its value. Appending keeps the query's order by account code.
        const QString conta = contas.at(r, 1).toString();
        porLinha[contas.at(r, 0).toString()].append(
            {conta, SemBrancosFinais(contas.at(r, 2).toString()), valores.value(conta)});
    }

    for (int i = 0; i < linhas.size(); ++i) {
        LinhaDemonstrada& l = linhas[i];
        if (!l.eTotal()) {
            l.contas = porLinha.value(l.sequencia);
            l.temValor = !l.contas.isEmpty();
            for (const ContaDemonstrada& c : l.contas) l.valor += c.valor;
            continue;
        }
        l.temValor = true;
        // Totals above are skipped so nothing counts twice: with value lines of 100 and 40 and
        // their group total of 140, a general total gives 140, not 280. A line flagged as both
        // kinds of total acts as the general one.
        for (int j = 0; j < i; ++j) {
            const LinhaDemonstrada& acima = linhas[j];
            if (acima.eTotal()) continue;
            if (l.totalGeral || acima.grupo == l.grupo) l.valor += acima.valor;
        }
    }
    return linhas;
}

} // namespace zeko::accounting
