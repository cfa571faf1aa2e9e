/*
 * Checks, normalises and stores the parties of SUPAEMPR, whose key is a type letter plus a
 * five-digit code. The Verifica functions each test one field and return the screen field and
 * message of the failure; many also rewrite their argument to the form the database holds, so a
 * caller must go on with the changed value. ValidaCadastroCFT runs them over a whole party and is
 * meant to come before IncluiEmpresaCFT or AlteraEmpresaCFT, which write what they are given
 * without checking it. Reading goes the other way through EmpresaDaLinhaCFT, which undoes the
 * padding and prefixes of valores. The database and the current company come from the session, not
 * from parameters.
 */
#include "registers/parties/CadastroCFT.h"
#include "accounting/common/ContaLancavel.h"

#include "common/Formatacao.h"
#include "common/InscricaoEstadual.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::registers {
namespace {

// A failure built here tests true in `if (FalhaCFT f = ...)`; the empty `{}` the checks return at
// their end tests false and means the field is accepted.
FalhaCFT falha(const char* campo, const char* mensagem) { return {u(campo), u(mensagem)}; }
FalhaCFT falha(const char* campo, const QString& mensagem) { return {u(campo), mensagem}; }

// Quotes are taken out before the width is set; the other way round, each one removed would leave
// the text short of its column.
QString texto(const QString& t, int largura) { return AjustaLargura(SemAspas(t), largura); }
// A number field: zero-padded to its digits; a longer text stays as typed, so
// that its check refuses it.
QString numero(const QString& t, int digitos) {
    // With 5 digits "12" becomes "00012", while "123456" keeps its six characters and fails the
    // size test of VerificaNumeroCFT instead of being silently cut.
    const QString s = SemAspas(t).trimmed();
    return s.size() <= digitos ? ZerosEsquerda(s, digitos) : s;
}
bool existe(const QString& sql, const db::Params& p) { return !banco().snapshot(sql, p).eof(); }

// Table, type column and code column of the rows ExcluiEmpresaCFT deletes along with the party.
// The names are pasted into the SQL text, so they must stay constants and never come from input.
const char* const Tabelas[][3] = {
    {"SUPAEMPR", "AEMPR_TIPO", "AEMPR_CODIGO"},
    {"SUPAENDR", "AENDR_TIPO_EMPR", "AENDR_CODIGO"},
    {"SUPAMAIL", "AMAIL_TIPO", "AMAIL_CODIGO"},
    {"SUPADREP", "ADREP_TIPO", "ADREP_CODIGO"},
    {"CPAAEMDF", "AEMDF_TIPO", "AEMDF_CODIGO"},
    {"CREAEMDF", "AEMDF_TIPO", "AEMDF_CODIGO"},
    {"VNDAEMFD", "AEMFD_TIPO", "AEMFD_CODIGO"},
    {"VNDAEMDF", "AEMDF_TIPO", "AEMDF_CODIGO"},
    {"HISTCOBRANCA", "TipoEmpresa", "CodigoEmpresa"},
    {"PARAMDIRFEMP", "TipoEmpresa", "CodigoEmpresa"},
    {"InfoCobCFT", "TipoEmpresa", "CodigoEmpresa"},
    {"InfoCredCFT", "TipoEmpresa", "CodigoEmpresa"},
    {"InfoExtCFT", "TipoEmpresa", "CodigoEmpresa"},
    // Rows that describe only this party go with it too: a party registered
    // again under its code must not inherit its partners, categories or a
    // user's selection of it for the next mass e-mail.
    {"InfoSocioCFT", "TipoEmpresa", "CodigoEmpresa"},
    {"InfoCategoriaCFT", "TipoEmpresa", "CodigoEmpresa"},
    {"AuxEmailGEmpr", "TipoEmpresa", "CodigoEmpresa"},
};
// Same layout as Tabelas, but here a single row naming the party stops its deletion. A table
// appears twice when it names parties in two pairs of columns, as DOCAGRUPADOP does. A new table
// that stores a party's type and code belongs in one of the two lists.
const char* const Bloqueios[][3] = {
    {"VIEWDELEMPR", "TIPO_EMPRESA", "COD_EMPRESA"},
    {"CADTITULAR", "TipoEmpresa", "CodigoEmpresa"},
    {"DocumentoP", "TipoEmpresa", "CodigoEmpresa"},
    {"DocumentoR", "TipoEmpresa", "CodigoEmpresa"},
    {"MovimentoBanco", "TipoEmpresa", "CodigoEmpresa"},
    // Every other record that names the party keeps it too, rather than be
    // left naming a party that is gone: a company's or an application's own
    // party, a bank's participant, the other modules' instalments, shares,
    // cheques, remittances, returns, groupings, withheld taxes, advances and
    // posting marks.
    {"Empresa", "TipoEmpresa", "CodigoEmpresa"},
    {"GRLAAPLC", "AAPLC_TIPO_EMPR", "AAPLC_COD_EMPR"},
    {"BancoParticipante", "TipoEmpresa", "CodigoEmpresa"},
    {"PARAMPAGIMP", "TipoEmpresa", "CodigoEmpresa"},
    {"ParcelaP", "TipoEmpresa", "CodigoEmpresa"},
    {"ParcelaR", "TipoEmpresa", "CodigoEmpresa"},
    {"APLICACAOP", "TipoEmpresa", "CodigoEmpresa"},
    {"CHEQUE", "TipoEmpresa", "CodigoEmpresa"},
    {"BORDERO", "TipoEmpresa", "CodigoEmpresa"},
    {"CREDITOCONTA", "TipoEmpresa", "CodigoEmpresa"},
    {"REMESSAP", "TipoEmpresa", "CodigoEmpresa"},
    {"RETORNOD", "ETipoEmpresa", "ECodigoEmpresa"},
    {"DOCAGRUPADOP", "TipoEmpresa", "CodigoEmpresa"},
    {"DOCAGRUPADOP", "TipoEmpresaR", "CodigoEmpresaR"},
    {"DOCIMPOSTOP", "TipoEmpresaR", "CodigoEmpresaR"},
    {"PAPCBANCOADT", "TipoEmpresa", "CodigoEmpresa"},
    {"CTBDOCUMENTOP", "TIPOEMPRESA", "CODIGOEMPRESA"},
    {"CTBDOCUMENTOPVM", "TIPOEMPRESA", "CODIGOEMPRESA"},
    {"CTBPARCELAP", "TIPOEMPRESA", "CODIGOEMPRESA"},
};

// The values in exactly the order of ColunasCFT: 20 fixed ones, 11 for the contacts and 6 at the
// end, 37 in all. Insert and update pair the two lists by position alone, so a column added,
// removed or moved in one must be changed in the other, or values land in the wrong columns.
db::Params valores(const EmpresaCFT& e) {
    // The CNPJ is stored behind a leading "0", which the duplicate search and EmpresaDaLinhaCFT
    // both count on. House number and postcodes go in as integers and lose their leading zeros;
    // reading puts them back.
    db::Params v{e.tipo, e.codigo, "0" + e.cgc, e.cpf, e.razaoSocial, e.nomeAbrev, "  ", e.repr,
                 AjustaLargura(e.conta, 11), e.status, e.cgcCpf, e.inscEst, e.inscMun, e.rua, e.nro.toLongLong(),
                 e.complemento, e.bairro, e.cep.toLongLong(), e.cidade, e.estado};
    // Three contacts but only two fax numbers, so the third round adds three values instead of
    // four, as in ColunasCFT.
    for (int i = 0; i < 3; ++i) {
        v.emplace_back(e.contato[i]);
        v.emplace_back(e.fone[i]);
        v.emplace_back(e.celular[i]);
        if (i < 2) v.emplace_back(e.fax[i]);
    }
    for (const db::Param& p : db::Params{e.dtUltAtual, e.dtCadastro, e.cepPostal.toLongLong(), e.caixaPostal,
                                         e.observacoes, e.pais})
        v.push_back(p);
    return v;
}

} // namespace

