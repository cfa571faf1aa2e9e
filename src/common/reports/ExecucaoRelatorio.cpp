#include "common/reports/ExecucaoRelatorio.h"

#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ExecucaoProcesso.h"
#include "common/ui/Impressora.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QWidget>

namespace zeko::reports {

ExecucaoRelatorio::ExecucaoRelatorio(QWidget* janela, QPushButton* imprimir, QPushButton* fim)
    : janela_(janela), imprimir_(imprimir), fim_(fim) {}

void ExecucaoRelatorio::termina(bool interrompido, bool erroMostrado) {
    QuadroRelatorio& q = *quadro_;
    quadro_ = nullptr;
    try {
        if (interrompido && q.parametros().linhaInterrupcao) q.InterrompeImpressaoRelatorio();
        q.FinalizaImpressaoRelatorio();
        // A run that printed no page sends no empty document to the printer.
        if (q.contador() == QuadroRelatorio::SemPagina && !interrompido) ui::DescartaImpressora();
        else ui::ReiniciaImpressora();
    } catch (const std::exception& e) {
        // The document could not be finished (a file that cannot be written):
        // nothing half done is left, and the failure is said once.
        ui::DescartaImpressora();
        if (!erroMostrado) MostraErro(e);
    }
}

void ExecucaoRelatorio::interrompe() {
    fechada_ = true;
    if (quadro_) termina(true);
}

void ExecucaoRelatorio::executa(const std::function<bool()>& valida, const std::function<Relatorio()>& relatorio) {
    GuardaJanela janela(janela_);
    ui::ExecutaProcesso(janela_, valida, [&](const GuardaJanela& guarda) {
        const Relatorio r = relatorio();
        if (!ui::TelaOptImp().mostra()) return true;
        fechada_ = false;
        QCoreApplication::processEvents();
        if (guarda.fechada() || fechada_) return false;
        if (!ui::ConfiguraImpressora(r.parametros.orientacao)) return true;
        janela_->activateWindow();
        if (imprimir_) imprimir_->setEnabled(false);
        {
            ui::Ampulheta ampulheta;
            QuadroRelatorio quadro(ui::Impressora(), r.parametros, r.legendaMenu, sessao().EmpresaNome,
                                   QDateTime::currentDateTime(), r.cabecalho);
            quadro_ = &quadro;
            bool falhou = false;
            try {
                quadro.inicia();
            } catch (const std::exception& e) {
                falhou = true;
                MostraErro(e);
            }
            if (!falhou) {
                QCoreApplication::processEvents();
                // Closed in that turn: the close ended the document already.
                if (guarda.fechada() || fechada_) return false;
                try {
                    if (quadro_) r.corpo(quadro);
                } catch (const std::exception& e) {
                    falhou = true;
                    MostraErro(e);
                }
            }
            if (quadro_) termina(falhou, falhou);
        }
        if (guarda.fechada()) return false;
        if (imprimir_) imprimir_->setEnabled(true);
        ui::EscreveComentario(janela_, QString());
        return true;
    });
    if (!janela.fechada() && fim_ && fim_->isEnabled()) fim_->setFocus();
}

} // namespace zeko::reports
