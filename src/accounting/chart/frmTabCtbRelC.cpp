/*
 * Copies a range of accounts of one plan into the list chosen in the form that opened this window.
 * Code and title are read from that form once, at construction, and stay locked; the user supplies
 * the plan and the two ends. incluir brings the ends to key form, checks the plan and the order of
 * the range, and leaves the selection and the writing to CopiaFaixaLista in a single call. The two
 * free functions here serve the register as well, so a change to them affects both windows.
 */
#include "accounting/chart/frmTabCtbRelC.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/chart/frmTabCtbRelGravacao.h"
#include "accounting/queries/ListaContas.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/ui/FormRegistry.h"
#include "common/MostraErro.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

// The register opens this window by the same string in its copia, so the two must change together.
static const RegisterForm<frmTabCtbRelC> registerFrmTabCtbRelC("frmTabCtbRelC");

frmTabCtbRelC::frmTabCtbRelC(QWidget* parent) : FormBase(parent), satelite_(new Satelite(this, parent)) {
    setObjectName("frmTabCtbRelC");
    setWindowTitle(QString::fromUtf8("Copiar Contas por faixa para Consulta/Relatório especifico"));
    auto* lay = new QGridLayout(this);
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {
            {.nome = "txtCódigo", .rotulo = "Código e Titulo da Consulta / Relatório", .largura = 10},
            {.nome = "txtNome", .rotulo = nullptr, .largura = 80, .coluna = 2, .colunas = 3},
            {.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos de Contas. F3 - Consulta Planos de Contas na "
                                                                                "Consulta/Relatório. ",
             .nomeRotulo = "lblCódigoPlano"},
            {.nome = "txtContaInicial", .rotulo = "Conta", .largura = 10, .dica = "Informe o Código da Conta Contábil inicial. F2 - Consulta Contas."},
            {.nome = "txtContaFinal", .rotulo = nullptr, .largura = 10, .dica = "Informe o Código da Conta Contábil final. F2 - Consulta Contas.", .coluna = 2},
        });
    Liga(mc, &txtCodigo, "txtCódigo", &txtNome, "txtNome", &txtCodigoPlano, "txtCódigoPlano", &txtContaInicial,
         "txtContaInicial", &txtContaFinal, "txtContaFinal", &lblCodigoPlano, "lblCódigoPlano");
    txtDescricao = CriaRotulo(this, "txtDescrição");
    txtMoeda = CriaRotulo(this, "txtMoeda");
    lay->addWidget(txtDescricao, 1, 2, 1, 2);
    lay->addWidget(txtMoeda, 1, 4);
    // The list is fixed for the life of the window. To copy into another one, the user goes back
    // to the register.
    for (QLineEdit* e : {txtCodigo, txtNome}) e->setEnabled(false);
    BarraBotoes botao(this, lay, mc.linha);
    cmdIncluir = botao("cmdIncluir", "&Incluir", "Copiar Contas por faixa para Consulta/Relatório específico.");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new RotuloComentario(this), mc.linha + 1, 0, 1, 5);

    // The caller's fields are found by object name, so renaming txtCodRelatorio or
    // txtDescCodRelatorio in the register breaks this. The title matters because CopiaFaixaLista
    // stores it when the list has no header yet.
    txtCodigo->setText(CodigoListaContas(satelite_->textoDoChamador({"txtCodRelatorio"})));
    txtNome->setText(satelite_->textoDoChamador({"txtDescCodRelatorio"}));
    // The range starts open at the upper end, so giving only the initial account takes what
    // follows it in the plan.
    txtContaFinal->setText("ZZZZZZZZZZ");

    aoEnterFoca(txtCodigoPlano, [this] {
        if (verificaPlano()) txtContaInicial->setFocus();
    });
    aoEnterFoca(txtContaInicial, [this] { txtContaFinal->setFocus(); });
    aoEnterFoca(txtContaFinal, [this] { cmdIncluir->setFocus(); });
    LigaBuscaPlanos(this, txtCodigoPlano, QString::fromUtf8("Selecione um Plano"));
    for (QLineEdit* e : {txtContaInicial, txtContaFinal}) aoF2(e, [e] { AbrePicker(e, "frmBuscaCC"); });
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { incluir(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    QWidget* ordem[] = {txtCodigoPlano, txtContaInicial, txtContaFinal, cmdIncluir, cmdLimpar, cmdFim};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
    txtCodigoPlano->setFocus();
}

// The detail table has one row per account, hence the DISTINCT: three accounts of plan 001 and one
// of 002 give two rows. The join supplies the plan's name and leaves out a plan that is not in
// PLANO. The parameters follow the order of the marks, company and then list code.
void AbrePlanosDaLista(QWidget* campo, const QString& codigo) {
    AbrePicker(campo, "frmGridAll", QString::fromUtf8("Selecione um Plano usado na Consulta/Relatório "),
               "SELECT DISTINCT R.CODIGOPLANO AS Codigo, P.DESCRICAO AS Nome FROM CCRELATORIODET R, PLANO P "
               "WHERE P.CODIGOEMP = R.CODIGOEMP AND P.CODIGOPLANO = R.CODIGOPLANO AND R.CODIGOEMP = ? "
               "AND R.RELATORIO = ? ORDER BY 1",
               {sessao().EmpresaCodigo, CodigoListaContas(codigo)});
}

// Gathers the caller's widgets for VerificaPlano and turns its result into yes or no. Any outcome
// but Aceito returns false and leaves the label's colour alone; the messages go to Aviso together
// with the code field. Moving the focus after acceptance is left to the caller, since the windows
// differ there.
bool ConferePlanoRegistro(QLineEdit* codigo, QLabel* descricao, QLabel* moeda, QLabel* rotulo) {
    CampoPlano plano;
    plano.codigo = codigo;
    plano.descricao = descricao;
    plano.moeda = moeda;
    plano.naoCadastrado = QString::fromUtf8("Plano de Contas não cadastrado");
    if (VerificaPlano(plano, [codigo](const QString& m) { Aviso(m, codigo); }) != PlanoConferido::Aceito)
        return false;
    DefineCorTexto(rotulo, Qt::red);
    return true;
}

bool frmTabCtbRelC::verificaPlano() {
    return ConferePlanoRegistro(txtCodigoPlano, txtDescricao, txtMoeda, lblCodigoPlano);
}

// Runs the copy with the buttons locked. Limpar and Fim are disabled from the start, so a way out
// before the write has to go through reabilita or the window stays without them.
void frmTabCtbRelC::incluir() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    txtContaInicial->setText(PreencheChave(SemAspas(txtContaInicial->text()), 10));
    txtContaFinal->setText(PreencheChave(SemAspas(txtContaFinal->text()), 10));
    const auto reabilita = [this] {
        cmdLimpar->setEnabled(true);
        cmdFim->setEnabled(true);
    };
    if (!verificaPlano()) return reabilita();
    // The ends are compared as text, character by character, as the range in the SQL is. From
    // 1101010001 to 1101019999 passes; swapped, the seventh character, 9 against 0, makes the
    // first end greater and the copy is refused. Equal ends pass and select a single account.
    if (txtContaInicial->text() > txtContaFinal->text()) {
        Aviso(QString::fromUtf8("Código da Conta Contábil inicial não pode ser maior que o Código da Conta Contábil "
                                "final"),
              txtContaInicial);
        return reabilita();
    }
    // Disabled only after the checks, so a refused range can be corrected and sent again, while a
    // second click during the write starts nothing.
    cmdIncluir->setEnabled(false);
    GuardaJanela guarda(this);
    try {
        Ampulheta a;
        CopiaFaixaLista({sessao().EmpresaCodigo, txtCodigo->text()}, txtNome->text(), txtCodigoPlano->text(),
                        txtContaInicial->text(), txtContaFinal->text(), {sessao().UsuarioMatricula, HojeServidor()});
    } catch (const std::exception& e) {
        // On this exit the buttons are not touched, because the window may already be closed.
        // Other failures fall through and unlock the form for another try.
        if (FalhaGravacao(e) || guarda.fechada()) return;
    }
    cmdIncluir->setEnabled(true);
    reabilita();
    cmdFim->setFocus();
}

// Returns to the state the window opened in. The list's code and title stay, since they came from
// the caller and the user could not type them again.
void frmTabCtbRelC::limpar() {
    for (QLineEdit* e : {txtCodigoPlano, txtContaInicial}) e->clear();
    txtDescricao->clear();
    txtMoeda->clear();
    txtContaFinal->setText("ZZZZZZZZZZ");
    DefineCorTexto(lblCodigoPlano, palette().color(QPalette::ButtonText));
    cmdIncluir->setEnabled(true);
    txtCodigoPlano->setFocus();
}

// Takes F3 on the plan field alone, with the locked list code as the filter; the rest goes to the
// base class.
bool frmTabCtbRelC::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() != Qt::Key_F3 || controle != txtCodigoPlano) return FormBase::teclaPrevia(evento, controle);
    AbrePlanosDaLista(controle, txtCodigo->text());
    return true;
}

} // namespace zeko::accounting
