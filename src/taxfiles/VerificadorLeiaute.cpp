/*
 * Checks a bookkeeping text file against a layout's record table and gathers the faults as texts.
 * VerificadorLeiaute loads the table's rows for one layout and derives what the check needs from
 * them in indexa(). ConferenciaLeiaute takes the file's bytes in pieces, cuts them into lines and
 * hands them to Estado::linha(), which looks at form, fields, hierarchy and counts, then lets
 * regrasDaLinha() gather the chart, the balances and the entries. conclui() comes last, once: it
 * runs the rules that need the whole file. Faults of a named rule go through quebra(), which the
 * rules table can switch off; the others are kept as they come.
 */
#include "taxfiles/VerificadorLeiaute.h"

#include "common/Formatacao.h"
#include "common/MunicipiosIbge.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace zeko::taxfiles {

namespace {

// The names of the authority's rules the check raises, in the table's order.
// A fault is raised under one of them, given as the literal itself: a name
// not here does not build, and the tests hold this list against the table.
constexpr const char* NomesRegras[] = {
    "CONJUNTO_CARACTERES",
    "CARACTERE_CONTROLE",
    "REGRA_HIERARQUIA_ARQUIVO",
    "REGRA_OCORRENCIA_UNITARIA_ARQ",
    "REGRA_REGISTRO_OBRIGATORIO",
    "REGRA_REGISTRO_NAO_SE_APLICA",
    "REGRA_QTD_LIN_BLOCOx",
    "REGRA_QTD_REG_BLC",
    "REGRA_QTD_REG_BLC_OBRIGATORIO",
    "REGRA_IGUAL_QTD_LIN_REG9999",
    "REGRA_INICIO_PERIODO",
    "REGRA_FIM_PERIODO",
    "REGRA_DATA_INI_MAIOR",
    "REGRA_DT_INI_MAIOR_DT_FIN",
    "REGRA_PERIODO_MAXIMO_ESCRITURACAO",
    "REGRA_VALIDA_CNPJ",
    "REGRA_VALIDA_CPF",
    "REGRA_TABELA_UF",
    "REGRA_TABELA_MUNICIPIO",
    "REGRA_CAMPO_OBRIGATORIO_NIRE",
    "REGRA_NIRE_UF",
    "REGRA_IGUAL_NOME_REG0000",
    "REGRA_IGUAL_CNPJ_REG0000",
    "REGRA_IGUAL_NUM_ORD_REGI030",
    "REGRA_IGUAL_DT_INI_REG0000",
    "REGRA_IGUAL_DT_FIN_REG0000",
    "REGRA_OBRIGATORIA_DT_EX_SOCIAL",
    "REGRA_ENCERRAMENTO_EXERCICIO",
    "REGRA_REGISTRO_OBRIGATORIO_J005_FIM_EXERCICIO",
    "REGRA_OBRIGATORIO_ASSIN_CONTADOR",
    "REGRA_OBRIGATORIO_UM_RESP_LEGAL",
    "REGRA_QUALIF_INV_RESP_LEGAL",
    "REGRA_OBRIGATORIO_CONTADOR",
    "REGRA_IDENT_CPF_CNPJ_COD_ASSIN_DUPLICIDADE",
    "REGRA_COD_CTA_DUPLICADO",
    "REGRA_CTA_DE_NIVEL_SUPERIOR_INVALIDA",
    "REGRA_COD_CTA_SUP_OBRIGATORIO",
    "REGRA_CONTA_SUPERIOR_NAO_SE_APLICA",
    "REGRA_VALIDA_NIVEL_CONTAS",
    "REGRA_REGISTRO_PARA_CONTA_ANALITICA",
    "REGRA_CONTA_NO_PLANO_CONTAS",
    "REGRA_CONTA_ANALITICA",
    "REGRA_VALIDACAO_SALDO_FINAL",
    "REGRA_VALIDACAO_DEB_DIF_CRED",
    "REGRA_VALIDACAO_SOMA_SALDO_INICIAL",
    "REGRA_VALIDACAO_SOMA_SALDO_FINAL",
    "REGRA_VALIDACAO_VALOR_DEB",
    "REGRA_VALIDACAO_VALOR_CRED",
    "REGRA_VALIDACAO_SALDO_INI_DIF_FIN",
    "REGRA_CONTINUIDADE_SALDOS_PERIODICOS",
    "REGRA_DATA_MES",
    "REGRA_DT_INI_INICIO_MES",
    "REGRA_DT_FIN_FIM_MES",
    "REGRA_DUPLICIDADE_PERIODO_SALDO_PERIODICO",
    "REGRA_DATA_INTERVALO_DO_ARQUIVO",
    "LANCAMENTO_DESBALANCEADO",
    "REGRA_VALIDACAO_VL_LCTO_DEB",
    "REGRA_VALIDACAO_VL_LCTO_CRED",
    "REGRA_HISTORICO_OBRIGATORIO",
    "REGRA_VALIDACAO_SALDO_CONTA",
    "REGRA_REGISTRO_OBRIGATORIO_I350",
    "REGRA_VALIDACAO_CONTA_RESULTADO",
    "REGRA_EXISTEM_2_NIVEIS_1",
    "REGRA_OCO_UNICA_NIVEL_1",
    "REGRA_NIVEL_1_INEXISTENTE",
    "REGRA_COD_AGL_DUPLICIDADE",
    "REGRA_VALIDA_NIVEL_AGL",
    "REGRA_COD_AGL_SUP_OBRIGATORIO",
    "REGRA_COD_AGL_DE_NIVEL_SUPERIOR_INVALIDO",
    "REGRA_AGLUTINACAO_EM_SINTETICA",
    "REGRA_SOMA_DAS_PARCELAS_BALANCO_INI",
    "REGRA_SOMA_DAS_PARCELAS_BALANCO_FIN",
    "REGRA_SOMA_NIVEIS_DRE",
    "REGRA_VALIDA_ATIVO_PASSIVO_INI",
    "REGRA_VALIDA_ATIVO_PASSIVO_FIN",
    "REGRA_BALANCO_SALDO_INI",
    "REGRA_BALANCO_SALDO_FIN",
    "REGRA_OBRIGATORIO_I052",
    "REGRA_OBRIGATORIO_I052_MESMO_GRUPO",
    "REGRA_VALIDA_BALANCO_SALDO_FIN",
    "REGRA_VALIDA_SALDO_COM_DRE",
};
// Sizes the flag arrays that run parallel to the names: Conferidas() and Estado::quebradas are
// both indexed by NomeRegra::indice(), so a name added to the list widens them by itself.
constexpr int QuantasRegras = int(std::size(NomesRegras));

// The loop stops at the first difference or at the end of a, and the two are equal only when both
// stand on their terminator there: "AB" against "ABC" stops with 0 against 'C' and gives false.
consteval bool IguaisLiterais(const char* a, const char* b) {
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// One rule by its name, found when the program is built.
class NomeRegra {
public:
    // Left implicit so that a plain literal can be passed where a rule is wanted, as the calls of
    // quebra() do. The argument must be a constant expression, so code choosing between two rules
    // at run time converts each literal by itself first, as in `x ? NomeRegra("A") :
    // NomeRegra("B")`.
    consteval NomeRegra(const char* nome) : i_(IndiceDe(nome)) {}
    const char* nome() const { return NomesRegras[i_]; }
    int indice() const { return i_; }

private:
    static consteval int IndiceDe(const char* nome) {
        for (int i = 0; i < QuantasRegras; ++i)
            if (IguaisLiterais(NomesRegras[i], nome)) return i;
        // Nothing is thrown at run time: reaching this line makes the call no constant expression,
        // and a consteval call that is none stops the build.
        throw "rule name not in NomesRegras";
    }
    int i_;
};

} // namespace

// The search starts at 1 because position 0 is the record's code in the table's fields as in a
// split line, so the index found here serves directly for the line's fields. An absent name gives
// -1, which callers tell apart with `> 0`.
int RegistroLeiaute::indice(const QString& nome) const {
    for (size_t i = 1; i < campos.size(); ++i)
        if (campos[i].nome == nome) return int(i);
    return -1;
}

// Reads the rows whose layout column equals `leiaute`, finding each column by its name in the
// header row. When the file does not open or has no row for the layout, erro_ holds the reason,
// which conclui() gives back as its one fault.
VerificadorLeiaute::VerificadorLeiaute(const QString& arquivoTsv, const QString& leiaute) : leiaute_(leiaute) {
    QFile f(arquivoTsv);
    if (!f.open(QIODevice::ReadOnly)) {
        erro_ = QString("tabela de leiautes não encontrada: %1 (%2)").arg(arquivoTsv, f.errorString());
        return;
    }
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    QHash<QString, int> colunas;
    const QStringList cab = linhas.value(0).trimmed().split('\t');
    for (int i = 0; i < cab.size(); ++i) colunas[cab[i]] = i;
    // A column the header does not have is looked up at -1, and QStringList::value() gives an
    // empty text for an index out of range. So a table without the "order" column, for one, reads
    // as if the cell were blank.
    auto col = [&](const QStringList& c, const char* nome) { return c.value(colunas.value(nome, -1)).trimmed(); };
    int ordem = 0;
    for (int i = 1; i < linhas.size(); ++i) {
        const QStringList c = linhas[i].split('\t');
        // One trailing cell may be missing: with a header of 12 columns a row of 11 is read and
        // one of 10 is skipped. The empty text after the last line feed has a single cell and
        // falls out here too.
        if (c.size() < cab.size() - 1 || col(c, "layout") != leiaute) continue;
        const QString codigo = col(c, "record");
        // The first row of a code creates its record, still with an empty codigo; that is how the
        // block below knows to take level, occurrence and order, which later rows of the same
        // record do not change.
        RegistroLeiaute& r = registros_[codigo];
        if (r.codigo.isEmpty()) {
            r.codigo = codigo;
            r.nivel = col(c, "level").toInt();
            r.ocorrencia = col(c, "occurrence");
            // A table may give its records' order among siblings itself.
            const QString ordemDada = col(c, "order");
            // Without an order of its own in the table a record takes its place by first
            // appearance, 0, 1, 2 and so on. linha() compares these numbers between siblings, so
            // moving rows in such a table changes what it accepts.
            r.ordem = ordemDada.isEmpty() ? ordem : ordemDada.toInt();
            ++ordem;
            // The blocks are listed in the order their first record appears; fim_() holds the
            // file's blocks to this list.
            if (!blocos_.contains(codigo.left(1))) blocos_ << codigo.left(1);
        }
        CampoLeiaute campo;
        campo.nome = col(c, "field_name");
        campo.numerico = col(c, "type") == "N";
        campo.tamanho = col(c, "size").toInt();
        campo.decimais = col(c, "decimals").toInt();
        campo.obrigatorio = col(c, "required") == "S";
        campo.exato = col(c, "size_kind") == "E";
        const QString validos = col(c, "valid_values");
        if (!validos.isEmpty()) campo.validos = validos.split(',');
        // Rows must stay in the table's order, since a field's index here is its position in the
        // file's line, with the code's own row at 0.
        r.campos.push_back(campo);
    }
    if (registros_.isEmpty()) erro_ = QString("tabela de leiautes sem o leiaute %1: %2").arg(leiaute, arquivoTsv);
    // Comes after the last row because indexa() looks at complete records and keeps pointers to
    // them.
    indexa();
}

VerificadorLeiaute VerificadorLeiaute::Ecd(const QString& leiaute) {
    VerificadorLeiaute v(":/leiautes/ecd-layouts.tsv", leiaute);
    if (!v.carregado()) return v;
    // The table lends layout 9's finality list to the older layouts; up to layout 4
    // a substitute book carries its kind, 1 to 3.
    if (leiaute.toInt() >= 1 && leiaute.toInt() <= 4 && v.registros_.contains("0000"))
        for (CampoLeiaute& c : v.registros_["0000"].campos)
            if (c.nome == "IND_FIN_ESC") c.validos = QStringList{"0", "1", "2", "3"};
    // Turns on regrasDaLinha() and the rules of the whole book, which linha() and fim_() run only
    // for a layout with a rule family.
    v.regras_ = Regras::Ecd;
    // Run a second time because the constructor's run already turned the value lists into bytes,
    // and faltaNoCampo() reads those bytes: without this call the list changed above would have no
    // effect. Whatever changes registros_ has to end with indexa().
    v.indexa();
    return v;
}

// The table's own block order and the required records listed in fim_() serve here. The rule
// family lets the chart's and the balances' rules run, and regrasDosLivros() stops after block M
// for it.
VerificadorLeiaute VerificadorLeiaute::Fcont() {
    VerificadorLeiaute v(":/leiautes/fcont.tsv", "FCONT");
    v.regras_ = Regras::Fcont;
    return v;
}

VerificadorLeiaute VerificadorLeiaute::Ecf(const QString& leiaute) {
    // Each layout's records and fields are its rows of the table, each with
    // its source and its order among siblings (block 9 closes the file).
    VerificadorLeiaute v(":/leiautes/ecf.tsv", leiaute);
    if (!v.carregado()) return v;
    // Set by hand in place of the order of first appearance in the rows. fim_() reports a block
    // whose letter is not in this list or stands before the preceding one's.
    v.blocos_ = {"0", "C", "E", "J", "K", "L", "M", "N", "P", "Q", "T", "U", "V", "W", "X", "Y", "9"};
    // Replaces the default list in fim_(), which also asks for I001, I990, J001 and J990.
    v.obrigatorios_ = {"0000", "0001", "0990", "9001", "9990", "9999"};
    v.indexa();
    return v;
}

namespace {

// The records the rules single out.
enum Papel {
    // Marks a record without a role of its own. Several of these are still singled out by their
    // code in regrasDaLinha(), such as I010 and I052.
    Outro,
    P0000,
    I050,
    I150,
    I155,
    I200,
    I250,
    I300,
    I310,
    I350,
    I355,
    I510,
    I550,
    Lista9900,
    // The three closings are kept apart because their counts are judged differently: x990 against
    // its block's lines so far, 9999 against the file's lines so far, and 9990 only in fim_(),
    // since the 9999 that follows it belongs to block 9 as well.
    Fecho990,
    Fecho9990,
    Fecho9999,
    Cabeca, // I030, J900: the file's line count
};

// The map is asked before the ending: 9990 also ends in 990 and would otherwise be taken for an
// ordinary block's closing. I555 shares the role of I550, so both have their columns measured.
int PapelDe(const QString& c) {
    static const QHash<QString, int> papeis{{"0000", P0000}, {"I050", I050}, {"I150", I150}, {"I155", I155}, {"I200", I200}, {"I250", I250}, {"I300", I300}, {"I310", I310}, {"I350", I350}, {"I355", I355}, {"I510", I510}, {"I550", I550}, {"I555", I550}, {"9900", Lista9900}, {"9990", Fecho9990}, {"9999", Fecho9999}, {"I030", Cabeca}, {"J900", Cabeca}};
    if (const auto it = papeis.constFind(c); it != papeis.constEnd()) return it.value();
    return c.endsWith("990") ? Fecho990 : Outro;
}

// The records the rules across records read after the file's end: few in any book.
const QStringList& Guardados() {
    // Lines of these records are copied as text in linha(). Any record that a rule reads through
    // lidas() or `de` after the end must be listed here, or the rule finds no lines and sees the
    // record as absent.
    static const QStringList s{"0000", "0020", "I010", "I030", "I350", "J005", "J100", "J150", "J900", "J930"};
    return s;
}

// Reads the table's occurrence text: "1" and "0:1" give 1, anything ending in ":12" gives 12, and
// every other text gives 0, which linha() takes as no limit.
int maximoOcorrencias(const QString& o) {
    if (o == "1" || o == "0:1") return 1;
    if (o.endsWith(":12")) return 12;
    return 0;
}

} // namespace

namespace {
// The records that must carry a child: the parent and its first child.
const char* FilhoObrigatorio(const QString& codigo) {
    // These pairs are applied only to the ECD, in regrasDaLinha(), and indexa() drops a pair whose
    // child the layout does not have. The values are literals, so the pointers handed out stay
    // good for the whole run.
    static const QHash<QString, const char*> pares{{"0150", "0180"}, {"I012", "I015"}, {"I150", "I155"}, {"I200", "I250"}, {"I300", "I310"}, {"I350", "I355"}, {"J900", "J930"}};
    return pares.value(codigo, nullptr);
}

} // namespace

// Derives from the texts of the table what linha() would otherwise work out again for each line:
// limits, roles, required children and byte copies of the value lists. It may run more than once
// on the same table, so it empties what it fills.
void VerificadorLeiaute::indexa() {
    static const QStringList documentos{"IDENT_CPF", "IDENT_CPF_CNPJ", "IDENT_CPF_CNPJ_T", "NI_CPF_CNPJ"};
    porBytes_.clear();
    for (RegistroLeiaute& r : registros_) {
        r.maximo = maximoOcorrencias(r.ocorrencia);
        // A record of just the code and one RZ_CONT field is a ledger line whose columns the file
        // itself declares through its I510 lines. linha() then compares the column count with
        // those and skips the field checks.
        r.livre = r.campos.size() == 2 && r.campos[1].nome.startsWith("RZ_CONT");
        r.papel = PapelDe(r.codigo);
        r.guardado = Guardados().contains(r.codigo);
        const char* filho = FilhoObrigatorio(r.codigo);
        r.filho = filho && registros_.contains(QString::fromLatin1(filho)) ? filho : nullptr;
        for (CampoLeiaute& c : r.campos) {
            c.documento = documentos.contains(c.nome);
            c.municipio = c.nome == QLatin1StringView("COD_MUN");
            // Emptied first because Ecd() runs this twice; otherwise the old values would stay
            // beside the new ones and still be accepted.
            c.validosBytes.clear();
            for (const QString& x : c.validos) c.validosBytes.push_back(x.toLatin1());
        }
    }
    // The pointers are taken after the loop above, which writes to the records, and they point
    // into registros_ itself. Adding or removing a record afterwards would leave them stale. Keys
    // are Latin-1 bytes, so a line's code is looked up without turning it into a QString.
    for (auto it = registros_.cbegin(); it != registros_.cend(); ++it) porBytes_.insert(it.key().toLatin1(), &it.value());
}

// Gives nullptr for a code the layout does not have. The rules use this to ask whether a record
// exists in the layout before calling it missing from the file.
const RegistroLeiaute* VerificadorLeiaute::registro(const QString& codigo) const {
    auto it = registros_.constFind(codigo);
    return it == registros_.constEnd() ? nullptr : &it.value();
}

// The whole file goes in as a single piece, so it takes the same path as a file fed while it is
// written.
QStringList VerificadorLeiaute::verifica(const QByteArray& arquivo) const {
    ConferenciaLeiaute c(*this);
    c.acrescenta(arquivo);
    return c.conclui();
}

namespace {

// A signer or an auditor is named by a CPF or a CNPJ (alphanumeric too) with its
// check digits; zeros name nobody.
bool DocumentoDePessoa(const QString& v) {
    // Eleven digits are judged as a CPF and any other text as a CNPJ. Zeros are turned away by
    // counting them because the check digits of an all-zero number work out to zero as well.
    static const QRegularExpression cpf("^\\d{11}$");
    if (cpf.match(v).hasMatch()) return v.count('0') != 11 && ValidaCPF(v);
    return v.count('0') != 14 && CnpjConfere(v);
}

bool ehDigito(char c) { return c >= '0' && c <= '9'; }

// Exact comparison of bytes, so case counts. The scan returns at the first match.
bool contem(const std::vector<QByteArray>& lista, QByteArrayView v) {
    for (const QByteArray& x : lista)
        if (QByteArrayView(x) == v) return true;
    return false;
}

// What is wrong with a field's value; `regra`, the authority's rule it breaks
// where it is one.
QString faltaNoCampo(const CampoLeiaute& c, QByteArrayView v, std::optional<NomeRegra>& regra) {
    // The checks run from here in order and the first fault ends them: empty, document,
    // municipality, list of values, number, size. An empty optional field passes at once, which is
    // what lets the code below call v.front().
    if (v.isEmpty()) return c.obrigatorio ? "obrigatório e vazio" : QString();
    if (c.documento && !DocumentoDePessoa(QString::fromLatin1(v))) {
        regra = v.size() == 11 ? NomeRegra("REGRA_VALIDA_CPF") : NomeRegra("REGRA_VALIDA_CNPJ");
        return v.size() == 11 ? "CPF inválido" : "CNPJ inválido";
    }
    // The one municipality rule of every file: the IBGE list's.
    if (c.municipio && !CodigoMunicipioIbge(v)) {
        regra = NomeRegra("REGRA_TABELA_MUNICIPIO");
        return TextoMunicipioForaIbge(QString::fromLatin1(v));
    }
    if (!c.validosBytes.empty() && !contem(c.validosBytes, v)) {
        // A field of one letter per period ("0000", "RRPA") takes its values letter by letter.
        bool porLetra = c.tamanho > 1;
        // Letter by letter applies only when the field is wider than one place and each listed
        // value is a single character. With the list R, P, A and a size of 4, "RRPA" is not in the
        // list as a whole but each of its letters is, so it passes here and still goes through the
        // size check below.
        for (const QByteArray& x : c.validosBytes) porLetra = porLetra && x.size() == 1;
        for (const char ch : v) porLetra = porLetra && contem(c.validosBytes, QByteArrayView(&ch, 1));
        if (!porLetra) return "valor fora da lista";
    }
    qsizetype tamanho = v.size();
    if (c.numerico) {
        // -?digits(,digits)?
        qsizetype i = v.front() == '-' ? 1 : 0, digitos = 0, virgula = -1;
        // A comma is taken once and only after a digit. "12,5" ends with three digits and virgula
        // at 2; ",5" and "1,2,3" stop in the loop, while "12," and a lone "-" get through it and
        // fail on the next test.
        for (; i < v.size(); ++i) {
            if (ehDigito(v[i])) ++digitos;
            else if (v[i] == ',' && virgula < 0 && digitos > 0) virgula = i;
            else return "não numérico";
        }
        if (digitos == 0 || virgula == v.size() - 1) return "não numérico";
        // The places after the comma are the size less the comma's position less one: "1,234" has
        // 5 - 1 - 1 = 3, too many for a field of 2 decimals.
        if (virgula >= 0 && v.size() - virgula - 1 > c.decimais) return "decimais demais";
        if (c.decimais == 0 && virgula >= 0) return "decimais num inteiro";
        // A number's size counts its digits alone, without sign and comma: "-1234,56" has size 6.
        tamanho = digitos;
    }
    // A size of 0 in the table sets no limit.
    if (c.tamanho > 0) {
        // The exact size is asked only of fields without a list of values; a field with a list is
        // held to the maximum below, so a shorter listed value passes.
        if (c.exato && tamanho != c.tamanho && c.validos.isEmpty())
            return QString("tamanho %1, deve ser %2").arg(tamanho).arg(c.tamanho);
        if (tamanho > c.tamanho) return QString("tamanho %1, máximo %2").arg(tamanho).arg(c.tamanho);
    }
    return {};
}

// One open record of the hierarchy: its level, its place among its siblings and, in `filhos`, how
// many of each child with a limit it has had. A new one is pushed for each known record, so the
// counts begin again under each parent.
struct Nivel {
    int nivel;
    int ordem;
    QHash<const RegistroLeiaute*, int> filhos;
};

// A kept line owns its texts, because the views in Estado::campos point into the line's buffer and
// end with it.
struct Lida {
    int linha;
    QStringList campos; // the code first
};

// A ddmmyyyy date read by hand: the entries carry one each.
QDate Data(QByteArrayView t) {
    // Anything but eight digits gives an invalid date, and so does a day the calendar lacks.
    // "31012025" becomes QDate(2025, 1, 31), while "31022025" is invalid. Callers have to ask
    // isValid() before comparing.
    if (t.size() != 8) return {};
    int v[8];
    for (int i = 0; i < 8; ++i) {
        if (!ehDigito(t[i])) return {};
        v[i] = t[i] - '0';
    }
    return QDate(v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7], v[2] * 10 + v[3], v[0] * 10 + v[1]);
}
// The temporary Latin-1 copy lives until the call returns, and the QDate keeps no view of it.
QDate Data(const QString& t) { return Data(QByteArrayView(t.toLatin1())); }
QString Dma(const QDate& d) { return d.toString("dd/MM/yyyy"); }

// An empty value counts as zero, as do "0,00" and zeros of any length. A caller that must tell a
// blank field from a zero has to ask isEmpty() as well, as the NIRE's check does.
bool Zero(QByteArrayView v) {
    for (const char c : v)
        if (c != '0' && c != ',' && c != '-') return false;
    return true;
}

// An amount of the file in cents (empty: zero); false when it is none the
// rules can add (the field's own check names it).
bool Centavos(QByteArrayView v, qint64& c) {
    // Takes digits and one comma, and a sign makes it return false. On false `c` holds what was
    // read up to there ("1,234" leaves 123), so callers carry the result in a `legivel` flag and
    // leave the amount out of their comparisons.
    c = 0;
    // decimais is -1 until the comma is seen and counts the places after it from then on.
    int decimais = -1, digitos = 0;
    for (const char ch : v) {
        if (ehDigito(ch)) {
            // A third decimal or a nineteenth digit ends the reading with false.
            if ((decimais >= 0 && ++decimais > 2) || ++digitos > 18) return false;
            c = c * 10 + (ch - '0');
        } else if (ch == ',' && decimais < 0) {
            decimais = 0;
        } else {
            return false;
        }
    }
    // Brings the number to cents by the decimals still lacking: "12" is multiplied twice to 1200,
    // "12,5" once from 125 to 1250, and "12,34" stays 1234.
    for (int i = std::max(decimais, 0); i < 2; ++i) c *= 10;
    return true;
}
// A balance as its amount and D/C: debits positive.
qint64 Assinado(QByteArrayView valor, QByteArrayView dc, bool& legivel) {
    // The amount becomes negative for "C" and stays positive for any other mark. `legivel` is only
    // ever lowered here, so a caller sets it to true once and can pass the same flag through
    // several amounts.
    qint64 c = 0;
    // Centavos() stands first so that the amount is read even when the flag is already down.
    legivel = Centavos(valor, c) && legivel;
    return dc == "C" ? -c : c;
}
// Writes the absolute value and shows the side as a letter: -123456 is "1234,56 C" and 5 is "0,05
// D". With comDc false the side is left out, for totals that are debits or credits by their own
// name.
QString Reais(qint64 c, bool comDc = true) {
    const qint64 a = c < 0 ? -c : c;
    // The cents are padded to two places; without it 1205 would read "12,5".
    const QString t = QString("%1,%2").arg(a / 100).arg(a % 100, 2, 10, QChar('0'));
    return comDc ? t + (c < 0 ? " C" : " D") : t;
}

// An account's key in the balances: its code (its cost centres' rows add up,
// as a book that writes the balances without centres has them).
QByteArray ChaveConta(QByteArrayView conta, QByteArrayView) { return QByteArray::fromRawData(conta.data(), conta.size()); }
// The key holds the account's code alone, so its text is the name shown in the faults.
QString NomeConta(const QByteArray& chave) { return QString::fromLatin1(chave); }

} // namespace

