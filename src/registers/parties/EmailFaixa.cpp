/*
 * Keeps a per-user selection of companies for a mass e-mail in AuxEmailGEmpr and turns the
 * selected ones into queued messages. The candidate and selected lists share one criteria
 * condition and the table aliases S and M, so a company leaves the first list as it enters the
 * second. Rows of a user are found through selecao(), and the routines that write open their own
 * transaction. GeraEmailsFaixa works on a list its caller already holds, and for each entry queues
 * the message and drops the selection row in one commit. The last functions lay out the printed
 * list.
 */
#include "registers/parties/EmailFaixa.h"

#include "common/MatriculaGuardada.h"
#include "common/Textos.h"

namespace zeko::registers {

namespace {

// The parties of the criteria with an address of the identification (S and
// M), and the values of that condition.
QString condicao(const CriteriosEmail& c, db::Params& p) {
    // The markers are bound by position. The text of CondicaoSelecaoEmpresas comes first, so the
    // identification is pushed only after that call has added its own values.
    QString sql = CondicaoSelecaoEmpresas(c.selecao, p);
    sql += " AND RTRIM(M.AMAIL_IDENTIFICA) = RTRIM(?) ";
    p.push_back(c.identificacao);
    return sql;
}

const char* const JuncaoEmail = " FROM SUPAEMPR S JOIN SUPAMAIL M ON M.AMAIL_TIPO = S.AEMPR_TIPO "
                                "AND M.AMAIL_CODIGO = S.AEMPR_CODIGO ";

std::vector<EmpresaEmail> le(db::Database& db, const QString& sql, const db::Params& p) {
    std::vector<EmpresaEmail> r;
    // Columns are read by position, so a query passed here must select type, code, company name
    // and address in exactly this order.
    for (db::Recordset rs = db.snapshot(sql, p); !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString()});
    return r;
}

// The user's selection: its rows under every casing of the id, and the id
// new rows are written under.
MatriculasDoUsuario selecao(db::Database& db, const QString& usuario) {
    return MatriculasDoUsuario(db, "SELECT DISTINCT CodigoMatricula FROM AuxEmailGEmpr", {}, usuario);
}

// The candidates' statement: not in the user's selection yet.
QString candidatas(db::Database& db, const CriteriosEmail& c, db::Params& p) {
    // The criteria must be built before the user's condition, because the text below places them
    // in that order. Swapping the two calls would bind the values to the wrong markers.
    const QString onde = condicao(c, p);
    const QString doUsuario = selecao(db, c.usuario).condicao("A.CodigoMatricula", p);
    return QString(JuncaoEmail) + " WHERE " + onde + " AND NOT EXISTS (SELECT 1 FROM AuxEmailGEmpr A WHERE " +
           doUsuario + " AND A.TipoEmpresa = S.AEMPR_TIPO AND A.CodigoEmpresa = S.AEMPR_CODIGO) ";
}

// The party's rows in the user's selection.
void retira(db::Database& db, const QString& usuario, const QString& tipo, const QString& codigo) {
    // Type and code go in first because their markers precede the user's condition. No transaction
    // is opened here, which lets GeraEmailsFaixa join this delete to the queued row.
    db::Params p{tipo, codigo};
    db.execute("DELETE FROM AuxEmailGEmpr WHERE TipoEmpresa = ? AND CodigoEmpresa = ? AND " +
                   selecao(db, usuario).condicao("CodigoMatricula", p),
               p);
}

} // namespace

QString VerificaIdentificacaoEmail(db::Database& db, QString& identificacao) {
    if (identificacao.trimmed().isEmpty()) return u("Identificação inválida, verifique e corrija");
    // From here on the caller's text is changed, even when the lookup below refuses it. Only a
    // blank identification comes back untouched.
    identificacao = AjustaLargura(SemAspas(identificacao), 20);
    const db::Recordset rs = db.snapshot("SELECT AMAIL_IDENTIFICA FROM SUPAMAIL WHERE RTRIM(AMAIL_IDENTIFICA) = "
                                         "RTRIM(?) ORDER BY AMAIL_IDENTIFICA",
                                         {identificacao});
    if (rs.eof()) return u("Identificação não cadastrada, verifique e corrija");
    return {};
}