const char* const MsgDadosAssociadosCFT =
    "O Registro em questão possui dados associados \n\re qualquer alteração em dados cadastrais poderá \n\r"
    " invalidar informações contábeis, fiscais, legais e tributárias.";

// The columns valores fills, in the same order; see there before changing either.
QStringList ColunasCFT() {
    QStringList c{"AEMPR_TIPO", "AEMPR_CODIGO", "AEMPR_CGC", "AEMPR_CPF", "AEMPR_RAZAO_SOCIAL",
                  "AEMPR_NOME_ABREV", "AEMPR_DILI", "AEMPR_REPR", "AEMPR_CONTA", "AEMPR_STATUS",
                  "AEMPR_CGC_CPF", "AEMPR_INSC_EST", "AEMPR_INSC_MUN", "AEMPR_RUA_AV", "AEMPR_NRO",
                  "AEMPR_COMPL", "AEMPR_BAIRRO_DIST", "AEMPR_CEP", "AEMPR_CIDADE", "AEMPR_ESTADO"};
    for (int i = 1; i <= 3; ++i) {
        // The mobile number is kept in the TELEX column of its contact.
        c << QString("AEMPR_NOME_CONT%1").arg(i) << QString("AEMPR_FONE_CONT%1").arg(i)
          << QString("AEMPR_TELEX_CONT%1").arg(i);
        if (i < 3) c << QString("AEMPR_FAX_CONT%1").arg(i);
    }
    c << "AEMPR_DT_ULT_ATUAL"
      << "AEMPR_DT_CADASTRO"
      << "AEMPR_CEP_POSTAL"
      << "AEMPR_CAIXA_POSTAL"
      << "AEMPR_OBSERVACOES"
      << "AEMPR_PAIS";
    return c;
}

