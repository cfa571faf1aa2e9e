/*
 * Deletes a plan of the session company after checking it, asking the user and checking again at
 * the moment of deletion. verificaPlano serves both Enter on the code and the start of exclui; its
 * success paints the label red, enables cmdExcluir and moves the focus there. Returning to
 * txtPlano undoes that acceptance through the focus handler, so a changed code has to be checked
 * anew. Database failures can close the window, which is why exclui watches for that between its
 * steps.
 */
#include "accounting/chart/frmTabPlaExc.h"

#include "accounting/chart/FerramentasPlano.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabPlaExc> registerFrmTabPlaExc("frmTabPlaExc");

// cmdExcluir starts disabled and is enabled nowhere but in verificaPlano. F2 offers the result of
// SqlPlanosSemLancamentos, but a code can also be typed, so the list does not replace the check.
frmTabPlaExc::frmTabPlaExc(QWidget* parent) : FormBase(parent) {
    auto* lay = AbreJanela(this, "frmTabPlaExc", "7172", QString::fromUtf8("Exclusão de Plano de Contas"));
    lay->addWidget(CriaRotulo(this, nullptr, "Descrição"), 0, 2);
    lay->addWidget(CriaRotulo(this, nullptr, "Moeda"), 0, 3);
    const CamposMontados mc = MontaCampos(this, lay, 1,
                                          {{.nome = "txtPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas", .nomeRotulo = "lblCódigo"}});
    txtPlano = mc.texto("txtPlano");
    lblCodigo = mc.rotulo("lblCódigo");
    txtDescricaoOrigem = CriaRotulo(this, "txtDescriçãoOrigem");
    txtMoedaOrigem = CriaRotulo(this, "txtMoedaOrigem");
    lay->addWidget(txtDescricaoOrigem, 1, 2);
    lay->addWidget(txtMoedaOrigem, 1, 3);
    cmdExcluir = CriaBotao(this, "cmdExcluir", "&Excluir", "Excluir um Plano de Contas.");
    cmdLimpar = CriaBotao(this, "cmdLimpar", "&Limpar");
    cmdFim = CriaBotao(this, "cmdFim", "&Fim");
    int n = 0;
    for (QPushButton* b : {cmdExcluir, cmdLimpar, cmdFim}) lay->addWidget(b, 2, n++);
    lay->addWidget(new RotuloComentario(this), 3, 0, 1, 4);

    aoEnter(txtPlano, [this] { return verificaPlano(); });
    aoF2(txtPlano, [this] {
        AbrePicker(txtPlano, "frmGridAll", "Selecione um Plano ", SqlPlanosSemLancamentos, {sessao().EmpresaCodigo});
    });
    // The signal covers the whole application, so moves to other widgets are ignored. In
    // particular, the move to cmdExcluir after a successful check must not disable the button
    // again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora != txtPlano) return;
        cmdExcluir->setEnabled(false);
        DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
    });
    connect(cmdExcluir, &QPushButton::clicked, this, &frmTabPlaExc::exclui);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabPlaExc::limpa);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    cmdExcluir->setEnabled(false);
}

// Clears description and currency so that those of a plan accepted earlier do not stand beside a
// refused code.
bool frmTabPlaExc::falha(const QString& mensagem) {
    planoInvalido_ = true;
    txtDescricaoOrigem->clear();
    txtMoedaOrigem->clear();
    activateWindow();
    return Aviso(mensagem, txtPlano);
}

