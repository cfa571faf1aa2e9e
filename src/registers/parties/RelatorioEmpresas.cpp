/*
 * Lists the selected parties on a printed report, one block of laid-out lines each, with optional
 * sections of billing, payment, commission, holders, advance account and partners.
 * ValidaSelecaoEmpresas comes first because it rewrites the code range in place; the condition and
 * the order are then built as SQL text sharing one parameter list, filled in the sequence of the
 * placeholders. LeituraListagem opens a cursor over the parties and another for each section
 * asked, all with the same condition and order, so that they advance side by side as in a merge.
 * proxima is called until it answers false, and each block goes to ImprimeBlocoEmpresa. The
 * heading functions repeat the column layout of the blocks, so a column moved in one place has to
 * move in the other.
 */
#include "registers/parties/RelatorioEmpresas.h"

#include "common/Conversoes.h"
#include "common/OrdemTexto.h"
#include "common/Formatacao.h"
#include "common/Textos.h"

#include <QDate>
#include <optional>

namespace zeko::registers {

namespace {

// The column as text with its padding kept. The matching of sections to parties compares these raw
// texts; limpo is for what gets printed.
QString texto(const db::Cursor& c, const char* coluna) { return c[QString::fromLatin1(coluna)].toString(); }
QString limpo(const db::Cursor& c, const char* coluna) { return SemBrancosFinais(texto(c, coluna)); }

// "Padded to n": blank-padded or cut, as the listing lays out its descriptions.
QString larg(const QString& t, int n) { return AjustaLargura(t, n); }

// A null and an invalid date both print as nothing, leaving the column empty.
QString dataColuna(const db::Value& v) {
    if (v.isNull()) return {};
    const QDate d = v.toDate();
    return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
}

// Drops only trailing blanks, and an empty part still keeps its slash, so the position of each
// part can be read: "001", "" and "12" give "001//12".
QString juntaBarras(std::initializer_list<QString> partes) {
    QStringList l;
    for (const QString& p : partes) l << SemBrancosFinais(p);
    return l.join('/');
}

// A register read once per run: code (trimmed) to description.
using Dicionario = QHash<QString, QString>;
// Keys are trimmed here, so lookups must trim too, as descricao does. When a code comes twice the
// later row replaces the earlier one. The descriptions keep their padding, since larg sets their
// width at printing.
Dicionario le(db::Database& db, const QString& sql, const db::Params& p = {}) {
    Dicionario d;
    for (db::Recordset rs = db.snapshot(sql, p); !rs.eof(); rs.moveNext())
        d.insert(rs.field(0).toString().trimmed(), rs.field(1).toString());
    return d;
}
// The general register's description: one blank for a code it lacks.
QString descricao(const Dicionario& d, const QString& codigo) { return d.value(codigo.trimmed(), " "); }

} // namespace

// The letters become the parameters of the IN list, and their count decides whether the code range
// is checked. An empty list would produce "IN ()", which is why the validation refuses it.
QStringList SelecaoEmpresas::tipos() const {
    QStringList l;
    if (cliente) l << "C";
    if (fornecedor) l << "F";
    if (outros) l << "O";
    if (representante) l << "R";
    if (transportadora) l << "T";
    return l;
}

// Answers the field at fault with its message, or an empty result when accepted. The range is
// rewritten in s before any check, so the caller's selection changes even when it is refused.
FalhaFaixa ValidaSelecaoEmpresas(SelecaoEmpresas& s, bool comOrdem) {
    // The last five characters: 12 becomes 00012, a longer text keeps its end.
    s.inicial = QString("00000" + SemAspas(s.inicial)).right(5);
    s.final = QString("00000" + SemAspas(s.final)).right(5);
    const QStringList tipos = s.tipos();
    if (tipos.isEmpty()) return {"chkCliente", u("Pelo menos um tipo de Empresa deve ser escolhido")};
    // Compared as text, which agrees with numeric order for digits because both ends were just
    // brought to five characters: "00012" comes before "00100", while "12" would come after "100".
    // With two or more types the ends are not compared.
    if (tipos.size() == 1 && s.inicial > s.final)
        return {u("txtCódigoEmpresaInicial"), u("Empresa inicial deve ser menor que final")};
    // Callers that offer no choice of order pass comOrdem as false, and s.ordem is then left
    // unchecked.
    if (comOrdem && (s.ordem < OrdemCodigo || s.ordem > OrdemNomeAbreviado))
        return {u("OptOrdenação(0)"), u("Pelo menos um tipo de ordenação deve ser escolhida")};
    // CondicaoSelecaoEmpresas relies on this: with neither status marked it would add no status
    // filter and select both.
    if (!s.ativas && !s.inativas) return {"OptAtributo(0)", u("Pelo menos um status deverá ser escolhido")};
    return {};
}

// Appends its parameters in the sequence of its placeholders: first code, last code, then the
// types. Whatever stands earlier in the statement must already have its parameters in p, and
// whatever stands later must add them after this call.
QString CondicaoSelecaoEmpresas(const SelecaoEmpresas& s, db::Params& p) {
    QString sql = " S.AEMPR_CODIGO >= ? AND S.AEMPR_CODIGO <= ? ";
    p.push_back(s.inicial);
    p.push_back(s.final);
    // Ordering by document also filters: by CNPJ only the rows with a blank AEMPR_CGC_CPF remain,
    // by CPF only those with 'F', the same mark DocumentoImpresso tests.
    if (s.ordem == OrdemCnpj) sql += " AND S.AEMPR_CGC_CPF = ' ' ";
    if (s.ordem == OrdemCpf) sql += " AND S.AEMPR_CGC_CPF = 'F' ";
    QStringList marcas;
    // One placeholder for each type: clients and suppliers give "IN (?, ?)" with C and F pushed in
    // that sequence.
    for (const QString& t : s.tipos()) {
        marcas << "?";
        p.push_back(t);
    }
    sql += " AND S.AEMPR_TIPO IN (" + marcas.join(", ") + ") ";
    // With both statuses marked there is no filter, so a party whose status is not in GRLASTEM is
    // listed too; with just one marked, the EXISTS drops that party. The text put in by arg is one
    // of two constants, not user input.
    if (s.ativas != s.inativas)
        sql += QString(" AND EXISTS (SELECT 1 FROM GRLASTEM G WHERE G.ASTEM_CODIGO = S.AEMPR_STATUS "
                       "AND G.ASTEM_INATIVO = '%1') ")
                   .arg(s.ativas ? "N" : "S");
    return sql;
}

// Has to run after CondicaoSelecaoEmpresas on the same p, because ORDER BY follows WHERE and
// OrdemSql receives the list as well. Type leads in each order and the code is always among the
// keys, which keeps a party's section rows together for the walk in proxima. An unknown order
// falls back to the code.
QString OrdemSelecaoEmpresas(int ordem, db::Params& p) {
    switch (ordem) {
    case OrdemRazaoSocial:
        return "S.AEMPR_TIPO, " + OrdemSql("S.AEMPR_RAZAO_SOCIAL", p) + ", S.AEMPR_CODIGO, S.AEMPR_CGC, S.AEMPR_CPF";
    case OrdemCnpj: return "S.AEMPR_TIPO, S.AEMPR_CGC, S.AEMPR_CODIGO, S.AEMPR_RAZAO_SOCIAL, S.AEMPR_CPF";
    case OrdemCpf: return "S.AEMPR_TIPO, S.AEMPR_CPF, S.AEMPR_CODIGO, S.AEMPR_RAZAO_SOCIAL, S.AEMPR_CGC";
    case OrdemNomeAbreviado:
        return "S.AEMPR_TIPO, " + OrdemSql("S.AEMPR_NOME_ABREV", p) + ", S.AEMPR_CODIGO, S.AEMPR_RAZAO_SOCIAL, S.AEMPR_CGC";
    default: return "S.AEMPR_TIPO, S.AEMPR_CODIGO, S.AEMPR_RAZAO_SOCIAL, S.AEMPR_CGC, S.AEMPR_CPF";
    }
}

// Each word carries its own trailing blank, so clients and suppliers read "CLIENTE FORNECEDOR "
// and the text of the order can be appended directly.
QString TextoTiposSelecao(const SelecaoEmpresas& s) {
    QString t;
    if (s.cliente) t += "CLIENTE ";
    if (s.fornecedor) t += "FORNECEDOR ";
    if (s.transportadora) t += "TRANSPORTADORA ";
    if (s.representante) t += "REPRESENTANTE ";
    if (s.outros) t += "OUTROS ";
    return t;
}

QString TextoOrdemSelecao(int ordem) {
    // Indexed by the order's value, so the names must stand in the sequence of the Ordem
    // constants, counted from zero. The range test below has to come before the lookup.
    const char* nomes[] = {"CÓDIGO", "RAZÃO SOCIAL", "CNPJ", "CPF", "NOME ABREVIADO"};
    if (ordem < OrdemCodigo || ordem > OrdemNomeAbreviado) return {};
    return u(" ORDENADO POR: ") + u(nomes[ordem]);
}

// The prefix goes between the dash and the status word. Neither status marked reads the same as
// both, in line with the condition, which filters in neither case.
QString TextoStatusSelecao(const SelecaoEmpresas& s, const QString& prefixo) {
    if (s.ativas && !s.inativas) return " - " + prefixo + "ATIVAS";
    if (s.inativas && !s.ativas) return " - " + prefixo + "INATIVAS";
    return " - " + prefixo + "ATIVAS/INATIVAS";
}

// Filled with zeros on the left to eight digits and split after the fifth: "1310100" gives
// "01310-100". An empty code prints as "00000-000", and a longer one keeps its last eight
// characters.
QString CepImpresso(const QString& cep) {
    const QString c = QString("00000000" + cep.trimmed()).right(8);
    return c.left(5) + "-" + c.mid(5);
}

// Text that fails SoNumeros comes back trimmed but otherwise untouched. Otherwise "01133334444"
// gives "(11)3333-4444", the seven digits "3334444" give "()333-4444", and a number made only of
// zeros gives "()-".
QString FoneImpresso(const QString& fone) {
    const QString t = fone.trimmed();
    if (t.isEmpty() || !SoNumeros(t)) return t;
    // As a number: leading zeros drop, the digits fill the mask from the right
    // and any beyond it go into the first group.
    QString d = t;
    while (!d.isEmpty() && d.front() == '0') d.remove(0, 1);
    const QString mascara = "(##)####-####";
    QString r;
    qsizetype k = d.size();
    // Walks the mask from its end, with k as the count of digits still to place. Punctuation is
    // copied even when the digits have run out, and a # without a digit leaves nothing, not a
    // blank.
    for (qsizetype i = mascara.size() - 1; i >= 0; --i) {
        const QChar m = mascara[i];
        if (m != '#') {
            r.prepend(m);
            continue;
        }
        if (k > 0) r.prepend(d[--k]);
        // Index 1 is the leftmost # of the mask, so digits left over go in here, before the
        // parenthesis is added: "11987654321" gives "(119)8765-4321". The comma puts the reset of
        // k under the same condition.
        if (i == 1 && k > 0) r.prepend(d.left(k)), k = 0;
    }
    return r;
}

// Padding to eight characters keeps the slashes in place for short text: "20240315" gives
// "15/03/2024", and an empty date prints just the two slashes among blanks. Nothing checks that
// the date exists.
QString DataTextoImpressa(const QString& yyyymmdd) {
    const QString d = yyyymmdd.leftJustified(8);
    return d.mid(6, 2) + "/" + d.mid(4, 2) + "/" + d.left(4);
}

// Drops the zeros that end the four decimals, then a comma left bare: "12,5000" gives "12,5" and
// "100,0000" gives "100". The comma is what stops the loop; asked for no decimals, 100 would
// shrink to 1.
QString ValorSimples(Money valor) {
    QString t = valor.toBr(4, false);
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith(',')) t.chop(1);
    return t;
}

