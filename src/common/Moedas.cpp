#include "common/Moedas.h"

#include "common/Erro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko {
namespace {

// The date passes through a whole number, as the quotation query expects digits only.
QString dataComoNumero(const QString& data) {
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

Resposta ExisteMoeda(const QString& moeda) {
    return existeLinha("SELECT AMOED_CODIGO FROM GRLAMOED WHERE AMOED_CODIGO = ?",
                       {ChaveDaColuna(moeda, 5)},
                       QString::fromUtf8("Erro na verificação da Moeda: ") + moeda);
}

std::optional<Money> ObtemCotacaoMoeda(const QString& moeda, const std::optional<QString>& data) {
    try {
        return cotacao(moeda, data);
    } catch (const std::exception& e) {
        falhaConsulta(e, QString::fromUtf8("Erro na obtenção da cotação da moeda: ") + moeda,
                      AposErro::Continua);
        return std::nullopt;
    }
}

std::optional<Money> ConverteMoeda(const QString& moedaPlano, const QString& moeda, Money valor,
                                   const std::optional<QString>& data) {
    if (ChaveDaColuna(moedaPlano, 5) == ChaveDaColuna(moeda, 5)) return valor;
    const std::optional<Money> qp = ObtemCotacaoMoeda(moedaPlano, data);
    if (!qp) return std::nullopt;
    const std::optional<Money> q = ObtemCotacaoMoeda(moeda, data);
    if (!q) return std::nullopt;
    if (*qp <= Money() || *q == *qp) return valor;
    try {
        return valor.multipliedBy(*q).dividedBy(*qp, Rounding::HalfEven);
    } catch (const std::exception& e) {
        falhaConsulta(e, QString::fromUtf8("Erro na conversão de Moeda: ") + moeda + " para " + moedaPlano,
                      AposErro::Continua);
        return std::nullopt;
    }
}

} // namespace zeko
