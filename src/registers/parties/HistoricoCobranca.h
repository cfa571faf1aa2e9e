#pragma once
// The follow-up history of a party (HISTCOBRANCA): dated contacts keyed by the
// party, the date and the time, with status, responsible user, contact, subject,
// text, the path of an attached file, and who created, last changed and last
// concluded each entry. The checks answer the refusal's text (empty: accepted);
// the writes run one statement each inside the caller's transaction.
#include "platform/db/Value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace zeko::db {
class Database;
class Recordset;
} // namespace zeko::db

namespace zeko::registers {

struct EntradaHistorico {
    QString tipo, codigo; // the party
    QDate registro;
    QString hora; // "HHMM"
    QString status, contato, assunto, historico, documento, responsavel;
    bool concluido = false;
};

// The typed date (its digits, "DDMMYY" taking the century) rewritten as
// "DDMMYYYY"; refused when empty, not a date, or after the server's today.
QString ConfereDataHistorico(QString& digitos, const QDate& hoje, QDate* data);
// The typed time as four digits "HHMM" ("930" is "0930"); only digits and a
// real time of day pass.
QString ConfereHoraHistorico(QString& hora);
// The status, cut or blank-padded to 2: blank, unknown or inactive is refused;
// the description of an accepted one.
QString ConfereStatusHistorico(db::Database& banco, QString& status, QString* descricao);
// The responsible user, blank-padded to 15: blank, unknown or inactive is refused.
QString ConfereResponsavelHistorico(db::Database& banco, QString& matricula);
// An attached file: its path at most 80 characters as stored, and a file there.
QString ConfereAnexoHistorico(const QString& caminho, bool dobraBarras);
// The path as stored: 80 blanks when none, else blank-padded to 80 (backslashes
// doubled for servers that read them as escapes).
QString DocumentoHistorico(const QString& caminho, bool dobraBarras);

std::optional<EntradaHistorico> LeHistorico(db::Database& banco, const QString& tipo, const QString& codigo,
                                            const QDate& registro, const QString& hora);
// Creation stamps (and conclusion stamps when concluded) by the current user.
void IncluiHistorico(db::Database& banco, const EntradaHistorico& e, const QString& usuario, bool dobraBarras,
                     const QDateTime& agora);
// Change stamps; a concluded save renews the conclusion stamps, reopening keeps them.
int AlteraHistorico(db::Database& banco, const EntradaHistorico& e, const QString& usuario, bool dobraBarras,
                    const QDateTime& agora);
int ExcluiHistorico(db::Database& banco, const QString& tipo, const QString& codigo, const QDate& registro,
                    const QString& hora);

// The party's entries with a known status, newest first, and the 21 cells of
// the grid of one: the 16 shown and the sort keys of the dates and the time.
inline constexpr int ColunasHistorico = 21;
db::Recordset LeGradeHistorico(db::Database& banco, const QString& tipo, const QString& codigo);
QStringList LinhaHistorico(const db::Recordset& rs);

inline const QString MsgHoraInvalidaHistorico = QString::fromUtf8("Hora inválida. Corrija e tente novamente.");

} // namespace zeko::registers
