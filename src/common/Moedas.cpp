/*
 * Finds a currency's quotation and converts amounts with it. The internal cotacao builds the query
 * and lets errors out; ObtemCotacaoMoeda turns them into an empty value with a notice, and
 * ConverteMoeda passes on the first such failure it meets.
 */
#include "common/Moedas.h"

#include "common/Erro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko {
namespace {

// The date passes through a whole number, as the quotation query expects digits only.
QString dataComoNumero(const QString& data) {
    // Text that is empty, negative or not a whole number throws, which ObtemCotacaoMoeda reports
    // as a failed quotation.
    bool ok = false;
    const qlonglong n = data.trimmed().toLongLong(&ok);
    if (!ok || n < 0) throw erroConversao("ObtemCotacaoMoeda");
    return QString::number(n);
}

std::optional<Money> cotacao(const QString& moeda, const std::optional<QString>& data) {
    QString sql = "SELECT ACOTA_MOEDA_COTA, MAX(ACOTA_VALOR_COTA) AS COTACAO FROM GRLACOTA "
                  "WHERE ACOTA_MOEDA_COTA = ? "
                  "AND ACOTA_DATA_COTA IN (SELECT MAX(ACOTA_DATA_COTA) FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ? ";
    db::Params p{moeda, moeda};
    // This placeholder sits inside the subquery, after both currency ones, so its value must be
    // pushed third.
    if (data) {
        sql += "AND ACOTA_DATA_COTA <= ? ";
        p.push_back(dataComoNumero(*data));
    }
    sql += ") GROUP BY ACOTA_MOEDA_COTA ORDER BY ACOTA_MOEDA_COTA ";
    db::Recordset rs = banco().snapshot(sql, p);
    if (rs.eof() || rs["COTACAO"].isNull()) return Money::fromInteger(1);
    return rs["COTACAO"].toMoney();
}

} // namespace

RespostaLida ExisteMoeda(const QString& moeda) {
    return existeLinha("SELECT AMOED_CODIGO FROM GRLAMOED WHERE AMOED_CODIGO = ?",
                       {ChaveDaColuna(moeda, 5)},
                       QString::fromUtf8("Erro na verificação da Moeda: ") + moeda);
}

ComAvisos<std::optional<Money>> ObtemCotacaoMoeda(const QString& moeda, const std::optional<QString>& data) {
    try {
        return cotacao(moeda, data);
    } catch (const std::exception&) {
        return {std::nullopt, falhaConsulta(QString::fromUtf8("Erro na obtenção da cotação da moeda: ") + moeda)};
    }
}

ComAvisos<std::optional<Money>> ConverteMoeda(const QString& moedaPlano, const QString& moeda, Money valor,
                                              const std::optional<QString>& data) {
    // Equal currencies return before any quotation is read, so this case cannot fail on the
    // database.
    if (ChaveDaColuna(moedaPlano, 5) == ChaveDaColuna(moeda, 5)) return valor;
    const auto qp = ObtemCotacaoMoeda(moedaPlano, data);
    if (!qp.valor) return qp;
    const auto q = ObtemCotacaoMoeda(moeda, data);
    if (!q.valor) return q;
    // A zero or negative divisor is not used, and equal quotations need no arithmetic; the amount
    // comes back unchanged in both cases.
    if (*qp.valor <= Money() || *q.valor == *qp.valor) return valor;
    try {
        // An amount of 100 quoted at 5, with the plan's currency at 2, gives 100 x 5 / 2 = 250. An
        // exception in the arithmetic becomes a notice with no value.
        return valor.multipliedBy(*q.valor).dividedBy(*qp.valor, Rounding::HalfEven);
    } catch (const std::exception&) {
        return {std::nullopt,
                falhaConsulta(QString::fromUtf8("Erro na conversão de Moeda: ") + moeda + " para " + moedaPlano)};
    }
}

} // namespace zeko
