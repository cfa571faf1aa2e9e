/*
 * Reads and writes the account lists, kept as a header row per list and one detail row per
 * account. The writers keep the two in step: the header is created along with the first account
 * and removed with the last, so a missing header tells the form that the list is new. Writers that
 * touch both tables do so inside one transaction and commit at the end, and an exception leaves
 * before the commit. Keys are compared exactly as received, so callers must bring codes to their
 * stored form first.
 */
#include "accounting/chart/frmTabCtbRelGravacao.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

namespace {
// Shared by the insert and the title update, so both store the same width; the form's title field
// has the same 80.
constexpr int LarguraTitulo = 80;

bool TemCabecalho(const ListaContasChave& l) {
    return !banco()
                .snapshot("SELECT RELATORIO FROM CCRELATORIO WHERE CODIGOEMP = ? AND RELATORIO = ?",
                          {l.empresa, l.codigo})
                .eof();
}

// Opens no transaction of its own: it must run inside the caller's, so that the header and the
// accounts are written together.
void InsereCabecalho(const ListaContasChave& l, const QString& titulo, const Carimbo& c) {
    banco().execute("INSERT INTO CCRELATORIO (CODIGOEMP, RELATORIO, TITULO, DATAATUAL, CODIGOMATRICULA) "
                    "VALUES (?, ?, ?, ?, ?)",
                    {l.empresa, l.codigo, AjustaLargura(SemAspas(titulo), LarguraTitulo), c.data,
                     AjustaLargura(c.usuario, 15)});
}
} // namespace

// A header with a blank title gives an empty string, not nullopt. The form relies on the
// difference to tell an existing list from a new one.
std::optional<QString> TituloLista(const ListaContasChave& lista) {
    const db::Recordset rs = banco().snapshot(
        "SELECT TITULO FROM CCRELATORIO WHERE CODIGOEMP = ? AND RELATORIO = ?", {lista.empresa, lista.codigo});
    if (rs.eof()) return std::nullopt;
    return SemBrancosFinais(rs.field(0).toString());
}

QList<ContaDaLista> ContasDaLista(const ListaContasChave& lista, const QString& plano) {
    QString sql = "SELECT R.CODIGOPLANO, R.CODIGOCONTA, P.DESCRICAO FROM CCRELATORIODET R, PLANODETALHE P "
                  "WHERE P.CODIGOEMP = R.CODIGOEMP AND P.CODIGOPLANO = R.CODIGOPLANO AND P.CODIGOCONTA = R.CODIGOCONTA "
                  "AND R.CODIGOEMP = ? AND R.RELATORIO = ? ";
    db::Params p{lista.empresa, lista.codigo};
    // Trimmed for the test only: the three blanks the form may leave in the plan field count as no
    // filter. The value is added last because its mark is the third in the text.
    if (!plano.trimmed().isEmpty()) {
        sql += "AND R.CODIGOPLANO = ? ";
        p.push_back(plano);
    }
    const db::Recordset rs = banco().snapshot(sql + "ORDER BY R.CODIGOPLANO, R.CODIGOCONTA", p);
    QList<ContaDaLista> contas;
    contas.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        contas.append({SemBrancosFinais(rs.at(r, 0).toString()), SemBrancosFinais(rs.at(r, 1).toString()),
                       SemBrancosFinais(rs.at(r, 2).toString())});
    return contas;
}

bool ListaTemConta(const ListaContasChave& lista, const QString& plano, const QString& conta) {
    return !banco()
                .snapshot("SELECT CODIGOCONTA FROM CCRELATORIODET WHERE CODIGOEMP = ? AND RELATORIO = ? "
                          "AND CODIGOPLANO = ? AND CODIGOCONTA = ?",
                          {lista.empresa, lista.codigo, plano, conta})
                .eof();
}

bool IncluiContaLista(const ListaContasChave& lista, const QString& titulo, const QString& plano,
                      const QString& conta, const Carimbo& carimbo) {
    db::Transaction t(banco());
    if (!TemCabecalho(lista)) InsereCabecalho(lista, titulo, carimbo);
    // An account already there still ends in a commit, because the line above may have inserted a
    // header that the list lacked.
    if (ListaTemConta(lista, plano, conta)) {
        t.commit();
        return false;
    }
    banco().execute("INSERT INTO CCRELATORIODET (CODIGOEMP, RELATORIO, CODIGOPLANO, CODIGOCONTA) VALUES (?, ?, ?, ?)",
                    {lista.empresa, lista.codigo, plano, conta});
    t.commit();
    return true;
}

