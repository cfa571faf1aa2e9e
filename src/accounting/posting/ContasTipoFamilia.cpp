/*
 * Reads and maintains the accounts set up per party, per party type and per item family, and
 * copies them onto the party and item records. The first two groups use fixed tables; the family
 * group takes its table and column names from a DefinicaoFamilia, so one set of functions serves
 * both sales and materials. Account lists are matched by position throughout, from reading a row
 * to updating the item register. The bulk operations open their own transactions, while the
 * single-row ones run as plain statements.
 */
#include "accounting/posting/ContasTipoFamilia.h"

#include "common/Consultas.h"
#include "common/OrdemTexto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::accounting {

namespace {

// A database null becomes an empty string, so after reading the two can no longer be told apart.
QString texto(const db::Value& v) { return v.isNull() ? QString() : v.toString(); }

// This order is the order of contas[0] to contas[3]; the row reader, both inserts and the update
// rely on it.
const QString ColunasVariacao = "CCVMAtivAReal, CCVMPassAReal, CCVMAtivReal, CCVMPassReal";

} // namespace

// Pads short codes with zeros on the left to five characters: "42" becomes "00042" and an empty
// entry becomes "00000". Longer codes are returned uncut.
QString CodigoEmpresaDigitado(const QString& texto) {
    const QString t = SemAspas(texto);
    if (t.size() > 5) return t;
    return ("00000" + t).right(5);
}

// ---- Exchange-variation accounts per party -----------------------------------

VariacaoEmpresa VariacaoDaLinha(const db::Recordset& rs) {
    // Filled by position, so the order here must follow the field order of VariacaoEmpresa.
    return {texto(rs["TipoEmpresa"]),
            texto(rs["CodigoEmpresa"]),
            texto(rs["PlanoContas"]),
            {texto(rs["CCVMAtivAReal"]), texto(rs["CCVMPassAReal"]), texto(rs["CCVMAtivReal"]),
             texto(rs["CCVMPassReal"])},
            texto(rs["Descricao"])};
}

std::optional<VariacaoEmpresa> LeVariacaoEmpresa(const QString& empresa, const QString& tipo, const QString& codigo) {
    const db::Recordset rs = banco().snapshot(
        "SELECT * FROM CCTipoEmpresaVM WHERE CodigoEmp = ? AND TipoEmpresa = ? AND CodigoEmpresa = ?",
        {empresa, tipo, codigo});
    if (rs.eof()) return std::nullopt;
    return VariacaoDaLinha(rs);
}

void InsereVariacaoEmpresa(const QString& empresa, const VariacaoEmpresa& v, const QDate& data,
                           const QString& usuario) {
    // The values follow the column list one by one: key, plan, four accounts, description, then
    // the date and user stamp.
    banco().execute("INSERT INTO CCTipoEmpresaVM (CODIGOEMP, TipoEmpresa, CodigoEmpresa, PlanoContas, " +
                        ColunasVariacao +
                        ", Descricao, DATAATUAL, CODIGOMATRICULA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {empresa, v.tipo, v.codigo, v.plano, v.contas[0], v.contas[1], v.contas[2], v.contas[3],
                     v.observacao, data, usuario});
}

// Type and code serve only to find the row, so this cannot move a record to another party. The
// result is 0 when no row has that key.
int AlteraVariacaoEmpresa(const QString& empresa, const VariacaoEmpresa& v, const QDate& data,
                          const QString& usuario) {
    return banco().execute(
        "UPDATE CCTipoEmpresaVM SET PlanoContas = ?, CCVMAtivAReal = ?, CCVMPassAReal = ?, CCVMAtivReal = ?, "
        "CCVMPassReal = ?, Descricao = ?, DATAATUAL = ?, CODIGOMATRICULA = ? "
        "WHERE CODIGOEMP = ? AND TipoEmpresa = ? AND CodigoEmpresa = ?",
        {v.plano, v.contas[0], v.contas[1], v.contas[2], v.contas[3], v.observacao, data, usuario, empresa, v.tipo,
         v.codigo});
}

int ExcluiVariacaoEmpresa(const QString& empresa, const QString& tipo, const QString& codigo) {
    return banco().execute("DELETE FROM CCTipoEmpresaVM WHERE CODIGOEMP = ? AND TipoEmpresa = ? AND CodigoEmpresa = ?",
                           {empresa, tipo, codigo});
}

// Removes the rows of every party code of this type, within the one company.
int ExcluiTipoVariacaoEmpresa(const QString& empresa, const QString& tipo) {
    return banco().execute("DELETE FROM CCTipoEmpresaVM WHERE CODIGOEMP = ? AND TipoEmpresa = ?", {empresa, tipo});
}