// Needs two reads: the plan currently in use, which must not be deleted, and the situation of the
// typed plan compared with it. Both codes go through PreencheChave with width 3, so they are
// compared in the same form.
bool frmTabPlaExc::verificaPlano() {
    planoInvalido_ = false;
    if (txtPlano->text().isEmpty()) return falha(QString::fromUtf8("Código inválido, não pode estar em branco."));
    txtPlano->setText(PreencheChave(SemAspas(txtPlano->text()), 3));
    // No value means the current plan could not be obtained. Without it the comparison is
    // impossible, so the check refuses without going through falha.
    const Descricao atual = Mostrado(ObtemPlanoAtual());
    if (!atual) {
        planoInvalido_ = true;
        return false;
    }
    PlanoExcluivel p;
    try {
        p = VerificaExclusaoPlano(sessao().EmpresaCodigo, txtPlano->text(), PreencheChave(*atual, 3));
    } catch (const std::exception& e) {
        planoInvalido_ = true;
        FalhaLeitura(e);
        return false;
    }
    // The plan in use gets its own message; every other situation except Permitida shares the one
    // below, so the user is not told whether the plan is missing or has entries.
    if (p.situacao == ExclusaoPlano::PlanoAtual)
        return falha(QString::fromUtf8("Plano de Contas atual do sistema, não pode ser excluído."));
    if (p.situacao != ExclusaoPlano::Permitida)
        return falha(QString::fromUtf8("Plano de Contas não cadastrado ou com lançamentos contabeis."));
    txtDescricaoOrigem->setText(p.descricao);
    txtMoedaOrigem->setText(p.moeda);
    DefineCorTexto(lblCodigo, Qt::red);
    cmdExcluir->setEnabled(true);
    // Has to follow the enabling, since a disabled widget does not take the focus.
    cmdExcluir->setFocus();
    return true;
}

void frmTabPlaExc::exclui() {
    // A failure below may close the main window and this window with it.
    GuardaJanela guarda(this);
    // The refused check and the unconfirmed question each undo this before returning; a new early
    // exit that leaves the window open needs the same call.
    DesabilitaBotoesNavegacao(this, "N");
    const bool valido = verificaPlano();
    // Tested before the result of the check, because both branches below touch the window, which
    // may already be gone.
    if (guarda.fechada()) return;
    if (!valido) {
        HabilitaBotoesNavegacao(this, "N");
        return;
    }
    if (msgBox(QString::fromUtf8("Atenção! As exclusões efetuadas não poderão ser desfeitas .\n\rConfirma exclusão ?"),
               MsgButtons::YesNo, MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!"), 2) != MsgResult::Yes) {
        HabilitaBotoesNavegacao(this, "N");
        return;
    }
    // Disabled before the work starts, so the same acceptance cannot start a second deletion.
    cmdExcluir->setEnabled(false);
    {
        // The inner block limits the lifetime of this object: it is destroyed before the focus and
        // the buttons are restored.
        Ampulheta a;
        try {
            // Read again instead of reusing the value from verificaPlano, since the plan in use
            // may have changed while the question was open.
            const Descricao atual = Mostrado(ObtemPlanoAtual());
            if (!atual || guarda.fechada()) return;
            // Entries or balances written since the check refuse it here.
            const ExclusaoPlano s = ExcluiPlano(sessao().EmpresaCodigo, txtPlano->text(), PreencheChave(*atual, 3));
            if (s == ExclusaoPlano::PlanoAtual)
                msgBox(QString::fromUtf8("Plano de Contas atual do sistema, não pode ser excluído."), MsgButtons::Ok,
                       MsgIcon::Exclamation);
            else if (s != ExclusaoPlano::Permitida)
                msgBox(QString::fromUtf8("Plano de Contas não cadastrado ou com lançamentos contabeis."),
                       MsgButtons::Ok, MsgIcon::Exclamation);
        } catch (const std::exception& e) {
            // A plan still referenced by other records gets a specific message and the window goes
            // on; other failures go to FalhaGravacao, and when that returns true the method leaves
            // without touching the window.
            switch (ClassificaFalha(e, true)) {
            case FalhaBanco::Associado:
                msgBox(QString::fromUtf8("Plano de Contas não pode ser excluído, há registros associados a ele."),
                       MsgButtons::Ok, MsgIcon::Exclamation);
                break;
            default:
                if (FalhaGravacao(e)) return;
            }
        }
    }
    // Reached after a deletion as well as after a refusal, and success shows no message. The focus
    // handler then resets the label colour.
    txtPlano->setFocus();
    HabilitaBotoesNavegacao(this, "N");
}

// Does not disable cmdExcluir itself: moving the focus to txtPlano does so through the handler.
void frmTabPlaExc::limpa() {
    txtPlano->clear();
    txtDescricaoOrigem->clear();
    txtMoedaOrigem->clear();
    txtPlano->setFocus();
}

} // namespace zeko::accounting
