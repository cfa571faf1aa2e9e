#pragma once
// The rows of the tables named that the server's scans handed out so far (every
// index entry and every row of a sequential read), as its statistics count them
// once the connection has reported them. With `quieto` the connection is left
// idle until the count stands still (a report may wait for the connection to
// idle past a second). A server only.
#include "common/Sessao.h"
#include "platform/db/Database.h"

#include <QStringList>
#include <QThread>

namespace zeko::test {

inline long long LinhasLidasNoServidor(const QStringList& tabelas, bool quieto = false) {
    QStringList nomes;
    for (const QString& t : tabelas) nomes << "'" + t.toUpper() + "'";
    long long antes = -1;
    for (int vez = 0;; ++vez) {
        banco().snapshot("SELECT COUNT(*) FROM (SELECT PG_STAT_FORCE_NEXT_FLUSH()) X");
        banco().snapshot("SELECT COUNT(*) FROM (SELECT PG_STAT_CLEAR_SNAPSHOT()) X");
        db::Recordset rs = banco().snapshot(
            "SELECT COALESCE(SUM(COALESCE(T.SEQ_TUP_READ, 0) + COALESCE(I.LIDAS, 0)), 0) FROM PG_STAT_USER_TABLES T "
            "LEFT JOIN (SELECT RELID, SUM(IDX_TUP_READ) AS LIDAS FROM PG_STAT_USER_INDEXES GROUP BY RELID) I "
            "ON I.RELID = T.RELID WHERE UPPER(T.RELNAME) IN (" +
            nomes.join(", ") + ")");
        const long long agora = rs.field(0).toInt();
        if (!quieto || agora == antes || vez == 10) return agora;
        antes = agora;
        QThread::msleep(1500);
    }
}

} // namespace zeko::test
