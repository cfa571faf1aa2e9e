#include "accounting/chart/frmTabPlaCop.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/chart/CopiaPlano.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabPlaCop> registerFrmTabPlaCop("frmTabPlaCop");

namespace {
const QString MsgNaoCadastrado = QString::fromUtf8("Plano de Contas não cadastrado");

} // namespace

frmTabPlaCop::frmTabPlaCop(QWidget* parent) : FormBase(parent) {
    Ampulheta a;
    auto* lay = AbreJanela(this, "frmTabPlaCop", "7171", "Copia de Plano de Contas");
    lay->addWidget(CriaRotulo(this, nullptr, "Plano Origem "), 0, 0, 1, 4);
    lay->addWidget(CriaRotulo(this, nullptr, "Descrição"), 1, 2);
    lay->addWidget(CriaRotulo(this, nullptr, "Moeda"), 1, 3);
    const CamposMontados mc = MontaCampos(this, lay, 2,
                                          {{.nome = "txtPlanoOrigem", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas", .nomeRotulo = "lblCódigo"}});
    txtDescricaoOrigem = CriaRotulo(this, "txtDescriçãoOrigem");
    txtMoedaOrigem = CriaRotulo(this, "txtMoedaOrigem");
    lay->addWidget(txtDescricaoOrigem, 2, 2);
    lay->addWidget(txtMoedaOrigem, 2, 3);
    lay->addWidget(CriaRotulo(this, nullptr, "Plano Destino "), 3, 0, 1, 4);
    const CamposMontados mc2 = MontaCampos(this, lay, 4,
                                           {{.nome = "txtEmpresaDestino", .rotulo = "Empresa", .largura = 2, .dica = "Código da Empresa de Destino."},
                                            {.nome = "txtPlanoDestino", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas destino"}});
    txtDescricaoDestino = CriaRotulo(this, "txtDescriçãoDestino");
    txtMoedaDestino = CriaRotulo(this, "txtMoedaDestino");
    lay->addWidget(txtDescricaoDestino, 5, 2);
    lay->addWidget(txtMoedaDestino, 5, 3);
    txtPlanoOrigem = mc.texto("txtPlanoOrigem");
    txtEmpresaDestino = mc2.texto("txtEmpresaDestino");
    txtPlanoDestino = mc2.texto("txtPlanoDestino");
    lblCodigo = mc.rotulo("lblCódigo");

    OptAltera = new QCheckBox("Atualiza Contas existentes no Plano Destino", this);
    OptAltera->setObjectName("OptAltera");
    lay->addWidget(OptAltera, 6, 0, 1, 4);
    auto* opcoes = new QGroupBox("Opções de Copia", this);
    auto* ho = new QHBoxLayout(opcoes);
    OptRateio = new QCheckBox("Contas de Rateio", opcoes);
    OptRateio->setObjectName("OptRateio");
    OptEquivalencia = new QCheckBox(QString::fromUtf8("Equivalência"), opcoes);
    OptEquivalencia->setObjectName("OptEquivalencia");
    ho->addWidget(OptRateio);
    ho->addWidget(OptEquivalencia);
    lay->addWidget(opcoes, 7, 0, 1, 4);

    cmdCopia = CriaBotao(this, "cmdCopia", "&Copia", "Copia um Plano de Contas.");
    cmdLimpar = CriaBotao(this, "cmdLimpar", "&Limpar");
    cmdFim = CriaBotao(this, "cmdFim", "&Fim");
    int n = 0;
    for (QPushButton* b : {cmdCopia, cmdLimpar, cmdFim}) lay->addWidget(b, 8, n++);
    lay->addWidget(new RotuloComentario(this), 9, 0, 1, 4);
    setTabOrder(txtPlanoOrigem, txtEmpresaDestino);
    setTabOrder(txtEmpresaDestino, txtPlanoDestino);
    setTabOrder(txtPlanoDestino, cmdCopia);

    aoEnter(txtPlanoOrigem, [this] { return verificaOrigem(); });
    aoEnter(txtEmpresaDestino, [this] { return verificaEmpresa(); });
    aoEnter(txtPlanoDestino, [this] { return verificaDestino(); });
    LigaBuscaPlanos(this, txtPlanoOrigem, "Selecione um Plano (Origem)");
    aoF2(txtEmpresaDestino, [this] {
        AbrePicker(txtEmpresaDestino, "frmGridAll", "Selecione uma Empresa",
                   "SELECT Empresa.Codigo AS Codigo, Empresa.Nome AS Nome FROM Empresa INNER JOIN Permissao "
                   "ON Permissao.CODIGOEMP = Empresa.CODIGO WHERE Permissao.MATRICULA = ? ORDER BY 1",
                   {sessao().UsuarioMatricula.leftJustified(15, ' ')});
    });
    aoF2(txtPlanoDestino, [this] {
        AbreBuscaPlanos(txtPlanoDestino, "Selecione um Plano (Destino)", PreencheChave(SemAspas(txtEmpresaDestino->text()), 2));
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtPlanoOrigem) {
            cmdCopia->setEnabled(false);
            DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
        } else if (agora == txtEmpresaDestino) {
            cmdCopia->setEnabled(false);
        }
    });
    connect(cmdCopia, &QPushButton::clicked, this, &frmTabPlaCop::copia);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabPlaCop::limpa);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    cmdCopia->setEnabled(false);
    txtEmpresaDestino->setText(sessao().EmpresaCodigo);
}

bool frmTabPlaCop::falha(QLineEdit* campo, const QString& mensagem, bool comIcone) {
    activateWindow();
    msgBox(mensagem, MsgButtons::Ok, comIcone ? MsgIcon::Exclamation : MsgIcon::None);
    campo->setFocus();
    return false;
}

bool frmTabPlaCop::verificaOrigem() {
    bool invalido = false;
    const PlanoConferido lido = ConferePlano({.codigo = txtPlanoOrigem,
                                              .descricao = txtDescricaoOrigem,
                                              .moeda = txtMoedaOrigem,
                                              .naoCadastrado = MsgNaoCadastrado,
                                              .rotulo = lblCodigo,
                                              .proximo = validando_ ? nullptr : txtEmpresaDestino},
                                             invalido, [this](const QString& m) { falha(txtPlanoOrigem, m); });
    erroGrave_ = lido == PlanoConferido::Falhou;
    return lido == PlanoConferido::Aceito;
}

bool frmTabPlaCop::verificaEmpresa() {
    if (txtEmpresaDestino->text().trimmed().isEmpty())
        return falha(txtEmpresaDestino,
                     QString::fromUtf8("Código de Empresa inválido, não pode estar em branco"));
    txtEmpresaDestino->setText(PreencheChave(SemAspas(txtEmpresaDestino->text()), 2));
    try {
        if (!EmpresaPermitida(txtEmpresaDestino->text(), sessao().UsuarioMatricula))
            return falha(txtEmpresaDestino, QString::fromUtf8("Empresa de destino não cadastrada ou sem usuário sem "
                                                              "permissão de acesso."));
    } catch (const std::exception& e) {
        erroGrave_ = FalhaLeitura(e);
        return false;
    }
    if (!validando_) txtPlanoDestino->setFocus();
    return true;
}

bool frmTabPlaCop::verificaDestino() {
    // As the fields stand.
    if (sessao().EmpresaCodigo + txtPlanoOrigem->text() == txtEmpresaDestino->text() + txtPlanoDestino->text())
        return falha(txtPlanoDestino,
                     QString::fromUtf8("Plano de Contas origem e destino são os mesmos, verifique e corrija."), false);
    QString recusa;
    try {
        recusa = PlanoRecusado({.codigo = txtPlanoDestino,
                                .descricao = txtDescricaoDestino,
                                .moeda = txtMoedaDestino,
                                .naoCadastrado = MsgNaoCadastrado,
                                .empresa = PreencheChave(SemAspas(txtEmpresaDestino->text()), 2)});
    } catch (const std::exception& e) {
        erroGrave_ = FalhaLeitura(e);
        return false;
    }
    if (recusa.isEmpty()) {
        cmdCopia->setEnabled(true);
        DefineCorTexto(lblCodigo, Qt::red);
        if (!validando_) (cmdCopia->isEnabled() ? cmdCopia : cmdFim)->setFocus();
        return true;
    }
    if (recusa != MsgNaoCadastrado) return falha(txtPlanoDestino, recusa);
    cmdCopia->setEnabled(false);
    const bool antes = validando_;
    validando_ = true;
    const bool empresaOk = verificaEmpresa();
    validando_ = antes;
    if (empresaOk) {
        // The user creates the plan there; its code comes back into the field.
        if (QWidget* w = Satelite::abre("frmTabPlaPla", this)) {
            if (auto* codigo = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigo")))
                codigo->setText(txtPlanoDestino->text());
        }
        return false;
    }
    if (erroGrave_) return false;
    return falha(txtPlanoDestino, MsgNaoCadastrado, false);
}

void frmTabPlaCop::copia() {
    erroGrave_ = false;
    DesabilitaBotoesNavegacao(this, "N");
    validando_ = true;
    const bool aceitos = verificaOrigem() && verificaEmpresa() && verificaDestino();
    validando_ = false;
    if (!aceitos) {
        if (!erroGrave_) HabilitaBotoesNavegacao(this, "N");
        return;
    }
    cmdCopia->setEnabled(false);
    {
        Ampulheta a;
        CopiaDePlano c;
        c.empresaOrigem = sessao().EmpresaCodigo;
        c.planoOrigem = txtPlanoOrigem->text();
        c.empresaDestino = txtEmpresaDestino->text();
        c.planoDestino = txtPlanoDestino->text();
        c.usuario = sessao().UsuarioMatricula;
        c.dia = HojeServidor();
        c.atualiza = OptAltera->isChecked();
        c.rateio = OptRateio->isChecked();
        c.equivalencia = OptEquivalencia->isChecked();
        try {
            CopiaPlano(c);
        } catch (const RecusaCopiaPlano& e) {
            msgBox(e.mensagem(), MsgButtons::Ok, MsgIcon::Exclamation);
        } catch (const std::exception& e) {
            // Rolled back whole: a lock lets the user try again.
            if (FalhaGravacao(e)) return;
        }
    }
    txtPlanoOrigem->setFocus();
    HabilitaBotoesNavegacao(this, "N");
}

void frmTabPlaCop::limpa() {
    cmdCopia->setEnabled(false);
    txtEmpresaDestino->setText(sessao().EmpresaCodigo);
    txtPlanoOrigem->clear();
    txtPlanoDestino->clear();
    for (QLabel* l : {txtDescricaoOrigem, txtMoedaOrigem, txtDescricaoDestino, txtMoedaDestino}) l->clear();
    for (QCheckBox* c : {OptAltera, OptRateio, OptEquivalencia}) c->setChecked(false);
    txtPlanoOrigem->setFocus();
}

} // namespace zeko::accounting
