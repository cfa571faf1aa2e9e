#include "taxfiles/LeiautesEcd.h"
#include "common/Textos.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zeko::taxfiles {

namespace {

// The records' fields as the manual names them, one text a record.
const char* const CamposNove[][2] = {
    {"0000", "LECD DT_INI DT_FIN NOME CNPJ UF IE COD_MUN IM IND_SIT_ESP IND_SIT_INI_PER IND_NIRE IND_FIN_ESC "
             "COD_HASH_SUB IND_GRANDE_PORTE TIP_ECD COD_SCP IDENT_MF IND_ESC_CONS IND_CENTRALIZADA IND_MUDANC_PC "
             "COD_PLAN_REF"},
    {"0001", "IND_DAD"},
    {"0007", "COD_ENT_REF COD_INSCR"},
    {"0020", "IND_DEC CNPJ UF IE COD_MUN IM NIRE"},
    {"C001", "IND_DAD"},
    {"I001", "IND_DAD"},
    {"I010", "IND_ESC COD_VER_LC"},
    {"I012", "NUM_ORD NAT_LIVR TIPO COD_HASH_AUX"},
    {"I015", "COD_CTA_RES"},
    {"I030", "DNRC_ABERT NUM_ORD NAT_LIVR QTD_LIN NOME NIRE CNPJ DT_ARQ DT_ARQ_CONV DESC_MUN DT_EX_SOCIAL"},
    {"I050", "DT_ALT COD_NAT IND_CTA NIVEL COD_CTA COD_CTA_SUP CTA"},
    {"I051", "COD_CCUS COD_CTA_REF"},
    {"I052", "COD_CCUS COD_AGL"},
    {"I100", "DT_ALT COD_CCUS CCUS"},
    {"I150", "DT_INI DT_FIN"},
    {"I155", "COD_CTA COD_CCUS VL_SLD_INI IND_DC_INI VL_DEB VL_CRED VL_SLD_FIN IND_DC_FIN"},
    {"I200", "NUM_LCTO DT_LCTO VL_LCTO IND_LCTO DT_LCTO_EXT"},
    {"I250", "COD_CTA COD_CCUS VL_DC IND_DC NUM_ARQ COD_HIST_PAD HIST COD_PART"},
    {"I300", "DT_BCTE"},
    {"I310", "COD_CTA COD_CCUS VAL_DEBD VAL_CREDD"},
    {"I350", "DT_RES"},
    {"I355", "COD_CTA COD_CCUS VL_CTA IND_DC"},
    {"I500", "TAM_FONTE"},
    {"I510", "NM_CAMPO DESC_CAMPO TIPO_CAMPO TAM_CAMPO DEC_CAMPO COL_CAMPO"},
    {"J001", "IND_DAD"},
    {"J005", "DT_INI DT_FIN ID_DEM CAB_DEM"},
    {"J100", "COD_AGL IND_COD_AGL NIVEL_AGL COD_AGL_SUP IND_GRP_BAL DESCR_COD_AGL VL_CTA_INI IND_DC_CTA_INI "
             "VL_CTA_FIN IND_DC_CTA_FIN NOTA_EXP_REF"},
    {"J150", "NU_ORDEM COD_AGL IND_COD_AGL NIVEL_AGL COD_AGL_SUP DESCR_COD_AGL VL_CTA_INI_ IND_DC_CTA_INI "
             "VL_CTA_FIN IND_DC_CTA_FIN IND_GRP_DRE NOTA_EXP_REF"},
    {"J900", "DNRC_ENCER NUM_ORD NAT_LIVRO NOME QTD_LIN DT_INI_ESCR DT_FIN_ESCR"},
    {"J930", "IDENT_NOM IDENT_CPF_CNPJ IDENT_QUALIF COD_ASSIN IND_CRC EMAIL FONE UF_CRC NUM_SEQ_CRC DT_CRC "
             "IND_RESP_LEGAL"},
    {"J932", "IDENT_NOM_T IDENT_CPF_CNPJ_T IDENT_QUALIF_T COD_ASSIN_T IND_CRC_T EMAIL_T FONE_T UF_CRC_T "
             "NUM_SEQ_CRC_T DT_CRC_T"},
    {"J801", "TIPO_DOC DESC_RTF COD_MOT_SUBS HASH_RTF ARQ_RTF IND_FIM_RTF"},
    {"J935", "NI_CPF_CNPJ NOME_AUDITOR_FIRMA COD_CVM_AUDITOR"},
};

// Which book kinds may carry a record; the others go in every book.
const char* const LivrosNove[][2] = {
    {"C001", "GRB"},
    {"C990", "GRB"},
    {"I012", "RABZ"},
    {"I015", "RABZ"},
    {"I052", "GRB"},
    {"I100", "GRA"},
    {"I200", "GRA"},
    {"I250", "GRA"},
    {"I300", "B"},
    {"I310", "B"},
    {"I350", "GRB"},
    {"I355", "GRB"},
    {"I500", "Z"},
    {"I510", "Z"},
    {"I550", "Z"},
    {"I555", "Z"},
    {"J005", "GRB"},
    {"J100", "GRB"},
    {"J150", "GRB"},
};

const char* const BlocoZero = "0000 0001 0007 0020 0035 0150 0180 0990 ";
const char* const BlocosIJK =
    "C990 I001 I010 I012 I015 I020 I030 I050 I051 I052 I075 I100 I150 I151 I155 I157 I200 I250 I300 I310 I350 "
    "I355 I500 I510 I550 I555 I990 J001 J005 J100 J150 J210 J215 J800 J801 J900 J930 J932 J935 J990 K001 K030 "
    "K100 K110 K115 K200 K210 K300 K310 K315 K990 9001 9900 9990 9999";

QStringList palavras(const QString& t) { return t.split(' ', Qt::SkipEmptyParts); }

// The auxiliary ledger's columns: the synthetic account as wide as the mask
// makes it, the analytic account at least 15; the amounts as wide as the
// widest the amount columns hold with its sign ("-9.999.999.999.999,99").
std::vector<ColunaRazaoEcd> colunasRazao() {
    return {
        {"Conta", u("Conta Sintética"), 0, "", 0},
        {"SubConta", u("Conta Analítica"), -1, "", -1},
        {"Data", u("Data do lançamento"), 10, "", 11},
        {"Documento", "Documento", 10, "", 11},
        {"Lote", u("Lote Contábil"), 10, "", 11},
        {"Historico", u("Histórico do lançamento"), 50, "", 51},
        {"SaldoAnterior", u("Saldo Anterior ao mês da data de lançamento"), ColunaValorRazao, "2", ColunaValorRazao + 1},
        {"Debito", u("Valor de Débito"), ColunaValorRazao, "2", ColunaValorRazao + 1},
        {"Credito", u("Valor de Crédito"), ColunaValorRazao, "2", ColunaValorRazao + 1},
        {"SaldoAtual", "Saldo", ColunaValorRazao, "2", ColunaValorRazao + 1},
    };
}

// An older layout from the next newer one: its number, version, window and
// caption follow the number.
LeiauteEcd anterior(LeiauteEcd l, int numero) {
    l.numero = numero;
    l.versao = QString("%1.00").arg(numero);
    l.janela = numero == 1 ? QString("frmArqFSpdR") : QString("frmArqFSpdR%1").arg(numero);
    l.titulo = u("Gerador de Arquivo Digital Sped-Contábil - Layout %1").arg(numero);
    return l;
}

// Records whose fields the layout names otherwise.
void campos(LeiauteEcd& l, std::initializer_list<std::pair<const char*, const char*>> registros) {
    for (const auto& [registro, nomes] : registros) l.campos[registro] = palavras(nomes);
}

// Records the layout does not have.
void semRegistros(LeiauteEcd& l, std::initializer_list<const char*> registros) {
    for (const char* r : registros) {
        l.campos.remove(r);
        l.registros.removeAll(r);
    }
}

LeiauteEcd nove() {
    LeiauteEcd l;
    l.numero = 9;
    l.versao = "9.00";
    l.janela = "frmArqFSpdR9";
    l.titulo = u("Gerador de Arquivo Digital Sped-Contábil - Layout 9 – A partir do Ano-Calendário 2020 ");
    l.entradas = EntradaSituacoes | EntradaFinalidade | EntradaPorte | EntradaPlanoRef | EntradaValidadeCrc |
                 EntradaAuditor | EntradaAuditorDoc | EntradaConsolidada | EntradaCentroContabil |
                 EntradaPlanoCompleto | EntradaMudancaPlano | EntradaDescentralizada;
    for (const auto& c : CamposNove) l.campos.insert(c[0], palavras(c[1]));
    for (const auto& c : LivrosNove) l.livros.insert(c[0], c[1]);
    l.registros = palavras(QString(BlocoZero) + "C001 C040 C050 C051 C052 C150 C155 C600 C650 " + BlocosIJK);
    l.colunasRazao = colunasRazao();
    return l;
}

// Layout 8: layout 9's records and fields (the manual of version 8.00 names the
// same), its own version, caption and block-9 list.
LeiauteEcd oito() {
    LeiauteEcd l = anterior(nove(), 8);
    l.registros = palavras(QString(BlocoZero) + "C001 C040 C150 C155 C600 C650 " + BlocosIJK);
    return l;
}

// Layout 7: layout 8 without block C, 0020's inputs and 0000's last three
// fields, with a J150 of the period's value alone.
LeiauteEcd sete() {
    LeiauteEcd l = anterior(oito(), 7);
    l.entradas &= ~unsigned(EntradaPlanoCompleto | EntradaMudancaPlano | EntradaDescentralizada);
    l.campos["0000"] = l.campos["0000"].mid(0, l.campos["0000"].size() - 3);
    campos(l, {{"J150", "COD_AGL IND_COD_AGL NIVEL_AGL COD_AGL_SUP DESCR_COD_AGL VL_CTA IND_DC_CTA IND_GRP_DRE "
                        "NOTA_EXP_REF"}});
    l.campos.remove("C001");
    l.registros = palavras(QString(BlocoZero) + QString(BlocosIJK).mid(5));
    return l;
}

// Layout 6: layout 7 without the CRC date and the auditor's document, with
// the older forms of I200, J100, J150 and J935, no J932 and J200 listed.
LeiauteEcd seis() {
    LeiauteEcd l = anterior(sete(), 6);
    l.entradas &= ~unsigned(EntradaValidadeCrc | EntradaAuditorDoc);
    campos(l, {{"I200", "NUM_LCTO DT_LCTO VL_LCTO IND_LCTO"},
               {"J100", "COD_AGL NIVEL_AGL IND_GRP_BAL DESCR_COD_AGL VL_CTA IND_DC_BAL VL_CTA_INI IND_DC_BAL_INI "
                        "NOTA_EXP_REF"},
               {"J150", "COD_AGL NIVEL_AGL DESCR_COD_AGL VL_CTA IND_VL VL_CTA_ULT_DRE IND_VL_ULT_DRE NOTA_EXP_REF"},
               {"J935", "NOME_AUDITOR COD_CVM_AUDITOR"}});
    semRegistros(l, {"J932"});
    l.registros.insert(l.registros.indexOf("J210"), "J200");
    l.grupoPeloCodigo = true;
    l.i052ComTotais = true;
    return l;
}

// Layout 5: layout 6 with its version, and J100 and J150 without the note.
LeiauteEcd cinco() {
    LeiauteEcd l = anterior(seis(), 5);
    l.campos["J801"].removeAll("COD_MOT_SUBS");
    l.campos["J100"].removeAll("NOTA_EXP_REF");
    l.campos["J150"].removeAll("NOTA_EXP_REF");
    return l;
}

// Layout 4: layout 5 without the consolidated books and the eleventh chart,
// with the new NIRE of a substitute book, I050's nature by the code, J930
// without the legal-responsible mark and no block K.
LeiauteEcd quatro() {
    LeiauteEcd l = anterior(cinco(), 4);
    l.entradas = (l.entradas & ~unsigned(EntradaConsolidada)) | EntradaNovoNire;
    l.planosRef = 10;
    campos(l, {{"0000", "LECD DT_INI DT_FIN NOME CNPJ UF IE COD_MUN IM IND_SIT_ESP IND_SIT_INI_PER IND_NIRE "
                        "IND_FIN_ESC COD_HASH_SUB NIRE_SUBST IND_GRANDE_PORTE TIP_ECD COD_SCP IDENT_MF"},
               {"J930", "IDENT_NOM IDENT_CPF IDENT_QUALIF COD_ASSIN IND_CRC EMAIL FONE UF_CRC NUM_SEQ_CRC DT_CRC"}});
    semRegistros(l, {"J801"});
    l.registros.erase(std::remove_if(l.registros.begin(), l.registros.end(),
                                     [](const QString& r) { return r.startsWith('K'); }),
                      l.registros.end());
    l.naturezaPeloCodigo = true;
    return l;
}

// Layout 3: layout 4 with 0000 one field shorter, J150 of the period's value
// alone and J930's qualification as stored.
LeiauteEcd tres() {
    LeiauteEcd l = anterior(quatro(), 3);
    l.campos["0000"].removeAll("IDENT_MF");
    campos(l, {{"J150", "COD_AGL NIVEL_AGL DESCR_COD_AGL VL_CTA IND_VL"}});
    l.qualificacaoComoGravada = true;
    return l;
}

// Layout 2: the referential chart "10" or "20" by two options, no cost centres,
// the auditor in I030 instead of J935, 0000 ending at the large-company mark.
LeiauteEcd dois() {
    LeiauteEcd l = anterior(tres(), 2);
    l.entradas = (l.entradas & ~unsigned(EntradaPlanoRef | EntradaCentroContabil)) | EntradaPlanoRefDois;
    l.opcoesPlanoRef = {u("10 - Secretaria da Receita Federal (usado para demonstração do resultado do exercício)"),
                        u("20 - Banco Central do Brasil (Cosif) (usado para demonstração do resultado do exercício e "
                          "registro de plano referêncial)")};
    campos(l, {{"0000", "LECD DT_INI DT_FIN NOME CNPJ UF IE COD_MUN IM IND_SIT_ESP IND_SIT_INI_PER IND_NIRE "
                        "IND_FIN_ESC COD_HASH_SUB NIRE_SUBST IND_EMP_GRD_PRT"}});
    l.campos["I030"] << "NOME_AUDITOR"
                     << "COD_CVM_AUDITOR";
    semRegistros(l, {"0035", "J935"});
    l.i051SoPlano20 = true;
    return l;
}

// Layout 1: layout 2 without the situations, finality, size, NIREs and auditor;
// I051 for either chart, I052 always the grade-4 parent, J100 of the end month.
LeiauteEcd um() {
    LeiauteEcd l = anterior(dois(), 1);
    l.entradas = EntradaPlanoRefDois;
    l.opcoesPlanoRef = {u("10 - Secretaria da Receita Federal"), u("20 - Banco Central do Brasil (Cosif)")};
    campos(l, {{"0000", "LECD DT_INI DT_FIN NOME CNPJ UF IE COD_MUN IM IND_SIT_ESP"},
               {"I030", "DNRC_ABERT NUM_ORD NAT_LIVR QTD_LIN NOME NIRE CNPJ DT_ARQ DT_ARQ_CONV DESC_MUN"},
               {"J100", "COD_AGL NIVEL_AGL IND_GRP_BAL DESCR_COD_AGL VL_CTA IND_DC_BAL"},
               {"J930", "IDENT_NOM IDENT_CPF IDENT_QUALIF COD_ASSIN IND_CRC"}});
    semRegistros(l, {"I157", "J200", "J210", "J215"});
    l.i051SoPlano20 = false;
    l.i052SempreGrau4 = true;
    l.j100MesFinal = true;
    return l;
}

} // namespace

bool LeiauteEcd::doLivro(const QString& registro, QChar livro) const {
    const auto i = livros.constFind(registro);
    return i == livros.cend() || i->contains(livro);
}

const LeiauteEcd& LeiauteEcdNumero(int numero) {
    static const LeiauteEcd l9 = nove(), l8 = oito(), l7 = sete(), l6 = seis(), l5 = cinco();
    static const LeiauteEcd l4 = quatro(), l3 = tres(), l2 = dois(), l1 = um();
    switch (numero) {
    case 9: return l9;
    case 8: return l8;
    case 7: return l7;
    case 6: return l6;
    case 5: return l5;
    case 4: return l4;
    case 3: return l3;
    case 2: return l2;
    case 1: return l1;
    default: throw std::out_of_range("layout " + std::to_string(numero));
    }
}

QList<int> LeiautesEcd() { return {9, 8, 7, 6, 5, 4, 3, 2, 1}; }

} // namespace zeko::taxfiles