// Brings the free texts and the padded numbers to their stored width. A blank text may come out as
// spaces, so later tests for emptiness have to trim. Type, code, status, country, state, account
// and representative are left to their own checks, and CNPJ and CPF are not touched here.
void NormalizaCFT(EmpresaCFT& e) {
    e.razaoSocial = texto(e.razaoSocial, 55);
    e.nomeAbrev = texto(e.nomeAbrev, 20);
    e.inscMun = texto(e.inscMun, 15);
    e.rua = texto(e.rua, 40);
    e.complemento = texto(e.complemento, 10);
    e.cidade = texto(e.cidade, 30);
    e.bairro = texto(e.bairro, 30);
    for (QString* t : {&e.fone[0], &e.fone[1], &e.fone[2], &e.celular[0], &e.celular[1], &e.celular[2], &e.fax[0],
                       &e.fax[1], &e.contato[0], &e.contato[1], &e.contato[2]})
        *t = texto(*t, 20);
    e.observacoes = texto(e.observacoes, 55);
    e.caixaPostal = texto(e.caixaPostal, 10);
    e.inscEst = texto(e.inscEst, 15);
    e.cep = numero(e.cep, 8);
    e.cepPostal = numero(e.cepPostal, 8);
    e.nro = numero(e.nro, 5);
}

// Only the first character counts and it must be a capital: "Cliente" is cut to "C" and accepted,
// "c" is refused. The argument is already cut when the refusal comes back.
FalhaCFT VerificaTipoCFT(QString& tipo) {
    if (tipo.trimmed().isEmpty()) return falha("txtTipoEmpresa", "Tipo da Empresa inválido, não pode estar em branco");
    tipo = SemAspas(tipo).left(1);
    if (!QString("CFTRO").contains(tipo))
        return falha("txtTipoEmpresa", "Tipo da Empresa inválido, deve ser C-Cliente, F-Fornecedor, "
                                       "T-Transportadora, R-Representante ou O-Outros");
    return {};
}

// "7" becomes "00007". Empty text and "0" both convert to 0 and fail the lower limit. The padding
// matters beyond display: ProximoCodigoCFT takes the highest code by text order, which agrees with
// number order only when the codes are equally long. On failure the argument is left as typed.
FalhaCFT VerificaCodigoCFT(QString& codigo) {
    const QString t = codigo.trimmed();
    if (!SoNumeros(t) || t.size() > 5 || t.toInt() < 1)
        return falha("txtCódigoEmpresa", "Código inválido, deve ser numérico e entre 1 e 99999, inclusive.");
    codigo = ZerosEsquerda(t, 5);
    return {};
}

// The description is optional and is filled only when the status exists. An inactive status is
// accepted here; ASTEM_INATIVO is looked at only for representatives.
FalhaCFT VerificaStatusCFT(QString& status, QString* descricao) {
    status = AjustaLargura(SemAspas(status), 2);
    db::Recordset rs = banco().snapshot("SELECT ASTEM_DESCRICAO FROM GRLASTEM WHERE ASTEM_CODIGO = ?", {status});
    if (rs.eof()) return falha("txtStatus", "Status inválido, verifique e corija");
    if (descricao) *descricao = SemBrancosFinais(rs["ASTEM_DESCRICAO"].toString());
    return {};
}

