#include "registers/users/SateliteAutorizacao.h"

#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "registers/users/Matriculas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::registers {

using namespace zeko::ui;

SateliteAutorizacao::SateliteAutorizacao(QWidget* parent, const char* nome, const char* titulo, const char* rotulo)
    : FormBase(parent), satelite_(this, parent) {
    setObjectName(QString::fromUtf8(nome));
    setWindowTitle(QString::fromUtf8(titulo));
    lay_ = new QGridLayout(this);
    const CamposMontados mc =
        MontaCampos(this, lay_, 0,
                    {{.nome = "txtCódigo", .rotulo = rotulo, .largura = LarguraMatricula, .tipo = TipoCampo::Leitura},
                     {.nome = "txtNome", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2, .colunas = 2}});
    txtCodigo = mc.texto("txtCódigo");
    txtNome = mc.texto("txtNome");
    linha_ = mc.linha;
}

void SateliteAutorizacao::caixaOpcoes(const char* nome, const char* titulo, const QStringList& legendas,
                                      QRadioButton** opcoes, int primeiro, int porColuna) {
    auto* caixa = new QGroupBox(QString::fromUtf8(titulo), this);
    caixa->setObjectName(QString::fromUtf8(nome));
    auto* grade = new QGridLayout(caixa);
    for (int i = 0; i < legendas.size(); ++i) {
        opcoes[i] = new QRadioButton(legendas[i], caixa);
        opcoes[i]->setObjectName(QString("OptCopia(%1)").arg(i + primeiro));
        grade->addWidget(opcoes[i], i % porColuna, i / porColuna);
    }
    opcoes[0]->setChecked(true);
    lay_->addWidget(caixa, linha_++, 0, 1, 4);
}

void SateliteAutorizacao::criaBotoes(const char* dicaIncluir) {
    cmdIncluir = CriaBotao(this, "cmdIncluir", "&Incluir", dicaIncluir);
    cmdLimpar = CriaBotao(this, "cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = CriaBotao(this, "cmdFim", "&Fim", "Terminar a execução do programa");
    lay_->addWidget(cmdIncluir, linha_, 0);
    lay_->addWidget(cmdLimpar, linha_, 1);
    lay_->addWidget(cmdFim, linha_, 2);
    lay_->addWidget(new RotuloComentario(this), linha_ + 1, 0, 1, 4);
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { inclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    txtCodigo->setText(satelite_.textoDoChamador({"txtMatricula"}));
    if (QWidget* c = satelite_.chamador())
        if (auto* nome = c->findChild<QLabel*>("lblNomeUsuario")) txtNome->setText(nome->text());
    cmdIncluir->setEnabled(true);
}

void SateliteAutorizacao::termina(QWidget* foco) {
    HabilitaBotoesNavegacao(this, "N");
    cmdIncluir->setEnabled(true);
    if (foco) foco->setFocus();
}

} // namespace zeko::registers
