#pragma once
// The mass e-mail to a range of parties: each user's selection of parties
// (AuxEmailGEmpr, one selection per user), the candidates and the selected
// parties under the criteria, and the queuing of one message per selected
// party (GRLAEVML). The routines show no box: a refusal is answered, a
// database failure thrown.
#include "common/reports/QuadroRelatorio.h"
#include "mail/FilaEmail.h"
#include "registers/parties/RelatorioEmpresas.h"

#include <QDateTime>
#include <functional>
#include <vector>

namespace zeko::registers {

struct CriteriosEmail {
    SelecaoEmpresas selecao; // its ordering is not used
    QString identificacao;   // of the party's e-mail address, padded to 20
    QString usuario;         // the selecting user, padded to 15
};

// A listed party: type, code, company name and its address of the identification.
struct EmpresaEmail {
    QString tipo, codigo, razao, email;
};

// The identification check: blank, or no address with it. Pads it to 20 (its
// apostrophes blanked); answers the message of a refusal, empty when it passes.
QString VerificaIdentificacaoEmail(db::Database& db, QString& identificacao);

// Parties of the criteria with an address of the identification, not yet in
// the user's selection; and those that are, by type and code.
std::vector<EmpresaEmail> CandidatasEmail(db::Database& db, const CriteriosEmail& c);
std::vector<EmpresaEmail> SelecionadasEmail(db::Database& db, const CriteriosEmail& c);

// One party into the user's selection; false when it is there already.
bool SelecionaEmpresaEmail(db::Database& db, const QString& usuario, const QString& tipo, const QString& codigo);
void RetiraEmpresaEmail(db::Database& db, const QString& usuario, const QString& tipo, const QString& codigo);
// Every candidate into the selection, in one statement; answers how many.
long SelecionaTodasEmail(db::Database& db, const CriteriosEmail& c);
// Empties the user's selection.
void LimpaSelecaoEmail(db::Database& db, const QString& usuario);

// The sender: the user's address and name (trailing blanks removed); `erro`
// says why there is none.
struct RemetenteEmail {
    QString endereco, nome, erro;
};
RemetenteEmail ObtemRemetenteEmail(db::Database& db, const QString& usuario);

// "Com Copia": the copies typed (trimmed), ";" and the sender; the sender
// alone without copies.
QString CopiaComRemetente(const QString& copias, const QString& remetente);

struct ResultadoGeracaoEmail {
    int enfileiradas = 0;
    QString erro; // empty: every party was queued
    mail::CampoEmail campo = mail::CampoEmail::Nenhum;
};
// One message per party, addressed to the party's address, in the given order.
// Each party's row and the removal of its selection row are one transaction:
// a refusal or a failure stops at that party, the ones before it stay queued
// and it stays selected. A database failure is thrown after the commits done.
ResultadoGeracaoEmail GeraEmailsFaixa(db::Database& db, const mail::Mensagem& modelo,
                                      const std::vector<EmpresaEmail>& empresas, const QString& usuario,
                                      const std::function<QDateTime()>& relogio);

// The printed selection.
reports::ParametrosRelatorio ParametrosSelecaoEmail();
void CabecalhoSelecaoEmail(reports::QuadroRelatorio& q, const SelecaoEmpresas& s, const QDateTime& agora);
void ImprimeSelecaoEmail(reports::QuadroRelatorio& q, const std::vector<EmpresaEmail>& empresas);

} // namespace zeko::registers
