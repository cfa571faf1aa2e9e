#pragma once
// The service codes of the service invoice kept per state and municipality, in
// three levels (groups, federal codes in a group, municipal codes under a
// federal code), and what the registers of them share: the neighbouring key in
// the order of several key columns, the writes that read their parent again
// inside their transaction, the delete guards and the copy of one
// municipality's groups to another.
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

namespace zeko::registers::servicos {

// One level of the hierarchy.
struct Nivel {
    QString tabela;
    int largura;       // of its code
    QString tabelaPai; // empty: no parent
    int larguraPai;
    QString tabelaUso; // the rows that keep a code from being deleted
    QString colunaUso;
};
extern const Nivel Grupos, Federais, Municipais;

constexpr int LarguraEstado = 2, LarguraCidade = 30, LarguraDescricao = 4000;

// The neighbouring row of `tabela` beyond the key `valores` (`ChaveAlem`; written back
// with the sentinels when it wraps around): before it when `anterior`, after it
// otherwise; with none, the walk starts again from `sentinelas` (anterior) or
// blanks of the same widths. `filtro` and `filtroValores` restrict the rows
// (the company). The recordset is at its end when the table has no row.
db::Recordset Vizinho(const QString& tabela, const QStringList& colunas, QStringList& valores,
                      const QStringList& sentinelas, bool anterior, const QString& filtro = {},
                      const db::Params& filtroValores = {});

bool EstadoExiste(const QString& estado);
bool MunicipioExiste(const QString& estado, const QString& cidade);
// The parent code `pai` of the level in the same state and municipality.
bool PaiExiste(const Nivel& nivel, const QString& estado, const QString& cidade, const QString& pai);
// The rows of the next level (or of the associations) that name the code in
// the same state and municipality.
int Usos(const Nivel& nivel, const QString& estado, const QString& cidade, const QString& codigo);

enum class Escrita {
    Inclui,
    Altera,
    Exclui
};
enum class Resultado {
    Feito,
    SemPai, // the parent is not there any more: nothing written
    EmUso,  // the code is named by the next level: nothing deleted
};
// One write of a code, in one transaction (a savepoint inside the caller's):
// the parent and the delete guard read inside it. The texts go as given
// (padded by the window).
Resultado Grava(const Nivel& nivel, Escrita escrita, const QString& estado, const QString& cidade,
                const QString& codigo, const QString& pai, const QString& descricao);

// Copies the groups of the origin municipality that the destination lacks, in
// one statement; answers how many were copied.
int CopiaGrupos(const QString& estadoOrigem, const QString& cidadeOrigem, const QString& estadoDestino,
                const QString& cidadeDestino);

// The category association: its municipal code read inside the write's
// transaction. Alterar sets the code of the category's row for the state and
// municipality; the stamp is the server's date and the user.
Resultado GravaAssociacao(Escrita escrita, const QString& categoria, const QString& estado, const QString& cidade,
                          const QString& codigo);

// The associations with their category name and municipal description, in key
// order (the description without the blanks that fill its 4000 characters);
// one whose code or revenue category is gone is left out.
extern const char* const SqlGradeAssociacoes;

} // namespace zeko::registers::servicos
