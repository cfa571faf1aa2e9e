/*
 * Keeps the equivalences between an account of one plan and accounts of other plans of the same
 * company, stored in CONTAEQUIVALENTE. GravacaoEquivalencia works for one origin account, held in
 * origin_, and its methods list, look up, insert, change and delete that account's rows.
 * GeraEquivalencias works on two whole plans instead, replacing every equivalence from one to the
 * other by pairs of equal codes.
 */
#include "accounting/chart/Equivalencias.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

namespace {
// Takes company, plan and account of the origin, in that order; the methods append the
// equivalent's plan and account after it.
const QString DaOrigem = "CODIGOEMP = ? AND CODIGOPLANOORI = ? AND CODIGOCONTAORI = ? ";
// Observations are filled up to this width when written and lose the trailing blanks when read.
constexpr int LarguraObservacao = 50;
} // namespace

// The LEFT JOIN keeps an equivalence whose account is no longer in its plan; its description is
// then empty. Plan and account codes are returned as stored, so they can be passed back as a key.
QList<LinhaEquivalencia> GravacaoEquivalencia::linhas() const {
    // The description comes with the rows: one read whatever the number of plans.
    const db::Recordset rs = banco().snapshot(
        "SELECT E.CODIGOPLANOEQU, E.CODIGOCONTAEQU, E.OBSERVACAO, D.DESCRICAO FROM CONTAEQUIVALENTE E "
        "LEFT JOIN PLANODETALHE D ON D.CODIGOEMP = E.CODIGOEMP AND D.CODIGOPLANO = E.CODIGOPLANOEQU "
        "AND D.CODIGOCONTA = E.CODIGOCONTAEQU "
        "WHERE E.CODIGOEMP = ? AND E.CODIGOPLANOORI = ? AND E.CODIGOCONTAORI = ? "
        "ORDER BY E.CODIGOEMP, E.CODIGOPLANOORI, E.CODIGOCONTAORI, E.CODIGOPLANOEQU, E.CODIGOCONTAEQU",
        {origem_.empresa, origem_.plano, origem_.conta});
    QList<LinhaEquivalencia> linhas;
    linhas.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        linhas.append({rs.at(r, 0).toString(), rs.at(r, 1).toString(), SemBrancosFinais(rs.at(r, 3).toString()),
                       SemBrancosFinais(rs.at(r, 2).toString())});
    return linhas;
}

// Tells whether the origin account already has a different equivalent in the given plan. The
// account passed in is excluded, so a row being edited does not find itself. With several others
// there is no fixed order for which one is returned.
std::optional<QString> GravacaoEquivalencia::outraNoPlano(const QString& plano, const QString& conta) const {
    const db::Recordset rs = banco().snapshot("SELECT CODIGOCONTAEQU FROM CONTAEQUIVALENTE WHERE " + DaOrigem +
                                                  "AND CODIGOPLANOEQU = ? AND CODIGOCONTAEQU <> ?",
                                              {origem_.empresa, origem_.plano, origem_.conta, plano, conta});
    if (rs.eof()) return std::nullopt;
    return rs.field(0).toString();
}

// No value means there is no such equivalence; an empty text means it exists with a blank
// observation.
std::optional<QString> GravacaoEquivalencia::observacao(const QString& plano, const QString& conta) const {
    const db::Recordset rs = banco().snapshot("SELECT OBSERVACAO FROM CONTAEQUIVALENTE WHERE " + DaOrigem +
                                                  "AND CODIGOPLANOEQU = ? AND CODIGOCONTAEQU = ?",
                                              {origem_.empresa, origem_.plano, origem_.conta, plano, conta});
    if (rs.eof()) return std::nullopt;
    return SemBrancosFinais(rs.field(0).toString());
}

// Writes without checking for another equivalent in the same plan; outraNoPlano answers that
// beforehand.
void GravacaoEquivalencia::insere(const QString& plano, const QString& conta, const QString& observacao) const {
    banco().execute("INSERT INTO CONTAEQUIVALENTE (CodigoEmp, CodigoPlanoOri, CodigoContaOri, CodigoPlanoEqu, "
                    "CodigoContaEqu, Observacao) VALUES (?, ?, ?, ?, ?, ?)",
                    {origem_.empresa, origem_.plano, origem_.conta, plano, conta,
                     PreencheChave(observacao, LarguraObservacao)});
}

// Only the observation can change, since plan and account are part of the key. Returns 0 when the
// row does not exist.
long GravacaoEquivalencia::altera(const QString& plano, const QString& conta, const QString& observacao) const {
    return banco().execute("UPDATE CONTAEQUIVALENTE SET Observacao = ? WHERE " + DaOrigem +
                               "AND CODIGOPLANOEQU = ? AND CODIGOCONTAEQU = ?",
                           {PreencheChave(observacao, LarguraObservacao), origem_.empresa, origem_.plano,
                            origem_.conta, plano, conta});
}

long GravacaoEquivalencia::exclui(const QString& plano, const QString& conta) const {
    return banco().execute("DELETE FROM CONTAEQUIVALENTE WHERE " + DaOrigem +
                               "AND CODIGOPLANOEQU = ? AND CODIGOCONTAEQU = ?",
                           {origem_.empresa, origem_.plano, origem_.conta, plano, conta});
}

// One direction only: generating from 001 to 002 leaves the rows from 002 to 001 alone. Rows
// entered by hand between the two plans are deleted too, along with their observations.
long GeraEquivalencias(const QString& empresa, const QString& origem, const QString& destino) {
    db::Transaction t(banco());
    // Emptying the pair first means the insert needs no duplicate test. Both steps share the
    // transaction, so a failed insert does not cost the old rows.
    banco().execute("DELETE FROM CONTAEQUIVALENTE WHERE CODIGOEMP = ? AND CODIGOPLANOORI = ? AND CODIGOPLANOEQU = ?",
                    {empresa, origem, destino});
    // Equal stored code, analytic on both sides; inactive accounts count alike.
    const long n = banco().execute(
        "INSERT INTO CONTAEQUIVALENTE (CodigoEmp, CodigoPlanoOri, CodigoContaOri, CodigoPlanoEqu, CodigoContaEqu, "
        "Observacao) SELECT O.CODIGOEMP, O.CODIGOPLANO, O.CODIGOCONTA, D.CODIGOPLANO, D.CODIGOCONTA, ? "
        "FROM PLANODETALHE O, PLANODETALHE D WHERE O.CODIGOEMP = ? AND O.CODIGOPLANO = ? AND O.GRAU = '5' "
        "AND D.CODIGOEMP = O.CODIGOEMP AND D.CODIGOPLANO = ? AND D.CODIGOCONTA = O.CODIGOCONTA AND D.GRAU = '5'",
        {QString(LarguraObservacao, ' '), empresa, origem, destino});
    t.commit();
    // Counts the rows inserted, not those deleted before; 0 means the plans share no analytic
    // code.
    return n;
}

} // namespace zeko::accounting
