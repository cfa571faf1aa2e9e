#include "accounting/chart/OrcamentoCampos.h"

#include "accounting/common/ContaLancavel.h"
#include "common/Conversoes.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

ValorOrcamento LeValorOrcamento(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    const std::optional<Money> lido = Money::parseBr(t);
    // Cents are what the column keeps: a finer amount is a typing error.
    if (!lido || lido->units() % 100 != 0) return {{}, MsgValorOrcamentoInvalido};
    if (lido->isNegative()) return {*lido, MsgValorOrcamentoNegativo};
    if (!CabeNaColuna(*lido)) return {*lido, MsgValorExcedeColuna(QStringLiteral("O valor"), *lido)};
    return {*lido, {}};
}

QDate LeMesOrcamento(const QString& digitos) {
    QString d = digitos.trimmed();
    for (const QChar c : d)
        if (!c.isDigit()) return {};
    if (d.size() == 4) ExpandeAnoMes(d);
    if (d.size() != 6) return {};
    const int mes = d.left(2).toInt();
    if (mes < 1 || mes > 12) return {};
    return QDate(d.mid(2).toInt(), mes, 1);
}

QString RecusaContaAnalitica(db::Database& banco, const QString& empresa, const QString& plano, const QString& conta,
                             QString& descricao) {
    descricao.clear();
    const ContaLancavel c = LeContaLancavel(banco, empresa, plano, conta);
    if (!c.achou()) return QString::fromUtf8("Conta não cadastrada ou inativa. Verifique e corrija.");
    descricao = c.descricao;
    if (!c.lancavel()) return QString::fromUtf8("Grau da Conta é inválido. Verifique e corrija.");
    return {};
}

} // namespace zeko::accounting
