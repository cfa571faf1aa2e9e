#pragma once
// The program's own check of an IN86 data file before the set takes its
// names: every record against its kind's table of the layout (dados/leiautes/
// in86.tsv, built in, keyed by field: the width of the line, each field's
// place and width, the digits of each number, the dates, the required fields,
// the values the lists allow), a party's CNPJ or CPF with its check digits,
// each entry of the entries file (a batch's lines of one day) balanced, and
// the balances' continuity: every month of the period holds each account that
// carries a balance, each opening the month before's closing. The check reads
// the layout's table, never the writer's, so a writer that lays a field out
// wrong is refused. The file is read a line at a time.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace zeko::taxfiles {

// Every fault of the file of kind `tipo` ("Lanc", "Sald", "Plan", "Cust",
// "Forn", "Clie", "PJPF", "PlaF") at `caminho`, one per text, "registro 12
// (Lanc), campo Valor: ..."; empty when it passes. The balances ("Sald") are
// held to the months of `inicio` to `fim` when they are given.
QStringList VerificaIn86(const QString& caminho, const QString& tipo, const QDate& inicio = {}, const QDate& fim = {});

// A field of a kind's table of the layout.
struct CampoIn86 {
    QByteArray campo; // the key: "VL_LANC", "IND_DC", ...
    QString nome;     // as the listing names it
    int inicio = 0;   // from 0
    int tamanho = 0;
    char tipo = 'C'; // N digits, zero-filled; C a code, blank-padded; T a text, cut
    bool obrigatorio = false;
    QStringList validos;
    std::vector<QByteArray> validosBytes; // the same, as the file holds them
};

// The kind's fields in the file's order, as the layout's table gives them;
// empty for a kind it lacks. `erro` gets why the table could not be read.
const std::vector<CampoIn86>& LeiauteConferidoIn86(const QString& tipo, QString* erro = nullptr);

} // namespace zeko::taxfiles
