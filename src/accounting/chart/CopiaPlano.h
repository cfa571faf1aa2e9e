#pragma once
// The copy of a whole plan of the current company into a plan of the same or
// another permitted company: its accounts (existing ones updated on request),
// optionally its apportionment rules with the units, cost centres and
// histories they name, and its equivalences; and the register of the
// destination company's plan rows. Codes arrive normalized (company 2, plan 3
// characters); no box is shown here and database errors are raised.
#include <QDate>
#include <QString>
#include <stdexcept>

namespace zeko::accounting {

// A copy refused before or while writing, with the message to show; nothing
// of it stays written.
class RecusaCopiaPlano : public std::runtime_error {
public:
    explicit RecusaCopiaPlano(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

struct CopiaDePlano {
    QString empresaOrigem, planoOrigem;
    QString empresaDestino, planoDestino;
    QString usuario;       // the user who copies (the permission and the rules' stamp)
    QDate dia;             // the rules' stamp
    bool atualiza = false; // existing destination accounts take the origin's columns
    bool rateio = false;   // apportionment rules, with their units, centres and histories
    bool equivalencia = false;
};

// Whether the user may open the company (an Empresa row with a Permissao row).
bool EmpresaPermitida(const QString& empresa, const QString& usuario);

// The copy in one transaction: a refusal or a failure leaves the destination as
// it was. Refused (RecusaCopiaPlano) when the destination company is not
// permitted, when the destination is the origin, when either plan is missing,
// and when the destination plan has no reduced code left for an account.
void CopiaPlano(const CopiaDePlano& copia);

} // namespace zeko::accounting
