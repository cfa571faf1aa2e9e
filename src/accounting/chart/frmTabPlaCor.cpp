#include "accounting/chart/frmTabPlaCor.h"

#include "accounting/chart/PlanoFerramenta.h"
#include "accounting/common/CampoPlano.h"
#include "accounting/chart/Rateios.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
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
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabPlaCor> registerFrmTabPlaCor("frmTabPlaCor");

namespace {
const QString FinalDaFaixa = "ZZZZZZZZZZ";

} // namespace

frmTabPlaCor::frmTabPlaCor(QWidget* parent) : FormBase(parent) {
    auto* lay = AbreJanela(this, "frmTabPlaCor", "7175", "Copia de Rateio de Conta");
    auto rotulo = [&](const char* texto, const char* nome = nullptr) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        if (nome) l->setObjectName(QString::fromUtf8(nome));
        return l;
    };
    lay->addWidget(rotulo("Conta Origem "), 0, 0, 1, 4);
    lay->addWidget(rotulo("Descrição"), 1, 2);
    lay->addWidget(rotulo("Moeda"), 1, 3);
    const CamposMontados mc = MontaCampos(this, lay, 2,
                                          {{.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = "Informe o Código do Plano de Contas. F2 - Consulta Planos de Contas", .nomeRotulo = "lblCódigoPlano"},
                                           {.nome = "txtCódigoConta", .rotulo = "Conta", .largura = 10, .dica = "Informe o Código da Conta Contábil origem. F2 - Consulta Contas", .nomeRotulo = "lblCódigoConta"}});
    txtDescricaoOrigem = rotulo("", "txtDescriçãoOrigem");
    txtMoedaOrigem = rotulo("", "txtMoedaOrigem");
    txtDescricaoConta = rotulo("", "txtDescriçãoConta");
    lay->addWidget(txtDescricaoOrigem, 2, 2);
    lay->addWidget(txtMoedaOrigem, 2, 3);
    lay->addWidget(txtDescricaoConta, 3, 2, 1, 2);
    OptAltera = new QCheckBox(
        QString::fromUtf8("No caso da Conta a Ratear e de Rateio serem a mesma na origem atualizar na copia com as "
                          "Contas informadas no Destino"),
        this);
    OptAltera->setObjectName("OptAltera");
    lay->addWidget(OptAltera, 4, 0, 1, 4);
    lay->addWidget(rotulo("Contas Destino "), 5, 0, 1, 4);
    const CamposMontados mc2 = MontaCampos(this, lay, 6,
                                           {{.nome = "txtContaInicial", .rotulo = "Inicial", .largura = 10, .dica = "Informe o Código da Conta Contábil destino Inicial. F2 - Consulta Contas.", .tipo = TipoCampo::Codigo},
                                            {.nome = "txtContaFinal", .rotulo = "Final", .largura = 10, .dica = "Informe o Código da Conta Contábil destino Final. F2 - Consulta Contas.", .tipo = TipoCampo::Codigo}});
    Liga(mc, &txtCodigoPlano, "txtCódigoPlano", &txtCodigoConta, "txtCódigoConta", &lblCodigoPlano, "lblCódigoPlano",
         &lblCodigoConta, "lblCódigoConta");
    Liga(mc2, &txtContaInicial, "txtContaInicial", &txtContaFinal, "txtContaFinal");
    txtContaFinal->setText(FinalDaFaixa);

    ui::BarraBotoes botao(this, lay, 8, true);
    cmdCopia = botao("cmdCopia", "&Copia", "Copia registros de Rateio de Contas.");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "");
    cmdFim = botao("cmdFim", "&Fim", "");
    lay->addWidget(new RotuloComentario(this), 9, 0, 1, 4);

    aoEnter(txtCodigoPlano, [this] { return verificaPlano(); });
    aoEnter(txtCodigoConta, [this] { return verificaConta(); });
    aoEnter(txtContaInicial, [this] {
        normalizaFaixa(txtContaInicial);
        txtContaFinal->setFocus();
        return true;
    });
    aoEnter(txtContaFinal, [this] {
        normalizaFaixa(txtContaFinal);
        (cmdCopia->isEnabled() ? cmdCopia : cmdFim)->setFocus();
        return true;
    });
    LigaBuscaPlanos(this, txtCodigoPlano, "Selecione um Plano");
    for (QLineEdit* e : {txtCodigoConta, txtContaInicial, txtContaFinal}) aoF2(e, [e] { AbrePicker(e, "frmBuscaCC"); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora != txtCodigoPlano && agora != txtCodigoConta) return;
        cmdCopia->setEnabled(false);
        DefineCorTexto(agora == txtCodigoPlano ? lblCodigoPlano : lblCodigoConta,
                       palette().color(QPalette::ButtonText));
    });
    connect(cmdCopia, &QPushButton::clicked, this, &frmTabPlaCor::copia);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabPlaCor::limpa);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    cmdCopia->setEnabled(false);
}