int CodigoUf(QByteArrayView uf) {
    static const QHash<QByteArray, int> codigos{
        {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
    // An abbreviation not listed gives 0. Callers use that both as the sign of an unknown state
    // and to skip the comparison with the first two digits of a municipality's code or a NIRE.
    return codigos.value(uf.toByteArray(), 0);
}

namespace {
// The table's cell of each rule the check raises, read once.
const std::array<bool, QuantasRegras>& Conferidas() {
    // Turns the lookups by name into one array, so that quebra() needs only an index for a fault.
    // It is filled at the first use and holds until the program ends.
    static const std::array<bool, QuantasRegras> conferidas = [] {
        std::array<bool, QuantasRegras> c{};
        for (int i = 0; i < QuantasRegras; ++i) c[size_t(i)] = VerificadorLeiaute::RegraConferida(QString::fromLatin1(NomesRegras[i]));
        return c;
    }();
    return conferidas;
}
} // namespace

// What one check has learned so far. linha() fills it line by line and fim_() reads it at the end,
// so an Estado serves one file and is not reused for a second.
struct ConferenciaLeiaute::Estado {
    explicit Estado(const VerificadorLeiaute& v) : v(v) {}
    // Held by reference: the verifier must outlive the check, and its records must not change
    // meanwhile, since several members below are keyed by pointers to them.
    const VerificadorLeiaute& v;
    // The bytes after the last line feed received, waiting for the rest of their line.
    QByteArray resto;
    bool vazio = true;
    // Lines seen so far, malformed ones included, so during linha() it is the number of the
    // current line, counted from 1.
    int n = 0;
    QStringList faltas;
    QHash<const RegistroLeiaute*, int> porCodigo;
    // Lines per block, indexed by the first byte of the record's code.
    std::array<int, 256> porBloco{};
    QHash<QString, int> listados;  // 9900
    // Besides the counts the records declare, the key "linha9999" holds the number of the line on
    // which the 9999 stood.
    QHash<QString, int> contagens; // x990, 9990, 9999, I030, J900
    // One letter for each run of lines of a block: a regular file might give "0IJ9", and a block
    // that comes back later appears a second time, which fim_() reports.
    QString ordemBlocos;
    // The first element is a floor at level -1 that the popping in linha() does not reach for
    // levels of 0 and up, so pilha.back() has an element to give. Records of level 0 are counted
    // as its children.
    std::vector<Nivel> pilha{{-1, -1, {}}};
    int colunasRazao = 0;
    // Views into the line being read, the code first. They hold only while linha() runs; whatever
    // has to last longer is copied.
    std::vector<QByteArrayView> campos;
    QHash<QString, std::vector<Lida>> guardadas;
    // What the rules across records gather as the lines go by.
    QSet<QByteArray> resultado;
    // The book's kind (I010) and the chart (I050, with its I052 aggregations).
    char livro = 0;
    struct Conta {
        int linha = 0;
        int nivel = 0;
        bool analitica = false;
        QByteArray natureza, superior;
        std::vector<QByteArray> aglutinacoes;
    };
    QHash<QByteArray, Conta> plano;
    // The account of the last I050, to which the I051, I052 and I053 lines that follow belong.
    QByteArray contaAtual;
    // The balances of each I150 period by account, with what its entries add.
    struct Saldo {
        int linha = 0;
        // An entry (I250) may create an account here before or without any I155. This flag tells a
        // balance the file states from one that only has entries.
        bool doI155 = false;
        // Signed cents for ini and fin, debits positive. deb and cred are what the I155 lines say,
        // debL and credL what the entries add up to; regrasDosSaldos() compares the pairs.
        qint64 ini = 0, deb = 0, cred = 0, fin = 0, debL = 0, credL = 0;
    };
    struct Periodo {
        int linha = 0;
        QDate de, ate;
        QHash<QByteArray, Saldo> contas;
        qint64 ini = 0, fin = 0, deb = 0, cred = 0;
        // One unreadable amount lowers this for the whole period, and the rules that add up or
        // compare its balances then pass it by.
        bool legivel = true;
    };
    std::vector<Periodo> periodos;
    // The entry being read (I200 and its I250).
    struct Lancamento {
        bool aberto = false, legivel = true, encerramento = false;
        // `periodo` is an index into periodos, or -1 when the entry's date is in none of them. An
        // index stays right when the vector grows, where a pointer would not.
        int linha = 0, periodo = -1;
        QString numero;
        QByteArray dia;
        qint64 valor = 0, deb = 0, cred = 0;
    } lanc;
    int nivelI200 = 0;
    // The closing entries' net by day and account, and each day's first line.
    QHash<QByteArray, QHash<QByteArray, qint64>> encerramentos;
    QHash<QByteArray, int> diasEncerramento;
    // One I355 line: an account's result before the closing, with the day taken from the I350
    // above it.
    struct AntesDoEncerramento {
        int linha;
        QByteArray dia, conta;
        qint64 saldo;
        bool legivel;
    };
    // Kept until the end, because the I155 and the closing entries each line is compared with are
    // looked up by day and account once they are all in.
    std::vector<AntesDoEncerramento> antes;
    QByteArray diaI350;
    // A parent waiting for its required child.
    const RegistroLeiaute* paiSemFilho = nullptr;
    // Meaningful only while paiSemFilho is set; linhaPai names the parent's line if the child does
    // not come.
    const char* filhoEsperado = nullptr;
    int linhaPai = 0;
    QStringList regrasQuebradas;
    // Keeps each rule to one place in regrasQuebradas, however many faults it has.
    std::array<bool, QuantasRegras> quebradas{};
    bool todas = false;        // the rules the table does not yet refuse too
    std::vector<int> tamanhos; // of the ledger's declared columns
    // The period of the 0000. Both stay invalid until that record is read, and the rules that
    // compare with them ask isValid() first.
    QDate inicio, fim;
    bool primeiroI150 = true;
    // The text of the current I150's DT_FIN, the key under which result accounts off zero are kept
    // and later looked up by an I350's date.
    QByteArray fimI150;
    struct Resultado {
        int linha;
        QString conta, saldo;
        int quantas = 0;
    };
    QHash<QByteArray, Resultado> resultadoNoFim; // I150 end -> result accounts not at zero

    // For faults that belong to no named rule; these the table cannot switch off.
    void falta(const QString& onde, const QString& t) { faltas << onde + ": " + t; }
    // A fault of one of the authority's rules, named as the authority names it.
    // Switched by its own cell of the table; the text never names a rule.
    void quebra(const QString& onde, NomeRegra regra, const QString& t) {
        // A rule the table does not mark is dropped here, fault and all, unless `todas` is on.
        // Callers therefore do not ask whether a rule is active before calling.
        if (!todas && !Conferidas()[size_t(regra.indice())]) return;
        faltas << (onde.isEmpty() ? QString() : onde + ": ") + QString::fromLatin1(regra.nome()) + ": " + t;
        if (!quebradas[size_t(regra.indice())]) {
            quebradas[size_t(regra.indice())] = true;
            regrasQuebradas << QString::fromLatin1(regra.nome());
        }
    }
    void fechaLancamento();
    // The lines kept of a record, none when it was not in the file.
    const std::vector<Lida>& lidas(const char* codigo) const {
        // Static, so that the reference returned for an absent record still points to something
        // after the call.
        static const std::vector<Lida> nenhuma;
        const auto it = guardadas.constFind(QString::fromLatin1(codigo));
        return it == guardadas.constEnd() ? nenhuma : it.value();
    }
    // Searched from the last period back, so a date inside two periods goes to the later one. It
    // knows just the I150 lines read so far, which means that an entry standing before its month's
    // I150 gets -1.
    int periodoDe(const QDate& d) const {
        for (size_t i = periodos.size(); i-- > 0;)
            if (d >= periodos[i].de && d <= periodos[i].ate) return int(i);
        return -1;
    }
    void regrasDoCabecalho(const RegistroLeiaute& r);
    void regrasDoPlano();
    void regrasDosSaldos();
    void regrasDasDemonstracoes();
    void regrasDosTermos();
    void linha(QByteArrayView b, bool comLf);
    void regrasDaLinha(const RegistroLeiaute& r);
    void fim_();
    void regrasDosLivros();
    // Field positions by record and name (a literal), found once; the record
    // of the line before's kept at hand (a record's lines come in runs).
    QHash<const RegistroLeiaute*, std::vector<std::pair<const char*, int>>> indices;
    const RegistroLeiaute* registroIndices = nullptr;
    std::vector<std::pair<const char*, int>>* indicesDoRegistro = nullptr;
    // Looks a field's position up by name once per record and remembers it, -1 included, so that a
    // million lines do not each compare field names.
    int indice(const RegistroLeiaute& r, const char* nome) {
        if (registroIndices != &r) {
            registroIndices = &r;
            // A QHash may move its values when it grows. This is the one line that inserts into
            // `indices`, and it takes the pointer anew at each change of record, so the pointer
            // kept stays good until the next change.
            indicesDoRegistro = &indices[&r];
        }
        // Compares the pointers, not the texts, so `nome` has to be a string literal: a reused
        // buffer with another name in it would find the old position. The same literal at another
        // address merely adds an entry.
        for (const auto& [n, i] : *indicesDoRegistro)
            if (n == nome) return i;
        const int i = r.indice(QString::fromLatin1(nome));
        indicesDoRegistro->push_back({nome, i});
        return i;
    }
    // Reads a field of the current line by name. A field the layout lacks and one missing from a
    // short line both give an empty view, so the rules can ask for names that exist in some
    // layouts only. Keep the result no longer than the line.
    QByteArrayView campo(const RegistroLeiaute& r, const char* nome) {
        const int i = indice(r, nome);
        return i > 0 && i < qsizetype(campos.size()) ? campos[size_t(i)] : QByteArrayView();
    }
    // The counterpart of campo() for a kept line, usable after the file's end. An unknown record
    // or field gives an empty text, through value(-1).
    QString valor(const Lida& l, const char* nome) const {
        const RegistroLeiaute* r = v.registro(l.campos.value(0));
        return r ? l.campos.value(r->indice(QString::fromLatin1(nome))) : QString();
    }
    // Gives 0 both for a record the file lacks and for one the layout lacks; callers that must
    // tell them apart ask v.registro() first.
    int quantos(const char* codigo) const {
        const RegistroLeiaute* r = v.registro(codigo);
        return r ? porCodigo.value(r) : 0;
    }
};

ConferenciaLeiaute::ConferenciaLeiaute(const VerificadorLeiaute& verificador, bool todasAsRegras)
    : e_(std::make_unique<Estado>(verificador)) {
    e_->todas = todasAsRegras;
}
// Defined here because the unique_ptr needs the complete Estado to delete it, and the header only
// declares that type.
ConferenciaLeiaute::~ConferenciaLeiaute() = default;

// Pieces may end anywhere, even between CR and LF. Each line is handed on without its LF but with
// its CR, which linha() looks for.
void ConferenciaLeiaute::acrescenta(QByteArrayView bytes) {
    if (bytes.isEmpty()) return;
    e_->vazio = false;
    if (!e_->resto.isEmpty()) {
        const qsizetype lf = bytes.indexOf('\n');
        if (lf < 0) {
            e_->resto += bytes;
            return;
        }
        // If the previous piece ended in CR and this one starts with LF, lf is 0, nothing is added
        // and the line goes on complete.
        e_->resto += bytes.first(lf);
        // The line is moved out before linha() runs, because the views in `campos` point into it
        // and it has to stay put until the call returns.
        const QByteArray l = std::move(e_->resto);
        e_->resto.clear();
        e_->linha(l, true);
        bytes = bytes.sliced(lf + 1);
    }
    // Lines lying wholly inside the piece are read where they are, without a copy.
    for (qsizetype lf; (lf = bytes.indexOf('\n')) >= 0; bytes = bytes.sliced(lf + 1)) e_->linha(bytes.first(lf), true);
    // The tail is copied, as the caller's buffer need not last beyond this call.
    e_->resto = bytes.toByteArray();
}

// The broken rules by name, each once, in the order they were first broken.
const QStringList& ConferenciaLeiaute::regras() const { return e_->regrasQuebradas; }

// Reads the rules table once for the whole run: a header row, then rows of at least four cells,
// the third being "S" for a rule the check raises. If the resource does not open the list is
// empty, and quebra() then drops named faults unless `todas` is on.
const std::vector<VerificadorLeiaute::RegraLeiaute>& VerificadorLeiaute::RegrasEcd() {
    static const std::vector<RegraLeiaute> regras = [] {
        std::vector<RegraLeiaute> r;
        QFile f(":/leiautes/ecd-regras.tsv");
        if (!f.open(QIODevice::ReadOnly)) return r;
        const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const QStringList c = linhas[i].split('\t');
            if (c.size() < 4) continue;
            r.push_back({c[0].trimmed(), c[1].trimmed(), c[2].trimmed() == "S", c[3].trimmed()});
        }
        return r;
    }();
    return regras;
}

bool VerificadorLeiaute::RegraConferida(const QString& regra) {
    // Built at the first call from the rows marked "S"; a name the table does not have gives
    // false.
    static const QSet<QString> conferidas = [] {
        QSet<QString> c;
        for (const RegraLeiaute& r : RegrasEcd())
            if (r.conferida) c.insert(r.nome);
        return c;
    }();
    return conferidas.contains(regra);
}

QStringList VerificadorLeiaute::RegrasDaConferencia() {
    QStringList r;
    for (const char* nome : NomesRegras) r << QString::fromLatin1(nome);
    return r;
}

// To be called once, after the last bytes: it adds the faults of the file's end to the same list,
// so a second call would add them again.
QStringList ConferenciaLeiaute::conclui() {
    if (!e_->v.carregado()) return {e_->v.erro()};
    // Put first in the list although it is found last. `vazio` covers a file that gave no byte at
    // all, `resto` one whose last line has no LF.
    if (e_->vazio || !e_->resto.isEmpty()) e_->faltas.prepend("o arquivo não termina em CR LF");
    // The unfinished last line is still checked and counted, or the closing counts would be off by
    // one line as well.
    if (!e_->resto.isEmpty()) e_->linha(e_->resto, false);
    e_->fim_();
    return e_->faltas;
}

void ConferenciaLeiaute::Estado::linha(QByteArrayView b, bool comLf) {
    (void)comLf;
    // Counted before anything can return, because the 9999 and the opening terms declare the
    // file's lines whatever state they are in. A line turned away below does not enter the counts
    // by record and block.
    ++n;
    if (!v.carregado()) return;
    const auto onde = [this] { return QString("linha %1").arg(n); };
    if (!b.endsWith('\r')) falta(onde(), "sem CR LF");
    else b.chop(1);
    bool controle = false, c1 = false;
    for (const char ch : b) {
        // Plain char may be signed, and an accented letter such as 0xE7 would then be negative and
        // fall below 0x20.
        const auto u = static_cast<unsigned char>(ch);
        controle = controle || u < 0x20 || u == 0x7F;
        c1 = c1 || (u >= 0x80 && u <= 0x9F);
    }
    // The flags gathered in the loop give at most one fault of each kind per line, however many
    // such characters it has.
    if (controle) quebra(onde(), "CARACTERE_CONTROLE", "caractere de controle");
    if (c1) quebra(onde(), "CONJUNTO_CARACTERES", "caractere fora dos imprimíveis do ISO 8859-1");
    // Six bytes are the shortest record there is, two bars around a code of four characters, as in
    // "|9001|".
    if (b.size() < 6 || !b.startsWith('|') || !b.endsWith('|')) {
        falta(onde(), "não começa e termina em |");
        return;
    }
    campos.clear();
    // The outer bars are cut off and the rest split at the inner ones: "|I990|5|" becomes "I990"
    // and "5". The push after the loop adds the last field, empty or not.
    QByteArrayView resto = b.sliced(1, b.size() - 2);
    for (qsizetype bar; (bar = resto.indexOf('|')) >= 0; resto = resto.sliced(bar + 1)) campos.push_back(resto.first(bar));
    campos.push_back(resto);
    const QByteArrayView codigo = campos[0];
    // fromRawData() wraps the bytes without copying them, which is enough for a lookup that keeps
    // nothing.
    const RegistroLeiaute* r = v.porBytes_.value(QByteArray::fromRawData(codigo.data(), codigo.size()), nullptr);
    if (!r) {
        falta(QString("linha %1 (%2)").arg(n).arg(QString::fromLatin1(codigo)), "registro desconhecido");
        return;
    }
    const auto ondeReg = [this, r] { return QString("linha %1 (%2)").arg(n).arg(r->codigo); };
    ++porCodigo[r];
    const char bloco = codigo.front();
    ++porBloco[static_cast<unsigned char>(bloco)];
    if (ordemBlocos.isEmpty() || ordemBlocos.back() != QChar(bloco)) ordemBlocos += QChar(bloco);
    // Done before the rules of the line run, because regrasDoCabecalho() looks the 0000 up among
    // the kept lines.
    if (r->guardado) {
        QStringList t;
        t.reserve(qsizetype(campos.size()));
        for (const QByteArrayView c : campos) t << QString::fromLatin1(c);
        guardadas[r->codigo].push_back({n, t});
    }

    // The I510 lines have to come before the ledger lines, which are measured against the number
    // declared up to that point.
    if (r->papel == I510) ++colunasRazao;
    const qsizetype lidos = qsizetype(campos.size());
    // The ledger lines carry one field per column their file declares.
    if (r->livre) {
        // With three I510 lines a ledger line has four fields: the code and three columns.
        if (lidos != colunasRazao + 1)
            falta(ondeReg(), QString("%1 colunas, o arquivo declara %2").arg(lidos - 1).arg(colunasRazao));
    } else if (lidos != qsizetype(r->campos.size())) {
        falta(ondeReg(), QString("%1 campos, o registro tem %2").arg(lidos).arg(r->campos.size()));
    }
    // When the number of fields is wrong, those that both the line and the record have are still
    // checked. Position 0 is left out, being the code already found.
    for (size_t i = 1; !r->livre && i < r->campos.size() && i < campos.size(); ++i) {
        std::optional<NomeRegra> regra;
        const QString f = faltaNoCampo(r->campos[i], campos[i], regra);
        if (f.isEmpty()) continue;
        const QString t = QString("%1 \"%2\": %3").arg(r->campos[i].nome, QString::fromLatin1(campos[i]), f);
        regra ? quebra(ondeReg(), *regra, t) : falta(ondeReg(), t);
    }

    // Hierarchy: a record sits under the nearest record one level up; its
    // siblings come in the table's order.
    int ordemIrmao = -1;
    // Leaves the nearest record of a lower level on top, which is the parent. With levels 0, 1, 2,
    // 3 open, a record of level 2 pops the 3 and then the 2, whose order is kept as the previous
    // sibling's, and sits under the 1.
    while (pilha.back().nivel >= r->nivel) {
        if (pilha.back().nivel == r->nivel) ordemIrmao = pilha.back().ordem;
        pilha.pop_back();
    }
    // Levels 0 and 1 are let in without a parent; from 2 on the parent must be exactly one level
    // up.
    if (r->nivel >= 2 && pilha.back().nivel != r->nivel - 1)
        quebra(ondeReg(), "REGRA_HIERARQUIA_ARQUIVO", "fora da hierarquia (sem registro pai)");
    // An equal order is the same record repeated, which the occurrence limit judges, so only a
    // greater one is out of order.
    if (ordemIrmao > r->ordem) quebra(ondeReg(), "REGRA_HIERARQUIA_ARQUIVO", "fora de ordem");
    // The test is for equality with one more than the limit, so a parent with five records where
    // one is allowed gives a single fault, at the second.
    if (r->maximo > 0 && ++pilha.back().filhos[r] == r->maximo + 1)
        r->maximo == 1 ? quebra(ondeReg(), "REGRA_OCORRENCIA_UNITARIA_ARQ", "mais de uma ocorrência")
                       : falta(ondeReg(), QString("mais de %1 ocorrências").arg(r->maximo));
    pilha.push_back({r->nivel, r->ordem, {}});

    if (r->papel == Lista9900) {
        const QString listado = QString::fromLatin1(campos.size() > 1 ? campos[1] : QByteArrayView());
        if (listados.contains(listado)) falta(ondeReg(), "código listado duas vezes");
        // A code listed twice keeps the later count, which fim_() compares with the lines found.
        listados[listado] = campos.size() > 2 ? campos[2].toByteArray().toInt() : 0;
    } else if (r->papel == Fecho990 || r->papel == Fecho9990 || r->papel == Fecho9999) {
        const int conta = campos.size() > 1 ? campos[1].toByteArray().toInt() : 0;
        contagens[r->codigo] = conta;
        // The current line is already in both n and porBloco, as a closing record counts itself.
        // -1 leaves the 9990 for fim_(), because block 9 still has lines to come.
        const int esperado = r->papel == Fecho9999 ? n : r->papel == Fecho9990 ? -1
                                                                               : porBloco[static_cast<unsigned char>(bloco)];
        if (esperado >= 0 && conta != esperado)
            quebra(ondeReg(), r->papel == Fecho9999 ? NomeRegra("REGRA_IGUAL_QTD_LIN_REG9999") : NomeRegra("REGRA_QTD_LIN_BLOCOx"),
                   QString("conta %1 linhas, são %2").arg(QString::fromLatin1(campos[1])).arg(esperado));
        if (r->papel == Fecho9999) contagens["linha9999"] = n;
    } else if (r->papel == Cabeca) {
        // The declared number of lines is field 4 of the I030 and field 5 of the J900, counting
        // the code as 0. The file's total is not known yet, so the comparison waits for fim_().
        const size_t i = r->codigo == QLatin1StringView("I030") ? 4 : 5;
        contagens[r->codigo] = campos.size() > i ? campos[i].toByteArray().toInt() : 0;
    }
    if (v.regras_ != VerificadorLeiaute::Regras::Nenhuma) regrasDaLinha(*r);
}

// Works on the line that linha() has just split: campo() reads from it. It checks what earlier
// lines already decide and stores the rest for the end, so it relies on the chart coming before
// the balances and the periods before the entries.
void ConferenciaLeiaute::Estado::regrasDaLinha(const RegistroLeiaute& r) {
    const bool ecd = v.regras_ == VerificadorLeiaute::Regras::Ecd;
    const QString& codigo = r.codigo;
    const auto ondeDe = [&] { return QString("linha %1 (%2)").arg(n).arg(codigo); };
    const auto regra = [&](NomeRegra nome, const QString& t) { quebra(ondeDe(), nome, t); };
    // Returns the date even when it is outside the file's period, so that the caller goes on with
    // it, and an invalid one when it is not a date.
    const auto dentro = [&](const char* nome) {
        const QByteArrayView t = campo(r, nome);
        const QDate d = Data(t);
        if (d.isValid() && inicio.isValid() && fim.isValid() && (d < inicio || d > fim))
            regra("REGRA_DATA_INTERVALO_DO_ARQUIVO", QString("%1 %2 fora do período do arquivo, %3 a %4")
                                                         .arg(QString::fromLatin1(nome), Dma(d), Dma(inicio), Dma(fim)));
        return d;
    };
    // An entry ends where a record of its level or above begins.
    if (lanc.aberto && r.papel != I250 && r.nivel <= nivelI200) fechaLancamento();
    // A parent with its required child: the child comes right under it.
    if (paiSemFilho) {
        // A deeper record other than the child leaves the parent waiting; one at the parent's
        // level or above shows that the child did not come. The fault is then given at the
        // parent's line, not at this one.
        if (codigo == QLatin1String(filhoEsperado)) {
            paiSemFilho = nullptr;
        } else if (r.nivel <= paiSemFilho->nivel) {
            quebra(QString("linha %1 (%2)").arg(linhaPai).arg(paiSemFilho->codigo), "REGRA_REGISTRO_OBRIGATORIO",
                   QString("sem o registro filho %1").arg(QString::fromLatin1(filhoEsperado)));
            paiSemFilho = nullptr;
        }
    }
    // Set after the earlier parent has been settled, since one line can do both: an I200 right
    // after another I200 ends the wait of the first and starts its own.
    if (const char* filho = r.filho; ecd && filho) {
        paiSemFilho = &r;
        filhoEsperado = filho;
        linhaPai = n;
    }
    // Knows the I050 lines read so far. An account that is missing and one that is not analytic
    // are faults of two different rules, so at most one is raised per call.
    const auto contaDoPlano = [&](QByteArrayView conta) -> const Conta* {
        const auto it = plano.constFind(QByteArray::fromRawData(conta.data(), conta.size()));
        if (it == plano.constEnd()) {
            regra("REGRA_CONTA_NO_PLANO_CONTAS", QString("conta \"%1\" sem I050").arg(QString::fromLatin1(conta)));
            return nullptr;
        }
        if (!it->analitica)
            regra("REGRA_CONTA_ANALITICA", QString("conta \"%1\" não é analítica no I050").arg(QString::fromLatin1(conta)));
        return &it.value();
    };

    if (r.papel == P0000) {
        inicio = Data(campo(r, "DT_INI"));
        fim = Data(campo(r, "DT_FIN"));
        if (ecd) regrasDoCabecalho(r);
    } else if (codigo == QLatin1StringView("I010")) {
        const QByteArrayView l = campo(r, "IND_ESC");
        // Anything but a single character leaves 0, and the rules that ask for a certain kind of
        // book then do not match.
        livro = l.size() == 1 ? l[0] : 0;
    } else if (ecd && (codigo == QLatin1StringView("0020") || codigo == QLatin1StringView("0150") || codigo == QLatin1StringView("I030"))) {
        regrasDoCabecalho(r);
    } else if (r.papel == I050) {
        const QByteArray conta = campo(r, "COD_CTA").toByteArray();
        // Nature 04 marks the result accounts, which have to be at zero after the closing and feed
        // the income statement.
        if (campo(r, "COD_NAT") == "04") resultado << conta;
        // Set before the test for a repeated account, so that the I051 to I053 lines under a
        // repeated I050 go to that account's first entry instead of the account before it.
        contaAtual = conta;
        if (plano.contains(conta)) {
            regra("REGRA_COD_CTA_DUPLICADO", QString("conta \"%1\" já está no I050 da linha %2")
                                                 .arg(QString::fromLatin1(conta))
                                                 .arg(plano[conta].linha));
            return;
        }
        Conta& c = plano[conta];
        c.linha = n;
        c.nivel = campo(r, "NIVEL").toByteArray().toInt();
        c.analitica = campo(r, "IND_CTA") == "A";
        c.natureza = campo(r, "COD_NAT").toByteArray();
        c.superior = campo(r, "COD_CTA_SUP").toByteArray();
    } else if (codigo == QLatin1StringView("I051") || codigo == QLatin1StringView("I052") || codigo == QLatin1StringView("I053")) {
        auto it = plano.find(contaAtual);
        if (it == plano.end()) return;
        // These records belong under analytic accounts only. An I052 is still stored below after
        // the fault.
        if (!it->analitica)
            regra("REGRA_REGISTRO_PARA_CONTA_ANALITICA",
                  QString("sob a conta sintética \"%1\"").arg(QString::fromLatin1(contaAtual)));
        if (codigo == QLatin1StringView("I052")) it->aglutinacoes.push_back(campo(r, "COD_AGL").toByteArray());
    } else if (r.papel == I150) {
        const QDate de = dentro("DT_INI"), ate = dentro("DT_FIN");
        fimI150 = campo(r, "DT_FIN").toByteArray();
        if (de.isValid() && ate.isValid() && de > ate)
            regra("REGRA_DATA_INI_MAIOR", QString("DT_INI %1 depois de DT_FIN %2").arg(Dma(de), Dma(ate)));
        // The book's balances are monthly, one period after the other from the
        // book's start to its end (FCONT's span its year).
        if (ecd && de.isValid() && ate.isValid()) {
            // January 1 to 31 passes; January 1 to February 28 does not, nor does a period that
            // ends before it starts.
            if (de.year() != ate.year() || de.month() != ate.month() || de > ate)
                regra("REGRA_DATA_MES", QString("%1 a %2 não é um período de um mês").arg(Dma(de), Dma(ate)));
            // The first period may begin within a month, as the book itself may; the test above
            // the `periodos` ones compares it with the book's start instead.
            if (!primeiroI150 && de.day() != 1)
                regra("REGRA_DT_INI_INICIO_MES", QString("DT_INI %1 não é o primeiro dia do mês").arg(Dma(de)));
            if (periodos.empty() && inicio.isValid() && de != inicio)
                regra("REGRA_CONTINUIDADE_SALDOS_PERIODICOS",
                      QString("o primeiro período de saldos começa em %1, o livro em %2").arg(Dma(de), Dma(inicio)));
            if (!periodos.empty()) {
                const Periodo& antes = periodos.back();
                // A repeated period gives this fault alone: its start does not follow the previous
                // end either, and without the `else` it would be reported twice.
                if (antes.de == de && antes.ate == ate)
                    regra("REGRA_DUPLICIDADE_PERIODO_SALDO_PERIODICO",
                          QString("%1 a %2 repete o I150 da linha %3").arg(Dma(de), Dma(ate)).arg(antes.linha));
                else if (antes.ate.isValid() && antes.ate.addDays(1) != de)
                    regra("REGRA_CONTINUIDADE_SALDOS_PERIODICOS",
                          QString("o período começa em %1, o anterior termina em %2").arg(Dma(de), Dma(antes.ate)));
                // Judged when the next period arrives, and reported at the earlier I150's line. In
                // this way the last period is not held to a month's end, which a book closed
                // within a month could not meet.
                if (antes.ate.isValid() && antes.ate.day() != antes.ate.daysInMonth())
                    quebra(QString("linha %1 (I150)").arg(antes.linha), "REGRA_DT_FIN_FIM_MES",
                           QString("DT_FIN %1 não é o último dia do mês").arg(Dma(antes.ate)));
            }
        }
        primeiroI150 = false;
        Periodo p;
        p.linha = n;
        p.de = de;
        p.ate = ate;
        // Added even when its dates are faulty, so that the I155 lines below it are not counted
        // into the month before.
        periodos.push_back(std::move(p));
    } else if (r.papel == I155) {
        const QByteArrayView conta = campo(r, "COD_CTA");
        contaDoPlano(conta);
        bool legivel = true;
        const qint64 ini = Assinado(campo(r, "VL_SLD_INI"), campo(r, "IND_DC_INI"), legivel);
        const qint64 fin = Assinado(campo(r, "VL_SLD_FIN"), campo(r, "IND_DC_FIN"), legivel);
        qint64 deb = 0, cred = 0;
        // All four amounts go into one flag; with one of them unreadable the sums below are not
        // compared.
        legivel = Centavos(campo(r, "VL_DEB"), deb) && Centavos(campo(r, "VL_CRED"), cred) && legivel;
        // With debits positive, opening 100,00 D, debits 50,00 and credits 170,00 give 10000 +
        // 5000 - 17000 = -2000, so the record has to close with 20,00 C.
        if (legivel && ini + deb - cred != fin)
            regra("REGRA_VALIDACAO_SALDO_FINAL", QString("conta \"%1\": saldo inicial %2, débitos %3, créditos %4 dão %5, "
                                                         "o registro diz %6")
                                                     .arg(QString::fromLatin1(conta), Reais(ini), Reais(deb, false),
                                                          Reais(cred, false), Reais(ini + deb - cred), Reais(fin)));
        // A result account's balance at each month's end, for the closing's check.
        if (ecd && resultado.contains(QByteArray::fromRawData(conta.data(), conta.size())) && !Zero(campo(r, "VL_SLD_FIN"))) {
            Resultado& d = resultadoNoFim[fimI150];
            // The first account names the fault and the others are only counted, as one I350 gives
            // one text for all of them.
            if (d.quantas++ == 0) {
                d.linha = n;
                d.conta = QString::fromLatin1(conta);
                d.saldo = QString::fromLatin1(campo(r, "VL_SLD_FIN")) + " " + QString::fromLatin1(campo(r, "IND_DC_FIN"));
            }
        }
        // An I155 before any I150 has no period to add to.
        if (periodos.empty()) return;
        Periodo& p = periodos.back();
        const QByteArray chave = ChaveConta(conta, campo(r, "COD_CCUS"));
        p.legivel = p.legivel && legivel;
        p.ini += ini;
        p.fin += fin;
        p.deb += deb;
        p.cred += cred;
        // Each month opens where the month before closed (an account absent then closed at zero).
        if (ecd && legivel && periodos.size() >= 2 && campo(r, "COD_CCUS").isEmpty()) {
            const Periodo& antes = periodos[periodos.size() - 2];
            const auto it = antes.contas.constFind(chave);
            // An account the month before does not have, or has only through entries, closed it at
            // zero.
            const qint64 anterior = it != antes.contas.constEnd() && it->doI155 ? it->fin : 0;
            // Only rows without a cost centre get here: with centres an account has several rows,
            // and a single row's opening cannot be compared with the account's whole closing.
            if (antes.legivel && anterior != ini)
                regra("REGRA_VALIDACAO_SALDO_INI_DIF_FIN", QString("conta \"%1\" abre %2 com %3, o mês anterior fecha com %4")
                                                               .arg(NomeConta(chave), Dma(p.de), Reais(ini), Reais(anterior)));
        }
        // The key is copied in full because `chave` only wraps the line's bytes, which are gone by
        // the next line. Rows of one account with different cost centres add up in the same entry.
        Saldo& sd = p.contas[QByteArray(chave.constData(), chave.size())];
        if (!sd.doI155) sd.linha = n;
        sd.doI155 = true;
        sd.ini += ini;
        sd.deb += deb;
        sd.cred += cred;
        sd.fin += fin;
    } else if (r.papel == I200) {
        const QDate d = dentro("DT_LCTO");
        // The entry before has already been closed further up, by the rule that a record of its
        // level ends it, so nothing is lost by starting over.
        lanc = Lancamento();
        lanc.aberto = true;
        lanc.linha = n;
        lanc.numero = QString::fromLatin1(campo(r, "NUM_LCTO"));
        lanc.encerramento = campo(r, "IND_LCTO") == "E";
        lanc.dia = campo(r, "DT_LCTO").toByteArray();
        lanc.legivel = Centavos(campo(r, "VL_LCTO"), lanc.valor);
        // Found once here, and the I250 lines below use it without looking at dates again.
        lanc.periodo = d.isValid() ? periodoDe(d) : -1;
        nivelI200 = r.nivel;
        // Keeps the first line of the day, which is where a missing I350 is reported.
        if (lanc.encerramento && !diasEncerramento.contains(lanc.dia)) diasEncerramento.insert(lanc.dia, n);
    } else if (r.papel == I250) {
        const QByteArrayView conta = campo(r, "COD_CTA");
        contaDoPlano(conta);
        qint64 valor = 0;
        const bool legivel = Centavos(campo(r, "VL_DC"), valor);
        const bool debito = campo(r, "IND_DC") == "D";
        lanc.legivel = lanc.legivel && legivel;
        (debito ? lanc.deb : lanc.cred) += valor;
        // Either a text or a standard history's code is enough; a layout whose record has no HIST
        // field is not asked for one.
        if (indice(r, "HIST") > 0 && campo(r, "HIST").isEmpty() && campo(r, "COD_HIST_PAD").isEmpty())
            regra("REGRA_HISTORICO_OBRIGATORIO", QString("partida do lançamento %1 sem histórico").arg(lanc.numero));
        const QByteArray chave = ChaveConta(conta, campo(r, "COD_CCUS"));
        // An entry dated outside every period is left out of the months' sums; its date has been
        // reported at the I200 if it lies outside the file's period.
        if (lanc.periodo >= 0) {
            auto& contas = periodos[size_t(lanc.periodo)].contas;
            auto it = contas.find(chave);
            // An account without an I155 gets an entry here with doI155 still false, so that
            // regrasDosSaldos() can report entries that no balance shows.
            if (it == contas.end()) it = contas.insert(QByteArray(chave.constData(), chave.size()), Saldo());
            (debito ? it->debL : it->credL) += valor;
        }
        if (lanc.encerramento)
            encerramentos[lanc.dia][QByteArray(chave.constData(), chave.size())] += debito ? valor : -valor;
    } else if (r.papel == I300) {
        dentro("DT_BCTE");
    } else if (r.papel == I310) {
        contaDoPlano(campo(r, "COD_CTA"));
    } else if (r.papel == I350) {
        dentro("DT_RES");
        diaI350 = campo(r, "DT_RES").toByteArray();
    } else if (r.papel == I355) {
        const QByteArrayView conta = campo(r, "COD_CTA");
        contaDoPlano(conta);
        bool legivel = true;
        const qint64 saldo = Assinado(campo(r, "VL_CTA"), campo(r, "IND_DC"), legivel);
        const QByteArray chave = ChaveConta(conta, campo(r, "COD_CCUS"));
        antes.push_back({n, diaI350, QByteArray(chave.constData(), chave.size()), saldo, legivel});
    } else if (r.papel == I510) {
        // The sizes are kept in the order of the I510 lines, which is the order of the ledger's
        // columns: tamanhos[0] measures the field right after the code.
        tamanhos.push_back(campo(r, "TAM_CAMPO").toByteArray().toInt());
    } else if (r.papel == I550) {
        // The ledger's columns are no wider than their declarations.
        for (size_t i = 0; i < tamanhos.size() && i + 1 < campos.size(); ++i)
            if (campos[i + 1].size() > tamanhos[i])
                falta(ondeDe(), QString("coluna %1 com %2 posições, declarada com %3").arg(i + 1).arg(campos[i + 1].size()).arg(tamanhos[i]));
    }
}

// The header and the registers' documents: the period, the CNPJ and CPF with
// their check digits, the state and the municipality's code, the NIRE.
void ConferenciaLeiaute::Estado::regrasDoCabecalho(const RegistroLeiaute& r) {
    // Serves the 0000, the 0020, the 0150 and the I030 alike. campo() gives an empty view for a
    // field a record does not have, and each document check below leaves empty ones alone, so no
    // list of which record has what is needed.
    const auto onde = QString("linha %1 (%2)").arg(n).arg(r.codigo);
    const auto regra = [&](NomeRegra nome, const QString& t) { quebra(onde, nome, t); };
    if (r.papel == P0000) {
        const QByteArrayView especial = campo(r, "IND_SIT_ESP");
        // Codes 1 to 4 of the special situation allow the period to end within a month.
        const bool situacaoEspecial = especial.size() == 1 && especial[0] >= '1' && especial[0] <= '4';
        // The period ends with a month unless a special situation says why not,
        // and starts with one unless the start's situation (an opening, an event,
        // the obligation begun within the year: any but the normal 0) does.
        if (fim.isValid() && !situacaoEspecial && fim.day() != fim.daysInMonth())
            regra("REGRA_FIM_PERIODO", QString("DT_FIN %1 não é o último dia do mês").arg(Dma(fim)));
        const QByteArrayView inicial = campo(r, "IND_SIT_INI_PER");
        if (inicio.isValid() && inicio.day() != 1 && (inicial.isEmpty() || inicial == "0"))
            regra("REGRA_INICIO_PERIODO", QString("DT_INI %1 não é o primeiro dia do mês").arg(Dma(inicio)));
        if (inicio.isValid() && fim.isValid()) {
            // Dates in the wrong order give that fault alone; otherwise a period running backwards
            // over the new year would also be reported as longer than a year.
            if (inicio > fim) regra("REGRA_DT_INI_MAIOR_DT_FIN", QString("DT_INI %1 depois de DT_FIN %2").arg(Dma(inicio), Dma(fim)));
            else if (inicio.year() != fim.year())
                regra("REGRA_PERIODO_MAXIMO_ESCRITURACAO",
                      QString("%1 a %2: o período passa de um ano civil").arg(Dma(inicio), Dma(fim)));
        }
    }
    if (const QByteArrayView cnpj = campo(r, "CNPJ"); !cnpj.isEmpty() && !CnpjConfere(QString::fromLatin1(cnpj)))
        regra("REGRA_VALIDA_CNPJ", QString("CNPJ \"%1\" inválido").arg(QString::fromLatin1(cnpj)));
    if (const QByteArrayView cpf = campo(r, "CPF"); !cpf.isEmpty() && !ValidaCPF(QString::fromLatin1(cpf)))
        regra("REGRA_VALIDA_CPF", QString("CPF \"%1\" inválido").arg(QString::fromLatin1(cpf)));
    const QByteArrayView uf = campo(r, "UF");
    const int codigoUf = CodigoUf(uf);
    if (!uf.isEmpty() && !codigoUf) regra("REGRA_TABELA_UF", QString("UF \"%1\" inexistente").arg(QString::fromLatin1(uf)));
    const QByteArrayView municipio = campo(r, "COD_MUN");
    // The first two digits are the state's code: 35 for SP, so a code beginning with 33 under SP
    // is a fault. An unknown state gives 0 and has been reported just above, so the comparison is
    // left out.
    if (codigoUf && municipio.size() == 7 && municipio.first(2).toByteArray().toInt() != codigoUf)
        regra("REGRA_TABELA_MUNICIPIO", QString("COD_MUN %1 não é de um município de %2")
                                            .arg(QString::fromLatin1(municipio), QString::fromLatin1(uf)));
    // The NIRE, on both sides of the indicator: where the 0000 declares one
    // (IND_NIRE 1) I030 carries 11 digits, the first two the 0000's state's
    // code; where it declares none (IND_NIRE 0) I030 leaves the field empty.
    // A layout without the indicator takes the field empty for a company
    // without one and a valid NIRE otherwise (zeros are no state's). 0020's,
    // where given, is one of its unit's state.
    const bool i030 = r.codigo == QLatin1StringView("I030");
    QByteArrayView nire = i030 || r.codigo == QLatin1StringView("0020") ? campo(r, "NIRE") : QByteArrayView();
    int ufNire = codigoUf;
    const auto cabecalho = guardadas.constFind(QStringLiteral("0000"));
    if (i030 && cabecalho != guardadas.constEnd() && !cabecalho->empty()) {
        const Lida& abertura = cabecalho->front();
        // The I030 is held to the state of the 0000, while a 0020 keeps the state of its own UF
        // field.
        ufNire = CodigoUf(valor(abertura, "UF").toLatin1());
        const RegistroLeiaute* r0000 = v.registro("0000");
        if (r0000 && r0000->indice("IND_NIRE") > 0) {
            const bool comNire = valor(abertura, "IND_NIRE") == "1";
            if (comNire && (nire.isEmpty() || Zero(nire)))
                regra("REGRA_CAMPO_OBRIGATORIO_NIRE", "o 0000 declara NIRE (IND_NIRE 1) e o I030 não o traz");
            if (!comNire && !nire.isEmpty())
                regra("REGRA_CAMPO_OBRIGATORIO_NIRE",
                      QString("o 0000 declara não ter NIRE (IND_NIRE 0) e o I030 traz \"%1\"").arg(QString::fromLatin1(nire)));
            // A NIRE given against IND_NIRE 0 is still held to its state: the
            // authority names both rules on zeros there.
            if (comNire && Zero(nire)) nire = {};
        }
    }
    // The length is tested first, so taking the first two digits cannot run past the end. With an
    // unknown state (0) only the form is judged, eleven digits.
    if (!nire.isEmpty() && (nire.size() != 11 || !std::all_of(nire.begin(), nire.end(), ehDigito) ||
                            (ufNire && nire.first(2).toByteArray().toInt() != ufNire)))
        regra("REGRA_NIRE_UF", QString("NIRE \"%1\" não tem 11 dígitos começados pelo código da UF (%2)")
                                   .arg(QString::fromLatin1(nire))
                                   .arg(ufNire));
}

void ConferenciaLeiaute::Estado::fechaLancamento() {
    // Marked closed before any return, so that an entry left unjudged is not closed again by the
    // next line.
    lanc.aberto = false;
    // In an auxiliary book (A) an unbalanced entry is a warning only.
    if (!lanc.legivel || livro == 'A') return;
    // Named only for a fault: an entry of a million-line book is read in a few
    // tens of nanoseconds.
    const auto onde = [this] { return QString("linha %1 (I200)").arg(lanc.linha); };
    // The three tests are separate rules. An entry of 100,00 with debits of 100,00 and credits of
    // 90,00 breaks this one and the credits' total; one with 90,00 on both sides balances but
    // breaks both totals.
    if (lanc.deb != lanc.cred)
        quebra(onde(), "LANCAMENTO_DESBALANCEADO", QString("lançamento %1: débitos %2, créditos %3").arg(lanc.numero, Reais(lanc.deb, false), Reais(lanc.cred, false)));
    if (lanc.deb != lanc.valor)
        quebra(onde(), "REGRA_VALIDACAO_VL_LCTO_DEB", QString("lançamento %1 de %2 com débitos %3").arg(lanc.numero, Reais(lanc.valor, false), Reais(lanc.deb, false)));
    if (lanc.cred != lanc.valor)
        quebra(onde(), "REGRA_VALIDACAO_VL_LCTO_CRED", QString("lançamento %1 de %2 com créditos %3").arg(lanc.numero, Reais(lanc.valor, false), Reais(lanc.cred, false)));
}

// Runs the checks that need the whole file, from the blocks and counts to the rules of the books.
// By now n and the counts by record and block are final.
void ConferenciaLeiaute::Estado::fim_() {
    if (!v.carregado()) return;
    // Blocks in the table's order, each opened by x001 and closed by x990 where
    // the layout has them (a layout without 0001 has a block 0 of one line).
    int anterior = -1;
    for (const QChar c : ordemBlocos) {
        const QString bl(c);
        const int i = int(v.blocos_.indexOf(bl));
        // For a layout with blocks 0, I, J, 9, a file of "0IJI9" is reported at the second I,
        // whose place is before that of J. A letter the list lacks gives -1 and is reported too.
        if (i <= anterior) faltas << QString("bloco %1 fora de ordem ou repetido").arg(bl);
        anterior = i;
        const QString abre = bl == "0" ? "0001" : bl + "001";
        // Asked only where the layout has the record, so a layout without an opening record for a
        // block does not fail for it.
        if (v.registro(abre) && !quantos(abre.toLatin1())) faltas << QString("bloco %1 sem %2").arg(bl, abre);
        if (v.registro(bl + "990") && !quantos((bl + "990").toLatin1())) faltas << QString("bloco %1 sem %2").arg(bl, bl + "990");
    }
    // A layout may bring its own list, as Ecf() does; this default is asked record by record
    // against the layout.
    const QStringList obrigatorios = !v.obrigatorios_.isEmpty() ? v.obrigatorios_
                                                                : QStringList{"0000", "0001", "0990", "I001", "I990", "J001", "J990", "9001", "9990", "9999"};
    for (const QString& obrigatorio : obrigatorios)
        if (v.registro(obrigatorio) && !quantos(obrigatorio.toLatin1())) faltas << QString("falta o registro %1").arg(obrigatorio);
    // linha() put this off because the 9999 also counts in block 9.
    if (contagens.contains("9990") && contagens["9990"] != porBloco['9'])
        quebra({}, "REGRA_QTD_LIN_BLOCOx", QString("9990 conta %1 linhas, são %2").arg(contagens["9990"]).arg(porBloco['9']));
    // n went on growing after the 9999 if anything followed it, so the two numbers differ exactly
    // then.
    if (contagens.contains("linha9999") && contagens["linha9999"] != n) faltas << QString("linha %1 (9999): linhas depois do 9999").arg(contagens["linha9999"]);

    // Block 9 lists every code present, once, with its count, and none absent.
    for (auto it = porCodigo.constBegin(); it != porCodigo.constEnd(); ++it)
        if (!listados.contains(it.key()->codigo))
            quebra({}, "REGRA_QTD_REG_BLC_OBRIGATORIO", QString("9900 não lista %1").arg(it.key()->codigo));
    for (auto it = listados.constBegin(); it != listados.constEnd(); ++it) {
        const RegistroLeiaute* r = v.registro(it.key());
        // A listed code that the layout does not know counts as zero lines.
        const int sao = r ? porCodigo.value(r) : 0;
        if (it.value() != sao) quebra({}, "REGRA_QTD_REG_BLC", QString("9900 de %1 diz %2, são %3").arg(it.key()).arg(it.value()).arg(sao));
    }
    for (const char* cabeca : {"I030", "J900"})
        if (contagens.contains(cabeca) && contagens[cabeca] != n)
            quebra({}, "REGRA_IGUAL_QTD_LIN_REG9999", QString("%1 diz %2 linhas, o arquivo tem %3").arg(cabeca).arg(contagens[cabeca]).arg(n));
    if (v.regras_ != VerificadorLeiaute::Regras::Nenhuma) {
        // An entry is normally closed by the next record of its level; one that runs to the end of
        // the file is closed here, as is the last parent still without its child.
        if (lanc.aberto) fechaLancamento();
        if (paiSemFilho)
            quebra(QString("linha %1 (%2)").arg(linhaPai).arg(paiSemFilho->codigo), "REGRA_REGISTRO_OBRIGATORIO",
                   QString("sem o registro filho %1").arg(QString::fromLatin1(filhoEsperado)));
        // Comes after the last entry has been judged.
        regrasDosLivros();
    }
}

void ConferenciaLeiaute::Estado::regrasDosLivros() {
    auto tem = [&](const char* codigo) { return quantos(codigo) > 0; };
    auto campoExiste = [&](const char* codigo, const char* nome) {
        const RegistroLeiaute* r = v.registro(codigo);
        return r && r->indice(nome) > 0;
    };
    auto de = [&](const char* codigo) -> const std::vector<Lida>& {
        static const std::vector<Lida> nenhuma;
        auto it = guardadas.constFind(codigo);
        return it == guardadas.constEnd() ? nenhuma : it.value();
    };

    // The chart's and the balances' rules: the FCONT's block I shares them.
    regrasDoPlano();
    // Runs before the FCONT's return below, as do the chart's rules.
    regrasDosSaldos();
    if (v.regras_ == VerificadorLeiaute::Regras::Fcont) {
        // Block M: the transition bookkeeping's identification once, the period's profit.
        if (quantos("M020") != 1) faltas << QString("M020 deve ocorrer uma vez, são %1").arg(quantos("M020"));
        if (!tem("M030")) faltas << "falta o registro M030";
        return;
    }
    regrasDosTermos();
    // The statements' rules begin at layout 7; a layout whose name is no number counts as 0 and
    // stays out.
    if (v.leiaute_.toInt() >= 7) regrasDasDemonstracoes();

    // The records each book kind carries (the manual's table of records).
    const QString livro = !de("I010").empty() ? valor(de("I010").front(), "IND_ESC") : QString();
    // The two strings are sets of letters, one per book kind. For the I012, "RABZ" and "RAZ" say
    // that book R must carry it, B may or may not, and G must not.
    struct Presenca {
        const char* registro;
        const char* livros;    // the kinds that may carry it
        const char* exigidoEm; // the kinds that must
    };
    const Presenca presencas[] = {
        {"C001", "GRB", "GRB"},
        {"C990", "GRB", "GRB"},
        // The summarised and auxiliary books name the book they refer to.
        {"I012", "RABZ", "RAZ"},
        {"I015", "RABZ", "RAZ"},
        {"I200", "GRA", ""},
        {"I250", "GRA", ""},
        {"I300", "B", ""},
        {"I310", "B", ""},
        {"I350", "GRB", ""},
        {"I355", "GRB", ""},
        {"I500", "Z", "Z"},
        {"I510", "Z", "Z"},
        {"I550", "Z", ""},
        {"I555", "Z", ""},
        {"J005", "GRB", ""},
        {"J100", "GRB", ""},
        {"J150", "GRB", ""},
    };
    if (!livro.isEmpty())
        for (const Presenca& p : presencas) {
            // A record that the layout lacks can be neither missing nor out of place.
            if (!v.registro(p.registro)) continue;
            if (tem(p.registro) && !QString(p.livros).contains(livro))
                quebra({}, "REGRA_REGISTRO_NAO_SE_APLICA", QString("livro %1 não leva o registro %2").arg(livro, p.registro));
            if (!tem(p.registro) && QString(p.exigidoEm).contains(livro))
                quebra({}, "REGRA_REGISTRO_OBRIGATORIO", QString("livro %1 sem o registro %2").arg(livro, p.registro));
        }
    // The fiscal year's end: the closing entries bring the result before the
    // closing and the statements, which come together.
    // Each day with closing entries has its I350 (the result before them).
    for (auto it = diasEncerramento.constBegin(); it != diasEncerramento.constEnd(); ++it) {
        // The days are compared as the texts the file writes, the entry's DT_LCTO and the I350's
        // DT_RES, both ddmmyyyy.
        bool i350 = false;
        for (const Lida& l : de("I350")) i350 = i350 || valor(l, "DT_RES").toLatin1() == it.key();
        if (!i350 && QString("GR").contains(livro))
            quebra(QString("linha %1 (I200)").arg(it.value()), "REGRA_REGISTRO_OBRIGATORIO_I350",
                   QString("lançamentos de encerramento sem I350 de %1").arg(Dma(Data(QByteArrayView(it.key())))));
    }
    if (tem("I350"))
        for (const char* r : {"I355", "J005", "J100", "J150"})
            if (v.registro(r) && !tem(r))
                quebra({}, "REGRA_REGISTRO_OBRIGATORIO", QString("I350 sem o registro %1 do fim do exercício").arg(r));
    // A fiscal year that ends within the book's period ends in it: the result
    // before the closing of that day and the statements ending that day.
    if (!de("I030").empty() && !livro.isEmpty() && QString("GRB").contains(livro) && inicio.isValid() && fim.isValid()) {
        const Lida& i030 = de("I030").front();
        const QDate exercicio = Data(valor(i030, "DT_EX_SOCIAL"));
        // A fiscal year ending outside the book's period asks nothing of this book.
        if (exercicio.isValid() && exercicio >= inicio && exercicio <= fim) {
            const QString onde = QString("linha %1 (I030)").arg(i030.linha);
            bool i350 = false, j005 = false;
            for (const Lida& l : de("I350")) i350 = i350 || Data(valor(l, "DT_RES")) == exercicio;
            for (const Lida& l : de("J005")) j005 = j005 || Data(valor(l, "DT_FIN")) == exercicio;
            if (v.registro("I350") && !i350)
                quebra(onde, "REGRA_ENCERRAMENTO_EXERCICIO", QString("o exercício termina em %1, dentro do período do "
                                                                     "livro, sem o I350 (saldos antes do encerramento) desse dia")
                                                                 .arg(Dma(exercicio)));
            // The J005 has to end on that very day, while for J100 and J150 it is enough that the
            // file has some.
            if (v.registro("J005") && (!j005 || !tem("J100") || !tem("J150")))
                quebra(onde, "REGRA_REGISTRO_OBRIGATORIO_J005_FIM_EXERCICIO",
                       QString("o exercício termina em %1, dentro do período do livro, sem o J005 desse dia com J100 e J150")
                           .arg(Dma(exercicio)));
        }
    }
    // After the closing entries of an I350's day, every result account is at zero.
    for (const Lida& l : de("I350")) {
        const QString dia = valor(l, "DT_RES");
        // The I350's day is looked up among the I150 ends, so it finds something only where a
        // result account closed that month off zero.
        auto it = resultadoNoFim.constFind(dia.toLatin1());
        if (it == resultadoNoFim.constEnd()) continue;
        // Reported at the first such account's I155. With three accounts off zero the text names
        // one and adds "e outras 2".
        quebra(QString("linha %1 (I155)").arg(it->linha), "REGRA_VALIDACAO_CONTA_RESULTADO",
               QString("a conta de resultado \"%1\" termina %2 com saldo %3 depois do encerramento (I350 da linha %4)%5")
                   .arg(it->conta, Dma(Data(dia)), it->saldo)
                   .arg(l.linha)
                   .arg(it->quantas > 1 ? QString(", e outras %1 contas de resultado").arg(it->quantas - 1) : QString()));
    }

    // Signers: exactly one legal responsible where J930 has the mark, never
    // the accountant; the accountant among them; nobody twice in one role.
    if (campoExiste("J930", "IND_RESP_LEGAL")) {
        int responsaveis = 0;
        for (const Lida& l : de("J930")) {
            const bool responsavel = valor(l, "IND_RESP_LEGAL") == "S";
            responsaveis += responsavel;
            if (responsavel && valor(l, "COD_ASSIN") == "900")
                quebra(QString("linha %1 (J930)").arg(l.linha), "REGRA_QUALIF_INV_RESP_LEGAL",
                       "o contador (900) não é o responsável legal");
        }
        // None is as wrong as two; a file without any J930 arrives here with 0.
        if (responsaveis != 1)
            quebra({}, "REGRA_OBRIGATORIO_UM_RESP_LEGAL",
                   QString("J930 com IND_RESP_LEGAL = S: %1, deve ser exatamente um").arg(responsaveis));
    }
    if (tem("J930")) {
        bool contador = false;
        QSet<QString> assinantes;
        for (const Lida& l : de("J930")) {
            contador = contador || valor(l, "COD_ASSIN") == "900";
            // The field with the signer's document has one of two names according to the layout.
            const QString documento = campoExiste("J930", "IDENT_CPF_CNPJ") ? valor(l, "IDENT_CPF_CNPJ") : valor(l, "IDENT_CPF");
            // The role is part of the key, so one person may sign twice in different roles but not
            // twice in the same.
            const QString chave = documento + '|' + valor(l, "COD_ASSIN");
            if (assinantes.contains(chave))
                quebra(QString("linha %1 (J930)").arg(l.linha), "REGRA_IDENT_CPF_CNPJ_COD_ASSIN_DUPLICIDADE",
                       QString("%1 assina duas vezes com a qualificação %2").arg(documento, valor(l, "COD_ASSIN")));
            assinantes.insert(chave);
        }
        if (!contador) quebra({}, "REGRA_OBRIGATORIO_ASSIN_CONTADOR", "nenhum J930 do contador (900)");
    }
    // The accountant (900) signs with the CRC and its state, an e-mail and a
    // telephone where J930 has the fields.
    for (const char* campo : {"IND_CRC", "UF_CRC", "EMAIL", "FONE"})
        if (campoExiste("J930", campo))
            for (const Lida& l : de("J930"))
                if (valor(l, "COD_ASSIN") == "900" && valor(l, campo).isEmpty())
                    quebra(QString("linha %1 (J930)").arg(l.linha), "REGRA_OBRIGATORIO_CONTADOR",
                           QString("contador (900) sem %1").arg(campo));

    const Lida* abertura = !de("0000").empty() ? &de("0000").front() : nullptr;
    // A substitute book carries its verification term and its signers.
    if (abertura && valor(*abertura, "IND_FIN_ESC") == "1") {
        // The verification term must be there exactly once, while of its signers (J932) one or
        // more will do.
        if (v.registro("J801") && quantos("J801") != 1) quebra({}, "REGRA_REGISTRO_OBRIGATORIO", "livro substituto sem um J801");
        if (v.registro("J932") && !tem("J932")) quebra({}, "REGRA_REGISTRO_OBRIGATORIO", "livro substituto sem J932");
    }
    // A decentralised book names its other establishments, never the 0000's own CNPJ.
    if (abertura) {
        if (valor(*abertura, "IND_CENTRALIZADA") == "1" && !tem("0020"))
            quebra({}, "REGRA_REGISTRO_OBRIGATORIO", "escrituração descentralizada sem 0020");
        for (const Lida& l : de("0020"))
            if (valor(l, "CNPJ") == valor(*abertura, "CNPJ")) faltas << QString("linha %1 (0020): CNPJ do próprio 0000").arg(l.linha);
    }
}

// The chart: each account once, under a synthetic account one level up of
// its nature, the balance sheet's analytic accounts at level 4 or deeper.
void ConferenciaLeiaute::Estado::regrasDoPlano() {
    struct Falta {
        int linha;
        NomeRegra regra;
        QString texto;
    };
    // The accounts come out of the hash in no fixed order, so the faults are gathered first and
    // sorted by line before they are raised.
    std::vector<Falta> achadas;
    for (auto it = plano.constBegin(); it != plano.constEnd(); ++it) {
        const Conta& c = it.value();
        const QString conta = QString::fromLatin1(it.key());
        if (c.nivel > 1 && c.superior.isEmpty())
            achadas.push_back({c.linha, "REGRA_COD_CTA_SUP_OBRIGATORIO", QString("conta \"%1\" de nível %2 sem conta superior").arg(conta).arg(c.nivel)});
        if (c.nivel == 1 && !c.superior.isEmpty())
            achadas.push_back({c.linha, "REGRA_CONTA_SUPERIOR_NAO_SE_APLICA", QString("conta \"%1\" de nível 1 com conta superior").arg(conta)});
        // The superior account must be in the chart, be synthetic and sit exactly one level up.
        // Its nature has to match from level 3 down; a level 2 account may differ in nature from
        // the level 1 account above it.
        if (c.nivel > 1 && !c.superior.isEmpty()) {
            const auto sup = plano.constFind(c.superior);
            const QString s = QString::fromLatin1(c.superior);
            if (sup == plano.constEnd())
                achadas.push_back({c.linha, "REGRA_CTA_DE_NIVEL_SUPERIOR_INVALIDA", QString("a conta superior \"%1\" de \"%2\" não está no I050").arg(s, conta)});
            else if (sup->analitica || sup->nivel != c.nivel - 1 || (c.nivel > 2 && sup->natureza != c.natureza))
                achadas.push_back({c.linha, "REGRA_CTA_DE_NIVEL_SUPERIOR_INVALIDA",
                                   QString("a conta superior \"%1\" de \"%2\" (nível %3, natureza %4) é %5 de nível %6, natureza %7")
                                       .arg(s, conta)
                                       .arg(c.nivel)
                                       .arg(QString::fromLatin1(c.natureza), sup->analitica ? "analítica" : "sintética")
                                       .arg(sup->nivel)
                                       .arg(QString::fromLatin1(sup->natureza))});
        }
        // Natures 01, 02 and 03 are the balance sheet's; result accounts may be analytic at any
        // level.
        if (c.analitica && c.nivel < 4 && (c.natureza == "01" || c.natureza == "02" || c.natureza == "03"))
            achadas.push_back({c.linha, "REGRA_VALIDA_NIVEL_CONTAS", QString("conta analítica \"%1\" do balanço no nível %2, antes do 4").arg(conta).arg(c.nivel)});
    }
    std::sort(achadas.begin(), achadas.end(), [](const Falta& a, const Falta& b) { return a.linha < b.linha; });
    for (const Falta& f : achadas) quebra(QString("linha %1 (I050)").arg(f.linha), f.regra, f.texto);
}

// The balances of each period: debits equal credits and the balances net to
// zero (books G and R, the FCONT's balance-sheet accounts after the closing);
// the entries' sums per account are the balance's; the closing's entries
// take the result before it to the month's end.
void ConferenciaLeiaute::Estado::regrasDosSaldos() {
    const bool ecd = v.regras_ == VerificadorLeiaute::Regras::Ecd;
    // Each period's start is checked as its line is read; that the last one reaches the book's end
    // can be seen only here.
    if (ecd && !periodos.empty() && fim.isValid() && periodos.back().ate.isValid() && periodos.back().ate < fim)
        quebra(QString("linha %1 (I150)").arg(periodos.back().linha), "REGRA_CONTINUIDADE_SALDOS_PERIODICOS",
               QString("o último período de saldos termina em %1, o livro em %2").arg(Dma(periodos.back().ate), Dma(fim)));
    // An account that closes a month off zero opens the next with that
    // balance: one the next month's I155 leave out opens it at zero.
    if (ecd)
        for (size_t i = 1; i < periodos.size(); ++i) {
            const Periodo &antes = periodos[i - 1], &p = periodos[i];
            if (!antes.legivel || !p.legivel) continue;
            // Completes the check made at each I155, which sees only accounts the month does
            // state. Here are those it leaves out although the month before closed them with a
            // balance, reported at the I150 of the month that should have opened with it.
            std::vector<std::pair<QByteArray, qint64>> sem;
            for (auto it = antes.contas.constBegin(); it != antes.contas.constEnd(); ++it)
                if (it->doI155 && it->fin != 0) {
                    const auto agora = p.contas.constFind(it.key());
                    if (agora == p.contas.constEnd() || !agora->doI155) sem.push_back({it.key(), it->fin});
                }
            // Sorted by account so that the same file gives its faults in the same order.
            std::sort(sem.begin(), sem.end());
            for (const auto& [conta, fin] : sem)
                quebra(QString("linha %1 (I150)").arg(p.linha), "REGRA_VALIDACAO_SALDO_INI_DIF_FIN",
                       QString("conta \"%1\" sem I155 em %2, o mês anterior fecha com %3").arg(NomeConta(conta), Dma(p.de), Reais(fin)));
        }
    if (!ecd || livro == 'G' || livro == 'R')
        for (const Periodo& p : periodos) {
            if (!p.legivel) continue;
            const QString onde = QString("linha %1 (I150)").arg(p.linha);
            const QString per = QString("%1 a %2").arg(Dma(p.de), Dma(p.ate));
            if (p.deb != p.cred)
                quebra(onde, "REGRA_VALIDACAO_DEB_DIF_CRED", QString("%1: débitos %2, créditos %3").arg(per, Reais(p.deb, false), Reais(p.cred, false)));
            // Balances are signed, so the debit and the credit side cancel out: 500,00 D and
            // 500,00 C add to 0.
            if (p.ini != 0)
                quebra(onde, "REGRA_VALIDACAO_SOMA_SALDO_INICIAL", QString("%1: os saldos iniciais somam %2").arg(per, Reais(p.ini)));
            if (p.fin != 0)
                quebra(onde, "REGRA_VALIDACAO_SOMA_SALDO_FINAL", QString("%1: os saldos finais somam %2").arg(per, Reais(p.fin)));
        }
    if (!ecd) return;
    // Each account's entries of a month are its I155's debits and credits.
    if (quantos("I250") > 0 && (livro == 'G' || livro == 'R'))
        for (const Periodo& p : periodos) {
            struct Falta {
                int linha;
                QByteArray conta;
                const Saldo* s;
            };
            // An account with entries but no I155 has deb and cred at 0, so it differs here and is
            // reported at the I150's line, there being no I155 to point to.
            std::vector<Falta> achadas;
            for (auto it = p.contas.constBegin(); it != p.contas.constEnd(); ++it)
                if (it->debL != it->deb || it->credL != it->cred) achadas.push_back({it->doI155 ? it->linha : p.linha, it.key(), &it.value()});
            // The account breaks the tie, since several accounts without an I155 share the line of
            // their I150.
            std::sort(achadas.begin(), achadas.end(), [](const Falta& a, const Falta& b) { return a.linha < b.linha || (a.linha == b.linha && a.conta < b.conta); });
            for (const Falta& f : achadas) {
                const QString onde = QString("linha %1 (%2)").arg(f.linha).arg(f.s->doI155 ? "I155" : "I150");
                const QString per = QString("%1 a %2").arg(Dma(p.de), Dma(p.ate));
                if (f.s->debL != f.s->deb)
                    quebra(onde, "REGRA_VALIDACAO_VALOR_DEB", QString("conta \"%1\", %2: os lançamentos debitam %3, o saldo diz %4").arg(NomeConta(f.conta), per, Reais(f.s->debL, false), Reais(f.s->deb, false)));
                if (f.s->credL != f.s->cred)
                    quebra(onde, "REGRA_VALIDACAO_VALOR_CRED", QString("conta \"%1\", %2: os lançamentos creditam %3, o saldo diz %4").arg(NomeConta(f.conta), per, Reais(f.s->credL, false), Reais(f.s->cred, false)));
            }
        }
    // The result before the closing (I355) with the closing entries of its
    // day is the account's balance at that month's end (a result account's
    // zero: REGRA_VALIDACAO_CONTA_RESULTADO, read from the I155 above).
    // Only a book with its entries (I250) shows the closing's.
    for (const AntesDoEncerramento& a : antes) {
        if (!a.legivel || quantos("I250") == 0) continue;
        const QDate dia = Data(QByteArrayView(a.dia));
        // A missing day or account gives 0 through value(), so an account the closing does not
        // touch must end the month as the I355 states it.
        const qint64 entradas = encerramentos.value(a.dia).value(a.conta);
        const int i = dia.isValid() ? periodoDe(dia) : -1;
        const QString onde = QString("linha %1 (I355)").arg(a.linha);
        if (i >= 0) {
            const auto it = periodos[size_t(i)].contas.constFind(a.conta);
            // As elsewhere, an account without an I155 in the period closed it at zero.
            const qint64 fin = it != periodos[size_t(i)].contas.constEnd() && it->doI155 ? it->fin : 0;
            // A result account at 500,00 C before the closing (-50000) and a closing entry
            // debiting 500,00 (+50000) give 0, which must be what the I155 closes with.
            if (periodos[size_t(i)].legivel && a.saldo + entradas != fin)
                quebra(onde, "REGRA_VALIDACAO_SALDO_CONTA",
                       QString("conta \"%1\": %2 antes do encerramento e %3 dos lançamentos de encerramento dão %4, o I155 de %5 termina com %6")
                           .arg(NomeConta(a.conta), Reais(a.saldo), Reais(entradas), Reais(a.saldo + entradas), Dma(periodos[size_t(i)].ate), Reais(fin)));
        }
    }
}

// The terms repeat the header: the name, the CNPJ, the order number, the dates.
void ConferenciaLeiaute::Estado::regrasDosTermos() {
    const auto& cab = lidas("0000");
    if (cab.empty()) return;
    const Lida& abertura = cab.front();
    const RegistroLeiaute* rI030 = v.registro("I030");
    const auto& i030 = lidas("I030");
    const auto& j900 = lidas("J900");
    // Compares the texts exactly as written, so a difference in case or spacing is a fault. The
    // record named in the message as the source is taken from the ending of the rule's name, I030
    // or else the 0000.
    const auto igual = [&](const Lida& l, const char* nome, const QString& esperado, NomeRegra regra) {
        const QString t = valor(l, nome);
        if (t != esperado)
            quebra(QString("linha %1 (%2)").arg(l.linha).arg(l.campos.value(0)), regra,
                   QString("%1 \"%2\", o %3 diz \"%4\"").arg(QString::fromLatin1(nome), t, QLatin1String(regra.nome()).endsWith(QLatin1String("I030")) ? "I030" : "0000", esperado));
    };
    for (const Lida& l : i030) {
        igual(l, "NOME", valor(abertura, "NOME"), "REGRA_IGUAL_NOME_REG0000");
        igual(l, "CNPJ", valor(abertura, "CNPJ"), "REGRA_IGUAL_CNPJ_REG0000");
        // Asked only where the layout's I030 has the field; an empty date and an impossible one
        // are treated alike.
        if (rI030 && rI030->indice("DT_EX_SOCIAL") > 0 && !Data(valor(l, "DT_EX_SOCIAL")).isValid())
            quebra(QString("linha %1 (I030)").arg(l.linha), "REGRA_OBRIGATORIA_DT_EX_SOCIAL", "sem a data de encerramento do exercício");
    }
    for (const Lida& l : j900) {
        igual(l, "NOME", valor(abertura, "NOME"), "REGRA_IGUAL_NOME_REG0000");
        // Without an I030 there is no order number to compare with, and its absence is reported
        // elsewhere.
        if (!i030.empty()) igual(l, "NUM_ORD", valor(i030.front(), "NUM_ORD"), "REGRA_IGUAL_NUM_ORD_REGI030");
        igual(l, "DT_INI_ESCR", valor(abertura, "DT_INI"), "REGRA_IGUAL_DT_INI_REG0000");
        igual(l, "DT_FIN_ESCR", valor(abertura, "DT_FIN"), "REGRA_IGUAL_DT_FIN_REG0000");
    }
}

// The statements (layouts 7 to 9): each J005's balance sheet (J100) and
// income statement (J150) as trees of lines whose totals are their parts' sums,
// the balance sheet balanced at both ends, each detail line the balances of
// the accounts I052 aggregates in it.
void ConferenciaLeiaute::Estado::regrasDasDemonstracoes() {
    // One line of the J100 or the J150 with its amounts read. `l` points into the kept lines,
    // which no longer change at this stage.
    struct Linha {
        const Lida* l = nullptr;
        QString agl, sup, grupo;
        bool total = false;
        int nivel = 0;
        qint64 ini = 0, fin = 0;
        bool legivel = true;
    };
    const auto& j005 = lidas("J005");
    const auto& j100 = lidas("J100");
    const auto& j150 = lidas("J150");
    // Which detail lines the chart aggregates, by account.
    QHash<QString, std::vector<QByteArray>> porLinha;
    struct Destino {
        bool total;
        QString grupo, registro, agl;
    };
    // Filled by `arvore` from both statements of each J005, and read at the end to see where the
    // chart's aggregations lead. A code used again in a later statement replaces the earlier
    // entry.
    QHash<QString, Destino> destinos;
    for (auto it = plano.constBegin(); it != plano.constEnd(); ++it)
        for (const QByteArray& agl : it->aglutinacoes) porLinha[QString::fromLatin1(agl)].push_back(it.key());

    // Takes the lines numbered from `de` to `ate`, which is how lines find their J005: the kept
    // ones remember their place in the file but not their parent.
    const auto le = [&](const std::vector<Lida>& lidas, int de, int ate, bool dre) {
        std::vector<Linha> linhas;
        for (const Lida& l : lidas) {
            if (l.linha < de || l.linha > ate) continue;
            Linha x;
            x.l = &l;
            x.agl = valor(l, "COD_AGL");
            x.sup = valor(l, "COD_AGL_SUP");
            x.grupo = valor(l, dre ? "IND_GRP_DRE" : "IND_GRP_BAL");
            x.total = valor(l, "IND_COD_AGL") == "T";
            x.nivel = valor(l, "NIVEL_AGL").toInt();
            // The J150 names its opening amount with a trailing underscore. Fields a layout does
            // not have come back empty and are read as zero.
            const QByteArray vi = valor(l, dre ? "VL_CTA_INI_" : "VL_CTA_INI").toLatin1(), di = valor(l, "IND_DC_CTA_INI").toLatin1();
            QByteArray vf = valor(l, "VL_CTA_FIN").toLatin1(), df = valor(l, "IND_DC_CTA_FIN").toLatin1();
            // Layouts with a single amount in the income statement have it in VL_CTA and
            // IND_DC_CTA, used when both closing fields are empty.
            if (vf.isEmpty() && df.isEmpty()) {
                vf = valor(l, "VL_CTA").toLatin1();
                df = valor(l, "IND_DC_CTA").toLatin1();
            }
            x.ini = Assinado(vi, di, x.legivel);
            x.fin = Assinado(vf, df, x.legivel);
            linhas.push_back(x);
        }
        return linhas;
    };
    // The codes are indexed in a first pass of their own because a line may name a superior that
    // stands further down. The index points into `linhas`, so that vector must not change
    // meanwhile.
    const auto arvore = [&](const std::vector<Linha>& linhas, bool dre) {
        QHash<QString, const Linha*> porCodigo;
        for (const Linha& x : linhas) {
            const QString onde = QString("linha %1 (%2)").arg(x.l->linha).arg(x.l->campos.value(0));
            if (x.agl.isEmpty()) continue;
            // The first line keeps the code, and the lines below it are judged against that one.
            if (porCodigo.contains(x.agl))
                quebra(onde, "REGRA_COD_AGL_DUPLICIDADE", QString("COD_AGL \"%1\" repete a linha %2").arg(x.agl).arg(porCodigo[x.agl]->l->linha));
            else
                porCodigo.insert(x.agl, &x);
            destinos.insert(x.agl, {x.total, x.grupo, x.l->campos.value(0), x.agl});
        }
        for (const Linha& x : linhas) {
            const QString onde = QString("linha %1 (%2)").arg(x.l->linha).arg(x.l->campos.value(0));
            if (x.nivel > 1 && x.sup.isEmpty())
                quebra(onde, "REGRA_COD_AGL_SUP_OBRIGATORIO", QString("\"%1\" de nível %2 sem COD_AGL_SUP").arg(x.agl).arg(x.nivel));
            if (x.nivel == 1 && !x.sup.isEmpty())
                quebra(onde, "REGRA_VALIDA_NIVEL_AGL", QString("\"%1\" de nível 1 sob \"%2\"").arg(x.agl, x.sup));
            if (x.sup.isEmpty()) continue;
            const Linha* s = porCodigo.value(x.sup);
            // A superior must be a total line of the same statement; only then does its level
            // count, so a line gets one of the two faults at most.
            if (!s || !s->total)
                quebra(onde, "REGRA_COD_AGL_DE_NIVEL_SUPERIOR_INVALIDO",
                       QString("\"%1\" sob \"%2\", %3").arg(x.agl, x.sup, s ? "uma linha de detalhe" : "que não está na demonstração"));
            else if (s->nivel != x.nivel - 1)
                quebra(onde, "REGRA_VALIDA_NIVEL_AGL", QString("\"%1\" de nível %2 sob \"%3\" de nível %4").arg(x.agl).arg(x.nivel).arg(x.sup).arg(s->nivel));
        }
        // Each total is the sum of its parts, at the start (balance sheet) and the end.
        for (const Linha& t : linhas) {
            if (!t.total || t.agl.isEmpty()) continue;
            qint64 ini = 0, fin = 0;
            bool partes = false, legivel = t.legivel;
            for (const Linha& x : linhas)
                if (x.sup == t.agl) {
                    partes = true;
                    legivel = legivel && x.legivel;
                    ini += x.ini;
                    fin += x.fin;
                }
            // A total without parts has no sum to be compared with, and one unreadable amount
            // among the parts would make the sum meaningless.
            if (!partes || !legivel) continue;
            const QString onde = QString("linha %1 (%2)").arg(t.l->linha).arg(t.l->campos.value(0));
            // Signed amounts let a contra line subtract: parts of 1.000,00 D and 200,00 C make a
            // total of 800,00 D. The income statement is compared only at the end.
            if (!dre && ini != t.ini)
                quebra(onde, "REGRA_SOMA_DAS_PARCELAS_BALANCO_INI", QString("\"%1\" abre com %2, as suas parcelas somam %3").arg(t.agl, Reais(t.ini), Reais(ini)));
            if (fin != t.fin)
                quebra(onde, dre ? NomeRegra("REGRA_SOMA_NIVEIS_DRE") : NomeRegra("REGRA_SOMA_DAS_PARCELAS_BALANCO_FIN"),
                       QString("\"%1\" termina com %2, as suas parcelas somam %3").arg(t.agl, Reais(t.fin), Reais(fin)));
        }
    };

    for (size_t k = 0; k < j005.size(); ++k) {
        // A statement reaches from its J005 to the next one, and the last runs to the end of the
        // file.
        const int de = j005[k].linha, ate = k + 1 < j005.size() ? j005[k + 1].linha : n;
        const QDate fimDem = Data(valor(j005[k], "DT_FIN"));
        const std::vector<Linha> balanco = le(j100, de, ate, false), dre = le(j150, de, ate, true);
        arvore(balanco, false);
        arvore(dre, true);
        const QString ondeJ005 = QString("linha %1 (J005)").arg(de);
        // The balance sheet: assets and liabilities at level 1, balanced at both ends.
        if (!balanco.empty()) {
            bool ativo = false, passivo = false, legivel = true;
            qint64 ini = 0, fin = 0, ativoIni = 0, ativoFin = 0;
            // Only level 1 is added up; the levels below are already contained in it.
            for (const Linha& x : balanco)
                if (x.nivel == 1) {
                    ativo = ativo || x.grupo == "A";
                    passivo = passivo || x.grupo == "P";
                    legivel = legivel && x.legivel;
                    ini += x.ini;
                    fin += x.fin;
                    if (x.grupo == "A") {
                        ativoIni += x.ini;
                        ativoFin += x.fin;
                    }
                }
            if (!ativo || !passivo)
                quebra(ondeJ005, "REGRA_EXISTEM_2_NIVEIS_1", "o balanço (J100) sem as linhas de nível 1 do ativo e do passivo");
            else if (legivel) {
                // The list gives two rules each end, each its own cell and its own fault.
                const QString noInicio = QString("no início o ativo é %1 e o passivo com o patrimônio líquido %2").arg(Reais(ativoIni), Reais(ini - ativoIni));
                const QString noFim = QString("no fim o ativo é %1 e o passivo com o patrimônio líquido %2").arg(Reais(ativoFin), Reais(fin - ativoFin));
                if (ini != 0) {
                    quebra(ondeJ005, "REGRA_VALIDA_ATIVO_PASSIVO_INI", noInicio);
                    quebra(ondeJ005, "REGRA_BALANCO_SALDO_INI", noInicio);
                }
                if (fin != 0) {
                    quebra(ondeJ005, "REGRA_VALIDA_ATIVO_PASSIVO_FIN", noFim);
                    quebra(ondeJ005, "REGRA_BALANCO_SALDO_FIN", noFim);
                }
            }
        }
        if (!dre.empty()) {
            // Each `true` adds 1, so this counts the level 1 lines.
            int raizes = 0;
            for (const Linha& x : dre) raizes += x.nivel == 1;
            if (raizes == 0) quebra(ondeJ005, "REGRA_NIVEL_1_INEXISTENTE", "a demonstração do resultado (J150) sem linha de nível 1");
            if (raizes > 1)
                quebra(ondeJ005, "REGRA_OCO_UNICA_NIVEL_1", QString("J150 com NIVEL_AGL = 1: %1, deve ser exatamente um").arg(raizes));
        }
        // Each detail line is what the chart aggregates in it: the balance
        // sheet's the accounts' balances at the statement's end, the income
        // statement's their result before the closing.
        if (porLinha.isEmpty()) continue;
        // The period that contains the statement's last day, or -1; the balances used below are
        // those at the end of that period.
        const int i = fimDem.isValid() ? periodoDe(fimDem) : -1;
        for (const Linha& x : balanco) {
            if (x.total || i < 0 || !x.legivel || !periodos[size_t(i)].legivel) continue;
            // A line the chart aggregates nothing in (the result so far within equity) is left as it is.
            const auto agregadas = porLinha.constFind(x.agl);
            if (agregadas == porLinha.constEnd()) continue;
            qint64 soma = 0;
            const Periodo& p = periodos[size_t(i)];
            // Accounts that have no I155 in the period add nothing, as they closed it at zero.
            for (const QByteArray& conta : *agregadas)
                if (const auto it = p.contas.constFind(conta); it != p.contas.constEnd() && it->doI155) soma += it->fin;
            if (soma != x.fin)
                quebra(QString("linha %1 (J100)").arg(x.l->linha), "REGRA_VALIDA_BALANCO_SALDO_FIN",
                       QString("\"%1\" termina com %2, as contas que o I052 lhe agrega com %3").arg(x.agl, Reais(x.fin), Reais(soma)));
        }
        const QByteArray dia = valor(j005[k], "DT_FIN").toLatin1();
        // The result before the closing of the statement's day; without a
        // closing that day, the result accounts' balances at its month's end.
        QHash<QByteArray, qint64> resultadoDoDia;
        bool legivel = true, antesDoDia = false;
        for (const AntesDoEncerramento& a : antes)
            if (a.dia == dia) {
                antesDoDia = true;
                // Added up rather than set, since an account may have several I355 lines, one for
                // each cost centre, under the same key.
                resultadoDoDia[a.conta] += a.saldo;
                legivel = legivel && a.legivel;
            }
        // Used when no I355 has the statement's day: the result accounts have not been closed
        // then, and their I155 still carries the result.
        if (!antesDoDia && i >= 0) {
            legivel = periodos[size_t(i)].legivel;
            for (auto it = periodos[size_t(i)].contas.constBegin(); it != periodos[size_t(i)].contas.constEnd(); ++it)
                if (it->doI155 && resultado.contains(it.key())) resultadoDoDia[it.key()] += it->fin;
        }
        for (const Linha& x : dre) {
            if (x.total || x.agl.isEmpty() || !x.legivel) continue;
            qint64 soma = 0;
            // Unlike the balance sheet above, a detail line that no account is aggregated in is
            // not passed over: its sum is 0 and the line has to be 0 too.
            for (const QByteArray& conta : porLinha.value(x.agl)) soma += resultadoDoDia.value(conta);
            if (legivel && soma != x.fin)
                quebra(QString("linha %1 (J150)").arg(x.l->linha), "REGRA_VALIDA_SALDO_COM_DRE",
                       QString("\"%1\" é %2, o resultado das contas que o I052 lhe agrega %3").arg(x.agl, Reais(x.fin), Reais(soma)));
        }
    }
    // Every analytic account the statements take is aggregated, into a detail
    // line of its own group.
    if (j100.empty() && j150.empty()) return;
    struct Achada {
        int linha;
        NomeRegra regra;
        QString texto;
    };
    std::vector<Achada> achadas;
    for (auto it = plano.constBegin(); it != plano.constEnd(); ++it) {
        const Conta& c = it.value();
        const QString conta = QString::fromLatin1(it.key());
        const bool balanco = c.natureza == "01" || c.natureza == "02" || c.natureza == "03";
        // Left are the analytic accounts of natures 01 to 04, the ones a balance sheet or an
        // income statement shows.
        if (!c.analitica || (!balanco && c.natureza != "04")) continue;
        if (c.aglutinacoes.empty()) {
            achadas.push_back({c.linha, "REGRA_OBRIGATORIO_I052", QString("conta analítica \"%1\" sem I052").arg(conta)});
            continue;
        }
        for (const QByteArray& agl : c.aglutinacoes) {
            const auto achada = destinos.constFind(QString::fromLatin1(agl));
            // A code found in none of the file's statement lines is passed over.
            if (achada == destinos.constEnd()) continue;
            const Destino* x = &achada.value();
            if (x->total)
                achadas.push_back({c.linha, "REGRA_AGLUTINACAO_EM_SINTETICA", QString("conta \"%1\" agregada na linha de total \"%2\"").arg(conta, x->agl)});
            const bool noBalanco = x->registro == "J100";
            // Nature 01 belongs to the assets (A); 02 and 03 both belong to group P. The value is
            // compared only for accounts that land in the J100.
            const QString grupo = c.natureza == "01" ? "A" : "P";
            // First the statement has to be the right one, J100 for balance sheet accounts and
            // J150 for result accounts; within the J100 the group has to match as well.
            if (noBalanco != balanco || (noBalanco && x->grupo != grupo))
                achadas.push_back({c.linha, "REGRA_OBRIGATORIO_I052_MESMO_GRUPO", QString("conta \"%1\" de natureza %2 agregada em \"%3\" (%4 %5)").arg(conta, QString::fromLatin1(c.natureza), x->agl, x->registro, x->grupo)});
        }
    }
    // One account may have several faults on the same line, so the rule's name and then the text
    // settle the order, and the result does not depend on the hash's.
    std::sort(achadas.begin(), achadas.end(), [](const Achada& a, const Achada& b) {
        const int nomes = qstrcmp(a.regra.nome(), b.regra.nome());
        return a.linha != b.linha ? a.linha < b.linha : nomes != 0 ? nomes < 0
                                                                   : a.texto < b.texto;
    });
    for (const Achada& a : achadas) quebra(QString("linha %1 (I050)").arg(a.linha), a.regra, a.texto);
}

} // namespace zeko::taxfiles
