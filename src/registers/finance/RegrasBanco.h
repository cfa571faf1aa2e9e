#pragma once
// The rules of the bank register that need no window: how typed codes and
// phones are stored, what a payment form's boxes store, and the writes that keep
// a company's default accounts, the bank's default agency and the agencies'
// default accounts in step. The writes run inside the caller's transaction.
#include "platform/money/Money.h"

#include <QString>
#include <optional>

namespace zeko::db {
class Database;
}

namespace zeko::registers::bancos {

// A bank code "1" to "999" as stored ("007"); no value for anything else.
std::optional<QString> CodigoBanco(const QString& digitado);
// Phones: the last `largura` characters of zeros followed by the digits typed.
QString NumeroFone(const QString& digitos, int largura);
// A wallet code "7" becomes "07"; a payment-form code "7" becomes "7 ".
QString CodigoCarteira(const QString& digitado, bool cobranca);

// How a code table pads its codes: "5" as "05", or "A" as "A " (and "1" as
// "1  " where the code takes three characters).
enum class Preenchimento {
    Zeros,
    Brancos
};
// A typed code of a code table as stored (apostrophes become blanks); no value
// when it is blank or longer than the column.
std::optional<QString> CodigoTabela(const QString& digitado, Preenchimento p, int largura);
// The routine of an occurrence: the first three characters of the combo's text
// ("002 - Baixa / Exclusao" gives "002"); no value when that is neither blank
// nor one of "001" to `ultima`.
std::optional<QString> RotinaOcorrencia(const QString& texto, int ultima);

// A cheque print position: digits only, 0 to 999.
std::optional<int> PosicaoCheque(const QString& digitado);
// A file sequence of the bank EDI: digits only, 0 to 9999999.
std::optional<qint64> SequenciaEDI(const QString& digitado);
// Days of the boleto's discount anticipation: digits only, 0 or more (an INTEGER).
std::optional<int> DiasAntecipacao(const QString& digitado);
// An amount of the boleto's selection range, "1.234,56", 0 or more, fitting its column.
std::optional<Money> ValorBoleta(const QString& digitado);

// What a payment form's boxes store, or the message that refuses them.
struct FormaPagamentoMarcada {
    bool codigoBarras = false;
    int opcaoBarras = -1; // 0 "Do Banco", 1 "Outros Bancos", 2 "Todos os Bancos", -1 none
    bool pix = false;
    int opcaoPix = -1; // 0 "QR-CODE", 1 "Transferência", -1 none
    bool segmentoB = false;
};
struct ValoresFormaPagamento {
    QString codigoBarras, codBarrasBanco, tipoPix, segmentoB;
    QString recusa; // not empty: refused with this message
};
ValoresFormaPagamento ValoresForma(const FormaPagamentoMarcada& m);

// The company's own advance account number: party type, five-digit code, six blanks.
QString ContaPropria(const QString& tipoCFT, const QString& codigoCFT);

struct ContaBancaria {
    QString empresa, banco, agencia, conta; // padded to 2, 3, 10 and 12
};

// The company's default of a kind ("CP", "CR", "MB", "CN", "AD") becomes the
// account (marcada), or is removed when it names it (not marcada).
void GravaContaPadrao(db::Database& db, const QString& tipo, const ContaBancaria& c, bool marcada);

// What an account's insert writes besides its key; the boleto and EDI settings
// take their first values (the company's own advance account takes 'N' for the
// boleto's discount, interest, fine, fee and the bank's issue).
struct NovaConta {
    QString descricao, contaContabil;
    QString inativa = "0", criticaSaldoReg = "0", criticaSaldoBai = "0", interna = "0", fluxoCaixa = "0";
    QString geraEDI = "N", investimento = "N";
    Money limite;
    bool boletoCompleto = true;
    QString usuario;
};
void IncluiConta(db::Database& db, const ContaBancaria& c, const NovaConta& n);

// Creates the company's own advance account at the agency when it is missing.
// False when the company's own party is not registered (nothing written).
bool CriaContaPropria(db::Database& db, const ContaBancaria& c, const QString& tipoCFT, const QString& codigoCFT,
                      const QString& usuario);

// After an agency is written: the bank's default agency follows the box, and
// the agency that stops being the default (this one, or the former one) loses
// its default account.
void GravaAgenciaPadrao(db::Database& db, const QString& empresa, const QString& banco, const QString& agencia,
                        bool padrao);
// Before an agency is deleted: every default naming it goes.
void ExcluiPadroesAgencia(db::Database& db, const QString& empresa, const QString& banco, const QString& agencia);
// The agency's default account follows the account's box; `marcada` false clears
// it only when it names this account.
void GravaContaAgencia(db::Database& db, const ContaBancaria& c, bool marcada);
// Before an account is deleted: every default naming it goes.
void ExcluiPadroesConta(db::Database& db, const ContaBancaria& c);

// The bank has movements (its currency is then kept).
bool ExisteMovimento(db::Database& db, const QString& empresa, const QString& banco);

// Why the advance-account agency (bank and agency) may no longer move: its
// movements or its accounts other than one; empty when it may.
QString RecusaAgenciaAdiantamento(db::Database& db, const QString& empresa, const QString& banco,
                                  const QString& agencia);

} // namespace zeko::registers::bancos
