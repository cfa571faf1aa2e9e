/*
 * Finds where an application is used by running one small query per entry of fixed table lists.
 * The three entry points all go through conta, which either tests for existence or counts rows.
 * RecusaExclusaoAplicacao stops at the first table in use, ResumoUsoAplicacao words the row counts
 * for modules flagged "N", and UsosUnidadeAplicacao adds up the places that name the application
 * in one unit.
 */
#include "registers/units/ReferenciasAplicacao.h"

#include "common/Dialeto.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace zeko::registers {

namespace {

// One table with its bound conditions; the values follow the conditions' "?".
struct Contagem {
    const char* tabela;
    // The number and order of the placeholders must match the values passed to conta.
    const char* condicao;
};

// A missing table counts zero; anything else is the caller's failure.
int conta(db::Database& db, const Contagem& c, const db::Params& valores, bool soExistencia) {
    const QString filtro = QString::fromLatin1(c.condicao);
    // The existence form yields 1 or 0 however many rows match; the other form yields the number
    // of rows.
    const QString sql = soExistencia
                            ? "SELECT CASE WHEN EXISTS (SELECT 1 FROM " + QString::fromLatin1(c.tabela) + " WHERE " +
                                  filtro + ") THEN 1 ELSE 0 END AS TITULOS FROM DUAL"
                            : "SELECT count(*) AS TITULOS FROM " + QString::fromLatin1(c.tabela) + " WHERE " + filtro;
    try {
        db::Recordset rs = db.snapshot(sql, valores);
        return rs.eof() ? 0 : rs["TITULOS"].toInt();
    } catch (const std::exception&) {
        // The catalogue is consulted only after a failure. The bare throw passes on the original
        // exception when the table does exist.
        if (!db.hasTable(QString::fromLatin1(c.tabela))) return 0;
        throw;
    }
}

} // namespace

QString RecusaExclusaoAplicacao(db::Database& db, const QString& aplicacao) {
    // VIEWDELAPLC has to stay first, because that position decides whether the extra sentence
    // below is added. Tables with an origin and a destination are listed once for each column, so
    // a use in either one refuses the deletion.
    static const Contagem consultas[] = {
        {"VIEWDELAPLC", "APLICACAO = ?"},
        {"AplicacaoP", "CodigoAplicacao = ?"},
        {"AplicacaoR", "CodigoAplicacao = ?"},
        {"RATEIODESPESA", "AplicacaoORI = ?"},
        {"RATEIORECEITA", "AplicacaoORI = ?"},
        {"RATEIODESPESA", "AplicacaoDEST = ?"},
        {"RATEIORECEITA", "AplicacaoDEST = ?"},
        {"MOVIMENTOBANCO", "Aplicacao = ?"},
        {"INFOCONTR", "Aplicacao = ?"},
        {"CADEVENTOS", "Aplicacao = ?"},
        {"APONTAMENTO", "Aplicacao = ?"},
        {"CSTAplicacao", "Aplicacao = ?"},
        {"CONTACONTABIL", "Aplicacao = ?"},
        {"CONTARATEIO", "Aplicacao = ?"},
        {"LOTEDETALHE", "Aplicacao = ?"},
        {"AplicacaoORCAMENTO", "CodigoAplicacao = ?"},
        {"AplicacaoCategoria", "CodigoAplicacao = ?"},
        {"CADBENS", "AplicacaoORI = ?"},
        {"CADBENS", "AplicacaoDEST = ?"},
        {"TRANSFBENS", "AplicacaoORI = ?"},
        {"TRANSFBENS", "AplicacaoDEST = ?"},
        {"ContaRATATV", "Aplicacao = ?"},
    };
    bool primeira = true;
    for (const Contagem& c : consultas) {
        if (conta(db, c, {aplicacao}, true) > 0) {
            QString texto = QString::fromUtf8("Aplicação não pode ser excluída, há registros associados a ela. ");
            if (primeira) texto += QString::fromUtf8("Existem registro para esta Aplicação no Tarvel.");
            return texto;
        }
        // Cleared after the first query even when it found nothing, so a hit in AplicacaoP returns
        // the shorter text.
        primeira = false;
    }
    return {};
}

