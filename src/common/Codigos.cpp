#include "common/Codigos.h"

#include "common/Textos.h"

#include <QRegularExpression>

namespace zeko {

std::optional<QString> TextoDaColuna(const QString& texto, int largura, Enchimento enchimento) {
    const QString t = enchimento == Enchimento::ZerosAEsquerda ? texto.trimmed() : SemBrancosFinais(texto);
    if (t.trimmed().isEmpty()) return CodigoVazio(largura, enchimento);
    const int n = ContaCaracteres(t);
    if (n > largura) return std::nullopt;
    const QString enche(largura - n, enchimento == Enchimento::ZerosAEsquerda ? QChar('0') : QChar(' '));
    return enchimento == Enchimento::ZerosAEsquerda ? enche + t : t + enche;
}

ErroExecucao ErroCodigoLargo(const QString& texto, int largura) {
    return ErroExecucao(ErroTipoIncompativel,
                        QString::fromUtf8("Código \"%1\" maior que as %2 posições da coluna").arg(texto).arg(largura),
                        "Codigo");
}

Periodo::Periodo(const QDate& dia) {
    if (!dia.isValid() || dia.year() < 1) return;
    ano_ = dia.year();
    mes_ = dia.month();
}

std::optional<Periodo> Periodo::de(int ano, int mes) {
    if (ano < 1 || ano > 9999 || mes < 1 || mes > 12) return std::nullopt;
    return Periodo(QDate(ano, mes, 1));
}

std::optional<Periodo> Periodo::deTexto(const QString& texto) {
    static const QRegularExpression formato("^([0-9]{2})/?([0-9]{4})$");
    const QRegularExpressionMatch m = formato.match(texto.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    return de(m.captured(2).toInt(), m.captured(1).toInt());
}

QDate Periodo::primeiroDia() const { return valido() ? QDate(ano_, mes_, 1) : QDate(); }

QDate Periodo::ultimoDia() const { return valido() ? primeiroDia().addMonths(1).addDays(-1) : QDate(); }

Periodo Periodo::seguinte() const { return valido() ? Periodo(primeiroDia().addMonths(1)) : Periodo(); }

QString Periodo::texto() const {
    return valido() ? QString("%1/%2").arg(mes_, 2, 10, QChar('0')).arg(ano_, 4, 10, QChar('0')) : QString();
}

} // namespace zeko