// The account goes first, so that the NOT EXISTS of the second statement no longer sees it. With
// two accounts, the first removal leaves the header in place and the second takes it away.
// Removing an account the list does not hold deletes no detail row, but a header without accounts
// still goes.
void ExcluiContaLista(const ListaContasChave& lista, const QString& plano, const QString& conta) {
    db::Transaction t(banco());
    banco().execute("DELETE FROM CCRELATORIODET WHERE CODIGOEMP = ? AND RELATORIO = ? AND CODIGOPLANO = ? "
                    "AND CODIGOCONTA = ?",
                    {lista.empresa, lista.codigo, plano, conta});
    banco().execute("DELETE FROM CCRELATORIO WHERE CODIGOEMP = ? AND RELATORIO = ? AND NOT EXISTS "
                    "(SELECT 1 FROM CCRELATORIODET D WHERE D.CODIGOEMP = CCRELATORIO.CODIGOEMP "
                    "AND D.RELATORIO = CCRELATORIO.RELATORIO)",
                    {lista.empresa, lista.codigo});
    t.commit();
}

// Also renews the user and the day. It is a single statement on one table, with no second write to
// keep in step.
long AlteraTituloLista(const ListaContasChave& lista, const QString& titulo, const Carimbo& carimbo) {
    return banco().execute(
        "UPDATE CCRELATORIO SET TITULO = ?, DATAATUAL = ?, CODIGOMATRICULA = ? WHERE CODIGOEMP = ? AND RELATORIO = ?",
        {AjustaLargura(SemAspas(titulo), LarguraTitulo), carimbo.data, AjustaLargura(carimbo.usuario, 15),
         lista.empresa, lista.codigo});
}

// Selects and inserts in one statement, both ends included. NOT EXISTS skips what the list already
// holds, so overlapping ranges can be copied again: of ten matching accounts with four present,
// six are added and 6 is returned. The list code is bound twice, first as the value to insert and
// last for that test.
long CopiaFaixaLista(const ListaContasChave& lista, const QString& titulo, const QString& plano,
                     const QString& inicial, const QString& final, const Carimbo& carimbo) {
    db::Transaction t(banco());
    const long n = banco().execute(
        "INSERT INTO CCRELATORIODET (CODIGOEMP, RELATORIO, CODIGOPLANO, CODIGOCONTA) "
        "SELECT P.CODIGOEMP, ?, P.CODIGOPLANO, P.CODIGOCONTA FROM PLANODETALHE P "
        "WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? AND P.CODIGOCONTA >= ? AND P.CODIGOCONTA <= ? "
        "AND P.INATIVA = 'N' AND P.GRAU = '5' AND NOT EXISTS (SELECT 1 FROM CCRELATORIODET NOVODOC "
        "WHERE NOVODOC.CODIGOEMP = P.CODIGOEMP AND NOVODOC.RELATORIO = ? AND NOVODOC.CODIGOPLANO = P.CODIGOPLANO "
        "AND NOVODOC.CODIGOCONTA = P.CODIGOCONTA)",
        {lista.codigo, lista.empresa, plano, inicial, final, lista.codigo});
    // Comes after the insert because only the count tells whether anything was added; a range
    // without matches must not leave a header with no accounts.
    if (n > 0 && !TemCabecalho(lista)) InsereCabecalho(lista, titulo, carimbo);
    t.commit();
    return n;
}

std::optional<PassoLista> PassaLista(const QString& empresa, const QString& codigo, const QString& plano,
                                     bool anterior) {
    // The pair (list, plan) compared column by column: no text joined in SQL.
    const QString ordem = anterior ? "ORDER BY RELATORIO DESC, CODIGOPLANO DESC, CODIGOCONTA DESC"
                                   : "ORDER BY RELATORIO, CODIGOPLANO, CODIGOCONTA";
    // The operator and the sort direction must turn together. With "<" in ascending order the
    // first row would be the lowest pair of all, not the nearest one before.
    const QString op = anterior ? "<" : ">";
    const QString base = "SELECT RELATORIO, CODIGOPLANO, CODIGOCONTA FROM CCRELATORIODET WHERE CODIGOEMP = ? ";
    // The comparison is strict on the pair, so the other accounts of the current plan are passed
    // over. With A/001, A/002 and B/001, going forward from A/001 gives A/002, and from A/002
    // gives B/001.
    db::Recordset rs = banco().snapshot(base + "AND (RELATORIO " + op + " ? OR (RELATORIO = ? AND CODIGOPLANO " +
                                            op + " ?)) " + ordem,
                                        {empresa, codigo, codigo, plano});
    // Nothing lies beyond the current pair, so the search restarts without the bound: forward from
    // B/001 it returns to A/001. Only a company without any detail row is still empty after this.
    if (rs.eof()) rs = banco().snapshot(base + ordem, {empresa});
    if (rs.eof()) return std::nullopt;
    return PassoLista{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()};
}

} // namespace zeko::accounting
