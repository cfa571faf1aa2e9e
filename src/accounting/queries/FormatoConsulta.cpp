#include "accounting/queries/FormatoConsulta.h"

#include "common/Textos.h"

#include <QLocale>

namespace zeko::accounting {

QString FormataValor(Money valor) { return valor.rounded(2).toBr(2, true); }

QString FormataQuantidade(qint64 n) { return Money::fromInteger(n).toBr(0, true); }

QString FormataData(const QDate& data) { return data.isValid() ? data.toString("dd/MM/yyyy") : QString(); }

QString MesAno(const QDate& data) { return NomeMes(data) + "/" + data.toString("yyyy"); }

} // namespace zeko::accounting
