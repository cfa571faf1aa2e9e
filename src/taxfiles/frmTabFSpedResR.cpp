// The values of a month's statement lines recalculated from the balances of
// their accounts, from the register of the income statement
// ("frmTabFSpedResR") or of the cost composition ("frmTabFSpedRecR"). The run
// is one transaction; nothing is shown when it worked, and the register's grid
// is not refreshed.
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "taxfiles/CopiaPeriodo.h"
#include "taxfiles/JanelaPeriodoLinhas.h"
#include "taxfiles/RecalculoPeriodo.h"
#include "common/Textos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::taxfiles {
namespace {

class frmTabFSpedResR : public JanelaPeriodoLinhas {
public:
    frmTabFSpedResR(const char* nome, const Demonstrativo& d, QWidget* parent);

protected:
    void limpa() override;

private:
    bool ValidaPeriodoCalculo();

    QLineEdit* txtInicial = nullptr;
    QCheckBox *chkLoteEncerramento = nullptr, *ChkSubstitui = nullptr;
};

frmTabFSpedResR::frmTabFSpedResR(const char* nome, const Demonstrativo& d, QWidget* parent)
    : JanelaPeriodoLinhas(d, parent) {
    setObjectName(nome);
    setWindowTitle(u("Recalcula Período"));
    auto* lay = new QGridLayout(this);
    txtInicial = campoPeriodo(lay, 0, "txtInicial", "Período", "Label1", "Informe o mês (mês/ano) a calcular.", true);
    chkLoteEncerramento = caixa(lay, 1, "chkLoteEncerramento", "Saldos sem Lote de Encerramento", false);
    ChkSubstitui = caixa(lay, 2, "ChkSubstitui", "Calcula o valor só para registros sem valor informado", false);
    botoes(lay, 3, "&Calcular", "Recalculo de período.");
    aoEnter(txtInicial, [this] { return ValidaPeriodoCalculo(); });
    connect(cmdIncluir, &QPushButton::clicked, this, [this] {
        executa([this] { return ValidaPeriodoCalculo(); },
                [this] {
                    RecalculaPeriodo(banco(), periodo(txtInicial), chkLoteEncerramento->isChecked(),
                                     ChkSubstitui->isChecked());
                });
    });
}

// Only a month ("01" to "12") whose lines have accounts with balance rows.
bool frmTabFSpedResR::ValidaPeriodoCalculo() {
    const Conferido c = ConfereMes(ui::DigitosCampo(txtInicial));
    if (!c.ok()) return recusa(c.erro, txtInicial);
    txtInicial->setText(c.valor);
    QString falta;
    try {
        const PeriodoLinhas p = periodo(txtInicial);
        if (!PeriodoTemContas(banco(), p))
            falta = u("Não existem Contas Contábeis para apuração do valor cadastradas para o Mês/Ano informado");
        else if (!PeriodoTemSaldos(banco(), p))
            falta = u("Não existe lançamentos de saldo para as Contas Contábeis para o Mês/Ano informado");
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    cmdIncluir->setEnabled(falta.isEmpty());
    if (!falta.isEmpty()) return recusa(falta, txtInicial);
    if (!validando()) cmdIncluir->setFocus();
    return true;
}

void frmTabFSpedResR::limpa() {
    txtInicial->clear();
    chkLoteEncerramento->setChecked(false);
    ChkSubstitui->setChecked(false);
    txtInicial->setFocus();
}

const bool registradas = RegistraNosDois<frmTabFSpedResR>("frmTabFSpedResR", "frmTabFSpedRecR");

} // namespace
} // namespace zeko::taxfiles
