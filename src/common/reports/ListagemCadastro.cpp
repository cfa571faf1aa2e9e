#include "common/reports/ListagemCadastro.h"

#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Impressora.h"

#include <QDateTime>
#include <QPushButton>
#include <QWidget>

namespace zeko::reports {

void ImprimeListagemCadastro(QWidget* janela, QPushButton* imprimir, QPushButton* fim, const QString& legendaMenu,
                             int orientacao, const std::function<bool()>& valida,
                             const std::function<Listagem()>& le, QuadroRelatorio*& quadroAtual) {
    ui::DesabilitaBotoesNavegacao(janela, "N");
    if (!valida() || !ui::TelaOptImp().mostra() || !ui::ConfiguraImpressora(orientacao)) {
        ui::HabilitaBotoesNavegacao(janela, "N");
        return;
    }
    janela->activateWindow();
    imprimir->setEnabled(false);
    {
        ui::Ampulheta a;
        try {
            const Listagem l = le();
            QuadroRelatorio quadro(ui::Impressora(), l.parametros, legendaMenu, sessao().EmpresaNome,
                                   QDateTime::currentDateTime(), l.cabecalho);
            quadroAtual = &quadro;
            quadro.inicia();
            l.corpo(quadro);
            quadro.FinalizaImpressaoRelatorio();
            quadroAtual = nullptr;
            ui::ReiniciaImpressora();
        } catch (const std::exception& e) {
            quadroAtual = nullptr;
            if (ui::TemImpressora()) ui::Impressora().killDoc();
            MostraErro(e);
            DescarregaJanelaPrincipal();
            return;
        }
    }
    imprimir->setEnabled(true);
    ui::HabilitaBotoesNavegacao(janela, "N");
    fim->setFocus();
}

} // namespace zeko::reports