// Pads but doesn't cut: "2,5" in a width of 6 gets three blanks in front, while a longer text
// keeps its length and runs past the column.
QString AlinhaDireita(const QString& texto, int largura) { return texto.rightJustified(largura, ' '); }

// Only "F" selects the CPF; any other mark, blank included, prints the CNPJ. FormataCNPJ gets 15
// characters here, one more than a CNPJ has digits, which is why other callers put a "0" in front
// of 14.
QString DocumentoImpresso(const QString& cgcCpf, const QString& cgc, const QString& cpf) {
    return cgcCpf == "F" ? FormataCPF(cpf.leftJustified(11)) : FormataCNPJ(cgc.leftJustified(15));
}

void ImprimeBlocoEmpresa(reports::QuadroRelatorio& q, const BlocoEmpresa& bloco) {
    for (const LinhaBloco& l : bloco) {
        // Checked before the line's first item is printed, so that a page break falls between
        // lines and not inside one. A line with no reserve skips the check and follows the line
        // before it.
        if (l.reserva > 0) q.VerificaFimPagina(l.reserva);
        for (const ItemLinha& i : l.itens) q.imprime(i.coluna, i.texto);
        q.terminaLinha();
        q.conta();
    }
}

// ---------------------------------------------------------------------------
// The reading of the listing.

