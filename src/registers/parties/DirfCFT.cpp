/*
 * Checks the withholding codes of a party and writes them as one row per company, type and party.
 * The party's group, from ConsisteEmpresaDirf or GrupoDirf, decides which codes ValidaCodigosDirf
 * accepts; it passes each one through VerificaCodigoDirf, which normalizes it in place. IncluiDirf
 * and AlteraDirf then bind the same ParametroDirf through valores() without checking it again, so
 * validation has to come first. A check returns the field and message of its first refusal, or an
 * empty FalhaCFT when it passes.
 */
#include "registers/parties/DirfCFT.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::registers {

// Both arrays and ParametroDirf::codigos share one index, and the SQL below lists its columns in
// this same order; a reordering has to touch all of them.
const char* const ColunasDirf[CodigosDirf] = {"CRIRRF", "CRINSS", "CRCSLL", "CRCOFINS", "CRPIS", "CRISS"};
const char* const CamposDirf[CodigosDirf] = {"txtCRIRRF", "txtCRINSS", "txtCRCSLL", "txtCRCOFINS", "txtCRPIS", "txtCRISS"};

FalhaCFT ConsisteEmpresaDirf(const QString& tipo, QString& codigo, EmpresaDirf* empresa) {
    // Cleared before the first check, so a refusal leaves the defaults and not the previous
    // party's data.
    if (empresa) *empresa = {};
    if (FalhaCFT f = VerificaCodigoCFT(codigo)) return f;
    // The left join keeps a party whose status has no row in GRLASTEM; an inner join would report
    // it as not registered.
    db::Recordset rs = banco().snapshot("SELECT E.AEMPR_RAZAO_SOCIAL, E.AEMPR_CGC_CPF, S.ASTEM_INATIVO FROM SUPAEMPR E "
                                        "LEFT JOIN GRLASTEM S ON S.ASTEM_CODIGO = E.AEMPR_STATUS WHERE E.AEMPR_TIPO = ? "
                                        "AND E.AEMPR_CODIGO = ?",
                                        {SemAspas(tipo).left(1), codigo});
    if (rs.eof()) return {u("txtCódigoEmpresa"), u("Empresa não cadastrada. Verifique e corrija")};
    if (empresa) {
        empresa->razaoSocial = SemBrancosFinais(rs["AEMPR_RAZAO_SOCIAL"].toString());
        // Only "F" makes a natural person; whatever else the column holds counts as "PJ".
        empresa->grupo = rs["AEMPR_CGC_CPF"].toString() == "F" ? "PF" : "PJ";
        empresa->inativa = rs["ASTEM_INATIVO"].toString() == "S";
    }
    return {};
}

QString GrupoDirf(const QString& tipo, const QString& codigo) {
    db::Recordset rs = banco().snapshot("SELECT AEMPR_CGC_CPF FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?",
                                        {tipo, codigo});
    // Two blanks switch off the group filter in VerificaCodigoDirf, so codes of either group pass
    // for an unknown party.
    if (rs.eof()) return "  ";
    return rs["AEMPR_CGC_CPF"].toString() == "F" ? "PF" : "PJ";
}

FalhaCFT VerificaCodigoDirf(QString& codigo, const QString& grupo, const char* campo, QString* descricao) {
    if (descricao) descricao->clear();
    const QString t = SemAspas(codigo).trimmed();
    if (t.isEmpty()) return {u(campo), u("Código inválido, não pode estar em branco.")};
    if (t.size() > 4) return {u(campo), u("Codigo de Retenção não cadastrado. Verifique e corrija.")};
    // The caller's code is rewritten even if the lookup then fails: "561" becomes "0561". Blank or
    // overlong input returns earlier and leaves it untouched.
    codigo = ZerosEsquerda(t, 4);
    QString sql = "SELECT Descricao FROM CODRECFED WHERE Tipo = 'DIRF' AND Codigo = ?";
    db::Params p{codigo};
    if (!grupo.trimmed().isEmpty()) {
        sql += " AND Grupo = ?";
        p.emplace_back(grupo);
    }
    db::Recordset rs = banco().snapshot(sql, p);
    if (rs.eof()) {
        // The description carries this text only for a code that was looked up and not found; the
        // two earlier refusals leave it empty.
        if (descricao) *descricao = u("Codigo de Retenção não cadastrado.");
        return {u(campo), u("Codigo de Retenção não cadastrado. Verifique e corrija.")};
    }
    if (descricao) *descricao = SemBrancosFinais(rs["Descricao"].toString());
    return {};
}

FalhaCFT ValidaCodigosDirf(ParametroDirf& p, const QString& grupo) {
    for (int i = 0; i < CodigosDirf; ++i) {
        // "0000" gets no exemption: it goes through the same lookup and must be registered for the
        // group. The loop stops at the first refusal, with the codes before it already normalized.
        if (SemAspas(p.codigos[i]).trimmed().isEmpty()) p.codigos[i] = "0000";
        if (FalhaCFT f = VerificaCodigoDirf(p.codigos[i], grupo, CamposDirf[i], nullptr)) return f;
    }
    return {};
}

namespace {
// Eleven values in the order both statements need: six codes, date, user padded to 15, then
// company, type and party. The key comes last because the UPDATE uses it in its WHERE; the
// INSERT's column list follows suit.
db::Params valores(const ParametroDirf& p, const QDate& data, const QString& matricula) {
    db::Params v;
    for (const QString& c : p.codigos) v.emplace_back(c);
    for (const db::Param& x : db::Params{data, AjustaLargura(matricula, 15), p.empresa, p.tipo, p.codigo})
        v.push_back(x);
    return v;
}
} // namespace

void IncluiDirf(const ParametroDirf& p, const QDate& data, const QString& matricula) {
    banco().execute("INSERT INTO PARAMDIRFEMP (CRIRRF, CRINSS, CRCSLL, CRCOFINS, CRPIS, CRISS, DataAtu, "
                    "CodigoMatricula, CodigoEmp, TipoEmpresa, CodigoEmpresa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    valores(p, data, matricula));
}

// The key columns only select the row, so a change of party cannot be made here; when no row
// matches, nothing is written.
void AlteraDirf(const ParametroDirf& p, const QDate& data, const QString& matricula) {
    banco().execute("UPDATE PARAMDIRFEMP SET CRIRRF = ?, CRINSS = ?, CRCSLL = ?, CRCOFINS = ?, CRPIS = ?, CRISS = ?, "
                    "DataAtu = ?, CodigoMatricula = ? WHERE CodigoEmp = ? AND TipoEmpresa = ? AND CodigoEmpresa = ?",
                    valores(p, data, matricula));
}

// The key is compared as given, so `codigo` has to arrive already zero-padded, as the checks leave
// it.
void ExcluiDirf(const QString& empresa, const QString& tipo, const QString& codigo) {
    banco().execute("DELETE FROM PARAMDIRFEMP WHERE CodigoEmp = ? AND TipoEmpresa = ? AND CodigoEmpresa = ?",
                    {empresa, tipo, codigo});
}

} // namespace zeko::registers
