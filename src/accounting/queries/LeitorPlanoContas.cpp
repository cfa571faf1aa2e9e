/*
 * Builds the rows of four listings of a plan's accounts: the accounts with their attributes, with
 * their equivalents, with their classifications, and the apportionment rules. Each reader
 * assembles its SQL text and a parameter list side by side; the placeholders are positional, so
 * values must be bound in the order in which their question marks appear. Detail rows and
 * descriptions are loaded into hashes before the main cursor is walked, which avoids a query per
 * account. The hash keys lose their trailing blanks both when stored and when looked up, otherwise
 * padded codes would not meet. The listings of accounts share one range condition and one
 * ordering.
 */
#include "accounting/queries/LeitorPlanoContas.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/OrdemTexto.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>

namespace zeko::accounting {
namespace {

// Codes compare without their trailing blanks, as the columns do.
QString chave(const db::Value& v) { return SemBrancosFinais(v.toString()); }

QString brancos(int n) { return QString(n, ' '); }

// The conditions of the attribute boxes, in box order. A link is tested as
// membership in the set of the plan's linked accounts, read once (not a
// correlated test per account, which a target column without an index makes
// a scan per account); those take the company and the plan.
const struct {
    // The text starts with " AND " because it is appended straight after the previous condition,
    // and it refers to the account table by the alias P.
    const char* condicao;
    // When true, the condition holds exactly two placeholders, the company and then the plan, and
    // the caller binds both in that order. An entry whose flag disagrees with its text would shift
    // every later value.
    bool plano;
} CondicoesAtributos[9] = {
    {" AND P.RESULTADO = 'S'", false},
    {" AND P.INCIDEIRRF = 'S'", false},
    {" AND (P.EXIGECCUSTO = 'S' OR P.CODIGOCONTA IN (SELECT C.CODIGOCONTA FROM CONTACONTABIL C"
     " WHERE C.CODIGOEMP = ? AND C.CODIGOPLANO = ?))",
     true},
    {" AND (P.EXIGEAPLICACAO = 'S' OR P.CODIGOCONTA IN (SELECT C.CODIGOCONTA FROM CONTACONTABIL C"
     " WHERE C.CODIGOEMP = ? AND C.CODIGOPLANO = ?))",
     true},
    {" AND P.CODIGOCONTA IN (SELECT E.CODIGOCONTAORI FROM CONTAEQUIVALENTE E"
     " WHERE E.CODIGOEMP = ? AND E.CODIGOPLANOORI = ?)",
     true},
    {" AND P.CODIGOCONTA IN (SELECT E.CODIGOCONTAEQU FROM CONTAEQUIVALENTE E"
     " WHERE E.CODIGOEMP = ? AND E.CODIGOPLANOEQU = ?)",
     true},
    {" AND P.CODIGOCONTA IN (SELECT R.CODIGOCONTAORI FROM CONTARATEIO R WHERE R.CODIGOEMP = ? AND R.CODIGOPLANO = ?)",
     true},
    {" AND P.CODIGOCONTA IN (SELECT R.CODIGOCONTARAT FROM CONTARATEIO R WHERE R.CODIGOEMP = ? AND R.CODIGOPLANO = ?)",
     true},
    {" AND P.ENCERRAMENTO = 'S'", false},
};

// The plan's accounts of a code range: the common start of the account reads.
QString contasDaFaixa(const QString& colunas, const QString& empresa, const QString& plano, const QString& inicial,
                      const QString& final, db::Params& v) {
    // This replaces whatever the list held, so the function has to run before any other value is
    // bound. Later conditions append after these four.
    v = {empresa, plano, inicial, final};
    return "SELECT " + colunas +
           " FROM PLANODETALHE P WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ?"
           " AND P.CODIGOCONTA >= ? AND P.CODIGOCONTA <= ?";
}

const QString OrdemContas = QStringLiteral(" ORDER BY P.CODIGOPLANO, P.CODIGOCONTA, P.GRAU");

// The unit's short name (20 blanks when missing) and the centre's description
// (30 blanks when missing; a blank unit takes the centre of any unit), as the
// lookups by code give them, from one read of each table.
class NomesUnidadesCentros {
public:
    // Both tables are read whole for the company here, so the lookups afterwards never touch the
    // database. Build one instance per listing, outside the row loop.
    NomesUnidadesCentros(db::Database& db, const QString& empresa) {
        for (db::Recordset rs = db.snapshot("SELECT Codigo, NomeAbrev FROM Unidade WHERE CodigoEmp = ?", {empresa});
             !rs.eof(); rs.moveNext())
            unidades_.insert(chave(rs.field(0)), rs.field(1).toString());
        for (db::Recordset rs = db.snapshot("SELECT CodigoUnidade, CodigoCENTRO, Descricao FROM CENTRODECUSTO"
                                            " WHERE CodigoEmp = ? ORDER BY CodigoUnidade, CodigoCENTRO",
                                            {empresa});
             !rs.eof(); rs.moveNext()) {
            // The description is kept as read, blanks included; only the codes are trimmed for the
            // key.
            const QString centro = chave(rs.field(1)), descricao = rs.field(2).toString();
            // The line break keeps unit and centre apart in the joined key: units "1" and "12"
            // with centres "23" and "3" would otherwise both give "123".
            centros_.insert(chave(rs.field(0)) + '\n' + centro, descricao);
            // Only the first row of a centre is kept, and the read is ordered by unit, so a centre
            // present in units "01" and "02" gets the description from "01". Dropping the ORDER BY
            // would make that choice arbitrary.
            if (!qualquerUnidade_.contains(centro)) qualquerUnidade_.insert(centro, descricao);
        }
    }
    QString unidade(const QString& codigo) const { return ouBrancos(unidades_.value(SemBrancosFinais(codigo)), 20); }
    QString centro(const QString& unidade, const QString& centro) const {
        const QString u = SemBrancosFinais(unidade), c = SemBrancosFinais(centro);
        // A blank unit ignores the unit altogether; a filled one must match exactly, with no
        // fallback to another unit's centre of the same code.
        return ouBrancos(u.trimmed().isEmpty() ? qualquerUnidade_.value(c) : centros_.value(u + '\n' + c), 30);
    }

private:
    // A missing key arrives as a null string and is treated like a stored description made of
    // blanks: both give the filler of n blanks. Any other text passes through with its own length.
    static QString ouBrancos(const QString& t, int n) { return t.trimmed().isEmpty() ? brancos(n) : t; }
    QHash<QString, QString> unidades_, centros_, qualquerUnidade_;
};

} // namespace

// Fills v from scratch together with the text it returns, so the two must be used as a pair. The
// order of binding is the range, the description test, then the attribute boxes.
QString SqlPlanoContas(const CriteriosPlanoContas& c, db::Params& v) {
    QString sql = contasDaFaixa("P.CODIGOCONTA, P.DESCRICAO, P.GRAU, P.GRUPO, P.INATIVA, P.CODIGOREDUZIDO,"
                                " P.CODIGOALTERNA, P.SINAL, P.PADMONETARIO, P.ENCERRAMENTO, P.RESULTADO,"
                                " P.CONTARESULTADO, P.INCIDEIRRF, P.EXIGEAPLICACAO, P.EXIGECCUSTO, P.DATAATUAL,"
                                " P.CODIGOMATRICULA",
                                c.empresa, c.plano, c.contaInicial, c.contaFinal, v);
    if (c.como) {
        // The pattern matches the description as typed: a server's fixed-width
        // text takes its filling blanks into LIKE.
        sql += " AND RTRIM(P.DESCRICAO) LIKE ?";
        // In pattern mode only the initial description counts; the final one is not consulted.
        v.push_back(c.descricaoInicial);
    } else {
        sql += " AND " + FaixaSql("P.DESCRICAO", c.descricaoInicial, c.descricaoFinal, v);
    }
    // Box i selects condition i of the table, so both must keep the same order and the criteria
    // may not hold more boxes than the table has entries. Ticked boxes add up with AND. Ticking
    // boxes 0 and 4, for example, adds two conditions but only one company and plan pair, since
    // box 0 binds nothing.
    for (size_t i = 0; i < c.atributos.size(); ++i) {
        if (!c.atributos[i]) continue;
        sql += QString::fromLatin1(CondicoesAtributos[i].condicao);
        if (CondicoesAtributos[i].plano) {
            v.push_back(c.empresa);
            v.push_back(c.plano);
        }
    }
    return sql + OrdemContas;
}

// Each row has 20 columns. The first 17 follow the order of the SELECT, formatted for display; the
// last three repeat the account, the result account and the date in raw form. Adding a column to
// the SELECT in the middle shifts both the field numbers and the row positions.
std::vector<QStringList> LePlanoContas(db::Database& db, const CriteriosPlanoContas& c) {
    db::Params v;
    const QString sql = SqlPlanoContas(c, v);
    std::vector<QStringList> linhas;
    db::Cursor rs = db.cursor(sql, v);
    while (rs.next()) {
        auto t = [&rs](int i) { return rs.field(i).toString(); };
        const QString sinal = t(7).trimmed();
        const QDate atual = rs.field(15).toDate();
        // Any sign other than C or D, blank included, is shown as undefined, while any monetary
        // standard other than H falls to present value. An invalid date leaves the final raw
        // column empty.
        linhas.push_back({FormataContaMascara(t(0)), t(1), t(2), t(3), t(4), t(5), t(6),
                          sinal == "C"   ? "Credor"
                          : sinal == "D" ? "Devedor"
                                         : "Indefinido",
                          t(8).trimmed() == "H" ? QString::fromUtf8("Val. Histórico") : "Val. Presente", t(9),
                          t(10), FormataContaMascara(t(11)), t(12), t(13), t(14), FormataData(atual), t(16), t(0),
                          t(11), atual.isValid() ? atual.toString("yyyyMMdd") : QString()});
    }
    return linhas;
}

// Lists each account of the range followed by its equivalents. The two kinds of row share seven
// columns: an account fills the first and leaves the next two empty, an equivalent leaves the
// first empty and fills the plan and account after it.
std::vector<QStringList> LePlanoEquivalente(db::Database& db, const CriteriosPlanoEquivalente& c) {
    // The plan's side and the other side of an equivalence.
    const QString lado = c.comoDestino ? "EQU" : "ORI", outro = c.comoDestino ? "ORI" : "EQU";
    db::Params v;
    // The IN form keeps just the accounts that have an equivalence. The EXISTS form does not
    // mention P, so it is one test for the whole plan: with at least one equivalence on the chosen
    // side every account of the range stays, with none the result is empty. Both forms take the
    // same two values, which is why the binding below does not depend on the choice.
    QString sql = contasDaFaixa("P.CODIGOCONTA, P.DESCRICAO, P.GRAU, P.GRUPO, P.INATIVA", c.empresa, c.plano,
                                c.contaInicial, c.contaFinal, v) +
                  (c.soComEquivalencia
                       ? " AND P.CODIGOCONTA IN (SELECT E.CODIGOCONTA" + lado + " FROM CONTAEQUIVALENTE E"
                       : QString(" AND EXISTS (SELECT 1 FROM CONTAEQUIVALENTE E")) +
                  " WHERE E.CODIGOEMP = ? AND E.CODIGOPLANO" + lado + " = ?)" + OrdemContas;
    v.push_back(c.empresa);
    v.push_back(c.plano);

    // Every equivalent of the range's accounts at once, by account.
    QHash<QString, std::vector<QStringList>> equivalentes;
    // The join needs the other account to exist in its own plan, so an equivalence pointing to an
    // absent account yields no row. The first column is the account on this plan's side and serves
    // only as the hash key.
    for (db::Recordset rs = db.snapshot(
             "SELECT E.CODIGOCONTA" + lado +
                 ", P.CODIGOPLANO, P.CODIGOCONTA, P.DESCRICAO, P.GRAU, P.GRUPO, P.INATIVA"
                 " FROM CONTAEQUIVALENTE E, PLANODETALHE P WHERE E.CODIGOEMP = ? AND E.CODIGOPLANO" +
                 lado + " = ? AND E.CODIGOCONTA" + lado + " >= ? AND E.CODIGOCONTA" + lado +
                 " <= ? AND E.CODIGOEMP = P.CODIGOEMP AND E.CODIGOPLANO" + outro +
                 " = P.CODIGOPLANO AND E.CODIGOCONTA" + outro +
                 " = P.CODIGOCONTA ORDER BY E.CODIGOCONTA" + lado +
                 ", P.CODIGOEMP, P.CODIGOPLANO, P.CODIGOCONTA",
             {c.empresa, c.plano, c.contaInicial, c.contaFinal});
         !rs.eof(); rs.moveNext()) {
        auto t = [&rs](int i) { return rs.field(i).toString(); };
        // Appending keeps the order of the query within each account, by plan and then by code.
        equivalentes[chave(rs.field(0))].push_back(
            {QString(), t(1), FormataContaMascara(t(2)), t(4), t(5), t(6), t(3)});
    }

    std::vector<QStringList> linhas;
    db::Cursor rs = db.cursor(sql, v);
    while (rs.next()) {
        auto t = [&rs](int i) { return rs.field(i).toString(); };
        linhas.push_back({FormataContaMascara(t(0)), QString(), QString(), t(2), t(3), t(4), t(1)});
        // Only accounts of grade 5 receive detail rows; the others appear alone even if the hash
        // holds entries for them.
        if (t(2).trimmed() != "5") continue;
        const auto it = equivalentes.constFind(chave(rs.field(0)));
        if (it != equivalentes.cend()) linhas.insert(linhas.end(), it->begin(), it->end());
    }
    return linhas;
}

// Lists each account of the range followed by its classifications in sequence order. The unit,
// centre and application ranges are applied twice, once to choose the accounts and once to choose
// the detail rows.
std::vector<QStringList> LeClassificacaoContas(db::Database& db, const CriteriosClassificacao& c) {
    // The application, unit and centre ranges: codes with letters, in the reader's order.
    const auto faixas = [&c](db::Params& v) {
        QString s = " AND " + FaixaSql("C.APLICACAO", c.aplicacaoInicial, c.aplicacaoFinal, v);
        s += " AND " + FaixaSql("C.CODIGOUNIDADE", c.unidadeInicial, c.unidadeFinal, v);
        return s + " AND " + FaixaSql("C.CODIGOCENTRO", c.centroInicial, c.centroFinal, v);
    };
    db::Params v;
    // Without the option to show only classified accounts, the EXISTS is not tied to the account:
    // one classification of the plan inside the ranges keeps all accounts of the code range, and
    // none at all empties the listing.
    QString sql = contasDaFaixa("P.CODIGOCONTA, P.DESCRICAO, P.GRAU, P.EXIGEAPLICACAO, P.EXIGECCUSTO", c.empresa,
                                c.plano, c.contaInicial, c.contaFinal, v) +
                  (c.soComClassificacao ? " AND P.CODIGOCONTA IN (SELECT C.CODIGOCONTA FROM CONTACONTABIL C"
                                        : " AND EXISTS (SELECT 1 FROM CONTACONTABIL C") +
                  " WHERE C.CODIGOEMP = ? AND C.CODIGOPLANO = ?";
    v.push_back(c.empresa);
    v.push_back(c.plano);
    // The ranges sit inside the subquery, after its company and plan, so they are bound after
    // those two.
    sql += faixas(v) + ")" + OrdemContas;

    // Every classification of the ranges at once, by account.
    const NomesUnidadesCentros nomes(db, c.empresa);
    db::Params vc{c.empresa, c.plano, c.contaInicial, c.contaFinal};
    const QString sqlClassificacoes = "SELECT C.CODIGOCONTA, C.CODIGOUNIDADE, C.CODIGOCENTRO, C.APLICACAO"
                                      " FROM CONTACONTABIL C WHERE C.CODIGOEMP = ? AND C.CODIGOPLANO = ?"
                                      " AND C.CODIGOCONTA >= ? AND C.CODIGOCONTA <= ?" +
                                      faixas(vc) + " ORDER BY C.CODIGOCONTA, C.SEQUENCIA";
    QHash<QString, std::vector<QStringList>> classificacoes;
    for (db::Recordset rs = db.snapshot(sqlClassificacoes, vc);
         !rs.eof(); rs.moveNext()) {
        const QString unidade = rs.field(1).toString(), centro = rs.field(2).toString();
        classificacoes[chave(rs.field(0))].push_back({QString(), unidade, nomes.unidade(unidade), centro,
                                                      nomes.centro(unidade, centro), rs.field(3).toString(),
                                                      QString()});
    }

    std::vector<QStringList> linhas;
    db::Cursor rs = db.cursor(sql, v);
    while (rs.next()) {
        auto t = [&rs](int i) { return rs.field(i).toString(); };
        // Account rows reuse the detail columns: the grade stands where a classification shows its
        // unit, and the two requirement flags stand in the centre and application columns.
        linhas.push_back({FormataContaMascara(t(0)), t(2), QString(), t(4), QString(), t(3), t(1)});
        if (t(2).trimmed() != "5") continue;
        const auto it = classificacoes.constFind(chave(rs.field(0)));
        if (it != classificacoes.cend()) linhas.insert(linhas.end(), it->begin(), it->end());
    }
    return linhas;
}

// Lists one row per apportionment rule. The account range applies to either the origin or the
// target account and the application range likewise, but the ordering starts with the origin
// account in every case. The join is on the origin account, so a rule whose origin is absent from
// the plan is not listed.
std::vector<QStringList> LeRateioContas(db::Database& db, const CriteriosRateio& c) {
    const QString conta = c.contaDeRateio ? "R.CODIGOCONTARAT" : "R.CODIGOCONTAORI";
    const QString aplicacao = c.aplicacaoDestino ? "R.APLICACAO" : "R.APLICACAOORI";
    // The application, unit and centre ranges in the reader's order; the rules
    // of one account listed so by their application. Account and history
    // codes are digits, compared as they are.
    db::Params v{c.empresa, c.plano, c.contaInicial, c.contaFinal};
    QString sql =
        "SELECT R.CODIGOCONTAORI, R.APLICACAOORI, R.CODIGOCONTARAT, R.CODIGOUNIDADE, R.CODIGOCENTRO, R.APLICACAO,"
        " R.CODIGOHISTORICO, R.PERCRATEIO, P.DESCRICAO FROM CONTARATEIO R, PLANODETALHE P"
        " WHERE R.CODIGOEMP = ? AND R.CODIGOPLANO = ? AND R.CODIGOEMP = P.CODIGOEMP"
        " AND R.CODIGOPLANO = P.CODIGOPLANO AND R.CODIGOCONTAORI = P.CODIGOCONTA AND " +
        conta + " >= ? AND " + conta + " <= ?";
    sql += " AND " + FaixaSql(aplicacao, c.aplicacaoInicial, c.aplicacaoFinal, v);
    sql += " AND " + FaixaSql("R.CODIGOUNIDADE", c.unidadeInicial, c.unidadeFinal, v);
    sql += " AND " + FaixaSql("R.CODIGOCENTRO", c.centroInicial, c.centroFinal, v);
    sql += " AND R.CODIGOHISTORICO >= ? AND R.CODIGOHISTORICO <= ? ORDER BY R.CODIGOCONTAORI, ";
    // The history bounds are bound before the ordering text is built, because that call also
    // receives the list and its text comes later in the statement.
    v.push_back(c.historicoInicial);
    v.push_back(c.historicoFinal);
    sql += OrdemSql("R.APLICACAOORI", v) + ", R.CODIGOCONTARAT";

    // The descriptions the rules name, one read per table.
    const NomesUnidadesCentros nomes(db, c.empresa);
    QHash<QString, QString> contas, historicos;
    // Only accounts that some rule of the plan names as target are loaded, regardless of the
    // ranges chosen. They give the target's description, as the main statement joins the origin's.
    for (db::Recordset rs = db.snapshot(
             "SELECT P.CODIGOCONTA, P.DESCRICAO FROM PLANODETALHE P WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ?"
             " AND EXISTS (SELECT 1 FROM CONTARATEIO R WHERE R.CODIGOEMP = P.CODIGOEMP"
             " AND R.CODIGOPLANO = P.CODIGOPLANO AND R.CODIGOCONTARAT = P.CODIGOCONTA)",
             {c.empresa, c.plano});
         !rs.eof(); rs.moveNext())
        contas.insert(chave(rs.field(0)), rs.field(1).toString());
    for (db::Recordset rs = db.snapshot("SELECT CODIGO, NOME FROM HISTORICO WHERE CODIGOEMP = ?", {c.empresa});
         !rs.eof(); rs.moveNext())
        historicos.insert(chave(rs.field(0)), rs.field(1).toString());

    std::vector<QStringList> linhas;
    db::Cursor rs = db.cursor(sql, v);
    while (rs.next()) {
        auto t = [&rs](int i) { return rs.field(i).toString(); };
        const QString historico = t(6), unidade = t(3), centro = t(4);
        const db::Value perc = rs.field(7);
        // A null percentage stays empty instead of being shown as zero.
        const QString percentual = perc.isNull() ? QString() : perc.toMoney().toBr(2, false);
        // A target account without a description gets 50 blanks, and history code "000" is shown
        // as three blanks, although its name is still looked up under "000". The last three
        // columns repeat both accounts without the mask and the percentage.
        linhas.push_back({FormataContaMascara(t(0)), t(8), t(1), FormataContaMascara(t(2)),
                          contas.value(chave(rs.field(2)), brancos(50)), unidade, nomes.unidade(unidade), t(5),
                          centro, nomes.centro(unidade, centro), historico == "000" ? "   " : historico,
                          historicos.value(SemBrancosFinais(historico)), percentual, t(0), t(2), percentual});
    }
    return linhas;
}

} // namespace zeko::accounting
