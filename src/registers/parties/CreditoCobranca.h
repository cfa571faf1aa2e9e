#pragma once
// A party's credit data (InfoCredCFT, one row for every company), its
// collection data in the current company (InfoCobCFT), its payment data per
// unit (CPAAEMDF), its advance-payment account and the log of credit
// situations set by hand (LogCredito). The routines show no box: they answer
// what happened, a refusal the window reports, or throw a database failure.
// Company, user and the integrated application's mark come from the session.
#include "platform/money/Money.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zeko::db {
class Database;
}

namespace zeko::registers {

// An amount typed in the window: Brazilian marks, within its bounds, at most
// the decimals its column keeps (four for a percentage, two for the limit); no
// value when it is no such number.
enum class FaixaValor {
    AbaixoDeCem, // 0 up to but not including 100
    AteCem,      // 0 to 100
    NaoNegativo, // 0 up to the amount columns' largest
};
std::optional<Money> LeValorCobranca(const QString& texto, FaixaValor faixa);
// As the window shows an amount: "1234,50" (a percentage with more decimals, "2,1250").
QString TextoValorCobranca(Money valor);

struct CreditoCobranca {
    QString tipo, codigo;                    // the party
    QString banco, agencia, conta, carteira; // padded to 3, 10, 12 and 2
    Money percFinan, percDescCom, juros, limite;
    QString canal = QString(2, ' '), mercado = QString(10, ' '), situacao;
};

// What the save did to the advance account, for the window's warnings.
enum class ContaAdiantamentoFeita {
    Criada,
    JaExiste,
    Excluida,   // removed, or kept because something still uses it
    SemAgencia, // the company has no "AD" default account
    SemEmpresa, // the party is not registered
};
inline const QString MsgSemAgenciaAdiantamento =
    QString::fromUtf8("Agência padrão de adiantamento não foi cadastrada, verifique e corrija.");
inline const QString MsgEmpresaNaoCadastrada = QString::fromUtf8("Verifique, Empresa não cadastrada.");
inline const QString MsgInformacaoAssociada =
    QString::fromUtf8("Informação não pode ser excluída, há registros associados a ela");

// The advance account's code: type, five-digit code and six blanks.
QString CodigoContaAdiantamento(const QString& tipo, const QString& codigo);
// The advance account of the party in the current company as bank (3), agency
// (10) and account (12) run together; empty when it has none or the company
// has no "AD" default (`semAgencia` then true).
QString ContaAdiantamentoCFT(db::Database& db, const QString& tipo, const QString& codigo,
                             bool* semAgencia = nullptr);
// Creates the account at the company's "AD" default agency, inside the
// caller's transaction.
ContaAdiantamentoFeita CriaContaAdiantamento(db::Database& db, const QString& tipo, const QString& codigo);
// Removes it unless a transfer parameter, a receivable or payable instalment
// (collection or receipt account) or a bank movement names it.
ContaAdiantamentoFeita ExcluiContaAdiantamento(db::Database& db, const QString& tipo, const QString& codigo);
// The credit situation into the integrated application's party row, when it
// has one (none is added).
void EspelhaSituacaoCredito(db::Database& db, const QString& tipo, const QString& codigo, const QString& situacao);

// "&Incluir" (`inclusao`) or "&Alterar" of the credit and collection window,
// inside the caller's transaction: the credit row, the mirror when the company
// uses the integrated application, the company's collection row (inserted or
// updated), the advance account created (`usaAdiantamento`) or removed, and the
// log row: always on an insert, on an update only when the situation differs
// from `situacaoLida` (the situation as the window last read it).
ContaAdiantamentoFeita GravaCreditoCobranca(db::Database& db, const CreditoCobranca& d, bool inclusao,
                                            bool usaAdiantamento, const QString& situacaoLida);
// "&Excluir": false (nothing deleted) while the party has payables or
// receivables documents in any company; otherwise its collection rows of every
// company, its credit row and its advance account go.
bool ExcluiCreditoCobranca(db::Database& db, const QString& tipo, const QString& codigo);

// The change of chosen values over a range of parties.
struct AlteracaoFaixa {
    QStringList tipos; // "C", "F", "O", "R", "T"
    QString inicial = "00000", final = "99999";
    bool ativas = true, inativas = false;
    // 0 bank, agency, account and wallet; 1 financial discount; 2 commercial
    // discount; 3 interest; 4 credit limit; 5 market; 6 channel; 7 situation.
    std::array<bool, 8> altera{};
    CreditoCobranca valores;
};
// The selection's check: the window field to focus and the message; empty when it passes.
struct FalhaFaixa {
    QString campo, mensagem;
    explicit operator bool() const { return !campo.isEmpty(); }
};
// Pads the codes to five digits first.
FalhaFaixa ValidaAlteracaoFaixa(AlteracaoFaixa& a);
// In one transaction, with one server time for every row: the credit rows of
// the parties of the range that have one (with a log row for each situation
// that changes, and the mirror), and their collection rows of the current
// company. Answers how many parties the range holds (0: nothing written).
int AlteraCobrancaOutrasEmpresas(db::Database& db, const AlteracaoFaixa& a);

// The payment data of a party in a unit of the current company.
struct DadosPagamento {
    QString tipo, codigo, unidade;        // unit padded to 8
    QString banco, agencia, conta, forma; // agency and account padded to 10 and 12, form to 2
};
// The payment-form check: blank refused; zero-padded to two digits; it must be
// a form of the company's default payments bank ("CP"), or of the party's bank
// without one. Answers the message of a refusal (empty when it passes);
// `bancoForma` gets the bank it was found for.
QString VerificaFormaPagamento(db::Database& db, QString& forma, const QString& bancoParte, QString* bancoForma);
// "&Incluir" and "&Alterar" of the payment data window inside the caller's
// transaction: the row, then the advance account created or removed.
ContaAdiantamentoFeita GravaDadosPagamento(db::Database& db, const DadosPagamento& d, bool inclusao,
                                           bool usaAdiantamento);
// "&Excluir": false (nothing deleted) while the party has payables or
// receivables documents in that company and unit; the advance account goes
// with the party's last payment row of the company.
bool ExcluiDadosPagamento(db::Database& db, const DadosPagamento& d);
// The party's open payable instalments of the unit that the repointing changes:
// not settled, of documents whose status is not "T ", in no payment batch,
// account credit, cheque or remittance, and not pointing to that bank data yet.
int ParcelasParaAtualizar(db::Database& db, const DadosPagamento& d);
// Points them to the bank data in one transaction; answers how many changed.
int AtualizaTitulosAbertos(db::Database& db, const DadosPagamento& d);

} // namespace zeko::registers