namespace {

// One section's rows, walked beside the parties: both are read in the same
// order, so a section's rows for a party come right where the party does.
struct Secao {
    // Empty until abre runs, which happens only for a section that was asked for.
    std::optional<db::Cursor> c;
    bool ativa = false;

    void abre(db::Database& db, const QString& sql, const db::Params& p) {
        c.emplace(db.cursor(sql, p));
        ativa = true;
    }
    // The rows of the party, one call per row; false after its last.
    bool daEmpresa(const QString& tipo, const QString& codigo) {
        // Looks only at the current row and skips nothing. A row of a later party answers false
        // and waits for its turn. Each party must therefore use up all of its own rows, or the
        // cursor would stay on it and the section would come out empty for the parties after it.
        // An unopened section answers false before the cursor is touched.
        if (!ativa || c->eof()) return false;
        return texto(*c, "ETIPO") == tipo && texto(*c, "ECODIGO") == codigo;
    }
    void avanca() { c->moveNext(); }
};

} // namespace

// What one run keeps between calls of proxima: the options, the cursors, and the small registers
// held in memory so that they are not queried again for each party.
struct LeituraListagem::Dados {
    OpcoesListagem o;
    ContextoListagem ctx;
    int ordem = OrdemCodigo;
    db::Cursor empresas;
    Secao endCob, endPag, cob, pag, comissao, titulares, adiantamento, socios;
    Dicionario canal, mercado, zona, tipoComissao, carteira, situacao;
    // Credit situation code to its eight columns, in the sequence of the SELECT that fills it: 0
    // code, 1 name, 2 days, 3 CriticaAtraso, 4 PermiteNff, 5 PermitePed, 6 PermitePro, 7
    // PermitePrj. proxima reads them by these positions.
    QHash<QString, QStringList> situacoes;
    // The advance account section was asked for, but the company has no 'AD' row in ContaPadrao.
    bool semAgencia = false;
};