// Creates one row per SUPAEMPR party of the type, both ends of the range included, all with the
// same plan and accounts. Parties that already have a row keep it unchanged: with 00010 to 00012
// registered and 00011 already set up, two rows are inserted and 2 is returned.
int CopiaVariacaoFaixaEmpresas(const QString& empresa, const QString& tipo, const QString& inicial,
                               const QString& final, const QString& plano, const std::array<QString, 4>& contas,
                               const QDate& data, const QString& usuario) {
    db::Transaction tr(banco());
    // Markers are bound in textual order, those of the SELECT list before those of the WHERE. That
    // is why the company appears first and again last, for the NOT EXISTS test. The description
    // starts as 80 blanks.
    const int n = banco().execute(
        "INSERT INTO CCTipoEmpresaVM (CODIGOEMP, TipoEmpresa, CodigoEmpresa, PlanoContas, " + ColunasVariacao +
            ", Descricao, DATAATUAL, CODIGOMATRICULA) "
            "SELECT ?, E.AEMPR_TIPO, E.AEMPR_CODIGO, ?, ?, ?, ?, ?, ?, ?, ? FROM SUPAEMPR E "
            "WHERE E.AEMPR_TIPO = ? AND E.AEMPR_CODIGO >= ? AND E.AEMPR_CODIGO <= ? "
            "AND NOT EXISTS (SELECT 1 FROM CCTipoEmpresaVM X WHERE X.CodigoEmp = ? "
            "AND X.TipoEmpresa = E.AEMPR_TIPO AND X.CodigoEmpresa = E.AEMPR_CODIGO)",
        {empresa, plano, contas[0], contas[1], contas[2], contas[3], QString(80, ' '), data, usuario, tipo, inicial,
         final, empresa});
    tr.commit();
    return n;
}

// ---- Party account per party type ----------------------------------------------

std::optional<ContaTipoEmpresa> LeContaTipoEmpresa(const QString& empresa, const QString& plano, const QString& tipo) {
    const db::Recordset rs = banco().snapshot(
        "SELECT * FROM CCTipoEmp WHERE CodigoEmp = ? AND CODIGOPLANO = ? AND TipoEmpresa = ?", {empresa, plano, tipo});
    if (rs.eof()) return std::nullopt;
    return ContaTipoEmpresa{texto(rs["CODIGOPLANO"]), texto(rs["TipoEmpresa"]), texto(rs["CodigoConta"])};
}

void InsereContaTipoEmpresa(const QString& empresa, const ContaTipoEmpresa& c, const QDate& data,
                            const QString& usuario) {
    banco().execute("INSERT INTO CCTipoEmp (CODIGOEMP, CODIGOPLANO, TipoEmpresa, CodigoConta, DATAATUAL, "
                    "CODIGOMATRICULA) VALUES (?, ?, ?, ?, ?, ?)",
                    {empresa, c.plano, c.tipo, c.conta, data, usuario});
}

int AlteraContaTipoEmpresa(const QString& empresa, const ContaTipoEmpresa& c, const QDate& data,
                           const QString& usuario) {
    // Only the account and the stamp change; company, plan and type form the key.
    return banco().execute("UPDATE CCTipoEmp SET CodigoConta = ?, DATAATUAL = ?, CODIGOMATRICULA = ? "
                           "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND TipoEmpresa = ?",
                           {c.conta, data, usuario, empresa, c.plano, c.tipo});
}

int ExcluiContaTipoEmpresa(const QString& empresa, const QString& plano, const QString& tipo) {
    return banco().execute("DELETE FROM CCTipoEmp WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND TipoEmpresa = ?",
                           {empresa, plano, tipo});
}

// Writes the account set up for the party type onto the parties in the code range. Company and
// plan only choose which account is used; the SUPAEMPR rows are matched by type and code alone.
int AtualizaContasEmpresas(const QString& empresa, const QString& plano, const QString& tipo, const QString& inicial,
                           const QString& final) {
    db::Transaction tr(banco());
    const auto conta = LeContaTipoEmpresa(empresa, plano, tipo);
    // Without a set-up row nothing is written. The caller also gets 0 when the range holds no
    // party, so the two cases look alike.
    if (!conta) return 0;
    const int n = banco().execute("UPDATE SUPAEMPR SET AEMPR_CONTA = ? WHERE AEMPR_TIPO = ? "
                                  "AND AEMPR_CODIGO >= ? AND AEMPR_CODIGO <= ?",
                                  {PreencheChave(conta->conta, 11), tipo, inicial, final});
    tr.commit();
    return n;
}

