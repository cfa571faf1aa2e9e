#include "taxfiles/JanelaPeriodoLinhas.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ExecucaoProcesso.h"
#include "common/ui/Formulario.h"
#include "common/MostraErro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::taxfiles {

JanelaPeriodoLinhas::JanelaPeriodoLinhas(const Demonstrativo& d, QWidget* parent)
    : FormBase(parent), d_(d), satelite_(this, parent) {
    if (d.comPlanoRef) {
        xPlanoRef = new QLineEdit(this);
        xPlanoRef->setObjectName("xPlanoRef");
        xPlanoRef->setVisible(false);
    }
}

PeriodoLinhas JanelaPeriodoLinhas::periodo(const QLineEdit* campo) const {
    return {&d_, sessao().EmpresaCodigo, satelite_.textoDoChamador({QString::fromUtf8("txtCódigoPlano")}),
            xPlanoRef ? xPlanoRef->text() : QString(), PeriodoDoMes(ui::DigitosCampo(campo))};
}

QLineEdit* JanelaPeriodoLinhas::campoPeriodo(QGridLayout* lay, int linha, const char* nome, const char* rotulo,
                                             const char* nomeRotulo, const char* dica, bool dasContas) {
    const ui::CamposMontados c =
        ui::MontaCampos(this, lay, linha, {{.nome = nome, .rotulo = rotulo, .dica = dica, .mascara = "##/####", .nomeRotulo = nomeRotulo}});
    QLineEdit* campo = c.texto(nome);
    ui::ExpandeMesAoSair(campo);
    // The periods as the field takes them ("MMYYYY"), in the order of the periods.
    aoF2(campo, [this, campo, dasContas] {
        const PeriodoLinhas p = periodo(campo);
        db::Params valores{p.empresa, p.plano};
        if (d_.comPlanoRef) valores.push_back(p.planoRef);
        ui::AbrePicker(campo, "frmGridAll", QString::fromUtf8("Selecione um Período"), SqlPeriodos(d_, dasContas), valores);
    });
    return campo;
}

QCheckBox* JanelaPeriodoLinhas::caixa(QGridLayout* lay, int linha, const char* nome, const char* texto, bool marcada) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), this);
    c->setObjectName(nome);
    c->setChecked(marcada);
    lay->addWidget(c, linha, 0, 1, 3);
    return c;
}

void JanelaPeriodoLinhas::botoes(QGridLayout* lay, int linha, const char* legenda, const char* dica) {
    ui::BarraBotoes botao(this, lay, linha);
    cmdIncluir = botao("cmdIncluir", legenda, dica);
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(this), linha + 1, 0, 1, 3);
    connect(cmdLimpar, &QPushButton::clicked, this, [this] {
        cmdIncluir->setEnabled(true);
        limpa();
    });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
}

bool JanelaPeriodoLinhas::recusa(const QString& texto, QLineEdit* campo) {
    activateWindow();
    return ui::Aviso(texto, campo);
}

void JanelaPeriodoLinhas::executa(const std::function<bool()>& valida, const std::function<void()>& processo) {
    ui::ExecutaProcesso(
        this,
        [&] {
            validando_ = true;
            const bool ok = valida();
            validando_ = false;
            return ok;
        },
        [&](const GuardaJanela& guarda) {
            cmdIncluir->setEnabled(false);
            {
                ui::Ampulheta a;
                try {
                    processo();
                } catch (const std::exception& e) {
                    ui::FalhaGravacao(e);
                }
            }
            if (guarda.fechada()) return false;
            cmdIncluir->setEnabled(true);
            ui::HabilitaBotoesNavegacao(this, "N");
            cmdFim->setFocus();
            return false;
        });
}

} // namespace zeko::taxfiles
