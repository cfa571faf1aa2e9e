#include "accounting/chart/frmTabPlaCeq.h"

#include "accounting/chart/PlanoFerramenta.h"
#include "accounting/chart/Equivalencias.h"
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabPlaCeq> registerFrmTabPlaCeq("frmTabPlaCeq");

frmTabPlaCeq::frmTabPlaCeq(QWidget* parent) : FormBase(parent) {
    auto* lay = AbreJanela(this, "frmTabPlaCeq", "7173", QString::fromUtf8("Geração Automática de Equivalência entre Planos"));
    auto rotulo = [&](const char* texto, const char* nome = nullptr) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        if (nome) l->setObjectName(QString::fromUtf8(nome));
        return l;
    };
    auto cabecalho = [&](const char* titulo, int linha) {
        lay->addWidget(rotulo(titulo), linha, 0, 1, 4);
        lay->addWidget(rotulo("Descrição"), linha + 1, 2);
        lay->addWidget(rotulo("Moeda"), linha + 1, 3);
    };
    cabecalho("Plano Origem ", 0);
    const CamposMontados mc = MontaCampos(this, lay, 2,
                                          {{.nome = "txtPlanoOrigem", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos", .nomeRotulo = "lblCódigo"}});
    txtDescricaoOrigem = rotulo("", "txtDescriçãoOrigem");
    txtMoedaOrigem = rotulo("", "txtMoedaOrigem");
    lay->addWidget(txtDescricaoOrigem, 2, 2);
    lay->addWidget(txtMoedaOrigem, 2, 3);
    cabecalho("Plano Equivalente ", 3);
    const CamposMontados mc2 = MontaCampos(this, lay, 5,
                                           {{.nome = "txtPlanoDestino", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas destino. F2 - Consulta Planos", .nomeRotulo = "lblPlanoDestino"}});
    txtDescricaoDestino = rotulo("", "txtDescriçãoDestino");
    txtMoedaDestino = rotulo("", "txtMoedaDestino");
    lay->addWidget(txtDescricaoDestino, 5, 2);
    lay->addWidget(txtMoedaDestino, 5, 3);
    txtPlanoOrigem = mc.texto("txtPlanoOrigem");
    txtPlanoDestino = mc2.texto("txtPlanoDestino");
    lblCodigo = mc.rotulo("lblCódigo");

    ui::BarraBotoes botao(this, lay, 6, true);
    cmdGera = botao("cmdGera", "&Gerar", "Geração Automática de Equivalência entre Planos.");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "");
    cmdFim = botao("cmdFim", "&Fim", "");
    lay->addWidget(new RotuloComentario(this), 7, 0, 1, 4);

    aoEnter(txtPlanoOrigem, [this] { return verificaOrigem(); });
    aoEnter(txtPlanoDestino, [this] { return verificaDestino(); });
    LigaBuscaPlanos(this, txtPlanoOrigem, "Selecione um Plano (Origem)");
    LigaBuscaPlanos(this, txtPlanoDestino, "Selecione um Plano (Destino)");
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora != txtPlanoOrigem) return;
        cmdGera->setEnabled(false);
        DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
    });
    connect(cmdGera, &QPushButton::clicked, this, &frmTabPlaCeq::gera);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabPlaCeq::limpa);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    cmdGera->setEnabled(false);
}

bool frmTabPlaCeq::falha(QLineEdit* campo, const QString& mensagem, bool comIcone) {
    (campo == txtPlanoOrigem ? origemInvalida_ : destinoInvalido_) = true;
    activateWindow();
    msgBox(mensagem, MsgButtons::Ok, comIcone ? MsgIcon::Exclamation : MsgIcon::None);
    campo->setFocus();
    return false;
}

bool frmTabPlaCeq::verificaOrigem() {
    return PlanoFerramentaAceito({.codigo = txtPlanoOrigem,
                                  .descricao = txtDescricaoOrigem,
                                  .moeda = txtMoedaOrigem,
                                  .rotulo = lblCodigo,
                                  .proximo = verificando_ ? nullptr : txtPlanoDestino},
                                 origemInvalida_, [this](const QString& mensagem) { falha(txtPlanoOrigem, mensagem); });
}

bool frmTabPlaCeq::verificaDestino() {
    destinoInvalido_ = false;
    txtDescricaoDestino->clear();
    txtMoedaDestino->clear();
    // As the fields stand: the origin is padded once its check ran.
    if (txtPlanoDestino->text() == txtPlanoOrigem->text())
        return falha(txtPlanoDestino,
                     QString::fromUtf8("Plano de Contas origem e destino são os mesmos, verifique e corrija."), false);
    const QString naoCadastrado = QString::fromUtf8("Plano de Contas destino não cadastrado. Verifique e corrija");
    const PlanoConferido lido = VerificaPlano({.codigo = txtPlanoDestino, .descricao = txtDescricaoDestino, .moeda = txtMoedaDestino, .naoCadastrado = naoCadastrado}, [&](const QString& mensagem) {
        if (mensagem == naoCadastrado) cmdGera->setEnabled(false);
        falha(txtPlanoDestino, mensagem, mensagem != naoCadastrado);
    });
    if (lido != PlanoConferido::Aceito) {
        if (lido == PlanoConferido::Falhou) cmdGera->setEnabled(false);
        destinoInvalido_ = true;
        return false;
    }
    cmdGera->setEnabled(true);
    DefineCorTexto(lblCodigo, Qt::red);
    if (!verificando_) (cmdGera->isEnabled() ? cmdGera : cmdFim)->setFocus();
    return true;
}

void frmTabPlaCeq::gera() {
    ExecutaFerramenta(
        this, cmdGera, txtPlanoOrigem, verificando_, [this] { return verificaOrigem() && verificaDestino(); },
        [this] { GeraEquivalencias(sessao().EmpresaCodigo, txtPlanoOrigem->text(), txtPlanoDestino->text()); });
}

void frmTabPlaCeq::limpa() {
    cmdGera->setEnabled(false);
    txtPlanoOrigem->clear();
    txtPlanoDestino->clear();
    for (QLabel* l : {txtDescricaoOrigem, txtMoedaOrigem, txtDescricaoDestino, txtMoedaDestino}) l->clear();
    txtPlanoOrigem->setFocus();
}

} // namespace zeko::accounting