// ---- Accounts per sales or material family -----------------------------------------

const DefinicaoFamilia& FamiliaVendas() {
    // The two account lists are parallel: entry i of the family table feeds entry i of the item
    // register, for example ContaCusto into AVITM_CNT_CONTABIL. Adding, removing or moving an
    // entry in one list requires the same change in the other.
    static const DefinicaoFamilia d{
        "CCFamiliaV",
        "GRLAFAVE",
        "AFAVE_CODIGO",
        "AFAVE_DESCRICAO",
        {"ContaCusto", "ContaReceita", "ContaDevolve", "ContaDespIpi", "ContaDespIcm", "ContaDespDif", "ContaDespIss",
         "ContaDespPis", "ContaDespCof", "ContaDespSub"},
        "VNDADFIT",
        "ADFIT_COD_ITEM",
        "ADFIT_FAM_VENDA",
        "VNDAVITM",
        "AVITM_EMPRESA",
        "AVITM_UNIDADE",
        "AVITM_COD_ITEM",
        {"AVITM_CNT_CONTABIL", "AVITM_CNT_RECEITA", "AVITM_CNT_DEVOLVE", "AVITM_CNT_DESP_IPI", "AVITM_CNT_DESP_ICM",
         "AVITM_CNT_DESP_DIF", "AVITM_CNT_DESP_ISS", "AVITM_CNT_DESP_PIS", "AVITM_CNT_DESP_COF",
         "AVITM_CNT_DESP_SUB"}};
    return d;
}

const DefinicaoFamilia& FamiliaMateriais() {
    // Same pairing rule as for sales, with four accounts: ContaReceb feeds ADCIT_CONTA_REC, and so
    // on.
    static const DefinicaoFamilia d{"CCFamiliaM",
                                    "GRLACOMC",
                                    "ACOMC_COD_COMC",
                                    "ACOMC_DESCR_COMC",
                                    {"ContaReceb", "ContaEstoque", "ContaProcesso", "ContaDespesa"},
                                    "ENGAITCD",
                                    "AITCD_COD_ITEM",
                                    "AITCD_COMMC_CODE",
                                    "CSTADCIT",
                                    "ADCIT_EMPRESA",
                                    "ADCIT_UNIDADE",
                                    "ADCIT_COD_ITEM",
                                    {"ADCIT_CONTA_REC", "ADCIT_CONTA_ESTQ", "ADCIT_CONTA_PROC", "ADCIT_CONTA_DESP"}};
    return d;
}

ContasFamilia ContasFamiliaDaLinha(const DefinicaoFamilia& d, const db::Recordset& rs) {
    ContasFamilia c{texto(rs["CODIGOPLANO"]), texto(rs["CODIGOFAM"]), {}};
    // Appending in d.contas order gives each account the index that the insert and update expect.
    for (const QString& col : d.contas) c.contas << texto(rs[col]);
    return c;
}

std::optional<ContasFamilia> LeContasFamilia(const DefinicaoFamilia& d, const QString& empresa, const QString& plano,
                                             const QString& familia) {
    // Table names cannot be bound as parameters, so the name is joined from the definition while
    // the key values stay bound.
    const db::Recordset rs = banco().snapshot(
        "SELECT * FROM " + d.tabela + " WHERE CodigoEmp = ? AND CODIGOPLANO = ? AND CODIGOFAM = ?",
        {empresa, plano, familia});
    if (rs.eof()) return std::nullopt;
    return ContasFamiliaDaLinha(d, rs);
}

void InsereContasFamilia(const DefinicaoFamilia& d, const QString& empresa, const ContasFamilia& c, const QDate& data,
                         const QString& usuario) {
    db::Params v{empresa, c.plano, c.familia};
    QString marcas;
    // One marker is added per account supplied, while the column list comes from d.contas. Both
    // must have the same length or the statement fails; four accounts give 3 + 4 + 2 = 9 markers.
    for (const QString& conta : c.contas) {
        v.emplace_back(conta);
        marcas += ", ?";
    }
    v.emplace_back(data);
    v.emplace_back(usuario);
    banco().execute("INSERT INTO " + d.tabela + " (CODIGOEMP, CODIGOPLANO, CODIGOFAM, " + d.contas.join(", ") +
                        ", DATAATUAL, CODIGOMATRICULA) VALUES (?, ?, ?" + marcas + ", ?, ?)",
                    v);
}

