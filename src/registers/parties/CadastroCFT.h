#pragma once
// The party record (SUPAEMPR): its checks, insert, update, deletion and the
// next free code. The routines show no box: a check answers the field that
// failed and its message, a database failure is thrown.
#include <QString>
#include <QStringList>

namespace zeko::db {
class Recordset;
}

namespace zeko::registers {

// The CNPJ and the CPF of a party that has none.
inline const QString ZerosCnpj(14, '0'), ZerosCpf(11, '0');

// A party as the window holds it; texts are padded to their widths by
// `NormalizaCFT`, dates are "YYYYMMDD", numbers digits.
struct EmpresaCFT {
    QString tipo, codigo;
    QString cgc = ZerosCnpj, cpf = ZerosCpf;
    QString razaoSocial, nomeAbrev, repr = "00000", conta, status, cgcCpf = " ";
    QString inscEst, inscMun, rua, nro = "00000", complemento, bairro, cep = "00000000", cidade, estado;
    QString contato[3], fone[3], celular[3], fax[2];
    QString dtUltAtual, dtCadastro, cepPostal = "00000000", caixaPostal, observacoes, pais;
};

// The columns of the insert, in the table's order (37).
QStringList ColunasCFT();

// A refused check: the window field to focus and the message; empty when passed.
struct FalhaCFT {
    QString campo;
    QString mensagem;
    explicit operator bool() const { return !campo.isEmpty(); }
};

// "Número", "CEP" and "CEP Postal" longer than their digits are refused, never cut.
void NormalizaCFT(EmpresaCFT& e);

// The field checks, each as its Enter check runs it.
FalhaCFT VerificaTipoCFT(QString& tipo);
// Digits only, 1 to 99999, zero-padded to five.
FalhaCFT VerificaCodigoCFT(QString& codigo);
FalhaCFT VerificaStatusCFT(QString& status, QString* descricao = nullptr);
FalhaCFT VerificaPaisCFT(QString& pais);
// National parties only; `linha` receives street, city, district and state.
FalhaCFT VerificaCepCFT(QString& cep, QStringList* endereco = nullptr);
FalhaCFT VerificaNumeroCFT(QString& nro);
FalhaCFT VerificaEstadoCidadeCFT(QString& estado, const QString& cidade);
FalhaCFT VerificaCnpjCFT(const QString& tipo, const QString& codigo, const QString& cgc);
FalhaCFT VerificaCpfCFT(const QString& tipo, const QString& codigo, const QString& cpf);

// A document typed: its characters that make a CNPJ or CPF (digits, and capitals
// of an alphanumeric CNPJ), zero-padded on the left to `largura`; a longer text
// stays so that its check refuses it.
QString DocumentoDigitadoCFT(const QString& texto, int largura);
// The check digits of a CNPJ of 14 places (stored behind a zero) and of a CPF of
// 11; another length or a character no document holds fails.
bool CnpjConfereCFT(const QString& cgc);
bool CpfConfereCFT(const QString& cpf);
// Result of the state-registration rule (0 valid, 1 invalid, other a failure);
// 0 when there is nothing to test (foreign party, blank state or registration).
int ConsisteInscricaoCFT(const QString& inscricao, const QString& estado, bool nacional);
FalhaCFT VerificaContaCFT(QString& conta, const QString& plano, QString* descricao = nullptr,
                          QString* grupo = nullptr);
FalhaCFT VerificaRepresentanteCFT(QString& repr, QString* nome = nullptr);

// The home country: the country of the current company's own party, "BR" without one.
QString PaisNacionalCFT();

// The full check before a save, in the window's order; on success the person
// kind is set (and a foreign party's CNPJ and CPF made what is stored).
// `avisoInscricao` receives the warning of a registration its state's rule refuses
// (which does not stop the save).
FalhaCFT ValidaCadastroCFT(EmpresaCFT& e, const QString& paisNacional, const QString& plano,
                           QString* avisoInscricao = nullptr);

// Reads the party; false when there is none. A stored CPF of a legal entity is
// not shown (zeros), nor a CNPJ of a natural person.
bool LeEmpresaCFT(const QString& tipo, const QString& codigo, EmpresaCFT& e);
EmpresaCFT EmpresaDaLinhaCFT(const db::Recordset& rs);
// Insert and update (all columns but key, AEMPR_DILI and AEMPR_DT_CADASTRO),
// run inside the caller's transaction.
void IncluiEmpresaCFT(const EmpresaCFT& e);
void AlteraEmpresaCFT(const EmpresaCFT& e);

// Rows of other modules that name the party (VIEWCRIEMPR, payables, receivables,
// bank movements): a change of its CNPJ or CPF asks first when there are any.
long long ExisteMovimentoCFT(const QString& tipo, const QString& codigo);
extern const char* const MsgDadosAssociadosCFT;

// The deletion, in one transaction: false (nothing deleted) while a source
// still names the party; otherwise the party and its satellites but partners.
bool ExcluiEmpresaCFT(const QString& tipo, const QString& codigo);

// The next free code of the type (a blank or unknown type becomes "C"): "00001"
// for none, the highest plus one as a plain number, and when "99999" is taken the
// highest free code ("99999" when every code is taken).
QString ProximoCodigoCFT(QString& tipo);

} // namespace zeko::registers
