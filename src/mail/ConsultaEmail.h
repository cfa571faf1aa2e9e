#pragma once
// The user's sent and received messages of the e-mail queue, as the query
// window lists and prints them: the statement (every outside value bound), the
// grid row of each message and the printed lines of a row.
#include "common/reports/QuadroRelatorio.h"
#include "platform/db/Value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace zeko::db {
class Recordset;
}

namespace zeko::mail {

struct CriteriosEmail {
    QString endereco; // the user's address
    bool enviadas = true, recebidas = true;
    QDateTime inicio, fim; // invalid: that end open
    // LIKE patterns as typed (upper-cased here, "%" kept): sender of received
    // messages, recipients of sent ones, subject and body.
    QString de, para, assunto, mensagem;
};

// The period's bounds: the start minute from second 00 (the whole day without
// a time), the end minute to second 59 (the whole day without a time).
QDateTime InicioPeriodo(const QDate& data, const QString& hhmm);
QDateTime FimPeriodo(const QDate& data, const QString& hhmm);

struct ComandoSql {
    QString sql;
    db::Params valores;
};
// Sent (delivered and pending) then received (delivered and pending),
// newest first. A message is received when the user's address is one of the
// ";"-separated addresses of its To, Cc or Bcc list, case and blanks aside.
ComandoSql SqlConsultaEmail(const CriteriosEmail& c);

// Columns of the result grid: 0 kind, 1 De/Para, 2 subject, 3 date, 4
// document, 5 number, 6 Bcc/To, 7 Cc, 8 and 9 attachments; hidden: 10 the
// date as "YYYYMMDDHHMM", 11 to 21 the stored DE, DENOME, ASSUNTO, Documento,
// NUMERO, PARA, PARANOME, COPIA, COPIAESC, ANEXO1, ANEXO2, 22 DATAEFE as
// "DDMMYYYYHHMMSS" ("00000000000000" while pending).
inline constexpr int ColunasGradeEmail = 23;
// The grid row of the statement's current row.
QStringList LinhaGradeEmail(const db::Recordset& rs);
// The body's statement for a grid row: its stored values, bound.
ComandoSql SqlCorpoEmail(const QStringList& linha);

// The headings of the visible columns for the ticked boxes.
QStringList TitulosGradeEmail(bool enviadas, bool recebidas);

// The printed lines of one grid row (nothing for the blank row of an empty
// result); the first asks for room for seven lines.
std::vector<reports::LinhaRelatorio> LinhasImpressasEmail(const QStringList& linha);

} // namespace zeko::mail