// Reads the registers and opens the cursors up front, each one only if its section or address was
// asked for. The parties' cursor uses the same selection and order as the sections.
LeituraListagem::LeituraListagem(db::Database& db, const SelecaoEmpresas& s, const OpcoesListagem& o,
                                 const ContextoListagem& c)
    : d_(std::make_unique<Dados>()) {
    d_->o = o;
    d_->ctx = c;
    d_->ordem = s.ordem;
    // A section's statement: its own columns and joins over the selected parties.
    const auto secao = [&](Secao& sec, const QString& colunas, const QString& juncao, const db::Params& pj,
                           const QString& ordemPropria = {}) {
        // Starts from the join's parameters because the joins stand before the WHERE in the
        // statement.
        db::Params p = pj;
        // Kept as a statement of its own so that the condition's parameters enter p before those
        // of the order; inside one concatenation C++ does not fix which call runs first.
        const QString onde = CondicaoSelecaoEmpresas(s, p);
        // ETIPO and ECODIGO are what daEmpresa compares. ordemPropria goes after the shared order,
        // so it can only arrange the rows within a party and never disturb the walk.
        sec.abre(db,
                 "SELECT S.AEMPR_TIPO AS ETIPO, S.AEMPR_CODIGO AS ECODIGO, " + colunas + " FROM SUPAEMPR S " +
                     juncao + " WHERE " + onde + " ORDER BY " + OrdemSelecaoEmpresas(s.ordem, p) + ordemPropria,
                 p);
    };
    const std::array<bool, 6>& pedidas = o.secoes;
    if (pedidas[SecaoCobranca]) {
        d_->canal = le(db, "SELECT ACANL_CODIGO, ACANL_ABREVIADA FROM GRLACANL");
        d_->mercado = le(db, "SELECT AMERC_CODIGO, AMERC_ABREVIADA FROM GRLAMERC");
        // Keyed by bank and portfolio, both trimmed and joined by a bar, since a portfolio code is
        // looked up within its bank. proxima builds the same key.
        for (db::Recordset rs = db.snapshot("SELECT CodigoBanco, Codigo, Descricao FROM Carteira WHERE CodigoEmp = ?",
                                            {c.empresa});
             !rs.eof(); rs.moveNext())
            d_->carteira.insert(rs.field(0).toString().trimmed() + "|" + rs.field(1).toString().trimmed(),
                                rs.field(2).toString());
        for (db::Recordset rs = db.snapshot("SELECT Codigo, NOME, DiasAtraso, CriticaAtraso, PermiteNff, PermitePed, "
                                            "PermitePro, PermitePrj FROM SITUACAOCRED");
             !rs.eof(); rs.moveNext()) {
            QStringList v;
            for (int k = 0; k < 8; ++k) v << rs.field(k).toString();
            d_->situacoes.insert(v[0].trimmed(), v);
        }
        // Both joins are inner: a party with credit data but no collection data for this company,
        // or the reverse, gives no row and prints no billing lines.
        secao(d_->cob,
              "C.CanalVendas, C.LimiteCred, C.Mercado, C.SituacaoCred, B.CodigoBanco, B.CodigoAgencia, "
              "B.CodigoConta, B.CodigoCarteira, B.PercentualJuros, B.PercentualDescF, B.PercentualDescC",
              "JOIN InfoCredCFT C ON C.TipoEmpresa = S.AEMPR_TIPO AND C.CodigoEmpresa = S.AEMPR_CODIGO "
              "JOIN InfoCobCFT B ON B.TipoEmpresa = S.AEMPR_TIPO AND B.CodigoEmpresa = S.AEMPR_CODIGO "
              "AND B.CodigoEmp = ?",
              {c.empresa});
    }
    if (pedidas[SecaoComissao]) {
        // The market register also serves the billing section and is read here only if that
        // section has not already filled it.
        if (d_->mercado.isEmpty()) d_->mercado = le(db, "SELECT AMERC_CODIGO, AMERC_ABREVIADA FROM GRLAMERC");
        d_->zona = le(db, "SELECT AZONA_CODIGO, AZONA_ABREVIADA FROM GRLAZONA");
        d_->tipoComissao = le(db, "SELECT ATICO_CODIGO, ATICO_ABREVIADA FROM GRLATICO");
    }
    d_->empresas = LeEmpresasSelecionadas(db, s);
    const QString colunasEndereco = "E.AENDR_RUA_AV, E.AENDR_NRO, E.AENDR_COMPL, E.AENDR_BAIRRO_DIST, E.AENDR_CEP, "
                                    "E.AENDR_CIDADE, E.AENDR_ESTADO, E.AENDR_PAIS";
    // RTRIM on both sides lets the address number match whatever its padding. A party without that
    // address gives no row, and proxima then prints its own address.
    const QString juncaoEndereco = "JOIN SUPAENDR E ON E.AENDR_TIPO_EMPR = S.AEMPR_TIPO AND E.AENDR_CODIGO = "
                                   "S.AEMPR_CODIGO AND RTRIM(E.AENDR_NUM_ENDER) = RTRIM(?)";
    if (o.enderecoCobranca) secao(d_->endCob, colunasEndereco, juncaoEndereco, {c.enderecoCobranca});
    if (o.enderecoPagamento) secao(d_->endPag, colunasEndereco, juncaoEndereco, {c.enderecoPagamento});
    if (pedidas[SecaoPagamento])
        secao(d_->pag,
              "P.AEMDF_UNIDADE, P.AEMDF_BANCO, P.AEMDF_AGENCIA, P.AEMDF_CONTA_CORR, P.AEMDF_FORMA_PGTO, F.Descricao",
              "JOIN CPAAEMDF P ON P.AEMDF_TIPO = S.AEMPR_TIPO AND P.AEMDF_CODIGO = S.AEMPR_CODIGO "
              "AND P.AEMDF_EMPRESA = ? JOIN FormaPagamento F ON F.CodigoEmp = P.AEMDF_EMPRESA "
              "AND F.CodigoBanco = P.AEMDF_BANCO AND F.Codigo = P.AEMDF_FORMA_PGTO",
              {c.empresa}, ", P.AEMDF_UNIDADE");
    if (pedidas[SecaoComissao])
        secao(d_->comissao, "R.ADREP_ZONA_ATUA, R.ADREP_MERCADO, R.ADREP_TIPO_COMI, R.ADREP_PERC_COMI",
              "JOIN SUPADREP R ON R.ADREP_TIPO = S.AEMPR_TIPO AND R.ADREP_CODIGO = S.AEMPR_CODIGO", {});
    if (pedidas[SecaoTitulares])
        secao(d_->titulares,
              "X.LOCREG, X.NUMREG, X.DATAREG, X.DataAtual, X.CodigoMatricula, "
              "X.NomeTITULAR1, X.CGCTITULAR1, X.CPFTITULAR1, X.TELEFONE1, X.EMAIL1, "
              "X.NomeTITULAR2, X.CGCTITULAR2, X.CPFTITULAR2, X.TELEFONE2, X.EMAIL2, "
              "X.NomeTITULAR3, X.CGCTITULAR3, X.CPFTITULAR3, X.TELEFONE3, X.EMAIL3",
              "JOIN InfoExtCFT X ON X.TipoEmpresa = S.AEMPR_TIPO AND X.CodigoEmpresa = S.AEMPR_CODIGO", {});
    if (pedidas[SecaoContaAdiantamento]) {
        // Finds the one bank and agency whose accounts are searched for advances.
        const db::Recordset ag = db.snapshot(
            "SELECT CodigoBanco, CodigoAgencia FROM ContaPadrao WHERE CodigoEmp = ? AND Tipo = 'AD'", {c.empresa});
        d_->semAgencia = ag.eof();
        // Account "C00012" belongs to the party of type C and code 00012; the RTRIM test rejects
        // accounts with anything after the sixth character. The left join keeps an account that
        // has no entry in the chart of accounts. The parameters follow the placeholders: company,
        // bank padded to 3, agency padded to 10, plan.
        if (!d_->semAgencia) {
            // The advance account's code is the party's type and code and six
            // blanks: the party is found from each account of the agency.
            secao(d_->adiantamento,
                  "K.CodigoBanco AS KBANCO, K.CodigoAgencia AS KAGENCIA, K.Codigo AS KCONTA, K.Inativa AS KINATIVA, "
                  "K.ContaContabil AS KCONTABIL, D.DESCRICAO AS KDESCRICAO",
                  "JOIN CONTA K ON K.CODIGOEMP = ? AND K.CodigoBanco = ? AND K.CodigoAgencia = ? "
                  "AND SUBSTR(K.Codigo, 1, 1) = S.AEMPR_TIPO AND SUBSTR(K.Codigo, 2, 5) = S.AEMPR_CODIGO "
                  "AND RTRIM(K.Codigo) = SUBSTR(K.Codigo, 1, 6) "
                  "LEFT JOIN PLANODETALHE D ON D.CODIGOEMP = K.CODIGOEMP AND D.CODIGOPLANO = ? "
                  "AND D.CODIGOCONTA = K.ContaContabil",
                  {c.empresa, AjustaLargura(ag["CodigoBanco"].toString(), 3),
                   AjustaLargura(ag["CodigoAgencia"].toString(), 10), c.plano});
        }
    }
    if (pedidas[SecaoSocios])
        secao(d_->socios, "P.CNPJCPF, P.NOME, P.TELEFONE, P.EMAIL, P.ANALISACREDITO",
              "JOIN InfoSocioCFT P ON P.TipoEmpresa = S.AEMPR_TIPO AND P.CodigoEmpresa = S.AEMPR_CODIGO", {},
              ", P.CNPJCPF");
}