// Leaves the country at two positions, the form ValidaCadastroCFT compares with the home country
// to decide whether the party is national.
FalhaCFT VerificaPaisCFT(QString& pais) {
    pais = AjustaLargura(SemAspas(pais), 2);
    if (!existe("SELECT PAIS FROM GRLAPAIS WHERE PAIS = ?", {pais}))
        return falha("txtPais", "País inválido, verifique e corrija");
    return {};
}

// Being numeric is not enough: the postcode must have a row in CEP. "123" is looked up as
// "00000123", and the argument keeps that form even when no row is found. The optional list
// receives street, city, district and state, in this order.
FalhaCFT VerificaCepCFT(QString& cep, QStringList* endereco) {
    const QString t = SemAspas(cep).trimmed();
    if (!SoNumeros(t) || t.size() > 8) return falha("txtCEP", "CEP inválido, verifique");
    cep = ZerosEsquerda(t, 8);
    db::Recordset rs = banco().snapshot("SELECT Endereco, Cidade, Bairro, UF FROM CEP WHERE CEP = ?", {cep});
    if (rs.eof()) return falha("txtCEP", "CEP inválido, verifique");
    if (endereco)
        *endereco = {SemBrancosFinais(rs["Endereco"].toString()), SemBrancosFinais(rs["Cidade"].toString()),
                     SemBrancosFinais(rs["Bairro"].toString()), rs["UF"].toString().trimmed()};
    return {};
}

FalhaCFT VerificaNumeroCFT(QString& nro) {
    // Padding comes first, and a text longer than five characters passes through it unchanged, so
    // the size test below is what refuses it.
    nro = numero(nro, 5);
    if (!SoNumeros(nro) || nro.size() > 5) return falha("txtNro", "Número no endereço da Empresa inválido");
    return {};
}

// The state is checked first because a municipality is found only together with its state.
// GRLAMUNI holds the names without apostrophes at 30 positions, so the city is brought to that
// form for the search; unlike the state, the caller's city is not changed.
FalhaCFT VerificaEstadoCidadeCFT(QString& estado, const QString& cidade) {
    estado = AjustaLargura(SemAspas(estado), 2);
    if (!existe("SELECT DESCRICAO_UF FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ?", {estado}))
        return falha("txtEstado", "Estado inválido, verifique e corrija");
    if (!existe("SELECT MUNICIPIO FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? AND MUNICIPIO = ?",
                {estado, texto(cidade, 30)}))
        return falha("txtCidade", "Cidade inválida, verifique e corrija.");
    return {};
}

QString DocumentoDigitadoCFT(const QString& texto, int largura) { return DocumentoDigitado(texto, largura); }

bool CnpjConfereCFT(const QString& cgc) { return CnpjConfere(cgc); }

// The length is tested first, so ValidaCPF only ever gets 11 characters; an exception from it
// counts as an invalid CPF rather than reaching the caller.
bool CpfConfereCFT(const QString& cpf) {
    try {
        return cpf.size() == 11 && ValidaCPF(cpf);
    } catch (const std::exception&) {
        return false;
    }
}

// Refuses a CNPJ already used by another party of the same type; the same company may still be
// registered once as client and once as supplier. Leaving out the party's own code lets it be
// saved again with its CNPJ unchanged.
FalhaCFT VerificaCnpjCFT(const QString& tipo, const QString& codigo, const QString& cgc) {
    if (!CnpjConfereCFT(cgc)) return falha("txtCGC", "CNPJ inválido");
    // All zeros stands for no CNPJ given, a value many parties share, so it is not searched for
    // duplicates.
    if (cgc == ZerosCnpj) return {};
    if (existe("SELECT AEMPR_CODIGO FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO <> ? AND AEMPR_CGC = ? "
               "AND AEMPR_CGC_CPF = ' '",
               {tipo, codigo, "0" + cgc}))
        return falha("txtCGC", "CNPJ cadastrado para outra empresa, verifique e corrija.");
    return {};
}

// Works as VerificaCnpjCFT does, but among the rows marked 'F', and the CPF is compared without a
// leading "0" because it is stored without one.
FalhaCFT VerificaCpfCFT(const QString& tipo, const QString& codigo, const QString& cpf) {
    if (!CpfConfereCFT(cpf)) return falha("txtCPF", "CPF inválido");
    if (cpf == ZerosCpf) return {};
    if (existe("SELECT AEMPR_CODIGO FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO <> ? AND AEMPR_CPF = ? "
               "AND AEMPR_CGC_CPF = 'F'",
               {tipo, codigo, cpf}))
        return falha("txtCPF", "CPF cadastrado para outra empresa, verifique e corrija.");
    return {};
}