std::vector<EmpresaEmail> CandidatasEmail(db::Database& db, const CriteriosEmail& c) {
    db::Params p;
    const QString de = candidatas(db, c, p);
    // A party with two addresses of the identification is listed for each.
    return le(db,
              "SELECT S.AEMPR_TIPO, S.AEMPR_CODIGO, S.AEMPR_RAZAO_SOCIAL, M.AMAIL_E_MAIL_WWW " + de +
                  " ORDER BY S.AEMPR_TIPO, S.AEMPR_CODIGO",
              p);
}

std::vector<EmpresaEmail> SelecionadasEmail(db::Database& db, const CriteriosEmail& c) {
    db::Params p;
    // The user's condition stands before the criteria in this statement, the reverse of
    // candidatas(), so its values are pushed first.
    const QString doUsuario = selecao(db, c.usuario).condicao("A.CodigoMatricula", p);
    const QString onde = condicao(c, p);
    // DISTINCT: a party held under two casings of the id is listed once.
    return le(db,
              "SELECT DISTINCT A.TipoEmpresa, A.CodigoEmpresa, S.AEMPR_RAZAO_SOCIAL, M.AMAIL_E_MAIL_WWW FROM "
              "AuxEmailGEmpr A "
              "JOIN SUPAEMPR S ON S.AEMPR_TIPO = A.TipoEmpresa AND S.AEMPR_CODIGO = A.CodigoEmpresa "
              "JOIN SUPAMAIL M ON M.AMAIL_TIPO = S.AEMPR_TIPO AND M.AMAIL_CODIGO = S.AEMPR_CODIGO "
              "WHERE " +
                  doUsuario + " AND " + onde + " ORDER BY A.TipoEmpresa, A.CodigoEmpresa",
              p);
}

bool SelecionaEmpresaEmail(db::Database& db, const QString& usuario, const QString& tipo, const QString& codigo) {
    db::Transaction t(db);
    // One object serves both steps: condicao() finds a row held under any casing of the id, so a
    // company chosen as "ana" is not added again as "ANA", and usuario() gives the id for the new
    // row.
    const MatriculasDoUsuario m = selecao(db, usuario);
    db::Params p{tipo, codigo};
    const db::Recordset rs = db.snapshot(
        "SELECT 1 FROM AuxEmailGEmpr WHERE TipoEmpresa = ? AND CodigoEmpresa = ? AND " + m.condicao("CodigoMatricula", p),
        p);
    if (!rs.eof()) return false;
    db.execute("INSERT INTO AuxEmailGEmpr (TipoEmpresa, CodigoEmpresa, CodigoMatricula) VALUES (?, ?, ?)",
               {tipo, codigo, m.usuario()});
    t.commit();
    return true;
}

void RetiraEmpresaEmail(db::Database& db, const QString& usuario, const QString& tipo, const QString& codigo) {
    db::Transaction t(db);
    retira(db, usuario, tipo, codigo);
    t.commit();
}

long SelecionaTodasEmail(db::Database& db, const CriteriosEmail& c) {
    db::Transaction t(db);
    // The user id is the first value because its marker sits in the SELECT list, ahead of the
    // criteria and the NOT EXISTS that candidatas() appends to p.
    db::Params p{selecao(db, c.usuario).usuario()};
    const QString de = candidatas(db, c, p);
    // DISTINCT: a party with two addresses of the identification is selected once.
    const long n = db.execute("INSERT INTO AuxEmailGEmpr (TipoEmpresa, CodigoEmpresa, CodigoMatricula) "
                              "SELECT DISTINCT S.AEMPR_TIPO, S.AEMPR_CODIGO, ? " +
                                  de,
                              p);
    t.commit();
    return n;
}

