#include "common/reports/ListagemCadastro.h"

#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Impressora.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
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

void JanelaListagem::closeEvent(QCloseEvent* e) {
    if (quadro_) {
        quadro_->InterrompeImpressaoRelatorio();
        ui::ReiniciaImpressora();
        quadro_ = nullptr;
    }
    ui::FormBase::closeEvent(e);
}

void JanelaListagem::MontaBotoes(QGridLayout* lay, int linha) {
    ui::BarraBotoes botao(this, lay, linha);
    cmdImprimir = botao("cmdImprimir", "&Imprimir", "Inicia a impressão com os parâmetros solicitados");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    auto* comentario = new ui::RotuloComentario(this);
    comentario->setObjectName(QString::fromUtf8("lblComentário"));
    lay->addWidget(comentario, linha + 1, 0, 1, 3);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
}

QGroupBox* JanelaListagem::MontaCaixas(const QString& titulo, const char* nome, const QList<const char*>& legendas,
                                       QCheckBox** caixas, const char* dica, int colunas) {
    auto* g = new QGroupBox(titulo, this);
    auto* lg = new QGridLayout(g);
    for (int i = 0; i < legendas.size(); ++i) {
        caixas[i] = new QCheckBox(QString::fromUtf8(legendas[i]), g);
        caixas[i]->setObjectName(QString("%1(%2)").arg(nome).arg(i));
        lg->addWidget(caixas[i], i / colunas, i % colunas);
        if (dica) {
            setDica(caixas[i], QString::fromUtf8(dica));
            aoEnter(caixas[i], [this] {
                cmdImprimir->setFocus();
                return true;
            });
        }
    }
    return g;
}

void JanelaListagem::ImprimeListagem(const QString& legendaMenu, const std::function<bool()>& valida,
                                     const std::function<Listagem()>& le) {
    ImprimeListagemCadastro(this, cmdImprimir, cmdFim, legendaMenu, ui::OrientacaoPaisagem, valida, le, quadro_);
}

} // namespace zeko::reports
