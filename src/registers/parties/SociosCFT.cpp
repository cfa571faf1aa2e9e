/*
 * Checks a partner's identifiers and reads and writes its row under the key of party type, party
 * code and the 14-character CNPJCPF. Each identifier check rewrites the typed text in place, skips
 * the lookup for a zero identifier and otherwise has procura fill the SocioLido. ValidaSocio runs
 * both checks without a lookup and builds `s.chave`, which IncluiSocio and AlteraSocio then write,
 * so it has to come before them. DocumentosDoSocio goes the other way, from a stored key to the
 * two fields.
 */
#include "registers/parties/SociosCFT.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::registers {
namespace {

// The party's partner of that key, or the name of the same partner of any party.
void procura(const QString& tipo, const QString& codigo, const QString& chave, SocioLido* lido) {
    // Null means the caller wants only the identifier checked, as ValidaSocio does, so no query
    // runs.
    if (!lido) return;
    *lido = {};
    lido->chave = chave;
    db::Recordset rs = banco().snapshot(
        "SELECT * FROM InfoSocioCFT WHERE TipoEmpresa = ? AND CodigoEmpresa = ? AND CNPJCPF = ?", {tipo, codigo, chave});
    if (!rs.eof()) {
        lido->cadastrado = true;
        lido->socio = SocioDaLinha(rs);
        return;
    }
    // Not a partner of this party: the first row in party order gives the name, so a key held by
    // several parties proposes the same one each time.
    rs = banco().snapshot("SELECT Nome FROM InfoSocioCFT WHERE CNPJCPF = ? ORDER BY TipoEmpresa, CodigoEmpresa", {chave});
    if (!rs.eof()) lido->nomeProposto = SemBrancosFinais(rs["Nome"].toString());
}

// One order serves both statements: the six values that change, then the three of the key, which
// end the INSERT's column list and form the UPDATE's WHERE. Reordering here means reordering both
// SQL texts.
db::Params textos(const SocioCFT& s, const QDate& data, const QString& matricula) {
    return {AjustaLargura(SemAspas(s.nome), 55), AjustaLargura(SemAspas(s.telefone), 20),
            AjustaLargura(SemAspas(s.email), 60), s.analisaCredito ? "S" : "N", data, matricula,
            s.tipo, s.codigo, AjustaLargura(s.chave, 14)};
}

} // namespace

FalhaCFT VerificaCnpjSocio(const QString& tipo, const QString& codigo, QString& cgc, SocioLido* lido) {
    cgc = DocumentoDigitadoCFT(cgc, 14);
    if (lido) *lido = {};
    if (cgc == ZerosCnpj) return {};
    if (!CnpjConfereCFT(cgc))
        return {"txtCGC", u("CNPJ inválido")};
    procura(tipo, codigo, cgc, lido);
    return {};
}

FalhaCFT VerificaCpfSocio(const QString& tipo, const QString& codigo, const QString& cgc, QString& cpf,
                          SocioLido* lido) {
    cpf = DocumentoDigitadoCFT(cpf, 11);
    if (lido) *lido = {};
    if (cpf == ZerosCpf || DocumentoDigitadoCFT(cgc, 14) != ZerosCnpj) {
        cpf = ZerosCpf;
        return {};
    }
    if (!CpfConfereCFT(cpf)) return {"txtCPF", u("CPF inválido")};
    procura(tipo, codigo, AjustaLargura(cpf, 14), lido);
    return {};
}

FalhaCFT ValidaSocio(SocioCFT& s, QString& cgc, QString& cpf) {
    s.nome = AjustaLargura(SemAspas(s.nome), 55);
    s.email = AjustaLargura(SemAspas(s.email), 60);
    s.telefone = AjustaLargura(SemAspas(s.telefone), 20);
    if (FalhaCFT f = VerificaCnpjSocio(s.tipo, s.codigo, cgc, nullptr)) return f;
    if (FalhaCFT f = VerificaCpfSocio(s.tipo, s.codigo, cgc, cpf, nullptr)) return f;
    if (cgc == ZerosCnpj && cpf == ZerosCpf) return {"txtCGC", u("CNPJ ou CPF deverá ser informado para o sócio.")};
    s.chave = cgc != ZerosCnpj ? cgc : AjustaLargura(cpf, 14);
    return {};
}

SocioCFT SocioDaLinha(const db::Recordset& rs) {
    SocioCFT s;
    s.tipo = rs["TipoEmpresa"].toString();
    s.codigo = rs["CodigoEmpresa"].toString();
    s.chave = AjustaLargura(rs["CNPJCPF"].toString(), 14);
    s.nome = SemBrancosFinais(rs["Nome"].toString());
    s.telefone = SemBrancosFinais(rs["Telefone"].toString());
    s.email = SemBrancosFinais(rs["Email"].toString());
    s.analisaCredito = rs["AnalisaCredito"].toString() == "S";
    return s;
}

void DocumentosDoSocio(const QString& chave, QString& cgc, QString& cpf) {
    // The blanks go first because a stored CPF is padded: 11 digits and three blanks measure 14
    // before the cut and 11 after it, so the key goes to `cpf`. A CNPJ still measures 14.
    const QString t = SemBrancosFinais(chave);
    cgc = t.size() > 11 ? t : ZerosCnpj;
    cpf = t.size() > 11 ? ZerosCpf : t;
}

void IncluiSocio(const SocioCFT& s, const QDate& data, const QString& matricula) {
    banco().execute("INSERT INTO InfoSocioCFT (Nome, Telefone, Email, AnalisaCredito, DataAtual, CodigoMatricula, "
                    "TipoEmpresa, CodigoEmpresa, CNPJCPF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    textos(s, data, matricula));
}

void AlteraSocio(const SocioCFT& s, const QDate& data, const QString& matricula) {
    banco().execute("UPDATE InfoSocioCFT SET Nome = ?, Telefone = ?, Email = ?, AnalisaCredito = ?, DataAtual = ?, "
                    "CodigoMatricula = ? WHERE TipoEmpresa = ? AND CodigoEmpresa = ? AND CNPJCPF = ?",
                    textos(s, data, matricula));
}

void ExcluiSocio(const QString& tipo, const QString& codigo, const QString& chave) {
    // Padded as in textos, so a key passed without its blanks still has the form that was written.
    banco().execute("DELETE FROM InfoSocioCFT WHERE TipoEmpresa = ? AND CodigoEmpresa = ? AND CNPJCPF = ?",
                    {tipo, codigo, AjustaLargura(chave, 14)});
}

} // namespace zeko::registers
