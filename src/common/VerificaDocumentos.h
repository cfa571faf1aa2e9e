#pragma once
// Checks of payable and receivable documents kept by the other modules: is a
// document type already posted to accounting, is an instalment settled,
// grouped, returned by the bank or tied to an advance, the last series used,
// the meaning of a status code, whether a due date or a settlement date may be
// accepted, and a party's advance account with its balance. Selectors: module
// "REC" the receivables table of a pair (any other the payables one), "PAG"
// adds the party, "PAR" the instalment, "GER" the generated side of a
// grouping, "PAGAR" the payables meaning. A database failure answers Falha (or
// no value), never a plausible answer, with the failure in `avisos` for the
// window to show.
#include "common/Consultas.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QDateTime>
#include <optional>

namespace zeko {

QString DescricaoStatusDocumento(const QString& modulo, const QString& status);

// The receivables flags a caller may ask for.
inline const QStringList ColunasPermissaoReceber{"PermEmissaoFut", "PermVencNUtil", "PermBaixaFut"};
// Nao without a row or with "N"; any other column name than those is an error.
RespostaLida ParametroRecebimentoAtivo(const QString& empresa, const QString& coluna);

// Posted to accounting: instalments paid, received, documents payable, receivable.
RespostaLida ExistePagamentoImportado(const QString& documento);
RespostaLida ExisteRecebimentoImportado(const QString& documento);
RespostaLida ExisteDocumentoPagarImportado(const QString& documento);
RespostaLida ExisteDocumentoReceberImportado(const QString& documento);

// Sim when the tested date lies more than the module's limit of days after the reference.
RespostaLida VencimentoForaDoPrazo(const QString& modulo, const QString& empresa, const QDate& testada,
                                   const QDate& referencia);
// Sim when the receivables settlement date lies too far in the future.
RespostaLida DataBaixaForaDoPrazo(const QString& empresa, const QDate& movimento);

RespostaLida ExisteRetornoBancario(const QString& nivel, const QString& empresa, const QString& unidade,
                                   const QString& tipo, const QString& codigo, const QString& documento,
                                   const QString& serie, const QString& numero, const QString& parcela);
RespostaLida ParcelaBaixada(const QString& modulo, const QString& empresa, const QString& unidade, const QString& tipo,
                            const QString& codigo, const QString& documento, const QString& serie, const QString& numero,
                            const QString& parcela);
RespostaLida ExisteAgrupamentoReceber(const QString& nivel, const QString& empresa, const QString& unidade,
                                      const QString& documento, const QString& serie, const QString& numero,
                                      const QString& parcela);
RespostaLida ExisteAgrupamentoPagar(const QString& nivel, const QString& empresa, const QString& unidade,
                                    const QString& tipo, const QString& codigo, const QString& documento,
                                    const QString& serie, const QString& numero, const QString& parcela);
RespostaLida ParcelaComAdiantamento(const QString& modulo, const QString& nivel, const QString& empresa,
                                    const QString& unidade, const QString& tipo, const QString& codigo,
                                    const QString& documento, const QString& serie, const QString& numero,
                                    const QString& parcela);

// The series of the latest receivable document of the type (of the
// application when one is given); three blanks when none.
DescricaoLida ObtemUltimaSerie(const QString& aplicacao, const QString& documento);
// The value of the named instalment (of "99" when none is named) when the
// document's highest instalment is "99"; 0 otherwise.
ComAvisos<std::optional<Money>> ObtemValorParcela99(const QString& modulo, const QString& empresa,
                                                    const QString& unidade, const QString& tipo,
                                                    const QString& codigo, const QString& documento,
                                                    const QString& serie, const QString& numero,
                                                    const QString& parcela);
// Bank (3) + agency (10) + account of the party's advance account, or empty
// (also when the company has no advance agency, with a warning in `avisos`).
DescricaoLida ObtemContaAdiantamentoCFT(const QString& empresa, const QString& tipo, const QString& codigo);
// The account's balance (credits minus debits, up to the date "DDMMYYYY" when
// not blank); reversed for any module but "PAGAR".
ComAvisos<std::optional<Money>> ObtemSaldoAdiantamento(const QString& modulo, const QString& empresa,
                                                       const QString& banco, const QString& agencia,
                                                       const QString& conta, const QString& data,
                                                       Money valor = Money(), const QString& moeda = {});

} // namespace zeko
