/*
 * Runs the dialog that copies one statement to a typed target. The source plan and code are read
 * once from the calling window and cannot be edited, so what the user enters is the target and two
 * options. Enter in a target field runs its check and moves on; passing the code check enables
 * Incluir, and returning to a target field disables it again. incluir repeats both checks, stamps
 * the copy with the server's time and hands the writing to CopiaDemonstrativo.
 */
#include "accounting/chart/frmTabCtbDemC.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/chart/DemonstrativoGravacao.h"
#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbDemC> registerFrmTabCtbDemC("frmTabCtbDemC");

namespace {
const char* const DicaPlano =
    "Código do Plano de Contas. F2 - Consulta Planos de Contas. F3 - Consulta Planos de Contas com Demostrativo. ";
}

frmTabCtbDemC::frmTabCtbDemC(QWidget* parent) : FormBase(parent), satelite_(new Satelite(this, parent)) {
    setObjectName("frmTabCtbDemC");
    setWindowTitle(QString::fromUtf8("Copiar lançamentos para novo Plano\\Código de Consulta/Relatório"));
    auto* lay = new QGridLayout(this);
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {
            {.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3},
            {.nome = "txtCodRelatorio", .rotulo = nullptr, .largura = 10, .coluna = 2},
            {.nome = "txtCódigoPlanoN", .rotulo = "Novo Plano\\Código da Consulta", .largura = 3, .dica = DicaPlano, .tipo = TipoCampo::Codigo},
            {.nome = "txtCodRelatorioN", .rotulo = nullptr, .largura = 10, .dica = "Código da Consulta/Relatório. F2 - Consulta Códigos", .tipo = TipoCampo::Codigo, .coluna = 2},
        });
    // Fields are bound by the object names given to MontaCampos, accents included, so a renamed
    // field has to change in both lists.
    Liga(mc, &txtCodigoPlano, "txtCódigoPlano", &txtCodRelatorio, "txtCodRelatorio", &txtCodigoPlanoN,
         "txtCódigoPlanoN", &txtCodRelatorioN, "txtCodRelatorioN");
    for (QLineEdit* e : {txtCodigoPlano, txtCodRelatorio}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    MostraCodigo(txtCodigoPlano, codigo::Plano(satelite_->textoDoChamador({QString::fromUtf8("txtCódigoPlano")})).texto());
    txtCodRelatorio->setText(satelite_->textoDoChamador({"txtCodRelatorio"}));
    TextoDoCodigo(txtCodRelatorio);
    int linha = mc.linha;
    ChkSubstitui = new QCheckBox("Substituir se previamente cadastrado", this);
    ChkSubstitui->setObjectName("ChkSubstitui");
    chkCopiaContas = new QCheckBox(QString::fromUtf8("Copiar Contas p/ Apuração"), this);
    chkCopiaContas->setObjectName("chkCopiaContas");
    chkCopiaContas->setChecked(true);
    lay->addWidget(ChkSubstitui, linha++, 1, 1, 3);
    lay->addWidget(chkCopiaContas, linha++, 1, 1, 3);
    BarraBotoes botao(this, lay, linha++);
    cmdIncluir = botao("cmdIncluir", "&Incluir", "Copiar lançamentos para novo Plano\\Código de Consulta.");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new RotuloComentario(this), linha, 0, 1, 4);

    aoEnterFoca(txtCodigoPlanoN, [this] { verificaPlano(false); });
    aoEnterFoca(txtCodRelatorioN, [this] { verificaCodigo(false); });
    LigaBuscaPlanos(this, txtCodigoPlanoN, "Selecione um Plano");
    LigaBuscaCodigosDemonstracao(this, txtCodRelatorioN, txtCodigoPlanoN);
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { incluir(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    // An earlier check no longer holds once the user is back in a target field, so Incluir waits
    // for verificaCodigo again. Passing this as context ends the connection with the window,
    // although qApp lives on.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtCodigoPlanoN || agora == txtCodRelatorioN) cmdIncluir->setEnabled(false);
    });
    QWidget* ordem[] = {txtCodigoPlanoN, txtCodRelatorioN, ChkSubstitui, chkCopiaContas, cmdIncluir, cmdLimpar, cmdFim};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
    txtCodigoPlanoN->setFocus();
}

