#pragma once
// Closing dates and accounting dates of the documents of the other modules:
// the effective closing date of a company for a module (the later of the
// accounting closing date and the module's own), whether a document of an
// origin may still be dated on a day (after the closing date and after the
// latest pending entry of that origin), and that latest registration date.
// A database failure answers Falha (or no value), never "permitted" nor a
// made-up date, with the failure in `avisos` for the window to show; the
// caller closes its operation.
#include "common/Consultas.h"

#include <QDateTime>
#include <optional>

namespace zeko {

// The closing date of a company that has recorded none (no accounting
// parameters row, no module date): a day before every document and entry, so
// that nothing counts as closed.
inline const QDateTime SemFechamentoRegistrado(QDate(1900, 1, 1), QTime(0, 0));

// Two blanks (or an empty text) as module: only the accounting closing date
// counts. Neither recorded: SemFechamentoRegistrado.
ComAvisos<std::optional<QDateTime>> ObtemDataFechamento(const QString& empresa, const QString& modulo);
// "PM" "DocumentoP.CHEGADA", "RM" "DocumentoR.EMISSAO", "CR" "ParcelaR.RECEBIMENTO", else empty.
QString ObtemColunaDataModulo(const QString& modulo);
// Contabiliza of the document type in the current company; "S" when the type does not exist.
DescricaoLida ObtemContabilizaDocumento(const QString& documento);

// Sim when the day ("DDMMYYYY") may be used. The second day some of them take
// plays no part; the document gate answers Sim at once for a type not posted.
RespostaLida ValidaDataContabilNF(const QString& dia);
RespostaLida ValidaDataContabilRecebimentoNF(const QString& dia);
RespostaLida ValidaDataContabilAtivo(const QString& dia);
RespostaLida ValidaDataContabilPagamento(const QString& dia, const QString& documento);
RespostaLida ValidaDataContabilRecebimento(const QString& dia, const QString& segundoDia, const QString& documento);
RespostaLida ValidaDataContabilPagar(const QString& dia, const QString& segundoDia, const QString& documento);
RespostaLida ValidaDataContabilReceber(const QString& dia, const QString& segundoDia, const QString& documento);
RespostaLida ValidaDataContabilBanco(const QString& empresa, const QString& dia);

// The latest registration date of the origin as "DDMMYYYY", or the closing date
// when the origin has no entry.
DescricaoLida ObtemDataContabilRecebimentoNF();
DescricaoLida ObtemDataContabilPagar();
DescricaoLida ObtemDataContabilNF(const QString& empresa);
DescricaoLida ObtemDataContabilReceber(const QString& empresa);

} // namespace zeko
