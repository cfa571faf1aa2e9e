/*
 * Gives rule-maintenance forms their shared behaviour: a sortable grid of rules, a plan code as
 * first key field, account lookup and the return to the plan after saving. A form builds its
 * fields, passes them to montaPlanoChave and registers what should happen when the focus enters a
 * group of fields. Entering the plan field puts the form back in its starting state, with the grid
 * reloaded, and navigation and saving both end there through voltaAoPlano.
 */
#include "accounting/common/ContaLancavel.h"
#include "accounting/common/CadastroRegra.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/common/GradeRegras.h"
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "common/ui/PreencheGrade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace zeko::accounting {

using namespace zeko::ui;

CadastroRegra::CadastroRegra(QWidget* parent) : FrmCadastro(parent) {
    // The signal covers the whole application, and the new widget is null when the focus leaves
    // it. Only the first group holding the widget runs, so registration order matters if groups
    // overlap.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (!agora) return;
        for (const auto& [campos, entra] : entradas_)
            if (campos.contains(agora)) return entra();
    });
}

int CadastroRegra::criaGrade(QGridLayout* lay, int linha, int colunas, QList<Ordem> ordem) {
    QList<ColunaOrdem> porColuna;
    for (const Ordem& o : ordem) porColuna.append({o.numero ? OrdemPor::Numero : OrdemPor::Texto, o.coluna});
    ordem_ = OrdemGrade(std::move(porColuna), true);
    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName("grdconsulta");
    setDica(grdconsulta,
            QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    lay->addWidget(grdconsulta, linha, 0, 1, colunas);
    LigaGrade(
        grdconsulta, this, [this](int coluna) { ordem_.ordena(*grdconsulta, coluna); },
        [this](int r) { escolheLinha(r); });
    return linha + 1;
}

int CadastroRegra::criaBotoesRegra(QGridLayout* lay, int linha, const Botoes& botoes) {
    const int fim = criaBotoes(lay, linha, botoes);
    cmdAlterar->setText("&Altera");
    return fim;
}

void CadastroRegra::aposNavegar() {
    DesabilitaBotoesCadastro(this);
    voltaAoPlano();
}

bool CadastroRegra::preencheGradeRegra(const Listagem& l,
                                       const std::function<void(LoteLinhas&, const db::Recordset&)>& linha) {
    return PreencheGrade(this, *grdconsulta, {l.colunas, l.titulos, l.sql, l.parametros, l.colunaData}, linha,
                         [this] { TerminaGradeRegra(*grdconsulta); });
}

// Widens one column to use up spare grid width and never narrows it. The width is turned into
// twips at 15 per pixel, and 400 are left free. A 600 pixel grid gives 9000, so with columns
// adding up to 7000 the chosen one grows by 1600.
void CadastroRegra::alargaColuna(int coluna, int ultima) {
    int soma = 0;
    for (int c = 0; c <= ultima; ++c) soma += grdconsulta->colWidth(c);
    const int larguraTwips = grdconsulta->width() * 15;
    if (soma < larguraTwips - 400)
        grdconsulta->setColWidth(coluna, grdconsulta->colWidth(coluna) + larguraTwips - 400 - soma);
}

CadastroRegra::Plano CadastroRegra::conferePlano(QLineEdit* campo, QLabel* descricao, QLabel* moeda) {
    const QString naoCadastrado = QString::fromUtf8("Plano de Contas não cadastrado. Verifique e corrija");
    bool achou = true;
    const PlanoConferido v = VerificaPlano({campo, descricao, moeda, naoCadastrado}, [&](const QString& msg) {
        // VerificaPlano reports its reason only as text, so an unregistered plan is told from
        // other refusals by comparing the message with the one passed in.
        achou = msg != naoCadastrado;
        Aviso(msg, campo);
    });
    if (v == PlanoConferido::Aceito) return Plano::Cadastrado;
    return v == PlanoConferido::Recusado && !achou ? Plano::NaoCadastrado : Plano::Recusado;
}

Campo CadastroRegra::campoPlanoChave() {
    return {.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas", .nomeRotulo = "lblCódigo"};
}

// The fields must have been built with the names given in campoPlanoChave, or the lookups here
// will not match.
void CadastroRegra::montaPlanoChave(const CamposMontados& mc, QGridLayout* lay, std::function<bool()> digitado) {
    txtCodigoPlano = mc.texto("txtCódigoPlano");
    lblCodigo = mc.rotulo("lblCódigo");
    txtDescricao = RotuloComValor(this, lay, "lblDescrição", "Descrição", "txtDescrição", 0, 2);
    txtMoeda = RotuloComValor(this, lay, "lblMoeda", "Moeda", "txtMoeda", 0, 4);
    aoEnter(txtCodigoPlano, std::move(digitado));
    LigaBuscaPlanos(this, txtCodigoPlano, "Selecione um Plano");
    aoEntrar({txtCodigoPlano}, [this] { entraPlano(); });
    txtCodigoPlano->setText(planoAtual());
}

QString CadastroRegra::plano() const { return PreencheChave(SemAspas(txtCodigoPlano->text()), 3); }

void CadastroRegra::entraPlano() {
    DesabilitaBotoesCadastro(this);
    preencheGrade();
    marcaChave(lblCodigo, false);
}

void CadastroRegra::voltaAoPlano() {
    // The explicit call below covers the case where the field already has the focus, since no
    // focus change is signalled then.
    txtCodigoPlano->setFocus();
    entraPlano();
}

void CadastroRegra::limpaPlanoChave(QLabel* rotuloSegunda) {
    DesabilitaBotoesCadastro(this);
    marcaChave(lblCodigo, false);
    marcaChave(rotuloSegunda, false);
    txtCodigoPlano->setText(planoAtual());
    txtDescricao->clear();
    txtMoeda->clear();
}

// Writes the normalized keys back to the fields, so what the user sees is the same key that is
// returned.
QStringList CadastroRegra::valoresPlanoChave(QLineEdit* segunda, const QString& normal) {
    txtCodigoPlano->setText(plano());
    segunda->setText(normal);
    return {txtCodigoPlano->text(), segunda->text()};
}

void CadastroRegra::avisaPlanoDiferente(const QString& integrado) {
    msgBox(QString::fromUtf8("Plano de Contas ") + integrado +
               QString::fromUtf8(" cadastrado para o Tarvel, difere do informado."),
           MsgButtons::Ok, MsgIcon::Exclamation);
}

// Yields ContaNaoEncontrada both for an account that does not exist and for a failed read; a
// failure other than Vazia is also shown. Callers can therefore test the returned text alone.
QString CadastroRegra::nomeConta(const QString& plano, const QString& conta) {
    try {
        return DescricaoContaAnalitica(sessao().EmpresaCodigo, plano, conta).value_or(ContaNaoEncontrada);
    } catch (const std::exception& e) {
        if (ClassificaFalha(e) != FalhaBanco::Vazia) MostraErro(e, QString::fromUtf8("Erro obtendo Conta Contábil"));
        return ContaNaoEncontrada;
    }
}

bool CadastroRegra::verificaConta(QLineEdit* campo, QLabel* nome, const QString& plano, QWidget* proximo) {
    nome->clear();
    if (campo->text().isEmpty())
        return Aviso(QString::fromUtf8("Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições."),
                     campo);
    // The code is brought to its 10-position key form before the lookup, and the field shows that
    // form.
    campo->setText(ChaveDaColuna(campo->text(), 10));
    nome->setText(nomeConta(plano, campo->text()));
    if (nome->text() == ContaNaoEncontrada) return Aviso(ContaNaoEncontrada, campo);
    // A null proximo means this is the last field, so the form moves on to saving.
    if (proximo) avanca(proximo);
    else avancaParaGravar();
    return true;
}

void CadastroRegra::aoEntrar(QList<QWidget*> campos, std::function<void()> entra) {
    entradas_.append({std::move(campos), std::move(entra)});
}

// Red marks a key that has been accepted; otherwise the label returns to the palette's button text
// colour.
void CadastroRegra::marcaChave(QLabel* rotulo, bool aceita) {
    DefineCorTexto(rotulo, aceita ? QColor(Qt::red) : palette().color(QPalette::ButtonText));
}

// Falls back to three blanks, the width of the plan key, when there is no value.
QString CadastroRegra::planoAtual() { return Mostrado(ObtemPlanoAtual()).value_or(QString(3, ' ')); }

void CadastroRegra::mostraAviso() {
    if (aviso_.isEmpty()) return;
    msgBox(aviso_, MsgButtons::Ok, MsgIcon::Exclamation);
    // Cleared once shown, so the same notice does not return after the next save.
    aviso_.clear();
}

// The pending notice comes first; going back to the plan then reloads the grid, which picks up the
// saved rule.
void CadastroRegra::aposGravarRegra(QPushButton* atualiza) {
    mostraAviso();
    atualiza->setEnabled(true);
    voltaAoPlano();
}

} // namespace zeko::accounting
