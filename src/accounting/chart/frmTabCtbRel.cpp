/*
 * Maintains one account list at a time for the session's company, with a grid showing the accounts
 * the list holds. Code, plan and account are checked in that order, because the plan narrows the
 * grid and the account is looked up inside the plan. The checks run on Enter and again from
 * valida, as far as the operation needs them. They also decide which write buttons are enabled,
 * and focoMudou takes that back when the focus returns to the code. Writes go through the
 * functions of frmTabCtbRelGravacao, while the range copy runs in a second window that reads its
 * list from this form's fields.
 */
#include "accounting/common/ContaLancavel.h"
#include "accounting/chart/frmTabCtbRel.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/chart/frmTabCtbRelC.h"
#include "accounting/chart/frmTabCtbRelGravacao.h"
#include "accounting/queries/ListaContas.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbRel> registerFrmTabCtbRel("frmTabCtbRel");

namespace {
const char* const DicaPlano = "Código do Plano de Contas. F2 - Consulta Planos de Contas. F3 - Consulta Planos de "
                              "Contas na Consulta/Relatório. ";
} // namespace

frmTabCtbRel::frmTabCtbRel(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabCtbRel");
    setWindowTitle(LegendaJanela(QString::fromUtf8("Contas Contábeis para Consulta/Relatório específico")));
    setCodigoAjuda("7161");
    auto* lay = new QGridLayout(this);
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {
            {.nome = "txtCodRelatorio", .rotulo = "Código e Titulo da Consulta / Relatório", .largura = 10, .dica = "Código da Consulta/Relatório. F2 - Consulta Códigos", .nomeRotulo = "lblCodRelatorio"},
            {.nome = "txtDescCodRelatorio", .rotulo = nullptr, .largura = 80, .dica = "Titulo da Consulta/Relatório", .coluna = 2, .colunas = 3},
            {.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = DicaPlano, .nomeRotulo = "lblCódigoPlano"},
            {.nome = "txtCódigoConta", .rotulo = "Conta Contábil", .largura = 10, .dica = "Informe o Código da Conta Contábil. F2 - Consulta Contas", .nomeRotulo = "lblCódigoConta"},
        });
    // Each pointer is paired with the name given to MontaCampos above, accents included, so a
    // renamed field has to change in both places.
    Liga(mc, &txtCodRelatorio, "txtCodRelatorio", &txtDescCodRelatorio, "txtDescCodRelatorio", &txtCodigoPlano,
         "txtCódigoPlano", &txtCodigoConta, "txtCódigoConta", &lblCodRelatorio, "lblCodRelatorio", &lblCodigoPlano,
         "lblCódigoPlano", &lblCodigoConta, "lblCódigoConta");
    txtDescricao = CriaRotulo(this, "txtDescrição");
    txtMoeda = CriaRotulo(this, "txtMoeda");
    txtDescricaoConta = CriaRotulo(this, "txtDescriçãoConta");
    lay->addWidget(txtDescricao, 1, 2, 1, 2);
    lay->addWidget(txtMoeda, 1, 4);
    lay->addWidget(txtDescricaoConta, 2, 2, 1, 3);
    int linha = mc.linha;
    grdconsulta = criaGrade(lay, linha++, 5,
                            QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    // These column numbers must agree with the cells preencheGrade writes: 0 plan, 1 account, 2
    // description.
    defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCodigoPlano},
                                    {.coluna = 1, .controle = txtCodigoConta},
                                    {.coluna = 2, .controle = txtDescricaoConta}});
    linha = criaBotoes(lay, linha, {.dicaIncluir = "Incluir um registro", .dicaAlterar = "Altera o titulo do relatório", .dicaExcluir = "Excluir um registro", .navegacao = true, .porLinha = 5});
    cmdAlterar->setText("&Altera Titulo");
    cmdCopia = CriaBotao(this, "cmdCopia", "&Copia por Faixa");
    lay->addWidget(cmdCopia, linha++, 0);
    lblParam = CriaRotulo(this, "lblParam");
    lblParam->setVisible(false);
    criaComentario(lay, linha, 5);
    // The title is reached by Enter from the code and comes last in the tab order.
    QWidget* ordem[] = {txtCodRelatorio, txtCodigoPlano, txtCodigoConta, cmdIncluir, cmdAlterar, cmdExcluir,
                        cmdLimpar, cmdFim, cmdCopia, cmdAnterior, cmdProximo, txtDescCodRelatorio};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    aoEnterFoca(txtCodRelatorio, [this] { verificaCodigo(); });
    aoEnterFoca(txtDescCodRelatorio, [this] { txtCodigoPlano->setFocus(); });
    aoEnterFoca(txtCodigoPlano, [this] { verificaPlano(); });
    aoEnterFoca(txtCodigoConta, [this] { verificaConta(); });
    aoF2(txtCodRelatorio, [this] { AbrePickerListas(txtCodRelatorio); });
    LigaBuscaPlanos(this, txtCodigoPlano, QString::fromUtf8("Selecione um Plano"));
    aoF2(txtCodigoConta, [this] { AbrePicker(txtCodigoConta, "frmBuscaCC"); });
    TiraAspasAoSair({txtDescCodRelatorio});
    navegacaoPropria([this] { passa(true); }, [this] { passa(false); });
    connect(cmdCopia, &QPushButton::clicked, this, [this] { copia(); });
    // The signal covers the whole application, so focoMudou also receives widgets of other
    // windows, and null when nothing has the focus. It only compares pointers and ignores what it
    // does not know.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) { focoMudou(agora); });
    LigaGrade(
        grdconsulta, this, [this](int c) { ordem_.ordena(*grdconsulta, c); }, [this](int r) { escolheLinhaGrade(r); });
    // No code has been checked yet, so no write is offered.
    botoes(false, false, false);
    preencheGrade();
}