// A foreign party, or one with no registration or no state, counts as valid without any check.
// Otherwise the result code is passed on as it is, and ValidaCadastroCFT decides what each value
// means.
int ConsisteInscricaoCFT(const QString& inscricao, const QString& estado, bool nacional) {
    if (!nacional || inscricao.trimmed().isEmpty() || estado.trimmed().isEmpty()) return InscricaoValida;
    return ConsisteInscricaoEstadual(InscricaoParaConsulta(inscricao, estado), estado);
}

// The account must be one that entries can be posted to, in the given plan of the session's
// company. The account is set to 10 positions for this lookup, while valores stores it with 11, so
// a value read back from the database is brought to 10 again here. Description and group are
// filled only on success.
FalhaCFT VerificaContaCFT(QString& conta, const QString& plano, QString* descricao, QString* grupo) {
    if (conta.trimmed().isEmpty())
        return falha("txtContaContabil",
                     "Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições.");
    conta = AjustaLargura(SemAspas(conta), 10);
    const accounting::ContaLancavel c = accounting::LeContaLancavel(banco(), sessao().EmpresaCodigo, plano, conta);
    if (!c.lancavel())
        return falha("txtContaContabil",
                     "Conta Contábil não existe, grau inválido ou foi desativada. Verifique e corrija.");
    if (descricao) *descricao = c.descricao;
    if (grupo) *grupo = c.grupo;
    return {};
}

// A representative is itself a party, of type 'R'. The left join keeps one whose status has no row
// in GRLASTEM, and such a one is accepted, since only an explicit "S" means inactive.
FalhaCFT VerificaRepresentanteCFT(QString& repr, QString* nome) {
    const QString t = SemAspas(repr).trimmed();
    if (!SoNumeros(t) || t.size() > 5)
        return falha("txtCódigoRep", "Representante inválido, verifique e corrija");
    repr = ZerosEsquerda(t, 5);
    db::Recordset rs = banco().snapshot(
        "SELECT E.AEMPR_NOME_ABREV, S.ASTEM_INATIVO FROM SUPAEMPR E LEFT JOIN GRLASTEM S ON S.ASTEM_CODIGO = "
        "E.AEMPR_STATUS WHERE E.AEMPR_TIPO = 'R' AND E.AEMPR_CODIGO = ?",
        {repr});
    if (rs.eof()) return falha("txtCódigoRep", "Representante inválido, verifique e corrija");
    // Set before the test for inactivity, so the caller has the name to show even when the
    // representative is refused.
    if (nome) *nome = SemBrancosFinais(rs["AEMPR_NOME_ABREV"].toString());
    if (rs["ASTEM_INATIVO"].toString() == "S")
        return falha("txtCódigoRep", "Representante Inativo, verifique e corrija");
    return {};
}

// The home country is that of the party the session's company points to through TipoEmpresa and
// CodigoEmpresa; "BR" stands in when that party is not found.
QString PaisNacionalCFT() {
    db::Recordset rs = banco().snapshot("SELECT SUPAEMPR.AEMPR_PAIS AS PAIS FROM SUPAEMPR, Empresa WHERE "
                                        "Empresa.Codigo = ? AND Empresa.TipoEmpresa = SUPAEMPR.AEMPR_TIPO AND "
                                        "Empresa.CodigoEmpresa = SUPAEMPR.AEMPR_CODIGO",
                                        {sessao().EmpresaCodigo});
    return rs.eof() ? QString("BR") : AjustaLargura(rs["PAIS"].toString(), 2);
}

