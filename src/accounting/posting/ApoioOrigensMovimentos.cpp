/*
 * Derives the limits and amounts that the posting origins work with from the run's
 * EstadoContabilizacao. Window limits are dates forced to the last second of the day, so only the
 * date part of the source counts. Amounts end up in whole cents, and accounts come from the loaded
 * set or from PARAMCONTAS.
 */
#include "accounting/posting/ApoioOrigensMovimentos.h"

#include "accounting/common/ModCTB.h"
#include "common/Moedas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "common/Recolhe.h"

namespace zeko::accounting {

QDateTime InicioJanelaOrigem(const EstadoContabilizacao& estado, const QString& origem) {
    QDateTime d = estado.inicioJanela(origem);
    // The closing date is fetched only when the state has no valid start for this origin.
    if (!d.isValid()) d = Recolhe(ObtemFechamentoImportacao(estado.empresa), estado.avisos);
    return QDateTime(d.date(), QTime(23, 59, 59));
}

QDateTime FimJanelaOrigem(const EstadoContabilizacao& estado) {
    return QDateTime(estado.fimJanela.date(), QTime(23, 59, 59));
}

Money ValorNoPlano(const EstadoContabilizacao& estado, const QString& moeda, Money valor, const QString& data,
                   const QString& referencia) {
    const std::optional<Money> v = Recolhe(ConverteMoeda(estado.moedaPlano, moeda, valor, data), estado.avisos);
    // An empty result stops the run by exception, so no caller receives an unconverted amount.
    if (!v)
        throw RecusaContabilizacao(
            QString::fromUtf8("Não foi possível converter o valor de %1 da moeda %2 para a moeda do plano %3 em "
                              "%4/%5/%6, contabilização não efetuada.")
                .arg(referencia, moeda.trimmed(), estado.moedaPlano.trimmed(), data.mid(6, 2), data.mid(4, 2),
                     data.left(4)));
    return v->rounded(2);
}

QString ContaParametroLida(const EstadoContabilizacao& estado, const QString& coluna) {
    // `coluna` is one of this program's own column names, never typed text.
    db::Recordset rs = banco().snapshot("SELECT " + coluna + " FROM PARAMCONTAS WHERE CODIGOEMP = ? AND "
                                                             "PLANOCONTAS = ? ",
                                        {estado.empresa, estado.plano});
    if (rs.eof() || rs.field(0).isNull()) return {};
    return SemBrancosFinais(rs.field(0).toString());
}

QString ContaParametro(const EstadoContabilizacao& estado, const QString& coluna) {
    // A value found in the loaded set wins even if blank; the table is read only when the lookup
    // yields nothing.
    if (const auto v = ValorPorColuna(estado.contas, coluna)) return SemBrancosFinais(*v);
    return ContaParametroLida(estado, coluna);
}

Money PercentualDe(Money valor, Money percentual) {
    // Both carry four decimals: the product over 100% has ten, kept whole in
    // 128 bits until it is rounded to cents.
    const __int128 bruto = __int128(valor.units()) * percentual.units();
    const __int128 porCentavo = __int128(100) * Money::Scale * 100; // 100% and four decimals down to cents
    __int128 q = bruto / porCentavo;
    const __int128 r = bruto % porCentavo;
    // Doubling the remainder tests for half a cent without fractions: 0.50 at 1% leaves exactly
    // half and gives 0.01, and -0.50 gives -0.01.
    if ((r < 0 ? -r : r) * 2 >= porCentavo) q += bruto < 0 ? -1 : 1;
    // q counts cents and Money units are ten-thousandths, hence the factor 100.
    return Money::fromUnits(int64_t(q * 100));
}

} // namespace zeko::accounting