// Defined here, where Dados is a complete type; unique_ptr cannot delete it where it is only
// declared.
LeituraListagem::~LeituraListagem() = default;

// Lets the caller tell a missing standard agency from parties that just have no account, since
// both print the same line in the blocks.
bool LeituraListagem::semAgenciaAdiantamento() const { return d_->o.secoes[SecaoContaAdiantamento] && d_->semAgencia; }

// The left join keeps a party whose status is not registered; its DESCSTATUS is then null and
// proxima prints blanks. The condition is built first so that its parameters come before those of
// the order.
db::Cursor LeEmpresasSelecionadas(db::Database& db, const SelecaoEmpresas& s) {
    db::Params p;
    const QString onde = CondicaoSelecaoEmpresas(s, p);
    return db.cursor("SELECT S.*, G.ASTEM_DESCRICAO AS DESCSTATUS FROM SUPAEMPR S "
                     "LEFT JOIN GRLASTEM G ON G.ASTEM_CODIGO = S.AEMPR_STATUS WHERE " +
                         onde + " ORDER BY " + OrdemSelecaoEmpresas(s.ordem, p),
                     p);
}

// Adds to the items already there, so the mark of a billing or payment address stays in front.
// FormataEndereco gets one fixed-width text: street 40, number 5, complement 10 and district 30,
// 85 characters in all.
void ItensEnderecoEmpresa(std::vector<ItemLinha>& itens, const QString& rua, const QString& nro, const QString& compl_,
                          const QString& bairro, const QString& cidade, const QString& cep, const QString& estado,
                          const QString& pais) {
    // Five digits with zeros in front, "123" becoming "00123"; a longer number keeps its last five
    // characters.
    const QString numero = QString("00000" + nro.trimmed()).right(5);
    itens.push_back({9, FormataEndereco(AjustaLargura(rua, 40) + numero + AjustaLargura(compl_, 10) +
                                        AjustaLargura(bairro, 30))});
    itens.push_back({100, SemBrancosFinais(cidade)});
    itens.push_back({131, CepImpresso(cep)});
    itens.push_back({141, SemBrancosFinais(estado)});
    itens.push_back({145, SemBrancosFinais(pais)});
}

namespace {

LinhaBloco linha(int reserva, std::vector<ItemLinha> itens) { return LinhaBloco{reserva, std::move(itens)}; }

// A null amount prints "0", the same as a real zero.
QString valor(const db::Cursor& c, const char* coluna) {
    const db::Value v = c[QString::fromLatin1(coluna)];
    return v.isNull() ? QString("0") : ValorSimples(v.toMoney());
}

} // namespace