QString ResumoUsoAplicacao(db::Database& db, const QString& aplicacao, const FlagsUsoAplicacao& flags,
                           const QString& hojeServidor) {
    // flag points into the caller's flags, which outlive this local array. comData must be true
    // exactly where the condition has a second placeholder.
    struct Linha {
        const QString* flag;
        Contagem contagem;
        bool comData;
        const char* frase;
    };
    const Linha linhas[] = {
        {&flags.pagar, {"AplicacaoP", "CodigoAplicacao = ? AND RECEBIMENTO IS NULL"}, false, " registros a pagar para esta Aplicação."},
        {&flags.receber, {"AplicacaoR", "CodigoAplicacao = ? AND RECEBIMENTO IS NULL"}, false, " registros a receber para esta Aplicação."},
        {&flags.receber, {"CADEVENTOS", "Aplicacao = ? AND CONCLUSAO IS NULL"}, false, " eventos abertos para esta Aplicação."},
        {&flags.contabilidade, {"CONTACONTABIL", "Aplicacao = ?"}, false, " referencias para esta Aplicação/Conta Contábil."},
        {&flags.contabilidade, {"CONTARATEIO", "Aplicacao = ?"}, false, " referencias para esta Aplicação/Conta Rateio."},
        {&flags.contabilidade, {"LOTEDETALHE", "Aplicacao = ?"}, false, " referencias para esta Aplicação/Lote."},
        {&flags.contabilidade, {"SALDOAPLICACAO", "Aplicacao = ?"}, false, " referencias para esta Aplicação/Gestão de Custos."},
        {&flags.orcamento, {"AplicacaoORCAMENTO", "CodigoAplicacao = ? AND Referencia >= ?"}, true, " referencias para esta Aplicação em orçamentos futuros."},
        {&flags.ativo, {"CADBENS", "AplicacaoORI = ? AND BAIXA IS NULL"}, false, " bens ativos associados a esta Aplicação na origem."},
        {&flags.ativo, {"CADBENS", "AplicacaoDEST = ? AND BAIXA IS NULL"}, false, " bens ativos associados a esta Aplicação atual."},
    };
    QString resumo;
    for (const Linha& l : linhas) {
        // An empty flag, not yet captured, is skipped just like "S".
        if (*l.flag != "N") continue;
        db::Params valores{aplicacao};
        // Fills the second placeholder, Referencia >= ?, so budgets from the server's date onward
        // count and earlier ones do not.
        if (l.comData) valores.emplace_back(DataParaParametro(hojeServidor));
        const int n = conta(db, l.contagem, valores, false);
        // With pagar at "N" and three matching rows in AplicacaoP, this adds "Existem 3 registros
        // a pagar para esta Aplicação."; a count of zero adds no line.
        if (n != 0) resumo += "Existem " + QString::number(n) + QString::fromUtf8(l.frase) + "\n\r";
    }
    return resumo;
}

int UsosUnidadeAplicacao(db::Database& db, const QString& empresa, const QString& unidade, const QString& aplicacao,
                         const QString& primeiraUnidade) {
    static const Contagem daUnidade[] = {
        {"AplicacaoP", "CodigoEmp = ? AND CodigoUnidade = ? AND CodigoAplicacao = ?"},
        {"AplicacaoR", "CodigoEmp = ? AND CodigoUnidade = ? AND CodigoAplicacao = ?"},
        {"CADEVENTOS", "CodigoEmp = ? AND Unidade = ? AND Aplicacao = ?"},
        {"CADBENS", "CodigoEmp = ? AND UnidadeORI = ? AND AplicacaoORI = ?"},
        {"CADBENS", "CodigoEmp = ? AND UnidadeDEST = ? AND AplicacaoDEST = ?"},
        {"TRANSFBENS", "CodigoEmp = ? AND UnidadeORI = ? AND AplicacaoORI = ?"},
        {"TRANSFBENS", "CodigoEmp = ? AND UnidadeDEST = ? AND AplicacaoDEST = ?"},
    };
    // These conditions carry no unit, so a row found here cannot be tied to a particular one.
    static const Contagem daEmpresa[] = {
        {"APONTAMENTO", "CodigoEmp = ? AND Aplicacao = ?"},
        {"CSTAplicacao", "CodigoEmp = ? AND Aplicacao = ?"},
        {"ContaRATATV", "CodigoEmp = ? AND Aplicacao = ?"},
    };
    int soma = 0;
    // Each entry adds at most 1, since conta runs in its existence form: forty rows in AplicacaoP
    // and one in CADEVENTOS give 2, not 41.
    for (const Contagem& c : daUnidade) soma += conta(db, c, {empresa, unidade, aplicacao}, true);
    // Without this test, one company-wide row would count against each unit asked about, not just
    // the first.
    if (unidade == primeiraUnidade)
        for (const Contagem& c : daEmpresa) soma += conta(db, c, {empresa, aplicacao}, true);
    return soma;
}

} // namespace zeko::registers