// Sets the three write buttons together. verificaConta sets two of them directly and leaves
// cmdAlterar as verificaCodigo left it, since a title change does not depend on the account.
void frmTabCtbRel::botoes(bool incluir, bool alterar, bool excluir) {
    cmdIncluir->setEnabled(incluir);
    cmdAlterar->setEnabled(alterar);
    cmdExcluir->setEnabled(excluir);
}

// Undoes the result of a check when the user goes back to its field: the red label returns to
// normal, and on the code field the buttons are disabled until verificaCodigo runs again. The grid
// is reloaded on the code and plan fields, so moving the focus to either of them from code also
// refreshes it.
void frmTabCtbRel::focoMudou(QWidget* agora) {
    const QColor normal = palette().color(QPalette::ButtonText);
    if (agora == txtCodRelatorio) {
        botoes(false, false, false);
        DefineCorTexto(lblCodRelatorio, normal);
        preencheGrade();
    } else if (agora == txtCodigoPlano) {
        DefineCorTexto(lblCodigoPlano, normal);
        preencheGrade();
    } else if (agora == txtCodigoConta) {
        DefineCorTexto(lblCodigoConta, normal);
    }
}

// Accepts any code that is not blank: one without a header is a new list, not an error. The field
// is rewritten in its key form first, because later reads and writes take the code from the field.
// When validando() is true the title, the plan and the focus stay as they are, so a title just
// typed is not replaced by the stored one before it is written.
bool frmTabCtbRel::verificaCodigo() {
    if (txtCodRelatorio->text().trimmed().isEmpty()) {
        txtDescCodRelatorio->clear();
        return Aviso(QString::fromUtf8("Código de Consulta/Relatório inválido, não pode estar em branco."),
                     txtCodRelatorio);
    }
    txtCodRelatorio->setText(CodigoListaContas(txtCodRelatorio->text()));
    const ListaContasChave lista{sessao().EmpresaCodigo, txtCodRelatorio->text()};
    try {
        const std::optional<QString> titulo = TituloLista(lista);
        if (!titulo) {
            // A new list can only receive its first account; there is no title to change and
            // nothing to remove.
            botoes(true, false, false);
            if (!validando()) {
                txtDescCodRelatorio->clear();
                preencheGrade();
                txtDescCodRelatorio->setFocus();
            }
            return true;
        }
        if (!validando()) txtDescCodRelatorio->setText(*titulo);
        DefineCorTexto(lblCodRelatorio, Qt::red);
        botoes(true, true, true);
        if (!validando()) {
            // The blank plan asks for the accounts of every plan, and the first row gives the
            // lowest plan in use. With accounts under 001 and 002, the field gets 001. The grid
            // follows when the focus reaches the plan field.
            const QList<ContaDaLista> contas = ContasDaLista(lista, "");
            if (!contas.isEmpty()) txtCodigoPlano->setText(contas.first().plano);
            txtDescCodRelatorio->setFocus();
        }
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    return true;
}

// The plan check proper is shared with the range copy window; only the grid reload and the move to
// the account belong to this form, and both are left out when validando() is true.
bool frmTabCtbRel::verificaPlano() {
    if (!ConferePlanoRegistro(txtCodigoPlano, txtDescricao, txtMoeda, lblCodigoPlano)) return false;
    if (!validando()) {
        preencheGrade();
        txtCodigoConta->setFocus();
    }
    return true;
}

// Looks the account up in the plan now in the field, so the plan has to be checked before it. The
// old description is cleared first, so that a refused account does not keep the text of the
// previous one.
bool frmTabCtbRel::verificaConta() {
    txtDescricaoConta->clear();
    if (txtCodigoConta->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Código da Conta inválido. Corrija e tente novamente."), txtCodigoConta);
    // The key form stays in the field because the inclusion in escreve writes the field's text as
    // it is.
    txtCodigoConta->setText(ChaveDaColuna(SemAspas(txtCodigoConta->text()), 10));
    try {
        const std::optional<QString> descricao =
            DescricaoContaAnalitica(sessao().EmpresaCodigo, txtCodigoPlano->text(), txtCodigoConta->text());
        if (!descricao)
            return Aviso(QString::fromUtf8("Conta não cadastrada, inativa ou sintética. Verifique e corrija."),
                         txtCodigoConta);
        txtDescricaoConta->setText(*descricao);
        DefineCorTexto(lblCodigoConta, Qt::red);
        const bool naLista = ListaTemConta({sessao().EmpresaCodigo, txtCodRelatorio->text()}, txtCodigoPlano->text(),
                                           txtCodigoConta->text());
        // An account is either added or removed, never both: one already in the list enables only
        // the exclusion, one not yet there only the inclusion. Outside validation the focus goes
        // to the enabled button, so Enter can follow at once.
        cmdIncluir->setEnabled(!naLista);
        cmdExcluir->setEnabled(naLista);
        if (!validando()) (naLista ? cmdExcluir : cmdIncluir)->setFocus();
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    return true;
}

bool frmTabCtbRel::valida() {
    if (!verificaCodigo()) return false;
    // A title change needs only the list's code.
    if (operacao() == Operacao::Alteracao) return true;
    // The plan comes first and stops the sequence when refused, since the account is searched
    // inside it.
    return verificaPlano() && verificaConta();
}

// Carries out the operation on the fields as valida left them. Inclusion and exclusion disable the
// buttons before writing, because either one changes whether the account is in the list and the
// earlier check no longer holds. Database errors are not caught here and go to the caller.
void frmTabCtbRel::escreve(Operacao op) {
    const ListaContasChave lista{sessao().EmpresaCodigo, txtCodRelatorio->text()};
    const Carimbo carimbo{sessao().UsuarioMatricula, HojeServidor()};
    switch (op) {
    case Operacao::Inclusao:
        botoes(false, false, false);
        IncluiContaLista(lista, txtDescCodRelatorio->text(), txtCodigoPlano->text(), txtCodigoConta->text(), carimbo);
        break;
    case Operacao::Alteracao: AlteraTituloLista(lista, txtDescCodRelatorio->text(), carimbo); break;
    case Operacao::Exclusao:
        botoes(false, false, false);
        ExcluiContaLista(lista, ChaveDaColuna(txtCodigoPlano->text(), 3), ChaveDaColuna(txtCodigoConta->text(), 10));
        break;
    }
}

// After a title change the focus on the code is enough, since focoMudou reloads the grid there.
// After an inclusion the plan gets the focus, so that another account can be entered for the same
// list; after an exclusion the code does.
void frmTabCtbRel::aposGravar(Operacao op, bool gravou) {
    Q_UNUSED(gravou)
    if (op == Operacao::Alteracao) {
        txtCodRelatorio->setFocus();
        return;
    }
    preencheGrade();
    (op == Operacao::Inclusao ? txtCodigoPlano : txtCodRelatorio)->setFocus();
}

void frmTabCtbRel::limpa() {
    Ampulheta a;
    botoes(false, false, false);
    const QColor normal = palette().color(QPalette::ButtonText);
    for (QLabel* l : {lblCodRelatorio, lblCodigoPlano, lblCodigoConta}) DefineCorTexto(l, normal);
    for (QLineEdit* e : {txtCodRelatorio, txtDescCodRelatorio, txtCodigoPlano, txtCodigoConta}) e->clear();
    for (QLabel* l : {txtDescricao, txtMoeda, txtDescricaoConta}) l->clear();
    // Qt sends no focusChanged when the field already has the focus, nor at once when the window
    // is inactive. In both cases focoMudou is called by hand, so the reset of the buttons and the
    // grid still happens.
    const bool jaNoCodigo = QApplication::focusWidget() == txtCodRelatorio;
    txtCodRelatorio->setFocus();
    if (jaNoCodigo || QApplication::focusWidget() != txtCodRelatorio) focoMudou(txtCodRelatorio);
}

// Loads the accounts of the list in the code field, limited to the plan field's text, or those of
// every plan when that is blank. The code is normalised for the query only and the field is left
// untouched, since this also runs while the user is still typing. If CarregaGrade reports failure,
// the final grid setup is skipped.
void frmTabCtbRel::preencheGrade() {
    const ListaContasChave lista{sessao().EmpresaCodigo, CodigoListaContas(txtCodRelatorio->text())};
    const QString plano = txtCodigoPlano->text();
    if (!CarregaGrade(this, 3, {{"Plano", alinha::Esquerda}, {"Conta", alinha::Esquerda}, {QString::fromUtf8("Descrição"), alinha::Esquerda}},
                      [&](LoteLinhas& lote) {
                          const QList<ContaDaLista> contas = ContasDaLista(lista, plano);
                          lote.reserva(int(contas.size()));
                          for (const ContaDaLista& c : contas) {
                              lote.novaLinha();
                              lote.celula(0, alinha::Esquerda, c.plano);
                              lote.celula(1, alinha::Esquerda, c.conta);
                              lote.celula(2, alinha::Esquerda, c.descricao);
                          }
                      }))
        return;
    FinalizaGradeSatelite(*grdconsulta, 3);
}

// A row of the grid is an account already in the list, so inclusion stays off while the title
// change and the exclusion are offered.
void frmTabCtbRel::escolheLinhaGrade(int r) {
    if (mostraLinhaGrade(r)) botoes(false, true, true);
}

// Steps to the neighbouring pair of list and plan, starting from the codes in the fields, which
// are first brought to key form because PassaLista compares them as text.
void frmTabCtbRel::passa(bool anterior) {
    txtCodRelatorio->setText(CodigoListaContas(txtCodRelatorio->text()));
    txtCodigoPlano->setText(PreencheChave(SemAspas(txtCodigoPlano->text()), 3));
    std::optional<PassoLista> p;
    try {
        p = PassaLista(sessao().EmpresaCodigo, txtCodRelatorio->text(), txtCodigoPlano->text(), anterior);
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return;
    }
    if (!p) {
        // Reached when the company has no list account at all. The fields go to the end where the
        // direction starts, high codes going back and blanks going forward, so that repeating the
        // step searches from there.
        txtCodRelatorio->setText(anterior ? "ZZZZZZZZZZ" : QString(10, ' '));
        txtCodigoPlano->setText(anterior ? "999" : "   ");
        txtDescCodRelatorio->clear();
        botoes(false, false, false);
        return;
    }
    txtCodRelatorio->setText(p->codigo);
    txtCodigoPlano->setText(p->plano);
    txtCodigoConta->setText(p->conta);
    {
        // The checks run here only to fill the descriptions; the validation scope keeps them from
        // moving the focus. A refused plan leaves the account unchecked.
        EmValidacao v(this);
        if (verificaPlano()) verificaConta();
    }
    // verificaConta may just have enabled inclusion or exclusion. Stepping only shows a record, so
    // that is withdrawn.
    botoes(false, false, false);
    try {
        txtDescCodRelatorio->setText(TituloLista({sessao().EmpresaCodigo, p->codigo}).value_or(QString()));
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return;
    }
    txtCodigoPlano->setFocus();
    // Setting the focus refreshes the grid only if the focus really moves; when it was already on
    // the plan, this call does the refresh.
    preencheGrade();
}

// Checks the code before opening the copy window, which takes code and title from this form. A
// list that does not exist yet passes too, and gets its header with the first copied accounts.
void frmTabCtbRel::copia() {
    {
        EmValidacao v(this);
        if (!verificaCodigo()) return;
    }
    lblParam->setText("Copiando");
    // The refresh waits for the copy window to be destroyed, when its writes are done. With this
    // form as context, Qt drops the connection if the form goes first.
    if (QWidget* w = Satelite::abre("frmTabCtbRelC", this))
        connect(w, &QObject::destroyed, this, [this] {
            lblParam->clear();
            preencheGrade();
            cmdFim->setFocus();
        });
}

// F3 on the plan field offers only the plans the current list uses, unlike the general search on
// F2. Other keys and fields go on to the base class.
bool frmTabCtbRel::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() != Qt::Key_F3 || controle != txtCodigoPlano) return FrmCadastro::teclaPrevia(evento, controle);
    AbrePlanosDaLista(controle, txtCodRelatorio->text());
    return true;
}

} // namespace zeko::accounting