// No criteria apply here: companies selected earlier under another identification go too, even if
// SelecionadasEmail does not list them under the current one.
void LimpaSelecaoEmail(db::Database& db, const QString& usuario) {
    db::Transaction t(db);
    db::Params p;
    db.execute("DELETE FROM AuxEmailGEmpr WHERE " + selecao(db, usuario).condicao("CodigoMatricula", p), p);
    t.commit();
}

RemetenteEmail ObtemRemetenteEmail(db::Database& db, const QString& usuario) {
    RemetenteEmail r;
    const db::Recordset rs = db.snapshot(
        "SELECT AMATR_NOME, AMATR_EMAIL FROM GRLAMATR WHERE AMATR_MATRICULA = ? ORDER BY AMATR_MATRICULA", {usuario});
    if (rs.eof()) {
        r.erro = u("Usuário não esta cadastrado no sistema.");
        return r;
    }
    // The name is filled before the address is tested, so a user without an address comes back
    // with both a name and an error. Callers must look at erro, not at the name.
    r.nome = SemBrancosFinais(rs["AMATR_NOME"].toString());
    r.endereco = rs["AMATR_EMAIL"].toString().trimmed();
    if (r.endereco.isEmpty()) r.erro = u("Usuário não possui e-mail cadastrado no sistema.");
    return r;
}

QString CopiaComRemetente(const QString& copias, const QString& remetente) {
    const QString cc = copias.trimmed(), de = remetente.trimmed();
    return cc.isEmpty() ? de : cc + ";" + de;
}

ResultadoGeracaoEmail GeraEmailsFaixa(db::Database& db, const mail::Mensagem& modelo,
                                      const std::vector<EmpresaEmail>& empresas, const QString& usuario,
                                      const std::function<QDateTime()>& relogio) {
    ResultadoGeracaoEmail r;
    for (const EmpresaEmail& e : empresas) {
        // A fresh copy of the model for each company; only the recipient differs from one message
        // to the next.
        mail::Mensagem m = modelo;
        m.para = e.email;
        // The server's time is read anew for each party's row.
        const mail::ResultadoFila f = mail::MontaLinhaEmail(m, relogio());
        // The row is built before the transaction opens, so a refusal writes nothing for this
        // company. If the third of five is refused, the result carries erro, campo and a count of
        // 2.
        if (!f.ok()) {
            r.erro = f.erro;
            r.campo = f.campo;
            return r;
        }
        db::Transaction t(db);
        mail::GravaLinhaEmail(db, f.linha);
        // The delete goes by type and code, not by address. A company listed with two addresses
        // loses its selection row at the first one; the second message is still queued and its
        // delete finds nothing.
        retira(db, usuario, e.tipo, e.codigo);
        t.commit();
        ++r.enfileiradas;
    }
    return r;
}

reports::ParametrosRelatorio ParametrosSelecaoEmail() {
    reports::ParametrosRelatorio p;
    p.orientacao = 2;
    p.cargaCabecalho = 9;
    return p;
}

void CabecalhoSelecaoEmail(reports::QuadroRelatorio& q, const SelecaoEmpresas& s, const QDateTime& agora) {
    CabecalhoSelecao(q, u("RELAÇÃO DE EMPRESAS PARA GERAÇÃO DE EMAIL"), 43, s, TextoTiposSelecao(s), agora);
    // The first heading fills 62 columns and the second the remaining 155 - 62 = 93, so EMAIL
    // starts at column 63, where ImprimeSelecaoEmail prints the address.
    q.imprime(1, QString("EMPRESA").leftJustified(62) + QString("EMAIL").leftJustified(155 - 62), true);
    q.TracaLinhaRelatorio();
}

void ImprimeSelecaoEmail(reports::QuadroRelatorio& q, const std::vector<EmpresaEmail>& empresas) {
    for (const EmpresaEmail& e : empresas) {
        // The page end is checked before the first piece of a row, so that the three pieces of one
        // company are not split between pages.
        q.VerificaFimPagina(1);
        q.imprime(1, e.tipo + e.codigo);
        q.imprime(8, SemBrancosFinais(e.razao));
        q.imprime(63, SemBrancosFinais(e.email), true);
        q.conta();
    }
}

} // namespace zeko::registers
