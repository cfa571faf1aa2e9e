/*
 * Stores cost accounts in TFContaCusto and their lines per period in TFRegEspCusto, and checks the
 * periods and values meant for them. A line refers to its account by code, which is why an account
 * in use cannot be deleted. PeriodoLinhas supplies the key values and the condition that locate a
 * line, so the SQL here has to agree with its order. The checks return a message or a result and
 * write nothing.
 */
#include "taxfiles/CustosEcf.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "common/Textos.h"

namespace zeko::taxfiles {
namespace {

// A missing limit is stored as null, which LeContaCusto reads back as no date and ValidadeCusto
// takes as an open side.
db::Param DataParam(const std::optional<QDate>& d) { return d ? db::Param(*d) : db::Param(nullptr); }

} // namespace

// The codes are padded to three characters, so a comparison must keep the blanks: "R" alone does
// not match.
const QStringList TiposCusto{"R  ", "E  ", "CN ", "CNA"};

std::optional<ContaCusto> LeContaCusto(db::Database& banco, const QString& codigo) {
    const db::Recordset r = banco.snapshot("SELECT CodigoCusto, DESCRICAO, VALIDADEINI, VALIDADEFIN, TIPO, Formato, "
                                           "Formula FROM TFContaCusto WHERE CodigoCusto = ?",
                                           {codigo});
    if (r.eof()) return std::nullopt;
    auto data = [&](const char* c) { return r[c].isNull() ? std::nullopt : std::optional<QDate>(r[c].toDate()); };
    // Filled by position, so the order must follow the fields of ContaCusto. The texts are not
    // trimmed here.
    return ContaCusto{r["CodigoCusto"].toString(), r["DESCRICAO"].toString(), data("VALIDADEINI"),
                      data("VALIDADEFIN"), r["TIPO"].toString(), r["Formato"].toString(),
                      r["Formula"].toString()};
}

void IncluiContaCusto(db::Database& banco, const ContaCusto& c) {
    banco.execute("INSERT INTO TFContaCusto (CodigoCusto, DESCRICAO, VALIDADEINI, VALIDADEFIN, TIPO, Formato, "
                  "Formula) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {c.codigo, c.descricao, DataParam(c.inicio), DataParam(c.fim), c.tipo, c.formato, c.formula});
}

// The code only selects the row and is never changed, so it is bound last, after the new values.
void AlteraContaCusto(db::Database& banco, const ContaCusto& c) {
    banco.execute("UPDATE TFContaCusto SET DESCRICAO = ?, VALIDADEINI = ?, VALIDADEFIN = ?, TIPO = ?, Formato = ?, "
                  "Formula = ? WHERE CodigoCusto = ?",
                  {c.descricao, DataParam(c.inicio), DataParam(c.fim), c.tipo, c.formato, c.formula, c.codigo});
}

// The caller must hold the transaction open around this call; none is started here. An account in
// use raises DbError before the delete is tried.
void ExcluiContaCusto(db::Database& banco, const QString& codigo) {
    // Counted in the delete's transaction: every company's lines keep the code.
    const db::Recordset r =
        banco.snapshot("SELECT COUNT(*) AS TITULOS FROM TFRegEspCusto WHERE CodigoCusto = ?", {codigo});
    if (!r.eof() && r["TITULOS"].toInt() > 0)
        throw db::DbError(db::ErrReferential, u("Conta custo usada em linhas"), "TFContaCusto");
    banco.execute("DELETE FROM TFContaCusto WHERE CodigoCusto = ?", {codigo});
}

// In the yearly form the typed month is dropped: "122023" becomes "002023" before the year check.
// Fewer than four digits go to ConfereMes in both forms.
Conferido ConferePeriodoCusto(const QString& digitos, bool anual) {
    const QString d = digitos.trimmed();
    if (!anual || d.size() < 4) return ConfereMes(d);
    return ConfereAno("00" + d.mid(2));
}

// A yearly period ("202300") is not checked. Otherwise the first day of the month decides: an
// account ending on 31 March passes for 202303 and is refused for 202304, while one starting on 15
// March is refused for 202303 and passes from 202304.
QString ValidadeCusto(const ContaCusto& c, const QString& periodo) {
    if (periodo.endsWith("00")) return {};
    const QDate dia = QDate::fromString(periodo + "01", "yyyyMMdd");
    if (c.fim && *c.fim < dia)
        return u("Período posterior a validade final da Conta Custo. Corrija e tente novamente.");
    if (c.inicio && *c.inicio > dia)
        return u("Período anterior a validade inicial da Conta Custo. Corrija e tente novamente.");
    return {};
}

ValorConferido ConfereValorCusto(const QString& texto) {
    ValorConferido v = ConfereValorLinha(texto);
    // Zero is tested only after the common check has passed, so an earlier message is not
    // overwritten.
    if (v.ok() && v.valor.isZero()) v.erro = u("Valor inválido, verifique e corrija.");
    return v;
}

PeriodoLinhas PeriodoCustos(const QString& empresa, const QString& plano, const QString& periodo) {
    return {&DemonstrativoCustos, empresa, plano, {}, periodo};
}

// The period and code must yield six values in the order of the first six columns; the description
// and the value complete the eight marks.
void IncluiLinhaCusto(db::Database& banco, const LinhaCusto& l) {
    db::Params v = l.periodo.valoresChave(l.codigo);
    v.insert(v.end(), {l.descricao, ValorParam(l.valor)});
    banco.execute("INSERT INTO TFRegEspCusto (CODIGOEMP, CodigoPlano, Arquivo, Registro, Periodo, CodigoCusto, "
                  "Descricao, Valor) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  v);
}

// The values follow the marks: the two new ones, those of the period condition, then the code. The
// key itself does not change.
void AlteraLinhaCusto(db::Database& banco, const LinhaCusto& l) {
    db::Params v{l.descricao, ValorParam(l.valor)};
    l.periodo.acrescenta(v);
    v.push_back(l.codigo);
    banco.execute("UPDATE TFRegEspCusto SET Descricao = ?, Valor = ? WHERE " + l.periodo.condicao() +
                      " AND CodigoCusto = ?",
                  v);
}

} // namespace zeko::taxfiles
