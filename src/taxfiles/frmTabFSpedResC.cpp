// The copy of a period's statement lines into a new period, from the register
// of the income statement ("frmTabFSpedResC") or of the cost composition
// ("frmTabFSpedRecC", which also copies a year: month "00"). The copy is one
// transaction; nothing is shown when it worked.
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "taxfiles/CopiaPeriodo.h"
#include "taxfiles/JanelaPeriodoLinhas.h"
#include "common/Textos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::taxfiles {
namespace {

// One window serves both registers, and the Demonstrativo it is given decides the differences. The
// user confirms the source period, then the new one; each check looks in the database and switches
// cmdIncluir on or off. The button runs both checks again before CopiaPeriodo() does the work.
class frmTabFSpedResC : public JanelaPeriodoLinhas {
public:
    frmTabFSpedResC(const char* nome, const Demonstrativo& d, QWidget* parent);

protected:
    void limpa() override;

private:
    bool verificaOrigem();
    bool verificaNovo();
    bool confere(QLineEdit* campo);

    QLineEdit *txtInicial = nullptr, *txtInicialNovo = nullptr;
    // chkCopiaValores stays null for a register without a referential chart, so it must be tested
    // before use.
    QCheckBox *ChkSubstitui = nullptr, *chkCopiaContas = nullptr, *chkCopiaValores = nullptr;
};

frmTabFSpedResC::frmTabFSpedResC(const char* nome, const Demonstrativo& d, QWidget* parent)
    : JanelaPeriodoLinhas(d, parent) {
    setObjectName(nome);
    setWindowTitle(u("Copiar lançamentos para novo período"));
    auto* lay = new QGridLayout(this);
    txtInicial = campoPeriodo(lay, 0, "txtInicial", "Período a Copiar", "Label1", "Informe o mês (mês/ano) a copiar.",
                              false);
    txtInicialNovo = campoPeriodo(lay, 1, "txtInicialNovo", "Novo Período", "lblInicial",
                                  "Informe o novo mês (mês/ano).", false);
    ChkSubstitui = caixa(lay, 2, "ChkSubstitui", "Substituir se previamente cadastrado", false);
    chkCopiaContas = caixa(lay, 3, "chkCopiaContas", "Copiar Contas p/ Apuração", true);
    if (d.comPlanoRef) chkCopiaValores = caixa(lay, 4, "chkCopiaValores", "Inicializar Valor do período anterior ", true);
    botoes(lay, 5, "&Incluir", "Copiar lançamentos para novo período.");
    aoEnter(txtInicial, [this] { return verificaOrigem(); });
    aoEnter(txtInicialNovo, [this] { return verificaNovo(); });
    // The checks are repeated at the click because a period or the replace box may have changed
    // since Enter was pressed. The source goes first, as verificaNovo() compares against its
    // completed text.
    connect(cmdIncluir, &QPushButton::clicked, this, [this] {
        executa([this] { return verificaOrigem() && verificaNovo(); },
                [this] {
                    OpcoesCopia o;
                    o.substitui = ChkSubstitui->isChecked();
                    o.contas = chkCopiaContas->isChecked();
                    o.valores = chkCopiaValores && chkCopiaValores->isChecked();
                    // Of the target only the period is passed; the rest of the key comes from the
                    // source, so a copy stays within the same plan and chart.
                    CopiaPeriodo(banco(), periodo(txtInicial), periodo(txtInicialNovo).periodo, o,
                                 sessao().UsuarioMatricula, ObtemDataHoraServidor());
                });
    });
}

// The month (or, for the cost composition, the year) of a field, written back completed.
bool frmTabFSpedResC::confere(QLineEdit* campo) {
    // The second argument lets a whole year through where there is no referential chart; elsewhere
    // a month is required.
    const Conferido c = ConferePeriodoCopia(ui::DigitosCampo(campo), !d_.comPlanoRef);
    if (!c.ok()) return recusa(c.erro, campo);
    campo->setText(c.valor);
    return true;
}

// A source without lines is refused and switches the button off, and a read failure is refused
// too. The focus moves on only outside a validation pass.
bool frmTabFSpedResC::verificaOrigem() {
    if (!confere(txtInicial)) return false;
    bool tem = false;
    try {
        tem = PeriodoTemLinhas(banco(), periodo(txtInicial));
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    if (!tem) {
        cmdIncluir->setEnabled(false);
        return recusa(u("Não existem lançamentos cadastrados para o Mês/Ano informado"), txtInicial);
    }
    cmdIncluir->setEnabled(true);
    if (!validando()) txtInicialNovo->setFocus();
    return true;
}

bool frmTabFSpedResC::verificaNovo() {
    if (!confere(txtInicialNovo)) return false;
    // Both fields hold completed periods by now, so the same month typed in two ways still
    // compares as equal.
    if (ui::DigitosCampo(txtInicialNovo) == ui::DigitosCampo(txtInicial))
        return recusa(u("Mês/Ano informados iguais, verifique e corrija"), txtInicialNovo);
    bool tem = false;
    try {
        tem = PeriodoTemLinhas(banco(), periodo(txtInicialNovo));
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    // A target that already has lines is accepted only with the replace box ticked. Otherwise the
    // button goes off until a later check passes.
    if (tem && !ChkSubstitui->isChecked()) {
        cmdIncluir->setEnabled(false);
        return recusa(u("Mês/Ano já possui lançamentos cadastrados"), txtInicialNovo);
    }
    cmdIncluir->setEnabled(true);
    if (!validando()) cmdIncluir->setFocus();
    return true;
}

void frmTabFSpedResC::limpa() {
    txtInicial->clear();
    txtInicialNovo->clear();
    ChkSubstitui->setChecked(false);
    chkCopiaContas->setChecked(true);
    txtInicial->setFocus();
}

// The same class is registered under two names, one for each register.
const bool registradas = RegistraNosDois<frmTabFSpedResC>("frmTabFSpedResC", "frmTabFSpedRecC");

} // namespace
} // namespace zeko::taxfiles
