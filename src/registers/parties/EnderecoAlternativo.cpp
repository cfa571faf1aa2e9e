/*
 * Normalises, checks, reads and writes a company's further addresses in SUPAENDR. The field checks
 * take their text by reference, bring it to its stored form and answer a FalhaCFT that tests true
 * on a refusal. ValidaEndereco runs them in sequence, stops at the first refusal and gathers the
 * warnings. The writes check nothing themselves, so an address has to pass ValidaEndereco before
 * it is inserted or updated. EnderecoDaLinha is the way back, undoing the conversions that
 * valores() makes for the table.
 */
#include "registers/parties/EnderecoAlternativo.h"

#include "common/InscricaoEstadual.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::registers {
namespace {

FalhaCFT falha(const char* campo, const char* mensagem) { return {u(campo), u(mensagem)}; }
bool existe(const QString& sql, const db::Params& p) { return !banco().snapshot(sql, p).eof(); }

// One value list serves both INSERT and UPDATE: twelve data columns, then the three key columns,
// which the UPDATE uses in its WHERE. A change of order here must be made in both statements.
db::Params valores(const EnderecoAlternativo& e) {
    // "F" marks a row identified by its CPF. With both documents zero the mark stays blank, as for
    // a CNPJ.
    const QString cgcCpf = e.cgc == ZerosCnpj && e.cpf != ZerosCpf ? "F" : " ";
    // Number and postal code are stored as numbers, so "00120" goes in as 120. The CNPJ gets a
    // leading zero, making 15 characters.
    return {e.rua, e.nro.toLongLong(), e.complemento, e.bairro, e.cep.toLongLong(), e.cidade, e.estado, e.pais,
            cgcCpf, "0" + e.cgc, e.cpf, e.inscEst, e.tipo, e.codigo, e.numEnder};
}

} // namespace

FalhaCFT VerificaCodigoEndereco(QString& numEnder) {
    const QString t = SemAspas(numEnder);
    // Two tests are needed: " 00" is caught by trimming, while "001" is caught because its first
    // two characters, the part that would be stored, are "00".
    if (t.trimmed() == "00" || AjustaLargura(t, 2) == "00")
        return falha("txtCodEnd", "Endereço do cadastro principal. Para novos endereços informe código diferente a 00");
    if (t.trimmed().isEmpty()) return falha("txtCodEnd", "Código não pode ser brancos, informe um código");
    numEnder = AjustaLargura(t, 2);
    return {};
}

FalhaCFT VerificaCnpjEndereco(const EnderecoAlternativo& e, QString& cgc, QString* aviso) {
    // ValidaEndereco passes e.cgc itself as cgc, so this assignment also changes e. That does no
    // harm because nothing below reads e.cgc.
    cgc = DocumentoDigitadoCFT(cgc, 14);
    if (!EnderecoNacional(e.pais) || cgc == ZerosCnpj) {
        cgc = ZerosCnpj;
        return {};
    }
    if (!CnpjConfereCFT(cgc))
        return falha("txtCGC", "CNPJ inválido");
    // The query serves the warning alone and is skipped when the caller passes no aviso. It looks
    // for the 15-character stored form, among rows marked as holding a CNPJ, and leaves out the
    // address's own code so that an edited address does not match itself.
    if (aviso && existe("SELECT AENDR_NUM_ENDER FROM SUPAENDR WHERE AENDR_TIPO_EMPR = ? AND AENDR_CODIGO = ? AND "
                        "AENDR_NUM_ENDER <> ? AND AENDR_CGC = ? AND AENDR_CGC_CPF = ' '",
                        {e.tipo, e.codigo, AjustaLargura(e.numEnder, 2), "0" + cgc}))
        *aviso = u("CNPJ cadastrado para outro endereço da mesma empresa.");
    return {};
}

FalhaCFT VerificaCpfEndereco(const EnderecoAlternativo& e, QString& cpf, QString* aviso) {
    cpf = DocumentoDigitadoCFT(cpf, 11);
    // A CNPJ other than zero wins: the CPF is then zeroed without being checked, even if one was
    // typed. The CNPJ is normalised again here, so the comparison does not depend on
    // VerificaCnpjEndereco having run.
    if (!EnderecoNacional(e.pais) || cpf == ZerosCpf || DocumentoDigitadoCFT(e.cgc, 14) != ZerosCnpj) {
        cpf = ZerosCpf;
        return {};
    }
    if (!CpfConfereCFT(cpf)) return falha("txtCPF", "CPF inválido");
    if (aviso && existe("SELECT AENDR_NUM_ENDER FROM SUPAENDR WHERE AENDR_TIPO_EMPR = ? AND AENDR_CODIGO = ? AND "
                        "AENDR_NUM_ENDER <> ? AND AENDR_CPF = ? AND AENDR_CGC_CPF = 'F'",
                        {e.tipo, e.codigo, AjustaLargura(e.numEnder, 2), cpf}))
        *aviso = u("CPF cadastrado para outro endereço da mesma Empresa, verifique e corrija.");
    return {};
}