// Fills the block with one party's lines and moves on to the next; at the end it answers false and
// leaves the block empty. Sections are handled in the sequence of their titles in
// CabecalhoListagemEmpresas.
bool LeituraListagem::proxima(BlocoEmpresa& bloco) {
    bloco.clear();
    db::Cursor& e = d_->empresas;
    if (e.eof()) return false;
    // Kept with their padding, because daEmpresa compares them with the same columns read by the
    // sections.
    const QString tipo = texto(e, "AEMPR_TIPO"), codigo = texto(e, "AEMPR_CODIGO");
    const QString documento =
        DocumentoImpresso(texto(e, "AEMPR_CGC_CPF"), texto(e, "AEMPR_CGC"), texto(e, "AEMPR_CPF"));

    // The party line.
    std::vector<ItemLinha> l1{{1, tipo}};
    const QString razao = limpo(e, "AEMPR_RAZAO_SOCIAL"), abrev = limpo(e, "AEMPR_NOME_ABREV");
    // The order chosen puts its key first on the line. CNPJ, CPF and abbreviated name share the
    // default layout, which starts with the document; the heading has the same three cases.
    switch (d_->ordem) {
    case OrdemCodigo: l1.insert(l1.end(), {{3, codigo}, {9, razao}, {65, abrev}, {86, documento}}); break;
    case OrdemRazaoSocial: l1.insert(l1.end(), {{3, razao}, {59, abrev}, {80, codigo}, {86, documento}}); break;
    default: l1.insert(l1.end(), {{3, documento}, {23, codigo}, {29, razao}, {85, abrev}}); break;
    }
    const QString conta = texto(e, "AEMPR_CONTA");
    // An account of digits only goes through the mask at ten characters; anything else is printed
    // as it is, cut or padded to 11.
    const QString conta10 = AjustaLargura(conta, 10);
    l1.insert(l1.end(), {{106, limpo(e, "AEMPR_INSC_EST")},
                         {122, limpo(e, "AEMPR_INSC_MUN")},
                         {138, SoNumeros(conta10.trimmed()) ? FormataContaMascara(conta10)
                                                            : AjustaLargura(conta, 11)}});
    // Asks for four lines of room, as the address line that follows makes no check of its own.
    bloco.push_back(linha(4, std::move(l1)));

    // The address (no page check), then the billing and payment addresses.
    const auto enderecoProprio = [&](std::vector<ItemLinha>& itens) {
        ItensEnderecoEmpresa(itens, texto(e, "AEMPR_RUA_AV"), texto(e, "AEMPR_NRO"), texto(e, "AEMPR_COMPL"),
                             texto(e, "AEMPR_BAIRRO_DIST"), texto(e, "AEMPR_CIDADE"), texto(e, "AEMPR_CEP"),
                             texto(e, "AEMPR_ESTADO"), texto(e, "AEMPR_PAIS"));
    };
    {
        LinhaBloco l{0, {}};
        enderecoProprio(l.itens);
        bloco.push_back(std::move(l));
    }
    // An address not asked for adds no line. One that was asked for but not found prints the
    // party's own address after the mark.
    const auto alternativo = [&](bool pedido, Secao& sec, const char* marca) {
        if (!pedido) return;
        LinhaBloco l{1, {{5, QString::fromLatin1(marca)}}};
        bool achou = false;
        // Goes on through the remaining rows after the first is used, so that the cursor ends on
        // the next party.
        for (; sec.daEmpresa(tipo, codigo); sec.avanca()) {
            if (achou) continue; // the first one is used
            achou = true;
            const db::Cursor& a = *sec.c;
            ItensEnderecoEmpresa(l.itens, texto(a, "AENDR_RUA_AV"), texto(a, "AENDR_NRO"), texto(a, "AENDR_COMPL"),
                                 texto(a, "AENDR_BAIRRO_DIST"), texto(a, "AENDR_CIDADE"), texto(a, "AENDR_CEP"),
                                 texto(a, "AENDR_ESTADO"), texto(a, "AENDR_PAIS"));
        }
        if (!achou) enderecoProprio(l.itens);
        bloco.push_back(std::move(l));
    };
    alternativo(d_->o.enderecoCobranca, d_->endCob, "COB-");
    alternativo(d_->o.enderecoPagamento, d_->endPag, "PAG-");

    // The contacts whose name is not blank; the third has no fax.
    for (int k = 1; k <= 3; ++k) {
        const QString n = QString::number(k);
        // qPrintable's buffer lasts only to the end of the full expression, so it is passed
        // straight into the call and its pointer must not be kept.
        const QString nome = texto(e, qPrintable("AEMPR_NOME_CONT" + n));
        if (nome.trimmed().isEmpty()) continue;
        std::vector<ItemLinha> itens{{9, SemBrancosFinais(nome)},
                                     {30, larg(FoneImpresso(texto(e, qPrintable("AEMPR_FONE_CONT" + n))), 23)},
                                     {54, larg(FoneImpresso(texto(e, qPrintable("AEMPR_TELEX_CONT" + n))), 23)}};
        if (k < 3) itens.push_back({78, larg(FoneImpresso(texto(e, qPrintable("AEMPR_FAX_CONT" + n))), 23)});
        bloco.push_back(linha(1, std::move(itens)));
    }

    // Observations, status and dates (no page check).
    const db::Value desc = e["DESCSTATUS"];
    bloco.push_back(linha(0, {{9, limpo(e, "AEMPR_OBSERVACOES")},
                              {65, larg(desc.isNull() ? QString(" ") : desc.toString(), 20)},
                              {86, CepImpresso(texto(e, "AEMPR_CEP_POSTAL"))},
                              {97, limpo(e, "AEMPR_CAIXA_POSTAL")},
                              {110, DataTextoImpressa(texto(e, "AEMPR_DT_CADASTRO"))},
                              {124, DataTextoImpressa(texto(e, "AEMPR_DT_ULT_ATUAL"))}}));

    const std::array<bool, 6>& pedidas = d_->o.secoes;
    if (pedidas[SecaoCobranca]) {
        Secao& s = d_->cob;
        // Prints the first row only; the loop at the end of this branch passes over the party's
        // other rows, so that the next party finds its own.
        if (s.daEmpresa(tipo, codigo)) {
            const db::Cursor& c = *s.c;
            const QString canal = texto(c, "CanalVendas"), mercado = texto(c, "Mercado");
            const QString banco = texto(c, "CodigoBanco"), carteira = texto(c, "CodigoCarteira");
            const QString descCarteira =
                d_->carteira.value(banco.trimmed() + "|" + carteira.trimmed(), QString());
            bloco.push_back(linha(
                1, {{9, SemBrancosFinais(canal) + "-" + larg(descricao(d_->canal, canal), 20)},
                    {33, juntaBarras({banco, texto(c, "CodigoAgencia"), texto(c, "CodigoConta"), carteira}) + "-" +
                             larg(descCarteira, 20)},
                    {85, SemBrancosFinais(mercado) + "-" + larg(descricao(d_->mercado, mercado), 20)},
                    {118, AlinhaDireita(valor(c, "PercentualDescC"), 6)},
                    {125, AlinhaDireita(valor(c, "PercentualDescF"), 6)},
                    {132, AlinhaDireita(valor(c, "PercentualJuros"), 6)},
                    {139, AlinhaDireita(valor(c, "LimiteCred"), 17)}}));
            const QString situacaoParte = texto(c, "SituacaoCred").trimmed();
            const auto it = d_->situacoes.constFind(situacaoParte);
            // A situation code that is not in the register leaves out this second line, but the
            // billing line above it stays.
            if (it != d_->situacoes.cend()) {
                const QStringList& v = *it;
                // Only "S" counts as yes; blank or any other value takes the negative text. From
                // the second on, the texts begin with a blank because they are joined without a
                // separator.
                const auto flag = [](const QString& f, const char* sim, const char* nao) {
                    return u(f.trimmed() == "S" ? sim : nao);
                };
                const QString flags = flag(v[3], "CRITICA ATRASO", "NÃO CRITICA ATRASO") +
                                      flag(v[4], " PERM.NF", " NÃO PERM.NF") +
                                      flag(v[5], " PERM.PED.", " NÃO PERM.PED.") +
                                      flag(v[6], " PERM.PRORROGAÇÃO", " NÃO PERM.PRORROGAÇÃO") +
                                      flag(v[7], " PERM.PROJETO", " NÃO PERM.PROJETO");
                bloco.push_back(linha(1, {{9, u("SITUAÇÃO DE CRÉDITO ") + v[0].trimmed() + "-" + larg(v[1], 30)},
                                          {62, "DIAS: " + v[2]},
                                          {72, flags}}));
            }
            while (s.daEmpresa(tipo, codigo)) s.avanca();
        }
    }
    if (pedidas[SecaoPagamento]) {
        // One line for each unit's row; the loop itself uses up the party's rows, so nothing is
        // left to pass over.
        for (Secao& s = d_->pag; s.daEmpresa(tipo, codigo); s.avanca()) {
            const db::Cursor& c = *s.c;
            bloco.push_back(linha(1, {{9, limpo(c, "AEMDF_UNIDADE")},
                                      {33, juntaBarras({texto(c, "AEMDF_BANCO"), texto(c, "AEMDF_AGENCIA"),
                                                        texto(c, "AEMDF_CONTA_CORR"), texto(c, "AEMDF_FORMA_PGTO")}) +
                                               "-" + larg(texto(c, "Descricao"), 20)}}));
        }
    }
    if (pedidas[SecaoComissao]) {
        Secao& s = d_->comissao;
        // As with billing, the first row is printed and the others are passed over.
        if (s.daEmpresa(tipo, codigo)) {
            const db::Cursor& c = *s.c;
            const QString zona = texto(c, "ADREP_ZONA_ATUA"), mercado = texto(c, "ADREP_MERCADO"),
                          tipoComissao = texto(c, "ADREP_TIPO_COMI");
            bloco.push_back(linha(
                1, {{9, SemBrancosFinais(zona) + "-" + larg(descricao(d_->zona, zona), 20)},
                    {33, SemBrancosFinais(mercado) + "-" + larg(descricao(d_->mercado, mercado), 20)},
                    {65, SemBrancosFinais(tipoComissao) + "-" + larg(descricao(d_->tipoComissao, tipoComissao), 20)},
                    {88, AlinhaDireita(valor(c, "ADREP_PERC_COMI"), 6)}}));
            while (s.daEmpresa(tipo, codigo)) s.avanca();
        }
    }
    if (pedidas[SecaoTitulares]) {
        Secao& s = d_->titulares;
        if (s.daEmpresa(tipo, codigo)) {
            const db::Cursor& c = *s.c;
            bloco.push_back(linha(1, {{9, limpo(c, "LOCREG")},
                                      {40, limpo(c, "NUMREG")},
                                      {63, dataColuna(c["DATAREG"])},
                                      {75, dataColuna(c["DataAtual"])},
                                      {86, limpo(c, "CodigoMatricula")}}));
            // The three holders are columns of a single row, reached by their number as suffix;
            // one with a blank name is left out.
            for (int k = 1; k <= 3; ++k) {
                const QString n = QString::number(k);
                const QString nome = texto(c, qPrintable("NomeTITULAR" + n));
                if (nome.trimmed().isEmpty()) continue;
                // An absent number is all zeros (or nothing at all).
                const auto zeros = [](const QString& t, int largura) {
                    return t.trimmed().isEmpty() || t.trimmed() == QString(largura, '0');
                };
                const QString cgc = texto(c, qPrintable("CGCTITULAR" + n)).trimmed();
                const QString cpf = texto(c, qPrintable("CPFTITULAR" + n)).trimmed();
                QString documento;
                // A document is printed only when exactly one of the two numbers is present; with
                // both or neither the column stays empty. The CNPJ is filled to 14 digits and gets
                // one more zero for the 15 that FormataCNPJ takes.
                if (zeros(cgc, 14) && !zeros(cpf, 11)) documento = FormataCPF(cpf.leftJustified(11));
                else if (!zeros(cgc, 14) && zeros(cpf, 11)) documento = FormataCNPJ("0" + cgc.rightJustified(14, '0'));
                const QString fone = texto(c, qPrintable("TELEFONE" + n));
                std::vector<ItemLinha> itens{{9, SemBrancosFinais(nome)}};
                if (!documento.isEmpty()) itens.push_back({60, documento});
                // Ten zeros stand for no phone, and FoneImpresso would turn them into bare
                // punctuation. The comparison text is 11 characters wide to match the padded
                // value.
                if (AjustaLargura(fone, 11) != "0000000000 ") itens.push_back({80, FoneImpresso(fone)});
                itens.push_back({94, limpo(c, qPrintable("EMAIL" + n))});
                bloco.push_back(linha(1, std::move(itens)));
            }
            while (s.daEmpresa(tipo, codigo)) s.avanca();
        }
    }
    if (pedidas[SecaoContaAdiantamento]) {
        Secao& s = d_->adiantamento;
        if (s.daEmpresa(tipo, codigo)) {
            const db::Cursor& c = *s.c;
            const QString contabil = texto(c, "KCONTABIL");
            // The column answers whether the account is active while the field says whether it is
            // inactive, hence the reversed test: "1" prints N, any other value S.
            bloco.push_back(linha(
                1, {{9, juntaBarras({texto(c, "KBANCO"), texto(c, "KAGENCIA"), texto(c, "KCONTA")})},
                    {39, texto(c, "KINATIVA") != "1" ? "S" : "N"},
                    {43, contabil.trimmed().isEmpty()
                             ? u("NÃO POSSUI CONTA CONTÁBIL DE ADIANTAMENTO")
                             : FormataContaMascara(contabil) + " - " + limpo(c, "KDESCRICAO")}}));
            while (s.daEmpresa(tipo, codigo)) s.avanca();
        } else {
            // Also reached by all parties when there is no standard agency, because the section
            // was then never opened.
            bloco.push_back(linha(0, {{9, u("NÃO POSSUI CONTA DE ADIANTAMENTO")}}));
        }
    }
    if (pedidas[SecaoSocios]) {
        for (Secao& s = d_->socios; s.daEmpresa(tipo, codigo); s.avanca()) {
            const db::Cursor& c = *s.c;
            const QString doc = texto(c, "CNPJCPF").trimmed();
            // The length tells the two documents apart: over 11 characters it is a CNPJ, otherwise
            // a CPF.
            bloco.push_back(linha(
                1, {{9, doc.size() > 11 ? FormataCNPJ("0" + doc) : FormataCPF(doc)},
                    {29, limpo(c, "NOME")},
                    {85, larg(limpo(c, "TELEFONE") + "/" + limpo(c, "EMAIL"), 68)},
                    {154, limpo(c, "ANALISACREDITO")}}));
        }
    }
    // A line without items, which prints as the blank separator between parties.
    bloco.push_back(linha(1, {}));
    // Moved only here, since the columns of the party are read from this cursor all through the
    // block.
    e.moveNext();
    return true;
}