bool frmTabPlaCor::falha(QLineEdit* campo, const QString& mensagem) {
    if (campo == txtCodigoPlano) planoInvalido_ = true;
    else if (campo == txtCodigoConta) contaInvalida_ = true;
    return Aviso(mensagem, campo);
}

void frmTabPlaCor::normalizaFaixa(QLineEdit* campo) { CodigoDoCampo<codigo::Conta>(campo); }

bool frmTabPlaCor::verificaPlano() {
    const PlanoConferido lido = ConferePlano(
        {.codigo = txtCodigoPlano, .descricao = txtDescricaoOrigem, .moeda = txtMoedaOrigem, .naoCadastrado = QString::fromUtf8("Plano de Contas não cadastrado"), .rotulo = lblCodigoPlano, .proximo = verificando_ ? nullptr : txtCodigoConta},
        planoInvalido_, [this](const QString& mensagem) { falha(txtCodigoPlano, mensagem); });
    if (lido != PlanoConferido::Aceito) erroGrave_ = lido == PlanoConferido::Falhou;
    return lido == PlanoConferido::Aceito;
}

bool frmTabPlaCor::verificaConta() {
    contaInvalida_ = false;
    txtDescricaoConta->clear();
    const std::optional<codigo::Conta> digitada = ContaNumericaDigitada(txtCodigoConta);
    if (!digitada) return falha(txtCodigoConta, MsgContaNumerica);
    const codigo::Conta& conta = *digitada;
    const QString emp = sessao().EmpresaCodigo, plano = txtCodigoPlano->text();
    try {
        const db::Recordset rs = banco().snapshot("SELECT * FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                                  "AND CODIGOCONTA = ? AND GRAU = '5'",
                                                  {emp, plano, conta});
        if (rs.eof())
            return falha(txtCodigoConta, QString::fromUtf8("Conta analítica não cadastrada, verifique e corrija."));
        txtDescricaoConta->setText(SemBrancosFinais(rs["Descricao"].toString()));
        if (banco()
                .snapshot("SELECT CODIGOCONTAORI FROM CONTARATEIO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                          "AND CODIGOCONTAORI = ?",
                          {emp, plano, conta})
                .eof())
            return falha(txtCodigoConta, QString::fromUtf8("Conta analítica não possui registros de rateio "
                                                           "cadastrados, verifique e corrija."));
    } catch (const std::exception& e) {
        contaInvalida_ = true;
        erroGrave_ = FalhaLeitura(e);
        return false;
    }
    DefineCorTexto(lblCodigoConta, Qt::red);
    cmdCopia->setEnabled(true);
    if (!verificando_) txtContaInicial->setFocus();
    return true;
}

void frmTabPlaCor::copia() {
    erroGrave_ = false;
    DesabilitaBotoesNavegacao(this, "N");
    normalizaFaixa(txtContaInicial);
    normalizaFaixa(txtContaFinal);
    verificando_ = true;
    bool aceita = verificaPlano() && verificaConta();
    verificando_ = false;
    if (aceita && txtContaInicial->text() > txtContaFinal->text())
        aceita = falha(txtContaInicial, QString::fromUtf8("Conta destino Inicial maior que a Conta Contábil final"));
    if (!aceita) {
        if (!erroGrave_) HabilitaBotoesNavegacao(this, "N");
        return;
    }
    cmdCopia->setEnabled(false);
    {
        Ampulheta a;
        CopiaRateio c;
        c.origem = {sessao().EmpresaCodigo, txtCodigoPlano->text(), txtCodigoConta->text()};
        c.inicial = txtContaInicial->text();
        c.final = txtContaFinal->text();
        c.redireciona = OptAltera->isChecked();
        c.dia = HojeServidor();
        c.usuario = sessao().UsuarioMatricula;
        try {
            CopiaRegrasRateio(c);
        } catch (const std::exception& e) {
            // A lock stops the copy: the destinations before it keep their copies.
            if (FalhaGravacao(e)) return;
        }
    }
    txtCodigoPlano->setFocus();
    HabilitaBotoesNavegacao(this, "N");
}

void frmTabPlaCor::limpa() {
    cmdCopia->setEnabled(false);
    for (QLineEdit* e : {txtCodigoPlano, txtCodigoConta, txtContaInicial}) e->clear();
    for (QLabel* l : {txtDescricaoOrigem, txtMoedaOrigem, txtDescricaoConta}) l->clear();
    txtContaFinal->setText(FinalDaFaixa);
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