FalhaCFT VerificaInscricaoEndereco(QString& inscricao, const QString& estado, const QString& pais, QString* aviso) {
    inscricao = AjustaLargura(SemAspas(inscricao), 15);
    const int r = ConsisteInscricaoCFT(inscricao, estado, EnderecoNacional(pais));
    // An invalid registration only warns and the save may go on. Any result other than valid or
    // invalid is refused, with its number in the message.
    if (r == InscricaoInvalida && aviso) *aviso = u("Inscrição Estadual inválida para ") + estado.trimmed() + ".";
    if (r != InscricaoValida && r != InscricaoInvalida)
        return {u("txtInscriçãoEstadual"), "Error code is :" + QString::number(r)};
    return {};
}

FalhaCFT ConsisteCepEndereco(QString& cep, const QString& pais, QStringList* endereco) {
    const QString t = SemAspas(cep).trimmed();
    if (!EnderecoNacional(pais) && t.isEmpty()) {
        cep = "00000000";
        return {};
    }
    if (!SoNumeros(t) || t.size() > 8) return falha("txtCEP", "CEP inválido, verifique");
    // Padding restores leading zeros, so "1310100" becomes "01310100" before the table is
    // searched. The caller keeps the padded text even when the code is not found.
    cep = ZerosEsquerda(t, 8);
    if (!EnderecoNacional(pais)) return {};
    db::Recordset rs = banco().snapshot("SELECT Endereco, Cidade, Bairro, UF FROM CEP WHERE CEP = ?", {cep});
    if (rs.eof()) return falha("txtCEP", "CEP inválido, verifique");
    if (endereco)
        *endereco = {SemBrancosFinais(rs["Endereco"].toString()), SemBrancosFinais(rs["Cidade"].toString()),
                     SemBrancosFinais(rs["Bairro"].toString()), rs["UF"].toString().trimmed()};
    return {};
}

FalhaCFT VerificaNumeroEndereco(QString& nro) {
    const QString t = SemAspas(nro).trimmed();
    if (!SoNumeros(t) || t.size() > 5) return falha("txtNro", "Número inválido");
    nro = ZerosEsquerda(t, 5);
    return {};
}

FalhaCFT VerificaEstadoEndereco(QString& estado, const QString& cidade, const QString& pais) {
    estado = AjustaLargura(SemAspas(estado).left(2), 2);
    if (!existe("SELECT DESCRICAO_UF FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ?", {estado}))
        return falha("txtEstado", "Estado inválido");
    // Only the city is waived for a foreign address; its state must still exist in GRLAUFED.
    if (EnderecoNacional(pais) &&
        !existe("SELECT MUNICIPIO FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? AND MUNICIPIO = ?",
                {estado, AjustaLargura(SemAspas(cidade), 30)}))
        return falha("txtCidade", "Cidade inválida, verifique e corrija.");
    return {};
}

FalhaCFT VerificaPaisEndereco(QString& pais) {
    pais = AjustaLargura(SemAspas(pais).left(2), 2);
    if (!existe("SELECT PAIS FROM GRLAPAIS WHERE PAIS = ?", {pais})) return falha("txtPais", "País inválido");
    return {};
}

FalhaCFT ValidaEndereco(EnderecoAlternativo& e, QStringList* avisos) {
    // These changes stay in e when a later check refuses, so after a failure the caller holds an
    // address that is partly normalised.
    e.rua = AjustaLargura(SemAspas(e.rua), 40);
    e.complemento = AjustaLargura(SemAspas(e.complemento), 10);
    e.cidade = AjustaLargura(SemAspas(e.cidade), 30);
    e.bairro = AjustaLargura(SemAspas(e.bairro), 30);
    // The code comes first because the CNPJ and CPF checks use it to leave the address's own row
    // out of their duplicate search.
    if (FalhaCFT f = VerificaCodigoEndereco(e.numEnder)) return f;
    QString aviso;
    // Moves a warning into the list and clears it; without the clearing, a check that sets nothing
    // would append the previous warning again.
    auto anota = [&] {
        if (avisos && !aviso.isEmpty()) avisos->append(aviso);
        aviso.clear();
    };
    if (FalhaCFT f = VerificaCnpjEndereco(e, e.cgc, &aviso)) return f;
    anota();
    // Runs after the CNPJ check because whether the CPF is kept depends on the CNPJ being zero.
    if (FalhaCFT f = VerificaCpfEndereco(e, e.cpf, &aviso)) return f;
    anota();
    if (FalhaCFT f = VerificaInscricaoEndereco(e.inscEst, e.estado, e.pais, &aviso)) return f;
    anota();
    if (FalhaCFT f = ConsisteCepEndereco(e.cep, e.pais)) return f;
    if (FalhaCFT f = VerificaNumeroEndereco(e.nro)) return f;
    // Blank is refused before the call, since VerificaEstadoEndereco would pad it to two blanks
    // and search the table for that.
    if (e.estado.trimmed().isEmpty()) return falha("txtEstado", "Estado inválido");
    if (FalhaCFT f = VerificaEstadoEndereco(e.estado, e.cidade, e.pais)) return f;
    if (e.pais.trimmed().isEmpty()) return falha("txtPais", "País inválido");
    if (FalhaCFT f = VerificaPaisEndereco(e.pais)) return f;
    return {};
}