// Returns the first failure and stops there, but the party has been normalised by then, and fields
// checked earlier keep their rewritten values. The order matters: type and code must be in stored
// form before the duplicate searches use them, and the country must be settled before the tests
// that depend on it being national.
FalhaCFT ValidaCadastroCFT(EmpresaCFT& e, const QString& paisNacional, const QString& plano, QString* avisoInscricao) {
    NormalizaCFT(e);
    if (FalhaCFT f = VerificaTipoCFT(e.tipo)) return f;
    if (FalhaCFT f = VerificaCodigoCFT(e.codigo)) return f;
    if (FalhaCFT f = VerificaStatusCFT(e.status)) return f;
    if (e.razaoSocial.trimmed().isEmpty())
        return falha("txtRazaoSocial", "Razao Social inválida, não pode estar em branco");
    if (e.nomeAbrev.trimmed().isEmpty())
        return falha("txtNomeAbrev", "Nome Fantasia inválido, não pode estar em branco");
    if (FalhaCFT f = VerificaPaisCFT(e.pais)) return f;
    const bool nacional = e.pais == AjustaLargura(paisNacional, 2);
    if (nacional)
        if (FalhaCFT f = VerificaCepCFT(e.cep)) return f;
    // A foreign postcode is not looked up in CEP; it only has to be numeric and fit 8 digits.
    // NormalizaCFT leaves a longer one uncut so that it is refused here.
    if (!nacional && (!SoNumeros(e.cep) || e.cep.size() > 8)) return falha("txtCEP", "CEP inválido, verifique");
    if (FalhaCFT f = VerificaNumeroCFT(e.nro)) return f;
    // Applies whatever the country: a foreign party also needs a state and city found in the
    // registers.
    if (FalhaCFT f = VerificaEstadoCidadeCFT(e.estado, e.cidade)) return f;
    // A national party has exactly one document, CNPJ or CPF, with the other all zeros. Once
    // both-empty and both-filled are refused, an empty CPF means the CNPJ is the one to check.
    if (nacional) {
        const bool semCnpj = e.cgc == ZerosCnpj, semCpf = e.cpf == ZerosCpf;
        if (semCnpj && semCpf) return falha("txtCGC", "CNPJ ou CPF deverá ser informado para a Empresa Nacional.");
        if (!semCnpj && !semCpf)
            return falha("txtCGC", "Só CNPJ ou CPF deverá ser informado para a Empresa Nacional, não ambos.");
        if (FalhaCFT f = semCpf ? VerificaCnpjCFT(e.tipo, e.codigo, e.cgc) : VerificaCpfCFT(e.tipo, e.codigo, e.cpf))
            return f;
    }
    const int r = ConsisteInscricaoCFT(e.inscEst, e.estado, nacional);
    // An invalid state registration is only a warning and the party can still be saved; any other
    // code besides valid refuses it. A caller that passes no place for the warning is not told.
    if (r == InscricaoInvalida && avisoInscricao)
        *avisoInscricao = u("Inscrição Estadual inválida para ") + e.estado + ".";
    if (r != InscricaoValida && r != InscricaoInvalida)
        return falha("txtInscriçãoEstadual", "Error code is :" + QString::number(r));
    if (FalhaCFT f = VerificaContaCFT(e.conta, plano)) return f;
    // A client must name a registered, active representative. For the other types the field only
    // has to be numeric and short enough, and is padded without being looked up.
    if (e.tipo == "C") {
        if (FalhaCFT f = VerificaRepresentanteCFT(e.repr)) return f;
    } else {
        // Hidden for the other types: normally "00000".
        const QString t = SemAspas(e.repr).trimmed();
        if (!t.isEmpty() && (!SoNumeros(t) || t.size() > 5))
            return falha("txtCódigoRep", "Representante inválido, verifique e corrija");
        e.repr = ZerosEsquerda(t, 5);
    }
    // Filled with zeros on the right up to 14 and 11 positions: "AB12" becomes "AB120000000000",
    // and an empty document becomes all zeros.
    if (!nacional) {
        // A foreign identifier typed there stays left-aligned.
        e.cgc = (e.cgc + ZerosCnpj).left(14);
        e.cpf = (e.cpf + ZerosCpf).left(11);
    }
    // "F" marks a party without a CNPJ. It has to follow the filling above, since an empty CNPJ
    // equals ZerosCnpj only after it. The mark decides which document EmpresaDaLinhaCFT reads back
    // and which rows the duplicate searches consider.
    e.cgcCpf = e.cgc == ZerosCnpj ? "F" : " ";
    return {};
}

// The key is compared as given, so the code must already be padded to five digits. When there is
// no such party the caller's record is left untouched.
bool LeEmpresaCFT(const QString& tipo, const QString& codigo, EmpresaCFT& e) {
    db::Recordset rs = banco().snapshot("SELECT * FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?",
                                        {tipo, codigo});
    if (rs.eof()) return false;
    e = EmpresaDaLinhaCFT(rs);
    return true;
}