int AlteraContasFamilia(const DefinicaoFamilia& d, const QString& empresa, const ContasFamilia& c, const QDate& data,
                        const QString& usuario) {
    db::Params v;
    QStringList sets;
    for (int i = 0; i < d.contas.size(); ++i) {
        sets << d.contas[i] + " = ?";
        // value(i) yields an empty string past the end of the list, so a short list blanks the
        // remaining accounts instead of failing.
        v.emplace_back(c.contas.value(i));
    }
    // These follow the accounts because their markers come later in the statement: the stamp
    // first, then the key.
    for (const db::Param& p : db::Params{data, usuario, empresa, c.plano, c.familia}) v.push_back(p);
    return banco().execute("UPDATE " + d.tabela + " SET " + sets.join(", ") +
                               ", DATAATUAL = ?, CODIGOMATRICULA = ? "
                               "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOFAM = ?",
                           v);
}

int ExcluiContasFamilia(const DefinicaoFamilia& d, const QString& empresa, const QString& plano,
                        const QString& familia) {
    return banco().execute("DELETE FROM " + d.tabela + " WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOFAM = ?",
                           {empresa, plano, familia});
}

// Copies each family's accounts to the register rows of the items linked to it, within the family
// and item ranges, and logs every item that was changed. Progress accumulates in r, which the
// caller owns, so the counts reached so far survive an exception.
void AtualizaContasItens(const DefinicaoFamilia& d, const AtualizacaoItens& a,
                         const std::function<QDateTime()>& relogio, ResultadoAtualizacaoItens& r) {
    QStringList colunas;
    for (const QString& c : d.contas) colunas << "F." + c;
    db::Params faixas{a.empresa, a.plano};
    // Both FaixaSql calls work on the same parameter list, so they must run in the order in which
    // their conditions appear in the WHERE, after company and plan.
    const QString familias = FaixaSql("F.CodigoFam", a.familiaInicial, a.familiaFinal, faixas);
    const QString itensDaFaixa = FaixaSql("V." + d.vinculoItem, a.itemInicial, a.itemFinal, faixas);
    const db::Recordset itens = banco().snapshot("SELECT V." + d.vinculoItem + " AS COD_ITEM, " + colunas.join(", ") +
                                                     " FROM " + d.tabela + " F, " + d.vinculo +
                                                     " V WHERE F.CodigoEmp = ? AND F.CODIGOPLANO = ? AND " + familias +
                                                     " AND F.CodigoFam = V." + d.vinculoFamilia + " AND " +
                                                     itensDaFaixa + " ORDER BY 1",
                                                 faixas);
    QStringList sets;
    // Built in contasRegistro order, which must match the order of the F columns selected above.
    for (const QString& c : d.contasRegistro) sets << c + " = ?";
    const QString atualiza = "UPDATE " + d.registro + " SET " + sets.join(", ") + " WHERE " + d.registroEmpresa +
                             " = ? AND " + d.registroItem + " = ?";
    // Selecting from the register writes one log row per register row of the item, each with its
    // own unit.
    const QString registra = "INSERT INTO LOGALOGI SELECT " + d.registroEmpresa + ", " + d.registroUnidade +
                             ", ?, ?, ?, 'A', " + d.registroItem + " FROM " + d.registro + " WHERE " +
                             d.registroEmpresa + " = ? AND " + d.registroItem + " = ?";
    for (int i = 0; i < itens.recordCount(); ++i) {
        const QString item = texto(itens.at(i, 0));
        db::Params v;
        // Column 0 of the result is the item code, so account c sits in column c + 1.
        for (int c = 0; c < d.contas.size(); ++c) v.emplace_back(PreencheChave(texto(itens.at(i, c + 1)), 11));
        v.emplace_back(a.empresa);
        v.emplace_back(item);
        // Each item has its own transaction, which ties its update to its log rows. A failure
        // later in the loop leaves the items already committed in place.
        db::Transaction tr(banco());
        const int n = banco().execute(atualiza, v);
        // An item with no register row in this company writes no log, yet still counts in r.itens.
        if (n > 0) {
            // The clock is read anew for each updated item. The first eight characters are the
            // date and the rest the time with four zeros appended: 14:07:09 is logged as
            // "1407090000".
            const QString carimbo = relogio().toString("yyyyMMddHHmmss") + "0000";
            banco().execute(registra, {a.usuario, carimbo.left(8), carimbo.mid(8), a.empresa, item});
        }
        tr.commit();
        // Counted only after the commit, so r never includes an item whose transaction did not
        // complete.
        ++r.itens;
        r.atualizados += n;
    }
}

} // namespace zeko::accounting
