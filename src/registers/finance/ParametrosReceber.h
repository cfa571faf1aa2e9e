#pragma once
// What the receivables parameter windows share: the document picker preset to
// the types a field accepts, and the chain of a bank, agency, account and
// collection wallet of a company typed one after the other.
#include <QString>
#include <initializer_list>

class QLabel;
class QWidget;
class QLineEdit;

namespace zeko::registers {

// The document picker under `titulo` with the sign box ("CheckTipo(1)"
// positive, "CheckTipo(2)" negative) and the type boxes (indexes of
// "chkSituacao") ticked, the manual-sequence, automatic and all-types boxes
// not; listing the documents of `empresa` (blank: the current company).
void AbreDocumentosParametro(QWidget* campo, const char* sinal, std::initializer_list<int> tipos,
                             const QString& empresa = {});

// The bank fields of one company. Each check refuses a blank with its message,
// writes the code back as stored (bank three digits, wallet two, agency and
// account blank-padded), refuses what the company lacks, shows the name; the
// bank fills an empty agency with its default agency, the agency an empty
// account with its default account. False after a refusal (message shown,
// focus back) or a failed read (the standard box shown).
struct CamposBanco {
    QString empresa;
    QLineEdit *banco, *agencia, *conta, *carteira;
    QLabel *nomeBanco, *nomeAgencia, *nomeConta, *nomeCarteira;

    bool confereBanco() const;
    bool confereAgencia() const;
    // Only accounts that are not investments, and active.
    bool confereConta() const;
    bool confereCarteira() const;
    // The names of the codes shown (a row read).
    void mostraNomes() const;
};

} // namespace zeko::registers
