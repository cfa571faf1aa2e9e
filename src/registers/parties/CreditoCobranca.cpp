/*
 * Keeps a party's credit, collection and payment data, with the log of credit situations and the
 * party's own advance account. The single-party saves and deletions open no transaction, so their
 * several statements stand or fall together only inside one of the caller's; the range change and
 * the repointing of open instalments open their own. The advance account follows the
 * `usaAdiantamento` flag of each save. SQL conditions are built by helpers that also collect the
 * bound values, and those values must be placed in the order of the markers.
 */
#include "registers/parties/CreditoCobranca.h"

#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/finance/RegrasBanco.h"

#include <QDateTime>

namespace zeko::registers {

namespace {

QString empresa() { return sessao().EmpresaCodigo; }
QString usuario() { return AjustaLargura(sessao().UsuarioMatricula, 15); }

// The bank and agency that hold the advance accounts, taken from the company's standard account of
// type 'AD'.
struct AgenciaAdiantamento {
    QString banco, agencia;
};
std::optional<AgenciaAdiantamento> agenciaAdiantamento(db::Database& db) {
    const db::Recordset rs = db.snapshot(
        "SELECT CodigoBanco, CodigoAgencia FROM ContaPadrao WHERE CodigoEmp = ? AND Tipo = 'AD'", {empresa()});
    if (rs.eof()) return std::nullopt;
    // Both parts are brought to their column widths because `ContaAdiantamentoCFT` joins them with
    // the account into one text without separators.
    return AgenciaAdiantamento{AjustaLargura(rs["CodigoBanco"].toString(), 3),
                               AjustaLargura(rs["CodigoAgencia"].toString(), 10)};
}

// A query without a row or with a null result counts as 0.
long contaLinhas(db::Database& db, const QString& sql, const db::Params& p) {
    const db::Recordset rs = db.snapshot(sql, p);
    return rs.eof() || rs.field(0).isNull() ? 0 : rs.field(0).toString().toLong();
}

// The party's documents in the payables and receivables modules; a unit and
// company narrow them.
long documentos(db::Database& db, const QString& tipo, const QString& codigo, const QString& empresa = {},
                const QString& unidade = {}) {
    long n = 0;
    for (const char* tabela : {"DocumentoP", "DocumentoR"}) {
        QString sql = QString("SELECT COUNT(*) AS TITULOS FROM %1 WHERE TipoEmpresa = ? AND CodigoEmpresa = ?")
                          .arg(tabela);
        db::Params p{tipo, codigo};
        // `unidade` has effect only together with `empresa`; without a company the documents of
        // all companies are counted. The parameter hides the function `empresa()` inside this
        // body.
        if (!empresa.isEmpty()) {
            sql += " AND CodigoEmp = ? AND CodigoUnidade = ?";
            p.push_back(empresa);
            p.push_back(unidade);
        }
        n += contaLinhas(db, sql, p);
    }
    return n;
}

// The row takes the caller's `agora`, so it bears the same time as the change it records. The
// overdue columns do not apply to a manual change: the days and both amounts are written as zero
// and the due date limit is the day itself.
void insereLog(db::Database& db, const QString& tipo, const QString& codigo, const QString& operacao,
               const QString& antes, const QString& depois, const QDateTime& agora) {
    db.execute("INSERT INTO LogCredito (CodigoEmp, TipoEmpresa, CodigoEmpresa, DataLog, Operacao, SituacaoAnt, "
               "SituacaoPos, VencimentoAte, ValorMin, DiasAtraso, ValorAtraso, CodigoMatricula) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)",
               {empresa(), tipo, codigo, agora, operacao, antes, depois, agora.date(), Money(), Money(), usuario()});
}

// The parties of a range: the condition on SUPAEMPR and its values.
QString condicaoFaixa(const AlteracaoFaixa& a, db::Params& p, const QString& tipo, const QString& codigo) {
    // Appends to `p` in marker order: first code, last code, then one value per type. `tipo` and
    // `codigo` are column names put into the SQL, not values. At least one type is required, as an
    // empty IN list is invalid SQL; `ValidaAlteracaoFaixa` refuses that case.
    p.push_back(a.inicial);
    p.push_back(a.final);
    QStringList marcas;
    for (const QString& t : a.tipos) {
        marcas << "?";
        p.push_back(t);
    }
    // Codes are compared as text, which matches their numeric order only while both limits are
    // zero-padded to the width of the stored code.
    QString sql = QString(" EXISTS (SELECT 1 FROM SUPAEMPR S WHERE S.AEMPR_TIPO = %1 AND S.AEMPR_CODIGO = %2 "
                          "AND S.AEMPR_CODIGO >= ? AND S.AEMPR_CODIGO <= ? AND S.AEMPR_TIPO IN (%3)")
                      .arg(tipo, codigo, marcas.join(", "));
    // Both boxes or neither leave the status out. With only one, a party whose status is missing
    // from GRLASTEM is not in the range.
    if (a.ativas != a.inativas)
        sql += QString(" AND EXISTS (SELECT 1 FROM GRLASTEM G WHERE G.ASTEM_CODIGO = S.AEMPR_STATUS "
                       "AND G.ASTEM_INATIVO = '%1')")
                   .arg(a.ativas ? "N" : "S");
    return sql + ")";
}

// The open instalments of the payment data's unit that the repointing changes
// (as columns of ParcelaP, so that the UPDATE and the count share them).
QString condicaoParcelas(const DadosPagamento& d, db::Params& p) {
    // Replaces what `p` held, unlike `condicaoFaixa`, which appends. The first four values pick
    // the party within company and unit, the last three are the new account to compare with.
    p = {empresa(), d.unidade, d.tipo, d.codigo, d.banco, d.agencia, d.conta};
    // The null tests are needed because `<>` against a null is not true in SQL, so an instalment
    // without an account would be passed over. Instalments that already have this account do not
    // match, which keeps the count to real changes. Received instalments and those whose document
    // has status 'T ' are left out; a document with a null status stays in.
    QString sql =
        " ParcelaP.CodigoEmp = ? AND ParcelaP.CodigoUnidade = ? AND ParcelaP.TipoEmpresa = ? "
        "AND ParcelaP.CodigoEmpresa = ? AND ParcelaP.Recebimento IS NULL "
        "AND (ParcelaP.BancoCobranca IS NULL OR ParcelaP.AgenciaCobranca IS NULL OR ParcelaP.ContaCobranca IS NULL "
        "OR ParcelaP.BancoCobranca <> ? OR ParcelaP.AgenciaCobranca <> ? OR ParcelaP.ContaCobranca <> ?) "
        "AND EXISTS (SELECT 1 FROM DocumentoP D WHERE D.CodigoEmp = ParcelaP.CodigoEmp AND D.CodigoUnidade = "
        "ParcelaP.CodigoUnidade AND D.TipoEmpresa = ParcelaP.TipoEmpresa AND D.CodigoEmpresa = ParcelaP.CodigoEmpresa "
        "AND D.CodigoDocumento = ParcelaP.CodigoDocumento AND D.Serie = ParcelaP.Serie AND D.Numero = ParcelaP.Numero "
        "AND (D.Status IS NULL OR D.Status <> 'T '))";
    // An instalment already present in one of these four tables keeps its account. The match uses
    // the whole eight-column key, so another instalment of the same document does not block it.
    for (const char* processo : {"BORDERO", "CREDITOCONTA", "CHEQUE", "REMESSAP"})
        sql += QString(" AND NOT EXISTS (SELECT 1 FROM %1 X WHERE X.CodigoEmp = ParcelaP.CodigoEmp AND "
                       "X.CodigoUnidade = ParcelaP.CodigoUnidade AND X.TipoEmpresa = ParcelaP.TipoEmpresa AND "
                       "X.CodigoEmpresa = ParcelaP.CodigoEmpresa AND X.CodigoDocumento = ParcelaP.CodigoDocumento AND "
                       "X.Serie = ParcelaP.Serie AND X.Numero = ParcelaP.Numero AND X.Parcela = ParcelaP.Parcela)")
                   .arg(processo);
    return sql;
}

} // namespace

// Answers nothing for each kind of refusal: no number, too large, negative, too many decimals or
// outside `faixa`. The caller cannot tell which one it was. A blank text reads as 0.
std::optional<Money> LeValorCobranca(const QString& texto, FaixaValor faixa) {
    const QString t = texto.trimmed().isEmpty() ? QString("0") : texto.trimmed();
    // The decimals typed, as the Brazilian reading takes the marks: more than the
    // column keeps are refused, never rounded away.
    int decimais = 0;
    // With a comma, the digits after the last one are decimals: "1,2345" has four. Without it, a
    // single point followed by exactly three digits is a thousands mark, so "1.234" has none,
    // while "12.5" has one.
    if (t.contains(',')) decimais = int(t.size() - t.lastIndexOf(',') - 1);
    else if (t.count('.') == 1 && t.size() - t.lastIndexOf('.') - 1 != 3) decimais = int(t.size() - t.lastIndexOf('.') - 1);
    // Amounts (`NaoNegativo`) take two decimals, percentages four.
    const int maximo = faixa == FaixaValor::NaoNegativo ? 2 : 4;
    std::optional<Money> v;
    try {
        v = Money::parseBr(t);
    } catch (const MoneyError&) {
        return std::nullopt; // past every amount: the field's own refusal
    }
    if (!v || decimais > maximo || v->isNegative()) return std::nullopt;
    const Money cem = Money::fromInteger(100);
    // The percentage ranges differ only at their upper end: 100 itself passes `AteCem` and is
    // refused by `AbaixoDeCem`. An amount is limited by what its column can hold.
    switch (faixa) {
    case FaixaValor::AbaixoDeCem: return *v < cem ? v : std::nullopt;
    case FaixaValor::AteCem: return *v <= cem ? v : std::nullopt;
    case FaixaValor::NaoNegativo: return CabeNaColuna(*v) ? v : std::nullopt;
    }
    return std::nullopt;
}

// Four decimals appear only when rounding to two would change the value: 2,5 is shown with two,
// 1,2345 with four.
QString TextoValorCobranca(Money valor) { return valor.toBr(valor.rounded(2) == valor ? 2 : 4, false); }

QString CodigoContaAdiantamento(const QString& tipo, const QString& codigo) {
    return bancos::ContaPropria(tipo, codigo);
}

// Empty has two meanings: the company has no advance agency, or the party has no account there.
// `semAgencia` tells them apart. Otherwise the answer is bank, agency and account joined in that
// order.
QString ContaAdiantamentoCFT(db::Database& db, const QString& tipo, const QString& codigo, bool* semAgencia) {
    const std::optional<AgenciaAdiantamento> ag = agenciaAdiantamento(db);
    if (semAgencia) *semAgencia = !ag;
    if (!ag) return {};
    const QString conta = CodigoContaAdiantamento(tipo, codigo);
    const db::Recordset rs = db.snapshot("SELECT 1 FROM CONTA WHERE CODIGOEMP = ? AND CodigoBanco = ? "
                                         "AND CodigoAgencia = ? AND Codigo = ?",
                                         {empresa(), ag->banco, ag->agencia, conta});
    return rs.eof() ? QString() : ag->banco + ag->agencia + conta;
}

ContaAdiantamentoFeita CriaContaAdiantamento(db::Database& db, const QString& tipo, const QString& codigo) {
    const std::optional<AgenciaAdiantamento> ag = agenciaAdiantamento(db);
    if (!ag) return ContaAdiantamentoFeita::SemAgencia;
    // Checked before creating, so a repeated save with the flag on leaves the existing account as
    // it is.
    if (!ContaAdiantamentoCFT(db, tipo, codigo).isEmpty()) return ContaAdiantamentoFeita::JaExiste;
    const bancos::ContaBancaria c{empresa(), ag->banco, ag->agencia, CodigoContaAdiantamento(tipo, codigo)};
    // A false answer from the creation is reported as `SemEmpresa`.
    return bancos::CriaContaPropria(db, c, tipo, codigo, sessao().UsuarioMatricula)
               ? ContaAdiantamentoFeita::Criada
               : ContaAdiantamentoFeita::SemEmpresa;
}

// `Excluida` means that the delete was run, not that a row went: the answer is the same when the
// account did not exist or was kept because it is in use.
ContaAdiantamentoFeita ExcluiContaAdiantamento(db::Database& db, const QString& tipo, const QString& codigo) {
    const std::optional<AgenciaAdiantamento> ag = agenciaAdiantamento(db);
    if (!ag) return ContaAdiantamentoFeita::SemAgencia;
    // An account in use stays without a word. The bank movements are checked
    // here too: the account's guard would otherwise refuse the delete.
    QString sql = "DELETE FROM CONTA WHERE CODIGOEMP = ? AND CodigoBanco = ? AND CodigoAgencia = ? AND Codigo = ? "
                  "AND NOT EXISTS (SELECT 1 FROM ParamCRBTrn X WHERE X.CodigoEmp = CONTA.CODIGOEMP AND "
                  "X.CodigoBanco = CONTA.CodigoBanco AND X.CodigoAgencia = CONTA.CodigoAgencia AND "
                  "X.CodigoConta = CONTA.Codigo) "
                  "AND NOT EXISTS (SELECT 1 FROM MovimentoBanco X WHERE X.CodigoEmp = CONTA.CODIGOEMP AND "
                  "X.CodigoBanco = CONTA.CodigoBanco AND X.CodigoAgencia = CONTA.CodigoAgencia AND "
                  "X.CodigoConta = CONTA.Codigo)";
    // Four more conditions, one for each pair of table and column group: ParcelaR and ParcelaP,
    // each by its collection account and its receipt account. "%2" completes the column names, as
    // in BancoCobranca.
    for (const char* tabela : {"ParcelaR", "ParcelaP"})
        for (const char* conta : {"Cobranca", "Recebimento"})
            sql += QString(" AND NOT EXISTS (SELECT 1 FROM %1 X WHERE X.CodigoEmp = CONTA.CODIGOEMP AND "
                           "X.Banco%2 = CONTA.CodigoBanco AND X.Agencia%2 = CONTA.CodigoAgencia AND "
                           "X.Conta%2 = CONTA.Codigo)")
                       .arg(tabela, conta);
    db.execute(sql, {empresa(), ag->banco, ag->agencia, CodigoContaAdiantamento(tipo, codigo)});
    return ContaAdiantamentoFeita::Excluida;
}

// An update only: a party without a row in VNDAEMFD gets none, and the call passes without notice.
void EspelhaSituacaoCredito(db::Database& db, const QString& tipo, const QString& codigo, const QString& situacao) {
    db.execute("UPDATE VNDAEMFD SET AEMFD_SITUACAO = ? WHERE AEMFD_TIPO = ? AND AEMFD_CODIGO = ?",
               {situacao, tipo, codigo});
}

// The credit row belongs to the party, the collection row to the party within the current company.
// `situacaoLida` is the situation as read before editing and serves the log alone. The answer is
// the outcome of the advance account, which does not undo the other writes.
ContaAdiantamentoFeita GravaCreditoCobranca(db::Database& db, const CreditoCobranca& d, bool inclusao,
                                            bool usaAdiantamento, const QString& situacaoLida) {
    const QDateTime agora = ObtemDataHoraServidor();
    const Money limite = ValorExatoParaColuna(d.limite);
    if (inclusao)
        db.execute("INSERT INTO InfoCredCFT (TipoEmpresa, CodigoEmpresa, SituacaoCred, LimiteCred, Mercado, "
                   "CanalVendas, DataAtual, CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {d.tipo, d.codigo, d.situacao, limite, d.mercado, d.canal, agora, usuario()});
    else
        db.execute("UPDATE InfoCredCFT SET SituacaoCred = ?, LimiteCred = ?, Mercado = ?, CanalVendas = ?, "
                   "DataAtual = ?, CodigoMatricula = ? WHERE TipoEmpresa = ? AND CodigoEmpresa = ?",
                   {d.situacao, limite, d.mercado, d.canal, agora, usuario(), d.tipo, d.codigo});
    if (sessao().EmpresaUsaVxi == "S") EspelhaSituacaoCredito(db, d.tipo, d.codigo, d.situacao);
    // Bound by both statements below: the changed columns first, the key last, as the update's
    // WHERE needs. The insert therefore lists its columns in this same order.
    const db::Params cobranca{d.banco, d.agencia, d.conta, d.carteira, d.juros, d.percFinan,
                              d.percDescCom, agora, usuario(), empresa(), d.tipo, d.codigo};
    // `inclusao` says nothing about this table: a party with a credit row may have no collection
    // row in this company yet. The update is tried first and the insert follows when it changed no
    // row.
    if (db.execute("UPDATE InfoCobCFT SET CodigoBanco = ?, CodigoAgencia = ?, CodigoConta = ?, CodigoCarteira = ?, "
                   "PercentualJuros = ?, PercentualDescF = ?, PercentualDescC = ?, DataAtual = ?, "
                   "CodigoMatricula = ? WHERE CodigoEmp = ? AND TipoEmpresa = ? AND CodigoEmpresa = ?",
                   cobranca) == 0)
        db.execute("INSERT INTO InfoCobCFT (CodigoBanco, CodigoAgencia, CodigoConta, CodigoCarteira, "
                   "PercentualJuros, PercentualDescF, PercentualDescC, DataAtual, CodigoMatricula, CodigoEmp, "
                   "TipoEmpresa, CodigoEmpresa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   cobranca);
    const ContaAdiantamentoFeita conta = usaAdiantamento ? CriaContaAdiantamento(db, d.tipo, d.codigo)
                                                         : ExcluiContaAdiantamento(db, d.tipo, d.codigo);
    // A new record is logged with the same situation before and after. A change is logged only
    // when the situation differs, and the trimming keeps mere padding from counting as a
    // difference.
    if (inclusao) insereLog(db, d.tipo, d.codigo, "INCLUIRMAN", d.situacao, d.situacao, agora);
    else if (d.situacao.trimmed() != situacaoLida.trimmed())
        insereLog(db, d.tipo, d.codigo, "ALTERARMAN", situacaoLida, d.situacao, agora);
    return conta;
}

// The documents are counted over all companies because both deletes also cover all of them. The
// advance account is removed for the current company.
bool ExcluiCreditoCobranca(db::Database& db, const QString& tipo, const QString& codigo) {
    if (documentos(db, tipo, codigo) > 0) return false;
    db.execute("DELETE FROM InfoCobCFT WHERE TipoEmpresa = ? AND CodigoEmpresa = ?", {tipo, codigo});
    db.execute("DELETE FROM InfoCredCFT WHERE TipoEmpresa = ? AND CodigoEmpresa = ?", {tipo, codigo});
    ExcluiContaAdiantamento(db, tipo, codigo);
    return true;
}

FalhaFaixa ValidaAlteracaoFaixa(AlteracaoFaixa& a) {
    // The limits are normalized in `a` itself, and the later range conditions rely on it. Without
    // the padding "2" would compare greater than "10" as text; "00002" and "00010" compare
    // rightly. Equal limits pass and mean a single party.
    a.inicial = ZerosEsquerda(SemAspas(a.inicial).trimmed(), 5);
    a.final = ZerosEsquerda(SemAspas(a.final).trimmed(), 5);
    if (a.tipos.isEmpty()) return {"chkCliente", u("Pelo menos um tipo de Empresa deve ser escolhido")};
    if (a.inicial > a.final) return {u("txtCódigoEmpresaInicial"), u("Empresa inicial deve ser menor que final")};
    if (!a.ativas && !a.inativas) return {"OptAtributo(0)", u("Pelo menos um status deverá ser escolhido")};
    // At least one change must be chosen; otherwise the range change would have nothing to write.
    if (std::none_of(a.altera.begin(), a.altera.end(), [](bool b) { return b; }))
        return {"chkCliente", u("Pelo menos um tipo de alteração deve ser escolhido")};
    return {};
}

// The flags in `altera` choose the columns: 0 the account with its portfolio, 1 the financial
// discount, 2 the commercial discount, 3 the interest, 4 the limit, 5 the market, 6 the sales
// channel, 7 the situation. Flags 0 to 3 go to the collection rows, 4 to 7 to the credit rows.
// Only existing rows change; none is inserted for a party that lacks one.
int AlteraCobrancaOutrasEmpresas(db::Database& db, const AlteracaoFaixa& a) {
    db::Params p;
    const QString naFaixa = condicaoFaixa(a, p, "S.AEMPR_TIPO", "S.AEMPR_CODIGO");
    db::Params pc;
    const QString contaSql = "SELECT COUNT(*) FROM SUPAEMPR WHERE " +
                             condicaoFaixa(a, pc, "SUPAEMPR.AEMPR_TIPO", "SUPAEMPR.AEMPR_CODIGO");
    db::Transaction tr(db);
    // The parties in the range, which is also the answer; it can exceed the rows changed, since a
    // party may have no credit or collection row.
    const int partes = int(contaLinhas(db, contaSql, pc));
    if (partes == 0) return 0;
    const QDateTime agora = ObtemDataHoraServidor();
    const CreditoCobranca& v = a.valores;
    // Each statement needs the range on its own table's columns, with its own values. `make_pair`
    // takes `q` by reference and copies it after `condicaoFaixa` has filled it, so the pair holds
    // the values of the finished condition.
    const auto alvo = [&](const char* tabela) {
        db::Params q;
        return std::make_pair(condicaoFaixa(a, q, QString(tabela) + ".TipoEmpresa", QString(tabela) + ".CodigoEmpresa"),
                              q);
    };
    if (a.altera[4] || a.altera[5] || a.altera[6] || a.altera[7]) {
        const auto [onde, q] = alvo("InfoCredCFT");
        if (a.altera[7]) {
            // Logged with the change it records: the situation before it.
            db::Params l{empresa(), agora, v.situacao, agora.date(), Money(), Money(), usuario(), v.situacao};
            // The markers of the SELECT list and of the `<>` test come before the range, so the
            // range values go last. This insert must run before the update below, as it reads the
            // old situation from the row.
            l.insert(l.end(), q.begin(), q.end());
            db.execute("INSERT INTO LogCredito (CodigoEmp, TipoEmpresa, CodigoEmpresa, DataLog, Operacao, "
                       "SituacaoAnt, SituacaoPos, VencimentoAte, ValorMin, DiasAtraso, ValorAtraso, "
                       "CodigoMatricula) SELECT ?, TipoEmpresa, CodigoEmpresa, ?, 'ALTERARMAN', SituacaoCred, ?, "
                       "?, ?, 0, ?, ? FROM InfoCredCFT WHERE (SituacaoCred IS NULL OR SituacaoCred <> ?) AND " +
                           onde,
                       l);
        }
        QStringList sets;
        db::Params s;
        // Each column and its value are added in the same step, because the markers are
        // positional; splitting them would shift every later value.
        if (a.altera[7]) sets << "SituacaoCred = ?", s.push_back(v.situacao);
        if (a.altera[4]) sets << "LimiteCred = ?", s.push_back(ValorExatoParaColuna(v.limite));
        if (a.altera[5]) sets << "Mercado = ?", s.push_back(v.mercado);
        if (a.altera[6]) sets << "CanalVendas = ?", s.push_back(v.canal);
        // The date and the user are set whatever was chosen.
        sets << "DataAtual = ?"
             << "CodigoMatricula = ?";
        s.push_back(agora);
        s.push_back(usuario());
        s.insert(s.end(), q.begin(), q.end());
        db.execute("UPDATE InfoCredCFT SET " + sets.join(", ") + " WHERE " + onde, s);
        // Mirrors the situation only for parties that have a credit row, the same ones the update
        // above reached. The range is rebuilt on the alias C of the subquery.
        if (a.altera[7] && sessao().EmpresaUsaVxi == "S") {
            db::Params m{v.situacao};
            db::Params qc;
            const QString comCredito = condicaoFaixa(a, qc, "C.TipoEmpresa", "C.CodigoEmpresa");
            m.insert(m.end(), qc.begin(), qc.end());
            db.execute("UPDATE VNDAEMFD SET AEMFD_SITUACAO = ? WHERE EXISTS (SELECT 1 FROM InfoCredCFT C WHERE "
                       "C.TipoEmpresa = VNDAEMFD.AEMFD_TIPO AND C.CodigoEmpresa = VNDAEMFD.AEMFD_CODIGO AND " +
                           comCredito + ")",
                       m);
        }
    }
    if (a.altera[0] || a.altera[1] || a.altera[2] || a.altera[3]) {
        const auto [onde, q] = alvo("InfoCobCFT");
        QStringList sets;
        db::Params s;
        // Bank, agency, account and portfolio change together, as an account is identified only
        // within its bank and agency.
        if (a.altera[0]) {
            sets << "CodigoBanco = ?"
                 << "CodigoAgencia = ?"
                 << "CodigoConta = ?"
                 << "CodigoCarteira = ?";
            for (const QString& x : {v.banco, v.agencia, v.conta, v.carteira}) s.push_back(x);
        }
        if (a.altera[3]) sets << "PercentualJuros = ?", s.push_back(v.juros);
        if (a.altera[1]) sets << "PercentualDescF = ?", s.push_back(v.percFinan);
        if (a.altera[2]) sets << "PercentualDescC = ?", s.push_back(v.percDescCom);
        sets << "DataAtual = ?"
             << "CodigoMatricula = ?";
        s.push_back(agora);
        s.push_back(usuario());
        // The company goes between the SET values and the range values, where its marker stands.
        // Collection rows of other companies are left alone.
        s.push_back(empresa());
        s.insert(s.end(), q.begin(), q.end());
        db.execute("UPDATE InfoCobCFT SET " + sets.join(", ") + " WHERE CodigoEmp = ? AND " + onde, s);
    }
    tr.commit();
    return partes;
}

// An empty answer means accepted. `forma` is rewritten to two places ("5" becomes "05"), and
// `bancoForma` receives the bank consulted even when the form is then refused.
QString VerificaFormaPagamento(db::Database& db, QString& forma, const QString& bancoParte, QString* bancoForma) {
    if (forma.trimmed().isEmpty()) return u("Forma de Pagamento inválida, não pode ser brancos.");
    forma = ("00" + SemAspas(forma).trimmed()).right(2);
    const db::Recordset padrao =
        db.snapshot("SELECT CodigoBanco FROM ContaPadrao WHERE CodigoEmp = ? AND Tipo = 'CP'", {empresa()});
    // The bank of the company's standard account 'CP' takes precedence; the party's own bank
    // counts only without one. The refusal message follows the same choice.
    const QString banco = padrao.eof() ? bancoParte : AjustaLargura(padrao["CodigoBanco"].toString(), 3);
    if (bancoForma) *bancoForma = banco;
    const db::Recordset rs = db.snapshot(
        "SELECT 1 FROM FormaPagamento WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?", {empresa(), banco, forma});
    if (!rs.eof()) return {};
    return padrao.eof() ? u("Forma de Pagamento não cadastrado para Banco de Crédito. Verifique e corrija")
                        : u("Forma de Pagamento não cadastrada para Conta Padrão de Pagamentos. Verifique e corrija");
}

// Writes the payment row of one company and unit, then creates or removes the advance account by
// the flag. The update binds the account before the bank and the code before the type, unlike the
// insert, so the two value lists cannot be exchanged.
ContaAdiantamentoFeita GravaDadosPagamento(db::Database& db, const DadosPagamento& d, bool inclusao,
                                           bool usaAdiantamento) {
    const QString hoje = ObtemDataHoraServidor().date().toString("yyyyMMdd");
    if (inclusao)
        db.execute("INSERT INTO CPAAEMDF (AEMDF_EMPRESA, AEMDF_UNIDADE, AEMDF_TIPO, AEMDF_CODIGO, AEMDF_BANCO, "
                   "AEMDF_AGENCIA, AEMDF_CONTA_CORR, AEMDF_FORMA_PGTO, AEMDF_DATA_ULT_ATU, AEMDF_MATRICULA) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {empresa(), d.unidade, d.tipo, d.codigo, d.banco, d.agencia, d.conta, d.forma, hoje, usuario()});
    else
        db.execute("UPDATE CPAAEMDF SET AEMDF_CONTA_CORR = ?, AEMDF_BANCO = ?, AEMDF_AGENCIA = ?, "
                   "AEMDF_FORMA_PGTO = ?, AEMDF_DATA_ULT_ATU = ?, AEMDF_MATRICULA = ? WHERE AEMDF_EMPRESA = ? "
                   "AND AEMDF_UNIDADE = ? AND AEMDF_CODIGO = ? AND AEMDF_TIPO = ?",
                   {d.conta, d.banco, d.agencia, d.forma, hoje, usuario(), empresa(), d.unidade, d.codigo, d.tipo});
    return usaAdiantamento ? CriaContaAdiantamento(db, d.tipo, d.codigo)
                           : ExcluiContaAdiantamento(db, d.tipo, d.codigo);
}

bool ExcluiDadosPagamento(db::Database& db, const DadosPagamento& d) {
    // Only documents of this company and unit refuse the deletion; those of another unit do not.
    if (documentos(db, d.tipo, d.codigo, empresa(), d.unidade) > 0) return false;
    db.execute("DELETE FROM CPAAEMDF WHERE AEMDF_EMPRESA = ? AND AEMDF_UNIDADE = ? AND AEMDF_CODIGO = ? "
               "AND AEMDF_TIPO = ?",
               {empresa(), d.unidade, d.codigo, d.tipo});
    // The advance account serves the whole company, so it goes only with the last unit's row. The
    // count has to come after the delete, or it would still include the row being removed.
    if (contaLinhas(db, "SELECT COUNT(*) FROM CPAAEMDF WHERE AEMDF_EMPRESA = ? AND AEMDF_CODIGO = ? AND AEMDF_TIPO = ?",
                    {empresa(), d.codigo, d.tipo}) == 0)
        ExcluiContaAdiantamento(db, d.tipo, d.codigo);
    return true;
}

// Uses the same condition as `AtualizaTitulosAbertos`, so the number matches what that update
// would change if the data stay the same in between.
int ParcelasParaAtualizar(db::Database& db, const DadosPagamento& d) {
    db::Params p;
    const QString onde = condicaoParcelas(d, p);
    return int(contaLinhas(db, "SELECT COUNT(*) FROM ParcelaP WHERE " + onde, p));
}

int AtualizaTitulosAbertos(db::Database& db, const DadosPagamento& d) {
    db::Params p;
    const QString onde = condicaoParcelas(d, p);
    // The account is bound twice: first for the three SET markers, then again inside the
    // condition's seven values, ten in all.
    db::Params s{d.banco, d.agencia, d.conta};
    s.insert(s.end(), p.begin(), p.end());
    db::Transaction tr(db);
    // The answer is the number of instalments changed; running it again for the same account finds
    // none of them, as they no longer differ from it.
    const long n = db.execute("UPDATE ParcelaP SET BancoCobranca = ?, AgenciaCobranca = ?, ContaCobranca = ? "
                              "WHERE " +
                                  onde,
                              s);
    tr.commit();
    return int(n);
}

} // namespace zeko::registers
