#pragma once
// Lookups of the bank register: whether a bank, agency, bank account, wallet or
// payment form exists for a company, whether an account is inactive, names and
// settings of banks, agencies and accounts, and the company's default account
// of a kind. Company, agency and account codes are looked for padded to their
// columns (agency "123" as "123" and seven blanks). A database failure answers
// Falha (or no value), never a plausible answer, with the failure in `avisos`
// for the window to show; the caller closes its operation.
#include "common/Consultas.h"

namespace zeko {

inline const QString SemContaPadrao = QStringLiteral("SEM CADASTRO DE CONTA PADRAO");
inline const QString SemEmpresa = QStringLiteral("SEM EMPRESA");

// The fixed conditions a caller may add to the bank-account check.
enum class CondicaoConta {
    Nenhuma,
    SemInvestimento
};

RespostaLida ExisteBanco(const QString& empresa, const QString& banco);
RespostaLida ExisteAgencia(const QString& empresa, const QString& banco, const QString& agencia);
RespostaLida ExisteCarteira(const QString& empresa, const QString& banco, const QString& carteira);
RespostaLida ExisteCarteiraDesconto(const QString& empresa, const QString& banco, const QString& carteira);
RespostaLida ExisteFormaPagamento(const QString& empresa, const QString& banco, const QString& forma);
// Kind "E": only accounts that take part in bank EDI.
RespostaLida ExisteContaBancaria(const QString& empresa, const QString& banco, const QString& agencia,
                                 const QString& conta, const QString& tipo,
                                 CondicaoConta condicao = CondicaoConta::Nenhuma);
// Sim: the account exists and is inactive.
RespostaLida ContaBancariaInativa(const QString& empresa, const QString& banco, const QString& agencia,
                                  const QString& conta);

// Mode "M" the bank's currency (the company's own currency without a row),
// else its name (30 blanks without a row). Company "SEM EMPRESA": any company.
DescricaoLida ObtemDescricaoBanco(const QString& empresa, const QString& banco, const QString& modo);
// The default agency kept on the bank row; empty without a row.
DescricaoLida ObtemAgenciaBanco(const QString& empresa, const QString& banco);
// The default account kept on the agency row; empty without a row.
DescricaoLida ObtemContaAgencia(const QString& empresa, const QString& banco, const QString& agencia);
// Mode "G" the manager, else the name; 30 blanks without a row.
DescricaoLida ObtemDescricaoAgencia(const QString& empresa, const QString& banco, const QString& agencia,
                                    const QString& modo);
// Mode "I" the identification (20 blanks without a row), "N" the description
// (30 blanks), "VALMAX"/"VALMIN" the boleto limits as amount text with "."
// ("0.00" without a row). Any other mode is an error.
DescricaoLida ObtemDadoContaBancaria(const QString& empresa, const QString& banco, const QString& agencia,
                                     const QString& conta, const QString& modo);
// Bank (3), agency (10) and account run together, or SemContaPadrao.
DescricaoLida ObtemContaPadrao(const QString& empresa, const QString& tipo);
// " " without a row.
DescricaoLida ObtemDescricaoInstrucao(const QString& empresa, const QString& banco, const QString& codigo);
DescricaoLida ObtemDescricaoFormaPagamento(const QString& empresa, const QString& banco, const QString& codigo);
DescricaoLida ObtemDescricaoCarteira(const QString& empresa, const QString& banco, const QString& codigo);

} // namespace zeko
