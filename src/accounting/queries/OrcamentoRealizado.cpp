/*
 * Gathers six figures per account code from grouped reads and then walks the chart of accounts to
 * turn them into rows. The figures meet under the code without its trailing blanks, are sorted
 * once all reads are in, and are looked up after that. Rows come out in account order.
 */
#include "accounting/queries/OrcamentoRealizado.h"

#include "accounting/queries/FigurasPorConta.h"

#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>
#include <algorithm>

namespace zeko::accounting {
namespace {

// The figures of one account code; the budget months before the asked one are
// the year's.
struct Figuras {
    // debitoAno and creditoAno come from one source per call, entry lines or stored balances;
    // filling them from both would count the year twice.
    Money debitoMes, creditoMes, debitoAno, creditoAno;
    Money receitaMes, despesaMes, receitaAno, despesaAno;

    // A figure added to the struct has to be added here too, or sums of Figuras would leave it
    // out.
    Figuras& operator+=(const Figuras& o) {
        debitoMes += o.debitoMes;
        creditoMes += o.creditoMes;
        debitoAno += o.debitoAno;
        creditoAno += o.creditoAno;
        receitaMes += o.receitaMes;
        despesaMes += o.despesaMes;
        receitaAno += o.receitaAno;
        despesaAno += o.despesaAno;
        return *this;
    }
};

QString chave(const db::Value& v) { return SemBrancosFinais(v.toString()); }

} // namespace

std::vector<LinhaOrcamento> LeOrcamentoRealizado(db::Database& banco, const CriteriosOrcamento& c) {
    // The ranges are half open. For March the year starts on 1 January and the end is 1 April, not
    // included, so entries of 31 March count whatever their time of day.
    const QDate inicioAno(c.mes.year(), 1, 1);
    const QDate proximoMes = c.mes.addMonths(1);
    PorConta<Figuras> figuras;

    // Entry lines of the year up to the month, the month's apart (1) from the
    // months before it (2). The bound date sits in a derived table: a server
    // does not group by an expression holding a bound value.
    db::Recordset rs = banco.snapshot(
        "SELECT CODIGOCONTA, PARTE, SINAL, SUM(VALOR) FROM ("
        "SELECT CODIGOCONTA, CASE WHEN DATALANCAMENTO >= ? THEN 1 ELSE 2 END AS PARTE, SINAL, VALOR "
        "FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND DATALANCAMENTO >= ? AND DATALANCAMENTO < ?"
        ") M GROUP BY CODIGOCONTA, PARTE, SINAL",
        {c.mes, c.empresa, c.plano, inicioAno, proximoMes});
    for (; !rs.eof(); rs.moveNext()) {
        Figuras& f = figuras[chave(rs.field(0))];
        const QString sinal = rs.field(2).toString().trimmed();
        const Money valor = rs.field(3).toMoney();
        // A line of the asked month goes into the month and, under Calculado, into the year as
        // well. Debits of 100 in February and 40 in March, asked for March, give debitoMes 40 and
        // debitoAno 140.
        const bool mes = rs.field(1).toInt() == 1;
        if (sinal == "D") {
            if (mes) f.debitoMes += valor;
            if (c.acumulado == SaldoInicial::Calculado) f.debitoAno += valor;
        } else if (sinal == "C") {
            if (mes) f.creditoMes += valor;
            if (c.acumulado == SaldoInicial::Calculado) f.creditoAno += valor;
        }
    }
    // Replaces just the year's side; debitoMes and creditoMes keep the sums of the entry lines.
    if (c.acumulado == SaldoInicial::Efetivo) {
        rs = banco.snapshot("SELECT CODIGOCONTA, SUM(DEBITO), SUM(CREDITO) FROM SALDOCONTABIL "
                            "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND MES >= ? AND MES < ? GROUP BY CODIGOCONTA",
                            {c.empresa, c.plano, inicioAno, proximoMes});
        for (; !rs.eof(); rs.moveNext()) {
            Figuras& f = figuras[chave(rs.field(0))];
            f.debitoAno += rs.field(1).toMoney();
            f.creditoAno += rs.field(2).toMoney();
        }
    }
    // Unlike the movement, the budget keeps the asked month out of the year's figures. With 10
    // budgeted in January, February and March, asking for March gives receitaMes 10 and receitaAno
    // 20.
    rs = banco.snapshot("SELECT CODIGOCONTA, PARTE, SUM(RECEITA), SUM(DESPESAS) FROM ("
                        "SELECT CODIGOCONTA, CASE WHEN REFERENCIA >= ? THEN 1 ELSE 2 END AS PARTE, RECEITA, DESPESAS "
                        "FROM CCORCAMENTO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND REFERENCIA >= ? "
                        "AND REFERENCIA < ?) O GROUP BY CODIGOCONTA, PARTE",
                        {c.mes, c.empresa, c.plano, inicioAno, proximoMes});
    for (; !rs.eof(); rs.moveNext()) {
        Figuras& f = figuras[chave(rs.field(0))];
        const bool mes = rs.field(1).toInt() == 1;
        (mes ? f.receitaMes : f.receitaAno) += rs.field(2).toMoney();
        (mes ? f.despesaMes : f.despesaAno) += rs.field(3).toMoney();
    }
    figuras.ordena();

    std::vector<LinhaOrcamento> linhas;
    rs = banco.snapshot("SELECT CODIGOCONTA, DESCRICAO, GRAU FROM PLANODETALHE WHERE CODIGOEMP = ? AND "
                        "CODIGOPLANO = ? AND GRAU >= ? AND GRAU <= ? AND CODIGOCONTA >= ? AND CODIGOCONTA <= ? "
                        "ORDER BY CODIGOCONTA, GRAU",
                        {c.empresa, c.plano, c.graus.inicial, c.graus.final, c.contas.inicial, c.contas.final});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaOrcamento l;
        l.conta = rs.field(0).toString();
        l.descricao = rs.field(1).toString();
        l.analitica = rs.field(2).toString().trimmed() == "5";
        const QString codigo = SemBrancosFinais(l.conta);
        // A blank code is the beginning of every other code, so as a synthetic account it would
        // total the whole plan.
        if (codigo.isEmpty()) continue;
        // The reads above do not filter by account or grade range, so a synthetic row also sums
        // accounts below it that the ranges leave out of the list.
        const Figuras f = l.analitica ? figuras.daConta(codigo) : figuras.abaixoDe(codigo);
        l.movimentoMes = f.debitoMes - f.creditoMes;
        l.acumuladoAno = f.debitoAno - f.creditoAno;
        l.receitaMes = f.receitaMes;
        l.despesaMes = f.despesaMes;
        l.receitaAno = f.receitaAno;
        l.despesaAno = f.despesaAno;
        // The movements are tested as differences: an account with 50 of debits, 50 of credits and
        // no budget is left out.
        if (l.movimentoMes.isZero() && l.acumuladoAno.isZero() && l.receitaMes.isZero() && l.despesaMes.isZero() &&
            l.receitaAno.isZero() && l.despesaAno.isZero())
            continue;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace zeko::accounting