// silencioso suppresses just the move to the next field; messages appear in both modes. The result
// of Aviso is returned as the failure, and a read error also returns false, so true means the plan
// was found in this company.
bool frmTabCtbDemC::verificaPlano(bool silencioso) {
    if (txtCodigoPlanoN->text().isEmpty())
        return Aviso(QString::fromUtf8("Código inválido, não pode estar em branco."), txtCodigoPlanoN);
    const codigo::Plano plano = CodigoDoCampo<codigo::Plano>(txtCodigoPlanoN);
    try {
        if (banco()
                .snapshot("SELECT CODIGOPLANO FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
                          {sessao().EmpresaCodigo, plano})
                .eof())
            return Aviso(QString::fromUtf8("Plano de Contas não cadastrado"), txtCodigoPlanoN);
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    if (!silencioso) txtCodRelatorioN->setFocus();
    return true;
}

// The target may already exist if ChkSubstitui is ticked: an existing header with the box clear
// stops here, with it ticked Incluir is enabled. The plan is taken from its field as typed and is
// not looked up here, so verificaPlano has to run first, as it does in incluir.
bool frmTabCtbDemC::verificaCodigo(bool silencioso) {
    if (txtCodRelatorioN->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Código de Consulta/Relatório inválido, não pode estar em branco."),
                     txtCodRelatorioN);
    TextoDoCodigo(txtCodRelatorioN);
    try {
        if (CabecaDe({sessao().EmpresaCodigo, txtCodigoPlanoN->text(), txtCodRelatorioN->text()}) &&
            !ChkSubstitui->isChecked()) {
            cmdIncluir->setEnabled(false);
            return Aviso(QString::fromUtf8("Plano\\Código de Consulta já possui lançamentos cadastrados"),
                         txtCodigoPlanoN);
        }
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    cmdIncluir->setEnabled(true);
    if (!silencioso) cmdIncluir->setFocus();
    return true;
}

void frmTabCtbDemC::incluir() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    const auto fim = [this] {
        cmdLimpar->setEnabled(true);
        cmdFim->setEnabled(true);
        cmdFim->setFocus();
    };
    // The order matters: || skips the code check when the plan fails, and the early exit goes
    // through fim so that Limpar and Fim are usable again.
    if (!verificaPlano(true) || !verificaCodigo(true)) return fim();
    // verificaCodigo has just enabled Incluir; it is disabled again so that a second click cannot
    // start another copy during this one.
    cmdIncluir->setEnabled(false);
    GuardaJanela guarda(this);
    try {
        Ampulheta a;
        QDateTime agora = ObtemDataHoraServidor();
        // Rebuilding the time from hour and minute drops the seconds: 14:35:47 becomes 14:35:00.
        agora.setTime(QTime(agora.time().hour(), agora.time().minute()));
        CopiaDemonstrativo({sessao().EmpresaCodigo, txtCodigoPlano->text(), txtCodRelatorio->text()},
                           txtCodigoPlanoN->text(), txtCodRelatorioN->text(), ChkSubstitui->isChecked(),
                           chkCopiaContas->isChecked(), agora, sessao().UsuarioMatricula);
    } catch (const CopiaSobreSi&) {
        Aviso(QString::fromUtf8("Plano\\Código de Consulta de destino igual ao de origem, verifique e corrija."),
              txtCodigoPlanoN);
    } catch (const std::exception& e) {
        // A true result from FalhaGravacao or a closed window ends the method without touching the
        // buttons. Other failures fall through, which enables Incluir for another try.
        if (FalhaGravacao(e) || guarda.fechada()) return;
    }
    cmdIncluir->setEnabled(true);
    fim();
}

// Puts the options back to the constructor's defaults, replace off and accounts on.
void frmTabCtbDemC::limpar() {
    cmdIncluir->setEnabled(false);
    txtCodigoPlanoN->clear();
    txtCodRelatorioN->clear();
    ChkSubstitui->setChecked(false);
    chkCopiaContas->setChecked(true);
    cmdIncluir->setEnabled(true);
    txtCodigoPlanoN->setFocus();
}

// F3 is consumed in the whole window but opens a list just from the target plan field; other keys
// go to the base class. EXISTS leaves out plans without a statement and lists a plan once however
// many lines it has: 40 rows in CCRegDemostra still give one entry.
bool frmTabCtbDemC::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() != Qt::Key_F3) return FormBase::teclaPrevia(evento, controle);
    if (controle == txtCodigoPlanoN)
        AbrePicker(controle, "frmGridAll", QString::fromUtf8("Selecione um Plano"),
                   "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CodigoEmp = ? AND EXISTS "
                   "(SELECT 1 FROM CCRegDemostra WHERE CCRegDemostra.CodigoEmp = PLANO.CodigoEmp "
                   "AND CCRegDemostra.CodigoPlano = PLANO.CodigoPlano) ORDER BY 1 ",
                   {sessao().EmpresaCodigo});
    return true;
}

} // namespace zeko::accounting