void IncluiEnderecoAlternativo(const EnderecoAlternativo& e) {
    banco().execute("INSERT INTO SUPAENDR (AENDR_RUA_AV, AENDR_NRO, AENDR_COMPL, AENDR_BAIRRO_DIST, AENDR_CEP, "
                    "AENDR_CIDADE, AENDR_ESTADO, AENDR_PAIS, AENDR_CGC_CPF, AENDR_CGC, AENDR_CPF, AENDR_INSC_EST, "
                    "AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    valores(e));
}

// The key is bound only in the WHERE, so this cannot give an address another code: a changed
// numEnder addresses a different row.
void AlteraEnderecoAlternativo(const EnderecoAlternativo& e) {
    banco().execute("UPDATE SUPAENDR SET AENDR_RUA_AV = ?, AENDR_NRO = ?, AENDR_COMPL = ?, AENDR_BAIRRO_DIST = ?, "
                    "AENDR_CEP = ?, AENDR_CIDADE = ?, AENDR_ESTADO = ?, AENDR_PAIS = ?, AENDR_CGC_CPF = ?, "
                    "AENDR_CGC = ?, AENDR_CPF = ?, AENDR_INSC_EST = ? WHERE AENDR_TIPO_EMPR = ? AND AENDR_CODIGO = ? "
                    "AND AENDR_NUM_ENDER = ?",
                    valores(e));
}

void ExcluiEnderecoAlternativo(const QString& tipo, const QString& codigo, const QString& numEnder) {
    banco().execute("DELETE FROM SUPAENDR WHERE AENDR_TIPO_EMPR = ? AND AENDR_CODIGO = ? AND AENDR_NUM_ENDER = ?",
                    {tipo, codigo, numEnder});
}

EnderecoAlternativo EnderecoDaLinha(const db::Recordset& rs) {
    EnderecoAlternativo e;
    e.tipo = rs["AENDR_TIPO_EMPR"].toString();
    e.codigo = rs["AENDR_CODIGO"].toString();
    e.numEnder = AjustaLargura(rs["AENDR_NUM_ENDER"].toString(), 2);
    // The mark decides which document is read; the other one keeps the zeros it has by default.
    if (rs["AENDR_CGC_CPF"].toString() == "F") {
        e.cpf = rs["AENDR_CPF"].toString();
    } else {
        // Skips the leading zero that valores() adds: "011222333000181" is read as
        // "11222333000181".
        e.cgc = rs["AENDR_CGC"].toString().mid(1, 14);
    }
    e.inscEst = SemBrancosFinais(rs["AENDR_INSC_EST"].toString());
    e.rua = SemBrancosFinais(rs["AENDR_RUA_AV"].toString());
    // A null number stays empty while a stored 0 becomes "00000"; 120 is shown as "00120". The
    // postal code below follows the same rule with eight digits.
    e.nro = rs["AENDR_NRO"].isNull() ? QString() : ZerosEsquerda(QString::number(rs["AENDR_NRO"].toInt()), 5);
    e.complemento = SemBrancosFinais(rs["AENDR_COMPL"].toString());
    e.cidade = SemBrancosFinais(rs["AENDR_CIDADE"].toString());
    e.bairro = SemBrancosFinais(rs["AENDR_BAIRRO_DIST"].toString());
    e.estado = rs["AENDR_ESTADO"].toString().trimmed();
    e.cep = rs["AENDR_CEP"].isNull() ? QString() : ZerosEsquerda(QString::number(rs["AENDR_CEP"].toInt()), 8);
    e.pais = rs["AENDR_PAIS"].toString().trimmed();
    return e;
}

} // namespace zeko::registers
