#include "accounting/reports/JanelaRelatorioContabil.h"

#include "common/ui/Cadastro.h"

#include <QCloseEvent>
#include <QPushButton>

namespace zeko::accounting {

ui::CamposMontados JanelaRelatorioContabil::montaCampos(QGridLayout* lay, const QList<ui::Campo>& campos) {
    ui::CamposMontados montados = ui::MontaCampos(this, lay, 0, QList<ui::Campo>{CampoCodigoPlano} + campos);
    plano_ = LigaPlanoProcesso(this, montados, lay, 0, false);
    txtCodigoPlano = plano_.codigo;
    return montados;
}

void JanelaRelatorioContabil::closeEvent(QCloseEvent* e) {
    if (execucao_) execucao_->interrompe();
    ui::FormBase::closeEvent(e);
}

bool JanelaRelatorioContabil::validaPlano(bool silencioso) {
    if (plano_.confere([](const std::exception& e) { return ui::FalhaLeitura(e); }) != PlanoConferido::Aceito)
        return false;
    if (!silencioso && focoAposPlano_) focoAposPlano_->setFocus();
    return true;
}

void JanelaRelatorioContabil::ligaComandos(std::function<void()> imprime, std::function<void()> limpa) {
    aoEnterFoca(txtCodigoPlano, [this] { validaPlano(false); });
    LigaBuscaPlanos(this, txtCodigoPlano, QStringLiteral("Selecione um Plano"));
    connect(cmdImprimir, &QPushButton::clicked, this, std::move(imprime));
    connect(cmdLimpar, &QPushButton::clicked, this, std::move(limpa));
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace zeko::accounting
