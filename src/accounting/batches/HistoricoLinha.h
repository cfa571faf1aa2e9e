#pragma once
// The free history text of an entry line, stored as LOTEHISTORICO rows of at
// most 50 characters numbered "001" to "999" and read back by joining them in
// order with nothing between: a piece may end in blanks and a word may run
// across two rows.
#include <QString>
#include <QStringList>

namespace zeko::accounting {

struct ContextoLote;

inline constexpr int TamanhoPedacoHistorico = 50;
inline constexpr int MaximoPedacosHistorico = 999;

// Control characters become blanks, "|" becomes "/", apostrophes become blanks.
QString LimpaHistorico(QString texto);

// Pieces of 50 characters (the last may be shorter); a text longer than 999
// pieces raises an error rather than losing its end.
QStringList DivideHistorico(const QString& texto);
QString JuntaHistorico(const QStringList& pedacos);

// Inserts the line's history rows inside the caller's transaction.
void GravaHistoricoLinha(const ContextoLote& lote, const QString& linha, const QString& texto);
// The line's history text, its rows joined in number order.
QString LeHistoricoLinha(const ContextoLote& lote, const QString& linha);

} // namespace zeko::accounting