// The reverse of valores for the row the recordset stands on; it does not move the recordset, so a
// caller can use it while walking through a list.
EmpresaCFT EmpresaDaLinhaCFT(const db::Recordset& rs) {
    EmpresaCFT e;
    auto t = [&rs](const char* c) { return rs[c].toString(); };
    // Puts back the zeros lost in the integer columns: 57 with width 5 reads as "00057".
    auto n = [&rs](const char* c, int w) { return ZerosEsquerda(QString::number(rs[c].toInt()), w); };
    e.tipo = t("AEMPR_TIPO");
    e.codigo = t("AEMPR_CODIGO");
    // Only the document the mark points to is read; the other is set to zeros whatever its column
    // holds, which keeps the one-document rule of ValidaCadastroCFT.
    if (t("AEMPR_CGC_CPF") == "F") {
        e.cgc = ZerosCnpj;
        e.cpf = t("AEMPR_CPF");
    } else {
        // Skips the leading "0" that valores puts before the 14 positions of the CNPJ.
        e.cgc = t("AEMPR_CGC").mid(1, 14);
        e.cpf = ZerosCpf;
    }
    e.razaoSocial = SemBrancosFinais(t("AEMPR_RAZAO_SOCIAL"));
    e.nomeAbrev = SemBrancosFinais(t("AEMPR_NOME_ABREV"));
    e.repr = t("AEMPR_REPR");
    e.conta = t("AEMPR_CONTA");
    e.status = AjustaLargura(t("AEMPR_STATUS"), 2);
    e.cgcCpf = t("AEMPR_CGC_CPF");
    e.inscEst = t("AEMPR_INSC_EST");
    e.inscMun = t("AEMPR_INSC_MUN");
    e.rua = SemBrancosFinais(t("AEMPR_RUA_AV"));
    e.nro = n("AEMPR_NRO", 5);
    e.complemento = SemBrancosFinais(t("AEMPR_COMPL"));
    e.bairro = SemBrancosFinais(t("AEMPR_BAIRRO_DIST"));
    e.cep = n("AEMPR_CEP", 8);
    e.cidade = SemBrancosFinais(t("AEMPR_CIDADE"));
    e.estado = t("AEMPR_ESTADO");
    for (int i = 0; i < 3; ++i) {
        e.contato[i] = SemBrancosFinais(rs[QString("AEMPR_NOME_CONT%1").arg(i + 1)].toString());
        e.fone[i] = SemBrancosFinais(rs[QString("AEMPR_FONE_CONT%1").arg(i + 1)].toString());
        e.celular[i] = SemBrancosFinais(rs[QString("AEMPR_TELEX_CONT%1").arg(i + 1)].toString());
        if (i < 2) e.fax[i] = SemBrancosFinais(rs[QString("AEMPR_FAX_CONT%1").arg(i + 1)].toString());
    }
    e.dtUltAtual = t("AEMPR_DT_ULT_ATUAL");
    e.dtCadastro = t("AEMPR_DT_CADASTRO");
    e.cepPostal = n("AEMPR_CEP_POSTAL", 8);
    e.caixaPostal = SemBrancosFinais(t("AEMPR_CAIXA_POSTAL"));
    e.observacoes = SemBrancosFinais(t("AEMPR_OBSERVACOES"));
    e.pais = t("AEMPR_PAIS");
    return e;
}

// Builds one "?" for each column, so the statement follows ColunasCFT by itself. The registration
// date is taken from the record and must be set by the caller.
void IncluiEmpresaCFT(const EmpresaCFT& e) {
    const QStringList c = ColunasCFT();
    QStringList marcas;
    for (int i = 0; i < c.size(); ++i) marcas << "?";
    banco().execute("INSERT INTO SUPAEMPR (" + c.join(", ") + ") VALUES (" + marcas.join(", ") + ")", valores(e));
}

// Type and code are the key, and neither they, AEMPR_DILI nor the registration date are changed.
// No error is raised here when no row has the key.
void AlteraEmpresaCFT(const EmpresaCFT& e) {
    const QStringList c = ColunasCFT();
    const db::Params v = valores(e);
    QStringList sets;
    db::Params p;
    // The index runs over the skipped columns too, which keeps v[i] on the value of c[i]. Of 37
    // columns 33 are set, and the two key values follow for the WHERE, 35 parameters in all.
    for (int i = 0; i < c.size(); ++i) {
        if (c[i] == "AEMPR_TIPO" || c[i] == "AEMPR_CODIGO" || c[i] == "AEMPR_DILI" || c[i] == "AEMPR_DT_CADASTRO")
            continue;
        sets << c[i] + " = ?";
        p.push_back(v[i]);
    }
    p.emplace_back(e.tipo);
    p.emplace_back(e.codigo);
    banco().execute("UPDATE SUPAEMPR SET " + sets.join(", ") + " WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?", p);
}

