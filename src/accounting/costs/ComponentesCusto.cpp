/*
 * Reads and writes the links between cost components and ledger accounts, and works out the
 * components' balances from them. The functions for a single link each run one statement on its
 * full key, while CopiaContasComponente links a range of accounts at once. LeSaldosComponentes
 * either lists the components without a link or reads the linked accounts' movements into a hash
 * and walks the links in component order, summing and filtering as the option asks. FiltroVinculos
 * and ParametrosVinculos form a pair used by both the movement subquery and that walk, so that the
 * two cover the same links.
 */
#include "accounting/costs/ComponentesCusto.h"

#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>

namespace zeko::accounting {

namespace {

// A range's lower bound without its filling blanks, so that codes stored
// padded or not match alike; the upper bound as typed (padded).
QString Inferior(const QString& v) { return SemBrancosFinais(v); }

// The values in InsereVinculoComponente and the SELECT list in CopiaContasComponente follow this
// order, so a column added or moved here must be added or moved there too.
const QString ColunasVinculo =
    QStringLiteral("CODIGOEMP, COMPCUSTO, CODIGOPLANO, CODIGOCONTA, OBSERVACAO, DATAATUAL, CODIGOMATRICULA");

// The links of the criteria, as a subquery's WHERE on CCOMPCUSTO C.
const QString FiltroVinculos = QStringLiteral(
    "C.CODIGOEMP = ? AND C.CODIGOPLANO = ? AND C.COMPCUSTO >= ? AND C.COMPCUSTO <= ? "
    "AND C.CODIGOCONTA >= ? AND C.CODIGOCONTA <= ?");

// In the order of the marks in FiltroVinculos. LeMovimentos appends these after the values of its
// own statement, because the subquery stands last there.
db::Params ParametrosVinculos(const CriteriosComponentes& c) {
    return {c.empresa, c.plano, Inferior(c.componenteInicial), c.componenteFinal, Inferior(c.contaInicial),
            c.contaFinal};
}

// What one linked account moved up to the month's end.
struct Movimento {
    // The flags decide whether an account moved, the amounts only what it shows, so a zero balance
    // is not taken for a missing one. LeMovimentos fills either saldo and efetivo or the other
    // three, by the source asked for.
    bool saldo = false;       // a monthly balance row of the month
    bool ateFim = false;      // entry lines up to the month's end
    bool noMes = false;       // entry lines in the month
    Money efetivo, calculado; // the month's closing balance; debits minus credits
};

QHash<QString, Movimento> LeMovimentos(db::Database& db, const CriteriosComponentes& c) {
    const QDate inicio(c.mes.year(), c.mes.month(), 1);
    const QDate seguinte = inicio.addMonths(1);
    QHash<QString, Movimento> m;
    const QString contas = " AND CODIGOCONTA IN (SELECT C.CODIGOCONTA FROM CCOMPCUSTO C WHERE " + FiltroVinculos + ")";
    db::Params p{c.empresa, c.plano};
    if (!c.calculado) {
        p.insert(p.end(), {inicio, seguinte});
        for (const db::Param& v : ParametrosVinculos(c)) p.push_back(v);
        db::Recordset rs = db.snapshot("SELECT CODIGOCONTA, SALDOANTERIOR, DEBITO, CREDITO FROM SALDOCONTABIL "
                                       "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND MES >= ? AND MES < ?" +
                                           contas,
                                       p);
        for (; !rs.eof(); rs.moveNext()) {
            Movimento& v = m[rs["CODIGOCONTA"].toString()];
            // The row alone counts as movement, even when its figures cancel out.
            v.saldo = true;
            // Debits raise the balance: 100 brought forward, 30 of credits and 50 of debits give
            // 120.
            v.efetivo += rs["SALDOANTERIOR"].toMoney() - rs["CREDITO"].toMoney() + rs["DEBITO"].toMoney();
        }
        return m;
    }
    // Every batch, effectuated or not, from any earlier year too.
    db::Params q{inicio, c.empresa, c.plano, seguinte};
    for (const db::Param& v : ParametrosVinculos(c)) q.push_back(v);
    db::Recordset rs = db.snapshot(
        "SELECT CODIGOCONTA, SINAL, SUM(VALOR) AS VALOR, SUM(CASE WHEN DATALANCAMENTO >= ? THEN 1 ELSE 0 END) AS NOMES "
        "FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND DATALANCAMENTO < ?" +
            contas + " GROUP BY CODIGOCONTA, SINAL",
        q);
    for (; !rs.eof(); rs.moveNext()) {
        Movimento& v = m[rs["CODIGOCONTA"].toString()];
        v.ateFim = true;
        // Debits and credits come as separate rows, so the flag is gathered over both: a line of
        // either sign in the month is enough.
        v.noMes = v.noMes || rs["NOMES"].toMoney() > Money();
        const QString sinal = rs["SINAL"].toString().trimmed();
        // Same sense as the closing balance. Another sign still sets the flags but changes no
        // amount.
        if (sinal == "D") v.calculado += rs["VALOR"].toMoney();
        else if (sinal == "C") v.calculado -= rs["VALOR"].toMoney();
    }
    return m;
}

// Only links in the given plan and account range count: a component whose one link is to an
// account outside the range is listed here as having none.
std::vector<SaldoComponente> LeSemConta(db::Database& db, const CriteriosComponentes& c) {
    db::Recordset rs = db.snapshot(
        "SELECT V.CODIGO, V.DESCRICAO FROM VIEWCOMPCUSTO V WHERE V.CODIGOEMP = ? AND V.CODIGO >= ? AND V.CODIGO <= ? "
        "AND EXISTS (SELECT 1 FROM CSTATCTR T WHERE T.ATCTR_EMPRESA = V.CODIGOEMP AND T.ATCTR_COMPONENTE = V.CODIGO) "
        "AND NOT EXISTS (SELECT 1 FROM CCOMPCUSTO C WHERE C.CODIGOEMP = V.CODIGOEMP AND C.COMPCUSTO = V.CODIGO "
        "AND C.CODIGOPLANO = ? AND C.CODIGOCONTA >= ? AND C.CODIGOCONTA <= ?) ORDER BY V.CODIGO",
        {c.empresa, Inferior(c.componenteInicial), c.componenteFinal, c.plano, Inferior(c.contaInicial),
         c.contaFinal});
    std::vector<SaldoComponente> r;
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs["CODIGO"].toString(), SemBrancosFinais(rs["DESCRICAO"].toString()), Money(), {}});
    return r;
}

} // namespace