// ---------------------------------------------------------------------------
// The pages.

int LinhasCabecalhoListagem(const OpcoesListagem& o) {
    // Must follow the titles in CabecalhoListagemEmpresas: each section asked for adds one line
    // and the holders two, so billing with holders gives 12 + 1 + 2 = 15. A title line added there
    // needs its count here.
    int n = 12;
    for (int k = 0; k < 6; ++k)
        if (o.secoes[k]) n += k == SecaoTitulares ? 2 : 1;
    return n;
}

// Needs the same options as the heading, because the room reserved for it depends on the sections
// asked for.
reports::ParametrosRelatorio ParametrosListagemEmpresas(const OpcoesListagem& o) {
    reports::ParametrosRelatorio p;
    p.orientacao = 2;
    p.cargaCabecalho = LinhasCabecalhoListagem(o);
    p.linhaInterrupcao = true;
    return p;
}

namespace {

// Prints one row of titles at their columns and ends the line; each call is one line in the count
// of LinhasCabecalhoListagem.
void linhaTitulos(reports::QuadroRelatorio& q, std::initializer_list<std::pair<int, const char*>> titulos) {
    for (const auto& [coluna, t] : titulos) q.imprime(coluna, u(t));
    q.terminaLinha();
}

} // namespace

// Prints the range as it stands in s, so after validation it shows five characters, such as 00012.
// The caller gives the column of the status so that it clears its own title.
void CabecalhoSelecao(reports::QuadroRelatorio& q, const QString& titulo, int colunaStatus, const SelecaoEmpresas& s,
                      const QString& tipos, const QDateTime& agora) {
    q.ImprimeTopoPagina();
    q.imprime(1, titulo);
    q.imprime(colunaStatus, TextoStatusSelecao(s));
    q.imprime(133, "DATA :");
    q.imprime(140, agora.toString("dd/MM/yyyy HH:mm"), true);
    q.terminaLinha();
    q.imprime(1, u("EMPRESA DE: ") + s.inicial + u(" ATÉ ") + s.final);
    q.imprime(32, "TIPO :");
    q.imprime(39, tipos, true);
    q.terminaLinha();
}

