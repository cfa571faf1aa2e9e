#include "common/reports/LinhasCheque.h"

#include "common/Textos.h"
#include "common/reports/ValorPorExtenso.h"
#include "platform/db/Database.h"

#include <stdexcept>

namespace zeko::reports {
namespace {

struct Colocado {
    const CampoCheque* campo;
    QString texto;
};

QString semAcentos(QString t) { return TiraAcentosESimbolos(t); }

// The line `i`: the first field on it, with the date parts that follow it on
// the same line (city, day, month and year; day, month and year; month and year).
QString linha(int i, const std::vector<Colocado>& campos) {
    size_t primeiro = campos.size();
    for (size_t k = 0; k < campos.size(); ++k)
        if (campos[k].campo->linha == i) {
            primeiro = k;
            break;
        }
    if (primeiro == campos.size()) return QStringLiteral("    ");
    size_t ultimo = primeiro;
    // Indexes 4 to 7 are city, day, month and year: a run of them to the year goes together.
    if (primeiro >= 4) {
        bool juntos = true;
        for (size_t k = primeiro + 1; k < campos.size(); ++k) juntos = juntos && campos[k].campo->linha == i;
        if (juntos) ultimo = campos.size() - 1;
    }
    QString t;
    for (size_t k = primeiro; k <= ultimo; ++k) {
        const CampoCheque& c = *campos[k].campo;
        t = t.leftJustified(std::max(0, c.coluna - 1), ' ', true) + campos[k].texto;
    }
    return t;
}

} // namespace

LeiauteCheque LeLeiauteCheque(db::Database& banco, const QString& empresa, const QString& codigoBanco) {
    LeiauteCheque l;
    db::Recordset rs = banco.snapshot(
        "SELECT TotalChequeAv, LinValAv, ColIValAv, ColTValAv, Lin1ExAv, ColI1ExAv, ColT1ExAv, Lin2ExAv, ColI2ExAv, "
        "ColT2ExAv, LinPorAv, ColIPorAv, ColTPorAv, LinCidAv, ColICidAv, ColTCidAv, LinDiaAv, ColIDiaAv, ColTDiaAv, "
        "LinMesAv, ColIMesAv, ColTMesAv, LinAnoAv, ColIAnoAv, ColTAnoAv FROM PARAMCHEQUE "
        "WHERE CodigoEmp = ? AND RTRIM(CodigoBanco) = RTRIM(?)",
        {empresa, codigoBanco});
    if (rs.eof()) return l;
    // Lines and columns of a cheque: small numbers the layout register keeps.
    auto n = [&rs](int i) { return rs.field(i).isNull() ? 0 : int(rs.field(i).toInt()); };
    l.totalLinhas = n(0);
    CampoCheque* campos[] = {&l.valor, &l.extenso1, &l.extenso2, &l.favorecido, &l.cidade, &l.dia, &l.mes, &l.ano};
    for (int k = 0; k < 8; ++k) *campos[k] = {n(1 + 3 * k), n(2 + 3 * k), n(3 + 3 * k)};
    return l;
}

QStringList GravaLinhasCheque(const LeiauteCheque& l, const QString& favorecido, const Money& valor,
                              const QString& cidade, const QDate& data) {
    const QString numero = "(" + valor.toBr(2, true) + ")";
    if (l.valor.linha > 0 && numero.size() > l.valor.largura)
        throw std::invalid_argument("the amount does not fit its field on the cheque");
    const int largura1 = std::max(0, l.extenso1.largura), largura2 = std::max(0, l.extenso2.largura);
    QString extenso;
    if (l.extenso1.linha > 0 || l.extenso2.linha > 0) {
        extenso = ValorPorExtenso(valor.abs(), 2, largura1 + largura2);
        if (extenso.isEmpty()) throw std::invalid_argument("the amount in words does not fit the cheque");
    }
    auto ajusta = [](const QString& t, int largura, QChar enche = ' ') {
        return t.left(std::max(0, largura)).leftJustified(std::max(0, largura), enche);
    };
    const std::vector<Colocado> campos = {
        {&l.valor, numero.rightJustified(std::max(0, l.valor.largura))},
        {&l.extenso1, ajusta(extenso.left(largura1), largura1)},
        {&l.extenso2, ajusta(extenso.mid(largura1, largura2), largura2)},
        {&l.favorecido, ajusta(semAcentos(favorecido).trimmed(), l.favorecido.largura, '*')},
        {&l.cidade, ajusta(semAcentos(cidade), l.cidade.largura)},
        {&l.dia, ajusta(data.toString("dd"), l.dia.largura)},
        {&l.mes, ajusta(semAcentos(NomeMes(data).toLower()), l.mes.largura)},
        {&l.ano, ajusta(data.toString("yyyy"), l.ano.largura)},
    };
    QStringList r;
    for (int i = 1; i <= l.totalLinhas; ++i) r << linha(i, campos);
    return r;
}

} // namespace zeko::reports