// EXISTS only asks whether there is a rate, so a component with several rate rows is not repeated.
const QString SqlComponentesComTaxa = QStringLiteral(
    "SELECT DISTINCT V.CODIGO AS Codigo, V.DESCRICAO AS Nome FROM VIEWCOMPCUSTO V WHERE V.CODIGOEMP = ? "
    "AND EXISTS (SELECT 1 FROM CSTATCTR T WHERE T.ATCTR_EMPRESA = V.CODIGOEMP AND T.ATCTR_COMPONENTE = V.CODIGO) "
    "ORDER BY 1");

const QString SqlPlanosDoComponente = QStringLiteral(
    "SELECT DISTINCT P.CODIGOPLANO AS Codigo, P.DESCRICAO AS Nome FROM PLANO P WHERE P.CODIGOEMP = ? "
    "AND EXISTS (SELECT 1 FROM CCOMPCUSTO C WHERE C.CODIGOEMP = P.CODIGOEMP AND C.CODIGOPLANO = P.CODIGOPLANO "
    "AND C.COMPCUSTO = ?) ORDER BY 1");

// Applies the same rate condition as SqlComponentesComTaxa, so that a typed code and a picked one
// meet the same test.
std::optional<QString> DescricaoComponenteComTaxa(db::Database& db, const QString& empresa, const QString& componente) {
    const db::Recordset rs = db.snapshot(
        "SELECT V.CODIGO, V.DESCRICAO FROM VIEWCOMPCUSTO V WHERE V.CODIGOEMP = ? AND V.CODIGO = ? "
        "AND EXISTS (SELECT 1 FROM CSTATCTR T WHERE T.ATCTR_EMPRESA = V.CODIGOEMP AND T.ATCTR_COMPONENTE = V.CODIGO)",
        {empresa, componente});
    if (rs.eof()) return std::nullopt;
    return SemBrancosFinais(rs["DESCRICAO"].toString());
}