// Printed with the selection and options of the run, so the titles fit the blocks below them.
// "RELATÓRIO DE EMPRESAS" takes 21 columns, and the status starts at 23.
void CabecalhoListagemEmpresas(reports::QuadroRelatorio& q, const SelecaoEmpresas& s, const OpcoesListagem& o,
                               const QDateTime& agora) {
    CabecalhoSelecao(q, u("RELATÓRIO DE EMPRESAS"), 23, s, TextoTiposSelecao(s) + TextoOrdemSelecao(s.ordem), agora);
    // The same three cases as the party line in proxima; a new layout there needs its titles here.
    switch (s.ordem) {
    case OrdemCodigo:
        linhaTitulos(q, {{2, "CÓDIGO"}, {9, "RAZÃO SOCIAL"}, {65, "NOME FANTASIA"}, {86, "CNPJ/CPF"}, {106, "INSC. ESTADUAL"}, {122, "INSC. MUNICIPAL"}, {138, "CONTA CONTÁBIL"}});
        break;
    case OrdemRazaoSocial:
        linhaTitulos(q, {{3, "RAZÃO SOCIAL"}, {59, "NOME FANTASIA"}, {79, "CÓDIGO"}, {86, "CNPJ/CPF"}, {106, "INSC. ESTADUAL"}, {122, "INSC. MUNICIPAL"}, {138, "CONTA CONTÁBIL"}});
        break;
    default:
        linhaTitulos(q, {{3, "CNPJ/CPF"}, {22, "CÓDIGO"}, {29, "RAZÃO SOCIAL"}, {85, "NOME FANTASIA"}, {106, "INSC. ESTADUAL"}, {122, "INSC. MUNICIPAL"}, {138, "CONTA CONTÁBIL"}});
        break;
    }
    linhaTitulos(q, {{9, "ENDEREÇO"}, {100, "CIDADE"}, {131, "CEP"}, {141, "UF"}, {144, "PAÍS"}});
    linhaTitulos(q, {{9, "NOME CONTATO"}, {30, "TELEFONE"}, {52, "CELULAR"}, {72, "FAX"}});
    linhaTitulos(q, {{9, "OBSERVAÇÕES"}, {65, "STATUS"}, {86, "CEP POSTAL"}, {97, "CAIXA POSTAL"}, {111, "CADASTRO"}, {121, "ULT. ATUALIZAÇÃO"}});
    const std::array<bool, 6>& pedidas = o.secoes;
    if (pedidas[SecaoCobranca])
        linhaTitulos(q, {{9, "CANAL"}, {33, "BANCO/AGÊNCIA/CONTA/CARTEIRA DE COBRANÇA"}, {85, "MERCADO"}, {110, "%DESCONTO"}, {120, "COM."}, {127, "FIN."}, {132, "%JUROS"}, {139, "LÍMITE DE CRÉDITO"}});
    if (pedidas[SecaoPagamento]) linhaTitulos(q, {{9, "UNIDADE"}, {33, "BANCO/AGÊNCIA/CONTA/FORMA DE PAGAMENTO"}});
    if (pedidas[SecaoComissao])
        linhaTitulos(q, {{9, "ZONA DE ATUAÇÃO"}, {33, "MERCADO"}, {65, "TIPO DE COMISSÃO"}, {84, "% COMISSÃO"}});
    // The only section with two title lines: one for the registration data, one for the holders
    // listed under it.
    if (pedidas[SecaoTitulares]) {
        linhaTitulos(q, {{9, "LOCAL DE REGISTRO"}, {40, "NÚMERO DE REGISTRO"}, {61, "DATA REGISTRO"}, {75, "ULT. ATUAL."}});
        linhaTitulos(q, {{9, "TITULAR"}, {60, "CNPJ/CPF"}, {80, "TELEFONE"}, {94, "EMAIL"}});
    }
    if (pedidas[SecaoContaAdiantamento])
        linhaTitulos(q, {{9, "BANCO/AGÊNCIA/CONTA"}, {37, "ATIVA"}, {43, "CONTA CONTÁBIL"}});
    if (pedidas[SecaoSocios])
        linhaTitulos(q, {{9, "CNPJ/CPF"}, {29, "NOME"}, {85, "TELEFONE/EMAIL"}, {141, "ANALISA CRÉDITO"}});
    q.TracaLinhaRelatorio();
}

} // namespace zeko::registers
