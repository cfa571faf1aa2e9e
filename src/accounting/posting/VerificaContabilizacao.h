#pragma once
// What the posting window checks before a run takes the lock: the tax timing
// of the company, the posting accounts of the plan, the count of documents an
// origin would post in the run's window and the free origin code. Nothing here writes; database failures reach the caller
// as db::DbError.
#include "accounting/posting/Pendentes.h"

#include <QString>

namespace zeko::accounting {

inline const QString MsgNenhumaOrigem = QString::fromUtf8("Não foi selecionada nenhuma origem de informação.");
inline const QString MsgDataHoje =
    QString::fromUtf8("Data de contabilização não pode ser maior ou igual a hoje, verifique e corrija.");
inline const QString MsgDataInicial = QString::fromUtf8("Data final deve ser maior que data inicial");
inline const QString MsgSemDocumentosPeriodo =
    QString::fromUtf8("Não existem documentos a contabilizar para este período.");
inline const QString MsgDataInvalida = QString::fromUtf8("Data Inválida. Verifique e corrija.");
inline const QString MsgSiglaBranca =
    QString::fromUtf8("Informe uma sigla, não poderá ser brancos. Verifique e corrija.");
inline const QString MsgSiglaInvalida = QString::fromUtf8("Sigla informada inválida. Verifique e corrija.");

// The four tax-timing flags and the fifteen flag texts of the company's first
// PARAMCTBIMP row; all clear without a row.
void CarregaImpostosContabilizacao(EstadoContabilizacao& estado);

// The PARAMCONTAS row of the company and plan into `estado.contas`: accounts
// blank-padded or cut to 11, histories as stored (a null one as empty). No row:
// false, and the set stays as it was. Each value is kept under the column name
// as the posting rules spell it; readers find it whatever the case
// (`ValorPorColuna`).
bool CarregaContasContabilizacao(EstadoContabilizacao& estado);

// The refusal when the origin needs the posting accounts and the plan has
// none; empty when it needs none or they were loaded.
QString ConfereContasOrigem(EstadoContabilizacao& estado);

// Documents of the origin ("PM" ... "MV") in the state's window: after the
// origin's last posting date, up to `fimJanela`.
int ContaDocumentosOrigem(const EstadoContabilizacao& estado);

// True when a posting, an undo, an auxiliary entry or an import holds the posting lock.
bool TravaContabilizacaoOcupada();

// The free origin code as typed: apostrophes to blanks, upper case. Returns the
// refusal (empty when the code may be used).
QString RecusaSiglaOutros(const QString& sigla);

} // namespace zeko::accounting
