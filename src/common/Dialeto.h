#pragma once
// Date and date-time literals in the dialect of the session's server kind, and
// the server's clock. Literals are built only from validated dates.
#include <QDateTime>
#include <QString>

namespace zeko {

// "DDMMYYYY" -> literal; an invalid date raises a conversion error (13), except
// for "ACCESS", whose literal is assembled from the eight digits without a
// calendar check ("31022026" -> "#02/31/2026#").
QString DataParaSql(const QString& ddmmyyyy);
// "DDMMYYYYHHMMSS" -> literal; empty for "SQLBASE", "ACCESS" and unlisted kinds.
QString DataHoraParaSql(const QString& ddmmyyyyhhmmss);
// "DDMMYYYYHHMMSSmmm" -> literal with milliseconds where the dialect has them.
QString DataHoraMsParaSql(const QString& ddmmyyyyhhmmssmmm);
// The same texts read as values, for statements that bind them instead; an
// invalid date raises the conversion error on every kind.
QDate DataParaParametro(const QString& ddmmyyyy);
QDateTime DataHoraParaParametro(const QString& ddmmyyyyhhmmss);
// The server's current date and time; the local clock when it cannot be read.
QDateTime ObtemDataHoraServidor();
QString ExpressaoAgoraSql();
QString ExpressaoHojeSql();
// Three characters from the server clock; "001" when it cannot be read.
QString ObtemMilissegundosServidor();

// Pieces of statements whose spelling depends on the server kind.
// SUBSTR(texto, inicio, tamanho) ("SUBSTRING" where the server has no SUBSTR).
QString SubstrSql(const QString& texto, const QString& inicio, const QString& tamanho);
// LENGTH(texto) ("LEN" where the server has no LENGTH).
QString TamanhoSql(const QString& texto);
// The two columns joined as one text.
QString ConcatenaSql(const QString& primeira, const QString& segunda);
// A date column as "YYYYMM": `coluna` is what the SELECT lists, `grupo` what the
// GROUP BY names (an alias where the server groups by it).
struct AnoMesSql {
    QString coluna, grupo;
};
AnoMesSql AnoMesDaColuna(const QString& coluna);
// The month of a date as the server writes it in "Mês/Ano" texts ("03/2024" or "3/2024").
QString MesAnoComoServidor(const QDate& data);
// The key of common/OrdemTexto.h of a text expression: TRANSLATE by the key's
// table (its two bound values, `OrdemDe` and `OrdemPara`), trailing blanks
// dropped, compared character by character whatever the server's locale.
QString OrdemTextoSql(const QString& expressao);
// The text itself compared character by character (the server's locale aside).
QString PorCaracteresSql(const QString& expressao);
// The server reads "\" in a stored text as an escape: paths are stored doubled.
bool ServidorDobraBarras();
// The session's database is the embedded one: a statement may use its own date
// functions (strftime) and MATERIALIZED tables, as the closing's one-pass rebuild does.
bool BancoEmbutido();
// The call that checks and effectuates one batch inside the server, one
// exchange for what is otherwise a dozen statements. Bound values: company,
// plan, batch, the user's registration, the process lock's code and its
// closing parameter, the column's largest amount (text), the batch the run
// takes next (may be empty); it answers 0 when it wrote nothing and the batch is
// the program's to take, 1 when effectuated with the next batch still open, 2
// when effectuated with it no longer open (or none given). Empty where the
// program sends the statements itself (the embedded database).
QString ChamadaEfetivaLoteNoServidor();
// The head of the call that takes a run of batches, each as the call above and
// committed on its own ("CALL" and the procedure's name): its values are named
// and bound from one typed record by `EfetivaLotesNoServidor` (accounting), so
// no order lives here. It answers one letter a batch it got to ('E'
// effectuated, 'F' passed by as no longer open), stopping before the first it
// left to the program. Empty where the call above is.
QString ChamadaEfetivaLotesNoServidor();
// The clause that closes a subquery in FROM so that the server computes it once:
// an offset that skips nothing keeps the planner from copying the subquery's
// columns into the outer statement, where a column that is itself a subquery and
// is named twice would run twice a row. Empty for the other dialects' servers,
// whose statement stays as it was.
QString SubconsultaUmaVezSql();
// The clause that ends a query (or a subquery in FROM) at its first `n` rows.
// Empty for the other dialects' servers: a caller then asks without it.
QString PrimeirasLinhasSql(qint64 n);
// The delete of the company's balance rows whose three amounts are zero (every
// plan and month); bound value: the company. The embedded database reads its
// partial index of such rows; the server's schema keeps the keys of the rows that
// became all-zero instead (an index naming the amounts would keep every update
// of a balance row off its page), and a function of its own deletes through them.
QString ApagaSaldosZeradosSql();

} // namespace zeko