// The key is compared as given, without trimming, and the fields come back with any trailing
// blanks they have.
std::optional<VinculoComponente> LeVinculoComponente(db::Database& db, const QString& empresa,
                                                     const QString& componente, const QString& plano,
                                                     const QString& conta) {
    const db::Recordset rs = db.snapshot("SELECT " + ColunasVinculo +
                                             " FROM CCOMPCUSTO WHERE CODIGOEMP = ? AND COMPCUSTO = ? "
                                             "AND CODIGOPLANO = ? AND CODIGOCONTA = ?",
                                         {empresa, componente, plano, conta});
    if (rs.eof()) return std::nullopt;
    return VinculoComponente{rs["COMPCUSTO"].toString(), rs["CODIGOPLANO"].toString(), rs["CODIGOCONTA"].toString(),
                             rs["OBSERVACAO"].toString()};
}

// Does not look for an existing link first; LeVinculoComponente can tell that beforehand.
long InsereVinculoComponente(db::Database& db, const QString& empresa, const VinculoComponente& v, const QDate& data,
                             const QString& matricula) {
    return db.execute("INSERT INTO CCOMPCUSTO (" + ColunasVinculo + ") VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {empresa, v.componente, v.plano, v.conta, v.observacao, data, matricula});
}

// Component, plan and account only locate the row. Moving a link to another account takes a delete
// and an insert.
long AlteraVinculoComponente(db::Database& db, const QString& empresa, const VinculoComponente& v, const QDate& data,
                             const QString& matricula) {
    return db.execute("UPDATE CCOMPCUSTO SET OBSERVACAO = ?, DATAATUAL = ?, CODIGOMATRICULA = ? "
                      "WHERE CODIGOEMP = ? AND COMPCUSTO = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ?",
                      {v.observacao, data, matricula, empresa, v.componente, v.plano, v.conta});
}

long ExcluiVinculoComponente(db::Database& db, const QString& empresa, const QString& componente,
                             const QString& plano, const QString& conta) {
    return db.execute("DELETE FROM CCOMPCUSTO WHERE CODIGOEMP = ? AND COMPCUSTO = ? AND CODIGOPLANO = ? "
                      "AND CODIGOCONTA = ?",
                      {empresa, componente, plano, conta});
}

// Running it again adds only what is lacking: with 12 accounts that qualify and 5 of them linked,
// the first run answers 7 and the next 0.
long CopiaContasComponente(db::Database& db, const QString& empresa, const QString& componente, const QString& plano,
                           const QString& contaInicial, const QString& contaFinal, const QDate& data,
                           const QString& matricula) {
    db::Transaction t(db);
    // The component stands at both ends of the values: first for the new links in the SELECT list,
    // last for the NOT EXISTS. The 80 blanks are an empty note at the field's full width.
    const long n = db.execute(
        "INSERT INTO CCOMPCUSTO (" + ColunasVinculo +
            ") SELECT P.CODIGOEMP, ?, P.CODIGOPLANO, P.CODIGOCONTA, ?, ?, ? FROM PLANODETALHE P "
            "WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? AND P.CODIGOCONTA >= ? AND P.CODIGOCONTA <= ? "
            "AND P.INATIVA = 'N' AND P.GRAU = '5' AND NOT EXISTS (SELECT 1 FROM CCOMPCUSTO C "
            "WHERE C.CODIGOEMP = P.CODIGOEMP AND C.COMPCUSTO = ? AND C.CODIGOPLANO = P.CODIGOPLANO "
            "AND C.CODIGOCONTA = P.CODIGOCONTA)",
        {componente, QString(80, ' '), data, matricula, empresa, plano, Inferior(contaInicial), contaFinal,
         componente});
    t.commit();
    return n;
}

std::vector<SaldoComponente> LeSaldosComponentes(db::Database& db, const CriteriosComponentes& c) {
    // Answered before any movement is read, since these components have no accounts to look up.
    if (c.opcao == OpcaoComponentes::SemConta) return LeSemConta(db, c);
    const QHash<QString, Movimento> movimentos = LeMovimentos(db, c);
    db::Recordset rs = db.snapshot(
        "SELECT C.COMPCUSTO, V.DESCRICAO AS DESCCOMPCUSTO, C.CODIGOCONTA, P.CODIGOCONTA AS CONTAPLANO, "
        "P.DESCRICAO AS DESCCONTA FROM CCOMPCUSTO C INNER JOIN VIEWCOMPCUSTO V ON V.CODIGOEMP = C.CODIGOEMP "
        "AND V.CODIGO = C.COMPCUSTO LEFT JOIN PLANODETALHE P ON P.CODIGOEMP = C.CODIGOEMP "
        "AND P.CODIGOPLANO = C.CODIGOPLANO AND P.CODIGOCONTA = C.CODIGOCONTA WHERE " +
            FiltroVinculos + " ORDER BY C.COMPCUSTO, C.CODIGOCONTA",
        ParametrosVinculos(c));
    // The two options that sum a component's balance and list it only if an account moved.
    const bool saldos = c.opcao == OpcaoComponentes::Saldos || c.opcao == OpcaoComponentes::ComMovimento;
    std::vector<SaldoComponente> r;
    // Each pass takes the rows of one component, which the ORDER BY keeps together; the inner loop
    // moves the recordset on.
    while (!rs.eof()) {
        SaldoComponente comp{rs["COMPCUSTO"].toString(), SemBrancosFinais(rs["DESCCOMPCUSTO"].toString()), Money(), {}};
        bool comMovimento = false, semMovimento = false;
        for (; !rs.eof() && rs["COMPCUSTO"].toString() == comp.codigo; rs.moveNext()) {
            // A linked account absent from the hash gets the default: no flag set and zero
            // amounts.
            const Movimento m = movimentos.value(rs["CODIGOCONTA"].toString());
            const bool movimentou = c.calculado ? m.ateFim : m.saldo;
            // With entry lines the two differ: an account last entered in March has moved by the
            // end of May, but not in May. The first test decides on the component, the second on
            // its account rows. A monthly balance row answers both.
            const bool movimentouNoMes = c.calculado ? m.noMes : m.saldo;
            const Money saldo = c.calculado ? m.calculado : m.efetivo;
            comMovimento = comMovimento || movimentou;
            // The two flags are not opposites: one account that moved and one that did not set
            // both, so the component can appear under either option.
            semMovimento = semMovimento || !movimentou;
            // Added before the chart check below, so that an account missing from PLANODETALHE
            // still counts in the component's total though it gets no row.
            if (saldos) comp.saldo += saldo;
            // The account rows list only accounts of the chart.
            if (!c.detalhado || rs["CONTAPLANO"].isNull()) continue;
            bool listada = true;
            if (c.opcao == OpcaoComponentes::SemMovimento) listada = !movimentouNoMes;
            else if (c.opcao == OpcaoComponentes::ComMovimento) listada = movimentouNoMes;
            // Only Saldos gives each account a figure; ComMovimento sums the component but leaves
            // its accounts at zero.
            if (listada)
                comp.contas.push_back({rs["CODIGOCONTA"].toString(), SemBrancosFinais(rs["DESCCONTA"].toString()),
                                       c.opcao == OpcaoComponentes::Saldos ? saldo : Money()});
        }
        // ComConta needs no test, as each component read here comes from a link.
        bool listado = true;
        if (c.opcao == OpcaoComponentes::SemMovimento) listado = semMovimento;
        else if (saldos) listado = comMovimento;
        if (!saldos) comp.saldo = Money();
        // With detail, a component that passed the option can still drop out: under ComMovimento,
        // entry lines only from before the month let it pass but leave it no account row.
        if (listado && (!c.detalhado || !comp.contas.empty())) r.push_back(std::move(comp));
    }
    return r;
}

} // namespace zeko::accounting
