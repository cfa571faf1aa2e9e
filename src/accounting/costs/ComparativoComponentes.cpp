/*
 * Sets, per cost component, what the month's hours cost at its rates against what its linked
 * ledger accounts moved. LeComparativoComponentes opens the rate rows that touch the month, then
 * reads the account movements and both kinds of hours into hashes, so that the rate loop only has
 * to look hours up. The rows are grouped by component and sub-centre through the query's order,
 * and each sub-centre's cost is converted once it is summed. LeContas then pairs each component's
 * linked accounts with the movements. Values must be pushed in the order of the question marks in
 * each statement.
 */
#include "accounting/costs/ComparativoComponentes.h"

#include "common/OrdemTexto.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <stdexcept>

namespace zeko::accounting {

namespace {

// A range's lower bound without its filling blanks, so that codes stored
// padded or not match alike (never a null text, which binds as NULL); the
// upper bound as typed (padded).
QString Inferior(const QString& v) {
    const QString r = SemBrancosFinais(v);
    return r.isEmpty() ? QString("") : r;
}

// Eight digits of fixed width make text order the same as date order, on which Horas and the
// clipping of the rate periods depend.
QString Dia(const QDate& d) { return d.toString("yyyyMMdd"); }

// A YYYYMMDD number column as its eight digits.
QString DigitosData(const db::Value& v) { return QString::number(v.toMoney().units() / Money::Scale); }

// The month's hours per sub-centre and day (measured, or logged on the
// sub-centre's machines), read once for every rate row.
using HorasPorDia = QHash<QString, std::vector<std::pair<QString, Money>>>;

// A statement of hours: its sub-centre column and its text, where %1 stands
// for the sub-centre range.
struct SqlHoras {
    QString coluna, texto;
};

HorasPorDia LeHoras(db::Database& db, const SqlHoras& sql, const CriteriosComparativo& c, const QString& inicio,
                    const QString& fim) {
    HorasPorDia h;
    db::Params p{c.empresa};
    // FaixaSql adds the range's own values to p, so the call stands between the company and the
    // two days, just as %1 does in the text.
    const QString subcentros = FaixaSql(sql.coluna, c.subcentroInicial, c.subcentroFinal, p);
    p.push_back(inicio);
    p.push_back(fim);
    db::Recordset rs = db.snapshot(sql.texto.arg(subcentros), p);
    for (; !rs.eof(); rs.moveNext())
        h[SemBrancosFinais(rs["SUBCENTRO"].toString())].push_back({rs["DIA"].toString(), rs["HORAS"].toMoney()});
    return h;
}

// The hours of a sub-centre from one day to another; only a positive sum counts.
Money Horas(const HorasPorDia& h, const QString& subcentro, const QString& de, const QString& ate) {
    Money soma;
    for (const auto& [dia, horas] : h.value(SemBrancosFinais(subcentro)))
        if (dia >= de && dia <= ate) soma += horas;
    // The floor applies to the period's sum, not to single days: 8 and -3 hours give 5, while 2
    // and -3 give 0.
    return soma > Money() ? soma : Money();
}

// Grouped by day and not by month, since a rate may start or end within the month and Horas has to
// cut there.
const SqlHoras SqlApurado{
    "APAAP_SUBCENTRO",
    "SELECT APAAP_SUBCENTRO AS SUBCENTRO, APAAP_DATA AS DIA, SUM(APAAP_QTD_HORAS) AS HORAS FROM CPRAPAAP "
    "WHERE APAAP_EMPRESA = ? AND %1 AND APAAP_QTD_HORAS <> 0 "
    "AND APAAP_DATA >= ? AND APAAP_DATA <= ? GROUP BY APAAP_SUBCENTRO, APAAP_DATA"};
// The logged hours reach the company only through its machines.
const SqlHoras SqlApontado{
    "M.ACCTR_SUB_CENTRO",
    "SELECT M.ACCTR_SUB_CENTRO AS SUBCENTRO, D.AAPOD_DATA_INICIO AS DIA, SUM(D.AAPOD_QTD_HORAS) AS HORAS "
    "FROM CPRACCTR M INNER JOIN CPRAAPOD D ON D.AAPOD_MAQUINA = M.ACCTR_MAQUINA WHERE M.ACCTR_EMPRESA = ? "
    "AND %1 AND D.AAPOD_QTD_HORAS <> 0 "
    "AND D.AAPOD_DATA_INICIO >= ? AND D.AAPOD_DATA_INICIO <= ? GROUP BY M.ACCTR_SUB_CENTRO, D.AAPOD_DATA_INICIO"};

struct Movimento {
    Money credito, debito;
};

// The month's credits and debits of every linked account of the plan in the ranges.
QHash<QString, Movimento> LeMovimentos(db::Database& db, const CriteriosComparativo& c, const QDate& inicio) {
    // The first four values serve the outer WHERE, whose marks are the same in both statements
    // below; the last two open the subquery. The month is half open: for June, from the 1st up to
    // but not including 1 July.
    db::Params p{c.empresa, c.plano, inicio, inicio.addMonths(1), c.empresa, c.plano};
    // Components are codes with letters, in the reader's order; accounts as they are.
    QString contas = " AND CODIGOCONTA IN (SELECT L.CODIGOCONTA FROM CCOMPCUSTO L WHERE L.CODIGOEMP = ? "
                     "AND L.CODIGOPLANO = ? AND " +
                     FaixaSql("L.COMPCUSTO", c.componenteInicial, c.componenteFinal, p);
    contas += " AND L.CODIGOCONTA >= ? AND L.CODIGOCONTA <= ?)";
    p.push_back(Inferior(c.contaInicial));
    p.push_back(c.contaFinal);
    QHash<QString, Movimento> m;
    if (!c.calculado) {
        db::Recordset rs = db.snapshot("SELECT CODIGOCONTA, CREDITO, DEBITO FROM SALDOCONTABIL WHERE CODIGOEMP = ? "
                                       "AND CODIGOPLANO = ? AND MES >= ? AND MES < ?" +
                                           contas,
                                       p);
        for (; !rs.eof(); rs.moveNext()) {
            Movimento& v = m[rs["CODIGOCONTA"].toString()];
            v.credito += rs["CREDITO"].toMoney();
            v.debito += rs["DEBITO"].toMoney();
        }
        return m;
    }
    // Every entry line of the month, whatever the state of its batch.
    db::Recordset rs = db.snapshot("SELECT CODIGOCONTA, SINAL, SUM(VALOR) AS VALOR FROM LOTEDETALHE WHERE CODIGOEMP = ? "
                                   "AND CODIGOPLANO = ? AND DATALANCAMENTO >= ? AND DATALANCAMENTO < ?" +
                                       contas + " GROUP BY CODIGOCONTA, SINAL",
                                   p);
    // An account's debits and credits come as separate rows and meet again in one entry here. A
    // sign other than D or C adds to neither side.
    for (; !rs.eof(); rs.moveNext()) {
        Movimento& v = m[rs["CODIGOCONTA"].toString()];
        const QString sinal = rs["SINAL"].toString().trimmed();
        if (sinal == "D") v.debito += rs["VALOR"].toMoney();
        else if (sinal == "C") v.credito += rs["VALOR"].toMoney();
    }
    return m;
}

// Starts from the links and not from the movements, so that an account that did not move still
// appears, with zeros. The inner join leaves out links whose account is not in the plan's chart.
std::vector<ContaComparativo> LeContas(db::Database& db, const CriteriosComparativo& c, const QString& componente,
                                       const QHash<QString, Movimento>& movimentos) {
    db::Recordset rs = db.snapshot(
        "SELECT L.CODIGOCONTA, P.DESCRICAO FROM CCOMPCUSTO L INNER JOIN PLANODETALHE P ON P.CODIGOEMP = L.CODIGOEMP "
        "AND P.CODIGOPLANO = L.CODIGOPLANO AND P.CODIGOCONTA = L.CODIGOCONTA WHERE L.CODIGOEMP = ? "
        "AND L.COMPCUSTO = ? AND L.CODIGOPLANO = ? AND L.CODIGOCONTA >= ? AND L.CODIGOCONTA <= ? "
        "ORDER BY L.CODIGOCONTA",
        {c.empresa, componente, c.plano, Inferior(c.contaInicial), c.contaFinal});
    std::vector<ContaComparativo> r;
    for (; !rs.eof(); rs.moveNext()) {
        const QString conta = rs["CODIGOCONTA"].toString();
        const Movimento m = movimentos.value(conta);
        r.push_back({conta, SemBrancosFinais(rs["DESCRICAO"].toString()), m.credito, m.debito});
    }
    return r;
}

} // namespace

// The totals are added up from the lists at each call, not stored; an empty list gives zero.
Money ComponenteComparativo::apurado() const {
    Money s;
    for (const SubcentroComparativo& x : subcentros) s += x.apurado;
    return s;
}
Money ComponenteComparativo::apontado() const {
    Money s;
    for (const SubcentroComparativo& x : subcentros) s += x.apontado;
    return s;
}
Money ComponenteComparativo::credito() const {
    Money s;
    for (const ContaComparativo& x : contas) s += x.credito;
    return s;
}
Money ComponenteComparativo::debito() const {
    Money s;
    for (const ContaComparativo& x : contas) s += x.debito;
    return s;
}

std::vector<ComponenteComparativo> LeComparativoComponentes(db::Database& db, const CriteriosComparativo& c,
                                                            const ConversaoCusto& converte) {
    const QDate inicio(c.mes.year(), c.mes.month(), 1);
    // For February 2024, 1 March less one day gives the 29th. This day closes the range of hours
    // and is also the day of the currency conversion.
    const QDate fim = inicio.addMonths(1).addDays(-1);
    // Planned rates in currency 2 give T.ATCTR_VAL_PROJ_02; a currency outside 1 to 3 falls back
    // to 1.
    const QString taxa =
        QString("T.ATCTR_VAL_%1_0%2").arg(c.prevista ? "PROJ" : "REAL").arg(c.moeda >= 1 && c.moeda <= 3 ? c.moeda : 1);
    // Components and sub-centres: codes with letters, ranged and listed in the reader's order.
    db::Params p{c.empresa};
    // The sub-centre register is joined on the left so that the rates of an unregistered
    // sub-centre still count.
    QString sql = "SELECT T.ATCTR_COMPONENTE AS COMPCUSTO, V.DESCRICAO AS DESCCOMPCUSTO, T.ATCTR_SUBCENTRO AS "
                  "SUBCENTRO, T.ATCTR_DATA_INICIO AS DATA_INICIO, T.ATCTR_DATA_FINAL AS DATA_FINAL, " +
                  taxa +
                  " AS VALTAXA, S.DESC_SUBCENTRO FROM CSTATCTR T INNER JOIN VIEWCOMPCUSTO V "
                  "ON V.CODIGOEMP = T.ATCTR_EMPRESA AND V.CODIGO = T.ATCTR_COMPONENTE LEFT JOIN GRLASBCT S "
                  "ON S.EMPRESA = T.ATCTR_EMPRESA AND S.SUBCENTRO = T.ATCTR_SUBCENTRO WHERE T.ATCTR_EMPRESA = ? AND " +
                  FaixaSql("T.ATCTR_COMPONENTE", c.componenteInicial, c.componenteFinal, p);
    // A statement of its own, like the two OrdemSql calls below: each call may add values to p,
    // and two calls within one expression would have no fixed order.
    sql += " AND " + FaixaSql("T.ATCTR_SUBCENTRO", c.subcentroInicial, c.subcentroFinal, p);
    // Keeps the periods that touch the month: begun by its last day and ended no earlier than its
    // first. For June 2024, 20240610 to 20241231 stays and 20240101 to 20240531 goes.
    sql += " AND T.ATCTR_DATA_INICIO <= ? AND T.ATCTR_DATA_FINAL >= ? ORDER BY ";
    p.push_back(Dia(fim).toLongLong());
    p.push_back(Dia(inicio).toLongLong());
    sql += OrdemSql("T.ATCTR_COMPONENTE", p) + ", ";
    sql += OrdemSql("T.ATCTR_SUBCENTRO", p) + ", T.ATCTR_DATA_INICIO";
    db::Recordset rs = db.snapshot(sql, p);
    const QHash<QString, Movimento> movimentos = LeMovimentos(db, c, inicio);
    const HorasPorDia apuradas = LeHoras(db, SqlApurado, c, Dia(inicio), Dia(fim));
    const HorasPorDia apontadas = LeHoras(db, SqlApontado, c, Dia(inicio), Dia(fim));
    std::vector<ComponenteComparativo> r;
    // The loops split the rows wherever a code changes, so the ORDER BY must keep equal
    // components, and equal sub-centres within them, together. Only the innermost loop moves the
    // recordset on.
    while (!rs.eof()) {
        ComponenteComparativo comp;
        comp.codigo = rs["COMPCUSTO"].toString();
        comp.descricao = SemBrancosFinais(rs["DESCCOMPCUSTO"].toString());
        while (!rs.eof() && rs["COMPCUSTO"].toString() == comp.codigo) {
            SubcentroComparativo sub;
            sub.codigo = rs["SUBCENTRO"].toString();
            sub.descricao = rs["DESC_SUBCENTRO"].isNull() ? QString() : rs["DESC_SUBCENTRO"].toString();
            // The component is compared again because the next one may begin with the same
            // sub-centre.
            for (; !rs.eof() && rs["COMPCUSTO"].toString() == comp.codigo && rs["SUBCENTRO"].toString() == sub.codigo;
                 rs.moveNext()) {
                // Each validity period counts the hours of its part of the month.
                const QString de = std::max(DigitosData(rs["DATA_INICIO"]), Dia(inicio));
                // In June 2024, a period from 20240610 to 20241231 is clipped to 20240610 to
                // 20240630.
                const QString ate = std::min(DigitosData(rs["DATA_FINAL"]), Dia(fim));
                const Money valor = rs["VALTAXA"].toMoney();
                // Each period counts at its own rate: 10 hours at 5.00 up to the 9th and 4 hours
                // at 6.00 from the 10th make 74.00.
                sub.apurado += Horas(apuradas, sub.codigo, de, ate).multipliedBy(valor);
                sub.apontado += Horas(apontadas, sub.codigo, de, ate).multipliedBy(valor);
            }
            // Converted once per sub-centre, after its periods are summed. A failed conversion
            // ends the whole reading, so no result mixes the two currencies.
            for (Money* custo : {&sub.apurado, &sub.apontado}) {
                const std::optional<Money> v = converte(*custo, Dia(fim));
                if (!v) throw std::runtime_error("Erro na conversão de Moeda");
                *custo = *v;
            }
            comp.subcentros.push_back(std::move(sub));
        }
        // A component without links in the account range stays in the result with an empty list.
        comp.contas = LeContas(db, c, comp.codigo, movimentos);
        r.push_back(std::move(comp));
    }
    return r;
}

} // namespace zeko::accounting
