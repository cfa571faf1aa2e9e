/*
 * Computes the points of the cost charts and fits a straight line to a series. A button chart has
 * one point per centre or application over the whole period, a grid chart one point per month of a
 * single item. PontosGrafico repeats the joins and filters of the grid's listing and takes its
 * openings from the same functions, so its balances agree with the grid only while both apply the
 * same conditions.
 */
#include "accounting/costs/GraficoGestao.h"

#include "common/OrdemTexto.h"
namespace zeko::accounting {

std::vector<PontoGrafico> PontosGrafico(db::Database& db, const PedidoGrafico& pedido) {
    using Modo = PedidoGrafico::Modo;
    const CriteriosCustos& c = pedido.criterios;
    const bool centros = pedido.modo == Modo::BotaoCC || pedido.modo == Modo::GridCC;
    const bool mensal = pedido.modo == Modo::GridCC || pedido.modo == Modo::GridApl;
    const bool porUnidade = pedido.modo == Modo::GridCC && c.posicao == PosicaoCustos::Unidade;
    // The keys of the rows counted and of their opening balance.
    QString uniI = c.unidadeInicial, uniF = c.unidadeFinal;
    QString de = centros ? c.centroInicial : c.aplicacaoInicial;
    QString ate = centros ? c.centroFinal : c.aplicacaoFinal;
    // A chart of one item narrows the range to that item by making both ends equal. Under
    // "Unidade" the unit is narrowed too, for the rows and the opening alike.
    if (porUnidade) {
        uniI = uniF = pedido.chave1;
        de = ate = pedido.chave2;
    } else if (mensal) {
        de = ate = pedido.chave1;
    }
    const QString item = centros ? "S.CodigoCentro" : "S.Aplicacao";
    const QString chave = mensal ? QStringLiteral("S.MES") : item;
    db::Params p;
    QString sql = "SELECT " + chave +
                  " AS Codigo, SUM(COALESCE(S.DEBITO, 0)) AS RDEBITO, SUM(COALESCE(S.CREDITO, 0)) AS RCREDITO ";
    if (centros)
        sql += "FROM SALDOCENTROC S INNER JOIN CENTRODECUSTO C ON C.CodigoEmp = S.CodigoEmp"
               " AND C.CodigoUnidade = S.CodigoUnidade AND C.CodigoCENTRO = S.CodigoCentro ";
    else
        sql += "FROM SALDOAPLICACAO S INNER JOIN GRLAAPLC A ON A.AAPLC_CODIGO = S.Aplicacao ";
    sql += "INNER JOIN Permissao P ON P.CodigoEmp = S.CodigoEmp"
           " WHERE RTRIM(P.Matricula) = RTRIM(?) AND RTRIM(S.CODIGOPLANO) = RTRIM(?) AND S.MES BETWEEN ? AND ? ";
    // This assignment replaces the whole list, so it must come before the calls that append; its
    // order is that of the four placeholders above.
    p = {c.usuario, c.plano, c.mesInicial, c.mesFinal};
    if (c.posicao != PosicaoCustos::Geral) {
        sql += "AND S.CodigoEmp = ? ";
        p.push_back(c.empresa);
    }
    if (centros) {
        sql += "AND " + FaixaSql("S.CodigoUnidade", uniI, uniF, p) + " ";
    }
    // The months in their order; centres and applications as the reader files them.
    sql += "AND " + FaixaSql(item, de, ate, p) + " GROUP BY " + chave + " ORDER BY " + (mensal ? chave : OrdemSql(chave, p));

    auto abertura = [&](const QString& codigo) {
        return centros ? SaldoInicialCentro(db, c, uniI, uniF, codigo, c.mesInicial)
                       : SaldoInicialAplicacao(db, c, codigo, c.mesInicial);
    };
    std::vector<PontoGrafico> pontos;
    db::Recordset rs = db.snapshot(sql, p);
    // The monthly chart needs one opening, carried from point to point: 100.00 and then months of
    // +30.00 and -10.00 give 130.00 and 120.00. The other charts ask for an opening per item, one
    // query for each point.
    Money corrente = mensal ? abertura(de) : Money();
    for (; !rs.eof(); rs.moveNext()) {
        PontoGrafico ponto;
        const QString codigo = rs["Codigo"].toString().trimmed();
        ponto.debito = rs["RDEBITO"].toMoney();
        ponto.credito = rs["RCREDITO"].toMoney();
        if (mensal) {
            ponto.rotulo = MesAnoCustos(codigo);
            corrente += ponto.debito - ponto.credito;
            ponto.saldo = corrente;
        } else {
            ponto.rotulo = codigo;
            ponto.saldo = abertura(codigo) + ponto.debito - ponto.credito;
        }
        pontos.push_back(ponto);
    }
    return pontos;
}

// Least squares over x = 1, 2, 3 and so on, returning the intercept and then the slope. For 2, 4,
// 6 the sums are 6, 12, 14 and 28, so d is 6, the slope (84 - 36 * 2) / 6 = 2 and the intercept 0.
RetaAjustada AjustaReta(const std::vector<double>& valores) {
    const double n = double(valores.size());
    if (valores.empty()) return {};
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < valores.size(); ++i) {
        const double x = double(i + 1);
        sx += x;
        sy += valores[i];
        sxx += x * x;
        sxy += x * valores[i];
    }
    const double d = n * sxx - sx * sx;
    // A single value makes d zero, 1 * 1 - 1 * 1, and gets a level line through itself instead of
    // a division by zero.
    if (d == 0) return {sy / n, 0};
    const double b = (n * sxy - sx * sy) / d;
    return {(sy - b * sx) / n, b};
}

} // namespace zeko::accounting
