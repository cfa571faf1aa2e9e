/*
 * Runs the chained checks of a bank, agency, account and wallet, and opens the document picker
 * with its boxes preset. A check clears the old name, normalises the typed code in its field,
 * looks it up and only then shows the name. The fields are the only state: the agency and account
 * checks search with the text the earlier checks wrote back, so they have to run in the order
 * bank, agency, account. The wallet depends on the bank alone.
 */
#include "registers/finance/ParametrosReceber.h"

#include "common/Bancos.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FormBase.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/BancoDigitado.h"
#include "common/MostraErro.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace zeko::registers {
namespace {

void mostra(QLabel* l, const Descricao& d) { l->setText(d ? SemBrancosFinais(*d) : QString()); }

// Blank refused, else apostrophes made blanks and padded to the column; the
// field holds at most its width, so nothing typed is cut.
bool preenchido(QLineEdit* campo, QLabel* nome, const char* msgBranco, int largura, bool zeros) {
    // Cleared before any refusal, so the name of the previous code cannot stay beside a rejected
    // one.
    nome->clear();
    if (campo->text().trimmed().isEmpty()) return ui::Aviso(u(msgBranco), campo);
    const QString t = SemAspas(campo->text());
    // With zeros and width 2 a typed "5" becomes "05"; the trim comes first so that blanks do not
    // take the place of digits.
    campo->setText(zeros ? ZerosEsquerda(t.trimmed(), largura) : AjustaLargura(t, largura));
    return true;
}

// A failed read returns false without a second message; only a plain "no" shows msg and sends the
// focus back to the field.
bool resposta(Resposta r, const char* msg, QLineEdit* campo) {
    if (r == Resposta::Falha) return false;
    if (r == Resposta::Nao) return ui::Aviso(u(msg), campo);
    return true;
}

} // namespace

void AbreDocumentosParametro(QWidget* campo, const char* sinal, std::initializer_list<int> tipos,
                             const QString& empresa) {
    ui::PedidoPicker pedido{.marcadas = {u(sinal)}, .empresa = empresa};
    for (int limpa : {3, 4, 7}) pedido.desmarcadas << QString("chkSituacao(%1)").arg(limpa);
    // For types {0, 2} the ticked list ends up as the sign box, chkSituacao(0) and chkSituacao(2).
    for (int tipo : tipos) pedido.marcadas << QString("chkSituacao(%1)").arg(tipo);
    ui::AbrePicker(campo, "frmGridDocumento", pedido);
}

bool CamposBanco::confereBanco() const {
    if (!VerificaBancoDigitado(banco, nomeBanco, u("Banco inválido. Não pode estar em branco."), empresa)) return false;
    // Only an empty agency takes the default, so a typed one survives a new check of the bank.
    if (agencia->text().trimmed().isEmpty()) {
        const Descricao padrao = Mostrado(ObtemAgenciaBanco(empresa, banco->text()));
        if (!padrao) return false;
        agencia->setText(SemBrancosFinais(*padrao));
    }
    return true;
}

bool CamposBanco::confereAgencia() const {
    if (!preenchido(agencia, nomeAgencia, "Agência inválida. Não pode estar em branco.", 10, false)) return false;
    if (!resposta(Mostrado(ExisteAgencia(empresa, banco->text(), agencia->text())), "Agência não cadastrada. Verifique e corrija.",
                  agencia))
        return false;
    mostra(nomeAgencia, Mostrado(ObtemDescricaoAgencia(empresa, banco->text(), agencia->text(), "N")));
    // Filled after the agency is accepted, since the default account is looked up by bank and
    // agency.
    if (conta->text().trimmed().isEmpty()) {
        const Descricao padrao = Mostrado(ObtemContaAgencia(empresa, banco->text(), agencia->text()));
        if (!padrao) return false;
        conta->setText(SemBrancosFinais(*padrao));
    }
    return true;
}

bool CamposBanco::confereConta() const {
    if (!preenchido(conta, nomeConta, "Conta inválida. Não pode estar em branco.", 12, false)) return false;
    if (!resposta(Mostrado(ExisteContaBancaria(empresa, banco->text(), agencia->text(), conta->text(), QString(),
                                               CondicaoConta::SemInvestimento)),
                  "Conta não cadastrada ou atributo não permite sua seleção. Verifique e corrija.", conta))
        return false;
    // Asked apart from existence so that an inactive account gets its own message; a failed read
    // has to stop here too, or it would pass as active.
    const Resposta inativa = Mostrado(ContaBancariaInativa(empresa, banco->text(), agencia->text(), conta->text()));
    if (inativa == Resposta::Falha) return false;
    if (inativa == Resposta::Sim) return ui::Aviso(u("Conta inativa. Verifique e corrija."), conta);
    mostra(nomeConta, Mostrado(ObtemDadoContaBancaria(empresa, banco->text(), agencia->text(), conta->text(), "N")));
    return true;
}

bool CamposBanco::confereCarteira() const {
    if (!preenchido(carteira, nomeCarteira, "Carteira de Cobrança inválida. Não pode estar em branco.", 2, true))
        return false;
    if (!resposta(Mostrado(ExisteCarteira(empresa, banco->text(), carteira->text())),
                  "Carteira de Cobrança não cadastrada. Verifique e corrija.", carteira))
        return false;
    mostra(nomeCarteira, Mostrado(ObtemDescricaoCarteira(empresa, banco->text(), carteira->text())));
    return true;
}

// Looks up the names only: no code is rewritten, no default filled in and no missing code refused.
void CamposBanco::mostraNomes() const {
    mostra(nomeBanco, Mostrado(ObtemDescricaoBanco(empresa, banco->text(), "N")));
    mostra(nomeAgencia, Mostrado(ObtemDescricaoAgencia(empresa, banco->text(), agencia->text(), "N")));
    mostra(nomeConta, Mostrado(ObtemDadoContaBancaria(empresa, banco->text(), agencia->text(), conta->text(), "N")));
    mostra(nomeCarteira, Mostrado(ObtemDescricaoCarteira(empresa, banco->text(), carteira->text())));
}

} // namespace zeko::registers