// Adds up the records that depend on the party. It looks at fewer tables than Bloqueios, so zero
// here does not mean ExcluiEmpresaCFT will agree to delete.
long long ExisteMovimentoCFT(const QString& tipo, const QString& codigo) {
    long long total = 0;
    for (const char* fonte : {"SELECT SUM(NRO_REG_TABELA) AS N FROM VIEWCRIEMPR WHERE TIPO_EMPRESA = ? AND COD_EMPRESA = ?",
                              "SELECT COUNT(*) AS N FROM DocumentoP WHERE TipoEmpresa = ? AND CodigoEmpresa = ?",
                              "SELECT COUNT(*) AS N FROM DocumentoR WHERE TipoEmpresa = ? AND CodigoEmpresa = ?",
                              "SELECT COUNT(*) AS N FROM MovimentoBanco WHERE TipoEmpresa = ? AND CodigoEmpresa = ?"}) {
        db::Recordset rs = banco().snapshot(fonte, {tipo, codigo});
        if (!rs.eof()) total += rs["N"].toInt();
    }
    return total;
}

// The counts and the deletions share one transaction, and every table of Bloqueios is counted
// before anything is deleted. False means the party is in use and nothing was removed; true is
// also the answer when the party did not exist. An exception halfway leaves before the commit.
bool ExcluiEmpresaCFT(const QString& tipo, const QString& codigo) {
    db::Transaction tr(banco());
    long long total = 0;
    for (const auto& b : Bloqueios) {
        db::Recordset rs = banco().snapshot(
            QString("SELECT COUNT(*) AS TITULOS FROM %1 WHERE %2 = ? AND %3 = ?").arg(b[0], b[1], b[2]), {tipo, codigo});
        if (!rs.eof()) total += rs["TITULOS"].toInt();
    }
    if (total > 0) return false;
    for (const auto& t : Tabelas)
        banco().execute(QString("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(t[0], t[1], t[2]), {tipo, codigo});
    tr.commit();
    return true;
}

// Proposes a code without writing anything. An unknown or blank type is replaced by "C" in the
// caller's variable, so the code belongs to the type left there.
QString ProximoCodigoCFT(QString& tipo) {
    if (tipo.trimmed().isEmpty() || !QString("CFTRO").contains(tipo.left(1))) tipo = "C";
    tipo = tipo.left(1);
    db::Recordset rs =
        banco().snapshot("SELECT MAX(AEMPR_CODIGO) AS NOVAEMPRESA FROM SUPAEMPR WHERE AEMPR_TIPO = ?", {tipo});
    const int maior = rs.eof() ? 0 : rs["NOVAEMPRESA"].toString().trimmed().toInt();
    // With no party of this type the maximum is empty and reads as 0, which gives the first code.
    if (maior <= 0) return "00001";
    // The number comes back unpadded here, "12" after "00011"; VerificaCodigoCFT pads it.
    if (maior < 99999) return QString::number(maior + 1);
    // "99999" is taken: the highest code below it with no party, in one read.
    db::Recordset c = banco().snapshot(
        "SELECT AEMPR_CODIGO FROM SUPAEMPR WHERE AEMPR_TIPO = ? ORDER BY AEMPR_CODIGO DESC", {tipo});
    // Walks down from the top while the codes are consecutive. With 99999, 99998 and 99996 taken,
    // the expected code falls to 99997, the row 99996 is below it and the loop stops: "99997" is
    // free. If the rows run out first, the expected code is free as well.
    int esperado = 99999;
    for (; !c.eof() && esperado > 0; c.moveNext()) {
        const int codigo = c["AEMPR_CODIGO"].toString().toInt();
        if (codigo > esperado) continue;
        if (codigo < esperado) break;
        --esperado;
    }
    // Zero is reached only when every code from 99999 down to 1 is taken; "99999" is then returned
    // although it belongs to a party.
    return esperado > 0 ? ZerosEsquerda(QString::number(esperado), 5) : QString("99999");
}

} // namespace zeko::registers
