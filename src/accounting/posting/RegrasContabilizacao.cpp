/*
 * Keeps the rules that posting reads: the accounts and history codes of each event (PARAMCONTAS),
 * the moment each withheld tax is posted (PARAMCTBIMP) and the accounts of each category and
 * application (CCategoriaAplicacao). Two fixed tables, Eventos and Impostos, supply the column
 * names and also fix the positions in the value arrays, so reading, checking and writing all index
 * by them. Statements bind by position, hence every list of values is built in the order of its
 * "?" markers. Single-rule functions run one statement and open no transaction; the range and
 * company copies open and commit their own and skip rules the target already has.
 */
#include "accounting/common/ContaLancavel.h"
#include "accounting/posting/RegrasContabilizacao.h"

#include "common/OrdemTexto.h"
#include "common/Consultas.h"
#include "common/Permissao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace zeko::accounting {

namespace {

// A null column reads as an empty string, so callers can't tell a null from a stored empty text.
QString texto(const db::Value& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

// The position in this table is the event's identity: ParamContas keeps its accounts and histories
// at the same index, and the order functions below name rows by number. Inserting or moving a row
// therefore means revising their blocks. The first text completes two PARAMCONTAS column names:
// "IRRFP" gives CCIRRFP and HISTIRRFP. The second is set only on the row that opens a group and is
// null on the rows that continue it.
const std::array<EventoContabil, EventosContabeis>& Eventos() {
    // Hints are the field's; the account hint is "… para X. F2 - Consulta Contas".
    static const std::array<EventoContabil, EventosContabeis> eventos = {{
        {"IRRFP", "Contas a Pagar - Impostos", "IRRF", "o IRRF Retido na Fonte", "o IRRF Retido na Fonte"},
        {"INSSP", nullptr, "INSS", "o INSS Retido na Fonte", "o INSS Retido na Fonte"},
        {"CSLLP", nullptr, "CSLL", "a CSLL Retido na Fonte", "a CSLL Retido na Fonte"},
        {"COFINSP", nullptr, "COFINS", "a COFINS Retido na Fonte", "a COFINS Retido na Fonte"},
        {"PISP", nullptr, "PIS/PASEP", "o PIS/PASEP Retido na Fonte", "o PIS/PASEP Retido na Fonte"},
        {"ISSP", nullptr, "ISS", "o ISS Retido na Fonte", "o ISS Retido na Fonte"},
        {"RURALP", nullptr, "FUNRURAL", "a FUNRURAL Retido na Fonte", "FUNRURAL Retido na Fonte"},
        {"RATP", nullptr, "RAT", "o RAT Retido na Fonte", "o RAT Retido na Fonte"},
        {"SENARP", nullptr, "SENAR", "o SENAR Retido na Fonte", "o SENAR Retido na Fonte"},
        {"DescontoP", "Contas a Pagar - Baixas", "Descontos Rec.", "Descontos Recebidos", "Descontos Recebidos"},
        {"JurosP", nullptr, "Juros Pagos", "Juros Pagos", "Juros Pagos"},
        {"MultaP", nullptr, "Multas Pagas", "Multas Pagas", "Multas Pagas"},
        {"AbatimentoP", nullptr, "Outros Abatimentos", "outros abatimentos recebidos", "outros abatimentos recebidos"},
        {"AcrescimoP", nullptr, "Outros Acréscimos", "outros acréscimos pagos", "outros acréscimos pagos"},
        {"IRRFR", "Contas a Receber - Impostos", "IRRF", "o IRRF Retido na Fonte", "o IRRF Retido na Fonte"},
        {"INSSR", nullptr, "INSS", "o INSS Retido na Fonte", "o INSS Retido na Fonte"},
        {"CSLLR", nullptr, "CSLL", "a CSLL Retido na Fonte", "a CSLL Retido na Fonte"},
        {"COFINSR", nullptr, "COFINS", "a COFINS Retido na Fonte", "a COFINS Retido na Fonte"},
        {"PISR", nullptr, "PIS/PASEP", "o PIS/PASEP Retido na Fonte", "o PIS/PASEP Retido na Fonte"},
        {"ISSR", nullptr, "ISS", "o ISS Retido na Fonte", "o ISS Retido na Fonte"},
        {"DescontoR", "Contas a Receber - Baixas", "Descontos Conc.", "Descontos concedidos", "Descontos concedidos"},
        {"JurosR", nullptr, "Juros Recebidos", "Juros recebidos", "Juros recebidos"},
        {"MultaR", nullptr, "Multas Recebidas", "Multas recebidas", "Multas recebidas"},
        {"AbatimentoR", nullptr, "Outros Abatimentos", "outros abatimentos concedidos",
         "outros abatimentos concedidos"},
        {"AcrescimoR", nullptr, "Outros Acréscimos", "outros acréscimos recebidos", "outros acréscimos recebidos"},
        {"VMAtivAReal", "Variação Cambial a Realizar", "Ativo", "a Variação Cambial", "Variação Cambial"},
        {"VMPassAReal", nullptr, "Passivo", "a Variação Cambial", "Variação Cambial"},
        {"VMAtivReal", "Variação Cambial Realizada", "Ativo", "a Variação Cambial", "Variação Cambial"},
        {"VMPassReal", nullptr, "Passivo", "a Variação Cambial", "Variação Cambial"},
    }};
    return eventos;
}

namespace {
// Window rows (0-based) of the settlements, taxes and exchange variation.
std::array<int, EventosContabeis> ordem(std::initializer_list<std::pair<int, int>> blocos) {
    // The blocks must add up to exactly EventosContabeis rows: fewer would leave trailing zeros
    // that repeat event 0, more would write past the end of the array.
    std::array<int, EventosContabeis> o{};
    int n = 0;
    for (auto [de, ate] : blocos)
        for (int i = de; i <= ate; ++i) o[n++] = i - 1;
    return o;
}
} // namespace

// Column order of the PARAMCONTAS statements: payable settlements, payable taxes, receivable
// settlements, receivable taxes, exchange variation. The indexes run 9-13, 0-8, 20-24, 14-19,
// 25-28, which covers the 29 events once each. Names and values both follow this order, so a
// change here moves them together.
const std::array<int, EventosContabeis>& OrdemColunasEventos() {
    static const auto o = ordem({{10, 14}, {1, 9}, {21, 25}, {15, 20}, {26, 29}});
    return o;
}

// Order in which codes are checked, and so which bad code is reported first: both settlement
// groups come before the taxes, and receivable taxes before payable ones. It has no effect on how
// the values are stored.
const std::array<int, EventosContabeis>& OrdemVerificacaoEventos() {
    static const auto o = ordem({{10, 14}, {21, 25}, {15, 20}, {1, 9}, {26, 29}});
    return o;
}

QString ContaDigitada(const QString& texto) { return ChaveDaColuna(SemAspas(texto), 10); }

// Pads a short code with zeros to three characters: "7" becomes "0007" and its last three are
// "007"; an empty text becomes "000". A code longer than three returns uncut, so that a lookup
// sees what was typed instead of matching its last three characters.
QString HistoricoDigitado(const QString& texto) {
    const QString t = SemAspas(texto);
    if (t.size() > 3) return t;
    return ("000" + t).right(3);
}

namespace {

// Company and plan first, then every CC column, then every HIST column: CODIGOEMP, PLANOCONTAS,
// CCDescontoP ... HISTDescontoP ... The values must be bound in this same order.
QStringList colunasParamContas() {
    QStringList c{"CODIGOEMP", "PLANOCONTAS"};
    for (int i : OrdemColunasEventos()) c << QString("CC") + Eventos()[i].sufixo;
    for (int i : OrdemColunasEventos()) c << QString("HIST") + Eventos()[i].sufixo;
    return c;
}

// Binds all accounts and then all histories, matching colunasParamContas from its third column on.
// Company and plan are left to the caller because the insert and the update place the company
// differently.
db::Params valoresParamContas(const ParamContas& p) {
    db::Params v;
    for (int i : OrdemColunasEventos()) v.push_back(p.contas[i]);
    for (int i : OrdemColunasEventos()) v.push_back(p.historicos[i]);
    return v;
}

} // namespace

// Empty when the company has no row, which differs from a row whose codes are all blank. Columns
// are found by name, so this loop can follow the table order and needn't follow the column order
// of the writes.
std::optional<ParamContas> LeParamContas(const QString& empresa) {
    const db::Recordset rs = banco().snapshot("SELECT * FROM PARAMCONTAS WHERE CODIGOEMP = ?", {empresa});
    if (rs.eof()) return std::nullopt;
    ParamContas p;
    p.plano = texto(rs["PLANOCONTAS"]);
    for (int i = 0; i < EventosContabeis; ++i) {
        p.contas[i] = texto(rs[QString("CC") + Eventos()[i].sufixo]);
        p.historicos[i] = texto(rs[QString("HIST") + Eventos()[i].sufixo]);
    }
    return p;
}

// No value means the history doesn't exist; an existing history with a null name gives an empty
// string, which still counts as found.
std::optional<QString> NomeHistorico(const QString& empresa, const QString& codigo) {
    const db::Recordset rs =
        banco().snapshot("SELECT CODIGO, NOME FROM HISTORICO WHERE CODIGOEMP = ? AND CODIGO = ?", {empresa, codigo});
    if (rs.eof()) return std::nullopt;
    return texto(rs["NOME"]);
}

// Checks every account before any history, so a bad history is reported only once all accounts
// pass. The result carries the index into Eventos(), not the position in the checking order, and
// true when the refused code is the history. Blank codes are looked up like the others. Each check
// is a lookup of its own, and the search stops at the first refusal.
std::optional<CodigoRecusado> PrimeiroCodigoRecusado(const QString& empresa, const ParamContas& p) {
    for (int i : OrdemVerificacaoEventos())
        if (!DescricaoContaAnalitica(empresa, p.plano, p.contas[i])) return CodigoRecusado{i, false};
    for (int i : OrdemVerificacaoEventos())
        if (!NomeHistorico(empresa, p.historicos[i])) return CodigoRecusado{i, true};
    return std::nullopt;
}

void InsereParamContas(const QString& empresa, const ParamContas& p) {
    const QStringList colunas = colunasParamContas();
    QStringList marcas;
    // One marker per column, counted from the list itself, so a new event in the table widens the
    // statement without further changes.
    for (int i = 0; i < colunas.size(); ++i) marcas << "?";
    // Company and plan lead because they are the first two columns of the list.
    db::Params v{empresa, p.plano};
    for (const db::Param& x : valoresParamContas(p)) v.push_back(x);
    banco().execute("INSERT INTO PARAMCONTAS (" + colunas.join(", ") + ") VALUES (" + marcas.join(", ") + ")", v);
}

int AlteraParamContas(const QString& empresa, const ParamContas& p) {
    // Drops CODIGOEMP from the SET list: the company is the key, so its value is bound last, for
    // the WHERE, instead of first as in the insert.
    const QStringList colunas = colunasParamContas().mid(1);
    QStringList sets;
    for (const QString& c : colunas) sets << c + " = ?";
    db::Params v{p.plano};
    for (const db::Param& x : valoresParamContas(p)) v.push_back(x);
    v.push_back(empresa);
    return banco().execute("UPDATE PARAMCONTAS SET " + sets.join(", ") + " WHERE CODIGOEMP = ?", v);
}

int ExcluiParamContas(const QString& empresa) {
    return banco().execute("DELETE FROM PARAMCONTAS WHERE CODIGOEMP = ?", {empresa});
}

// ---- Tax posting timing -----------------------------------------------------

const std::array<ImpostoRetido, ImpostosRetidos>& Impostos() {
    // As with the events, the position is the tax's index in MomentosImpostos. The nine payable
    // taxes (true) come first, then the six receivable ones (false); the first text is the
    // PARAMCTBIMP column.
    static const std::array<ImpostoRetido, ImpostosRetidos> impostos = {{
        {"PerCPAIRRF", "optDataCPAIRRF", "IRRF", true},
        {"PerCPAINSS", "optDataCPAINSS", "INSS", true},
        {"PerCPACSLL", "optDataCPACSLL", "CSLL", true},
        {"PerCPACOFINS", "optDataCPACOFINS", "COFINS", true},
        {"PerCPAPIS", "optDataCPAPIS", "PIS/PASEP", true},
        {"PerCPAISS", "optDataCPAISS", "ISS", true},
        {"PerCPARURAL", "optDataCPARURAL", "FUNRURAL", true},
        {"PerCPARAT", "optDataCPARAT", "RAT", true},
        {"PerCPASENAR", "optDataCPASENAR", "SENAR", true},
        {"PerCRBIRRF", "optDataPerIRRF", "IRRF", false},
        {"PerCRBINSS", "optDataPerINSS", "INSS", false},
        {"PerCRBCSLL", "optDataPerCSLL", "CSLL", false},
        {"PerCRBCOFINS", "optDataPerCOFINS", "COFINS", false},
        {"PerCRBPIS", "optDataPerPIS", "PIS/PASEP", false},
        {"PerCRBISS", "optDataPerISS", "ISS", false},
    }};
    return impostos;
}

std::optional<MomentosImpostos> LeParamCtbImp(const QString& empresa) {
    const db::Recordset rs = banco().snapshot("SELECT * FROM PARAMCTBIMP WHERE CODIGOEMP = ?", {empresa});
    if (rs.eof()) return std::nullopt;
    MomentosImpostos m{};
    // Only an exact "R" reads as true; "B", a null or any other text reads as false. Saving what
    // was read therefore turns such a value into "B".
    for (int i = 0; i < ImpostosRetidos; ++i) m[i] = texto(rs[Impostos()[i].coluna]) == "R";
    return m;
}

namespace {
// Reverse of the reading above: true is stored as "R" and false as "B", one value per tax in the
// order of Impostos().
db::Params valoresImpostos(const MomentosImpostos& m) {
    db::Params v;
    for (bool registro : m) v.push_back(QString(registro ? "R" : "B"));
    return v;
}
} // namespace

void InsereParamCtbImp(const QString& empresa, const MomentosImpostos& m, const QDate& data, const QString& usuario) {
    // Columns and markers grow side by side: company, the taxes in table order, then date and
    // user. The values below are appended in that same sequence.
    QStringList colunas{"CodigoEmp"}, marcas{"?"};
    for (const ImpostoRetido& i : Impostos()) {
        colunas << i.coluna;
        marcas << "?";
    }
    colunas << "DataAtual"
            << "CodigoMatricula";
    marcas << "?"
           << "?";
    db::Params v{empresa};
    for (const db::Param& x : valoresImpostos(m)) v.push_back(x);
    v.push_back(data);
    v.push_back(usuario);
    banco().execute("INSERT INTO PARAMCTBIMP (" + colunas.join(", ") + ") VALUES (" + marcas.join(", ") + ")", v);
}

int AlteraParamCtbImp(const QString& empresa, const MomentosImpostos& m, const QDate& data, const QString& usuario) {
    QStringList sets;
    for (const ImpostoRetido& i : Impostos()) sets << QString(i.coluna) + " = ?";
    sets << "DataAtual = ?"
         << "CodigoMatricula = ?";
    // Here the tax values come first and the company last, since the company appears only in the
    // WHERE.
    db::Params v = valoresImpostos(m);
    v.push_back(data);
    v.push_back(usuario);
    v.push_back(empresa);
    return banco().execute("UPDATE PARAMCTBIMP SET " + sets.join(", ") + " WHERE CODIGOEMP = ?", v);
}

int ExcluiParamCtbImp(const QString& empresa) {
    return banco().execute("DELETE FROM PARAMCTBIMP WHERE CODIGOEMP = ?", {empresa});
}

// ---- Category x application accounts ----------------------------------------

std::optional<CategoriaAplicacao> LeCategoriaAplicacao(const QString& empresa, const QString& categoria,
                                                       const QString& aplicacao) {
    const db::Recordset rs = banco().snapshot(
        "SELECT * FROM CCategoriaAplicacao WHERE CodigoEmp = ? AND Categoria = ? AND Aplicacao = ?",
        {empresa, categoria, aplicacao});
    if (rs.eof()) return std::nullopt;
    // The Descricao column fills the field that the writers below know as observacao. Fields are
    // set by position, so this list must keep the order of the struct's members.
    return CategoriaAplicacao{texto(rs["Categoria"]), texto(rs["Aplicacao"]), texto(rs["PlanoContas"]),
                              texto(rs["ContaContabilC"]), texto(rs["ContaContabilD"]), texto(rs["Descricao"])};
}

void InsereCategoriaAplicacao(const QString& empresa, const CategoriaAplicacao& c, const QDate& data,
                              const QString& usuario) {
    banco().execute("INSERT INTO CCategoriaAplicacao (CodigoEmp, Categoria, Aplicacao, PlanoContas, ContaContabilC, "
                    "ContaContabilD, Descricao, DataAtual, CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {empresa, c.categoria, c.aplicacao, c.plano, c.contaCredito, c.contaDebito, c.observacao, data,
                     usuario});
}

int AlteraCategoriaAplicacao(const QString& empresa, const CategoriaAplicacao& c, const QDate& data,
                             const QString& usuario) {
    // Category and application appear only in the WHERE, so an update can't move a rule to another
    // key; that takes a delete and an insert. The key values are bound after the new ones for the
    // same reason.
    return banco().execute("UPDATE CCategoriaAplicacao SET PlanoContas = ?, ContaContabilC = ?, ContaContabilD = ?, "
                           "Descricao = ?, DataAtual = ?, CodigoMatricula = ? WHERE CodigoEmp = ? AND Categoria = ? "
                           "AND Aplicacao = ?",
                           {c.plano, c.contaCredito, c.contaDebito, c.observacao, data, usuario, empresa, c.categoria,
                            c.aplicacao});
}

int ExcluiCategoriaAplicacao(const QString& empresa, const QString& categoria, const QString& aplicacao) {
    return banco().execute("DELETE FROM CCategoriaAplicacao WHERE CodigoEmp = ? AND Categoria = ? AND Aplicacao = ?",
                           {empresa, categoria, aplicacao});
}

int ExcluiCategoria(const QString& empresa, const QString& categoria) {
    // Removes the category's rules for every application of the company, unlike the function
    // above, which removes a single pair.
    return banco().execute("DELETE FROM CCategoriaAplicacao WHERE CodigoEmp = ? AND Categoria = ?",
                           {empresa, categoria});
}

namespace {

// Rules created by the range copies get 80 blanks as their description, even when the source rule
// has one.
const QString Observacao80(80, ' ');

// A GRLAAPDT row of the company for the application `coluna`, its centre in the range.
QString condicaoCentro(const QString& coluna, const QString& empresa, const std::optional<Faixa>& centros,
                       db::Params& v) {
    // Appends its values to `v` as it builds the text, so it must be called when everything to its
    // left in the statement is already bound. Without a centre range, any GRLAAPDT row linking the
    // company to the application is enough.
    QString s = " AND EXISTS (SELECT 1 FROM GRLAAPDT D WHERE D.AAPDT_EMPRESA = ? AND D.AAPDT_APLICACAO = " + coluna;
    v.push_back(empresa);
    if (centros) {
        s += " AND " + FaixaSql("D.AAPDT_CENTRO", centros->inicial, centros->final_, v);
    }
    return s + ")";
}

// "Both or neither" of a pair sets nothing.
QString condicaoPar(bool sim, bool nao, const char* coluna, const char* valorSim, const char* valorNao) {
    // Equal flags put no restriction on the column. With receita ticked and despesa not, the
    // result is " AND N.Grupo = 'R'"; the reverse gives 'D'. The values are fixed literals, so
    // nothing is added to the parameters.
    if (sim == nao) return {};
    return QString(" AND N.%1 = '%2'").arg(coluna, sim ? valorSim : valorNao);
}

} // namespace

// Gives one category the same plan and accounts for each application of the range, through a
// single INSERT ... SELECT over GRLAAPLC. Applications that already have a rule for the category
// keep it unchanged, and those without a GRLAAPDT row for the company are left out even when no
// centre range is given.
ResultadoCopiaFaixa CopiaFaixaAplicacoes(const CopiaPorAplicacao& c) {
    db::Params v{c.empresa, c.categoria, c.plano, c.contaCredito, c.contaDebito, Observacao80, c.data, c.usuario};
    // The first eight values fill the SELECT list. FaixaSql then adds its own, and only afterwards
    // come company and category for the NOT EXISTS; moving this call would shift the values onto
    // the wrong markers.
    const QString aplicacoes = FaixaSql("A.AAPLC_CODIGO", c.aplicacoes.inicial, c.aplicacoes.final_, v);
    v.push_back(c.empresa);
    v.push_back(c.categoria);
    QString sql =
        "INSERT INTO CCategoriaAplicacao (CodigoEmp, Categoria, Aplicacao, PlanoContas, ContaContabilC, "
        "ContaContabilD, Descricao, DataAtual, CodigoMatricula) "
        "SELECT ?, ?, A.AAPLC_CODIGO, ?, ?, ?, ?, ?, ? FROM GRLAAPLC A "
        "WHERE " +
        aplicacoes +
        " AND NOT EXISTS (SELECT 1 FROM CCategoriaAplicacao X WHERE X.CodigoEmp = ? AND X.Categoria = ? "
        "AND X.Aplicacao = A.AAPLC_CODIGO)";
    sql += condicaoCentro("A.AAPLC_CODIGO", c.empresa, c.centros, v);
    db::Transaction tr(banco());
    ResultadoCopiaFaixa r;
    r.gravados = banco().execute(sql, v);
    // No separate count is made here: the selected figure is simply the number of rows inserted,
    // so applications skipped because they had a rule don't show in it.
    r.selecionados = r.gravados;
    tr.commit();
    return r;
}

// Copies the rules of one source category to every active category of the range that passes the
// ticked kinds. The two result figures count different things: selecionados the target categories,
// gravados the rules inserted. With 3 categories and 4 source rules, up to 12 rows are written,
// fewer where a target already has a rule for the application.
ResultadoCopiaFaixa CopiaFaixaCategorias(const CopiaPorCategoria& c) {
    // The categories of the range and the ticked kinds; the range's values appended.
    const auto novas = [&c](db::Params& v) {
        // Built twice, for the count and for the insert, each time with its own parameter list, so
        // both apply the same filter to the categories.
        QString s = " N.Inativa = '0' AND " + FaixaSql("N.Codigo", c.categorias.inicial, c.categorias.final_, v);
        s += condicaoPar(c.receita, c.despesa, "Grupo", "R", "D");
        s += condicaoPar(c.adiantamento, c.semAdiantamento, "PermAdiant", "S", "N");
        s += condicaoPar(c.transferencia, c.semTransferencia, "PermTransf", "S", "N");
        return s;
    };

    db::Transaction tr(banco());
    ResultadoCopiaFaixa r;
    db::Params contagem;
    const QString selecao = novas(contagem);
    r.selecionados = banco().snapshot("SELECT count(*) AS N FROM Categoria N WHERE" + selecao, contagem)["N"].toInt();
    // With no target category there is nothing to insert, and the function leaves without a
    // commit. Rows skipped as existing don't lead here: then selecionados is positive and gravados
    // may be 0.
    if (r.selecionados == 0) return r;
    db::Params v{Observacao80, c.data, c.usuario, c.empresa, c.categoria};
    // One range at a time: each appends its values in the order of the statement.
    QString aplicacoes = FaixaSql("O.Aplicacao", c.aplicacoes.inicial, c.aplicacoes.final_, v);
    // Both ranges test the source rule's application, so only applications lying in both are
    // copied.
    aplicacoes += " AND " + FaixaSql("O.Aplicacao", c.aplicacoesOrigem.inicial, c.aplicacoesOrigem.final_, v);
    QString sql = "INSERT INTO CCategoriaAplicacao (CodigoEmp, Categoria, Aplicacao, PlanoContas, ContaContabilC, "
                  "ContaContabilD, Descricao, DataAtual, CodigoMatricula) "
                  "SELECT O.CodigoEmp, N.Codigo, O.Aplicacao, O.PlanoContas, O.ContaContabilC, O.ContaContabilD, "
                  "?, ?, ? FROM CCategoriaAplicacao O, Categoria N "
                  "WHERE O.CodigoEmp = ? AND O.Categoria = ? AND " +
                  aplicacoes + " AND" + novas(v);
    // The centre condition applies only when a range was given; unlike the copy by application, no
    // GRLAAPDT row is required otherwise.
    if (c.centros) sql += condicaoCentro("O.Aplicacao", c.empresa, c.centros, v);
    // Also covers a source category that falls inside its own target range: its rules exist
    // already, so none is duplicated.
    sql += " AND NOT EXISTS (SELECT 1 FROM CCategoriaAplicacao NOVA WHERE NOVA.CodigoEmp = O.CodigoEmp "
           "AND NOVA.Categoria = N.Codigo AND NOVA.Aplicacao = O.Aplicacao)";
    r.gravados = banco().execute(sql, v);
    tr.commit();
    return r;
}

// Copies one table's rules from company `atual` to each permitted company of the range. Every
// target has its own transaction and is added to `feitas` only after its commit, so if a later one
// fails, the caller still holds the list of those already stored. A table name other than the
// three below, compared in upper case, copies nothing.
void CopiaRegrasEmpresas(const QString& tabela, const QString& atual, const QString& inicial, const QString& final,
                         const QString& matricula, const QDate& data, QList<CopiaFeita>& feitas) {
    // The statement's markers, in order: a = target, d = date, u = user, o = source.
    QString sql, marcas;
    if (tabela == "PARAMCTBIMP") {
        QStringList colunas;
        for (const ImpostoRetido& i : Impostos()) colunas << QString::fromLatin1(i.coluna);
        const QString lista = colunas.join(", ");
        // PARAMCTBIMP is treated as one row per company: a target that has any row keeps it whole,
        // with no merging of single taxes.
        sql = "INSERT INTO PARAMCTBIMP (CodigoEmp, " + lista + ", DataAtual, CodigoMatricula) SELECT ?, " + lista +
              ", ?, ? FROM PARAMCTBIMP WHERE CodigoEmp = ? "
              "AND NOT EXISTS (SELECT * FROM PARAMCTBIMP NOVODOC WHERE NOVODOC.CodigoEmp = ?)";
        marcas = "aduoa";
    } else if (tabela == "CCATEGORIAAPLICACAO") {
        // A rule is copied only if the target company has both its credit and debit accounts under
        // the same plan code, and a GRLAAPDT row for the application. Rules that fail are passed
        // over silently; the remaining ones still go in.
        sql = "INSERT INTO CCategoriaAplicacao (CodigoEmp, Categoria, Aplicacao, PlanoContas, ContaContabilC, "
              "ContaContabilD, Descricao, DataAtual, CodigoMatricula) "
              "SELECT ?, O.Categoria, O.Aplicacao, O.PlanoContas, O.ContaContabilC, O.ContaContabilD, "
              "O.Descricao, ?, ? FROM CCategoriaAplicacao O WHERE O.CodigoEmp = ? "
              "AND NOT EXISTS (SELECT * FROM CCategoriaAplicacao NOVODOC WHERE NOVODOC.CodigoEmp = ? "
              "AND NOVODOC.Categoria = O.Categoria AND NOVODOC.Aplicacao = O.Aplicacao) "
              "AND EXISTS (SELECT * FROM PLANODETALHE P WHERE P.CODIGOEMP = ? "
              "AND P.CODIGOPLANO = O.PlanoContas AND P.CODIGOCONTA = O.ContaContabilC) "
              "AND EXISTS (SELECT * FROM PLANODETALHE P WHERE P.CODIGOEMP = ? "
              "AND P.CODIGOPLANO = O.PlanoContas AND P.CODIGOCONTA = O.ContaContabilD) "
              "AND EXISTS (SELECT * FROM GRLAAPDT A WHERE A.AAPDT_EMPRESA = ? AND A.AAPDT_APLICACAO = O.Aplicacao)";
        marcas = "aduoaaaa";
    } else if (tabela == "CCTIPOEMPRESAVM") {
        sql = "INSERT INTO CCTIPOEMPRESAVM (CODIGOEMP, TipoEmpresa, CodigoEmpresa, PlanoContas, CCVMAtivAReal, "
              "CCVMPassAReal, CCVMAtivReal, CCVMPassReal, Descricao, DATAATUAL, CODIGOMATRICULA) "
              "SELECT ?, O.TipoEmpresa, O.CodigoEmpresa, O.PlanoContas, O.CCVMAtivAReal, O.CCVMPassAReal, "
              "O.CCVMAtivReal, O.CCVMPassReal, O.Descricao, ?, ? FROM CCTIPOEMPRESAVM O WHERE O.CODIGOEMP = ? "
              "AND NOT EXISTS (SELECT * FROM CCTIPOEMPRESAVM NOVODOC WHERE NOVODOC.CODIGOEMP = ? "
              "AND NOVODOC.TipoEmpresa = O.TipoEmpresa AND NOVODOC.CodigoEmpresa = O.CodigoEmpresa)";
        // Each of the four accounts must exist in the target's plan. Every pass adds one marker,
        // matched by the last four letters "a" below; a change in the number of accounts needs the
        // same change there.
        for (const char* conta : {"CCVMAtivAReal", "CCVMAtivReal", "CCVMPassAReal", "CCVMPassReal"})
            sql += QString(" AND EXISTS (SELECT * FROM PLANODETALHE P WHERE P.CODIGOEMP = ? "
                           "AND P.CODIGOPLANO = O.PlanoContas AND P.CODIGOCONTA = O.%1)")
                       .arg(conta);
        marcas = "aduoaaaaa";
    }
    const QStringList alvos = EmpresasPermitidas(atual, inicial, final, matricula);
    if (sql.isEmpty()) return;
    for (const QString& alvo : alvos) {
        db::Params v;
        // Translates the letters into values, one per "?". For "aduoa" the binding is target,
        // date, user, source, target; the letters must match the statement's markers in number and
        // order.
        for (QChar m : marcas) {
            if (m == 'a') v.emplace_back(alvo);
            else if (m == 'd') v.emplace_back(data);
            else if (m == 'u') v.emplace_back(matricula);
            else v.emplace_back(atual);
        }
        db::Transaction tr(banco());
        const long n = banco().execute(sql, v);
        tr.commit();
        // A target where nothing was inserted is still listed, with a count of 0.
        feitas.append({alvo, n});
    }
}

} // namespace zeko::accounting
