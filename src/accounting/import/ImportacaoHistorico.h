#pragma once
#include "common/Avisos.h"
// The history of an imported batch line: composed from the history lines of
// the pending entries behind the line (CTBALCHI), the party's name and the
// payables or receivables document's reference, as the grouping and the
// history options ask, and written as LOTEHISTORICO rows of 50 characters.
// Each block of the text (an entry's history, a name, a reference, the
// "DIVERSOS" line) starts on a history row of its own.
#include "accounting/import/ImportacaoLancamentos.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zeko::accounting {

inline const QString HistoricoVazioImportacao = QString::fromUtf8("SEM HISTÓRICO NA IMPORTAÇÃO");

// A pending entry of the batch as the run read it.
struct EntradaImportada {
    QString unidade, numero, tipoEmpresa, codigoEmpresa;
    QStringList historico; // its history lines in line order
};

// Every run of three or more blanks becomes one blank (odd length) or two (even).
QString CompactaBrancos(const QString& texto);
// Right-trims and fills with blanks to the next multiple of 50 characters.
void FechaBloco(QString& texto);

// A batch line's history: the text cut into rows, or one row as it stands.
struct HistoricoImportado {
    QString texto;
    bool unico = false; // "Sem Histórico" and "Histórico Padrão": row "001" only
};

// The line's document and number as written, the first history line of the
// group under "Histórico", and the line's entries in number order.
struct LinhaImportada {
    QString documento, numero, historicoGrupo;
    QList<const EntradaImportada*> entradas;
};

// A failed read of a document's standard history goes to `avisos` (the name read blank).
HistoricoImportado ComposicaoHistoricoImportacao(const PedidoImportacao& p, const LinhaImportada& l, Avisos& avisos);

// Writes the rows "001" on of the line: apostrophes and control characters
// blanked, pieces of 50 blank-padded, at most 999 rows.
void GravaHistoricoImportado(const PedidoImportacao& p, const QString& linha, const HistoricoImportado& h);

// Lookups of the composition; none gives one blank (the standard history 30).
QString ObtemRazaoSocialLancamento(const QString& empresa, const QString& unidade, const QString& numero);
QString ObtemRazaoSocialCFT(const QString& tipo, const QString& codigo);
ComAvisos<QString> ObtemHistoricoPadraoDocumento(const QString& empresa, const QString& documento);
// The reference of the payables (PM, PV, CP) or receivables (RM, RV, CR)
// document behind the entry; other origins have none.
QString ObtemDocReferencia(const QString& origem, const QString& empresa, const QString& unidade,
                           const QString& numero);

} // namespace zeko::accounting
