#include "common/ui/FrmParametro.h"

#include "common/Consultas.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/MostraErro.h"

#include <QPushButton>

namespace zeko::ui {

FrmParametro::FrmParametro(QWidget* parent) : FrmCadastro(parent) {}

void FrmParametro::CarregaParametros() {
    GuardaJanela guarda(this);
    bool existe = false;
    try {
        existe = leParametros();
    } catch (const std::exception& e) {
        // An empty result is no row; anything else closed the main window.
        if (FalhaLeitura(e) || guarda.fechada()) return;
    }
    if (cmdIncluir) cmdIncluir->setEnabled(!existe);
    if (cmdAlterar) cmdAlterar->setEnabled(existe);
    if (cmdExcluir) cmdExcluir->setEnabled(existe);
}

void FrmParametro::limpa() {
    GuardaJanela guarda(this);
    DesabilitaBotoesCadastro(this);
    CarregaParametros();
    if (guarda.fechada()) return;
    if (QWidget* campo = primeiroCampo()) campo->setFocus();
}

void FrmParametro::aposGravar(Operacao, bool) {
    // Whatever the outcome, the window shows the row as it is now.
    limpa();
}

void FrmParametro::recarregaSeGravou(bool gravou) {
    GuardaJanela guarda(this);
    if (gravou) CarregaParametros();
    if (guarda.fechada()) return;
    if (QWidget* campo = primeiroCampo()) campo->setFocus();
}

} // namespace zeko::ui
