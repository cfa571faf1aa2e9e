/*
 * Puts the shared window conventions to work in one form with a small picker of its own. The
 * constructor creates fields, grid and buttons, binds Enter and F2, and leaves the register and
 * navigation buttons disabled; verificaCodigo, consultar and limpar later switch the button
 * groups. The picker writes its choice into the focused field of the calling form and then sends
 * Enter, so a chosen code can take the same path as a typed one.
 */
#include "support/FrmConvencoes.h"

#include "common/Sessao.h"
#include "common/ui/Ajuda.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "common/ui/Impressora.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::test {

static const ui::RegisterForm<FrmConvencoes> registerFrmConvencoes("frmConvencoes");

FrmConvencoes::FrmConvencoes(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmConvencoes");
    setWindowTitle(QString::fromUtf8("Convenções"));
    setCodigoAjuda("7131");
    auto* lay = new QGridLayout(this);
    // Takes the member pointer by reference, so one call both creates the widget and stores it.
    auto campo = [&](QLineEdit*& e, const char* nome, const char* dica, int linha) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(nome));
        lay->addWidget(e, linha, 0, 1, 2);
        setDica(e, QString::fromUtf8(dica));
    };
    campo(txtCodigo, "txtCodigo", "Informe o código, F2 - Consulta.", 0);
    campo(txtNome, "txtNome", "Informe o nome.", 1);
    campo(mskData, "mskData", "Informe a data.", 2);
    // In a Qt input mask 9 is a required digit, so an untouched field reads as its two slashes and
    // not as an empty text.
    mskData->setInputMask("99/99/9999");
    campo(txtFlag, "txtFlag", "", 3);
    txtFlag->setText("N");
    campo(txtArquivoAjuda, "txtArquivoAjuda", "", 4);
    chkPaisagem = new QCheckBox("Paisagem", this);
    chkPaisagem->setObjectName("chkPaisagem");
    lay->addWidget(chkPaisagem, 5, 0);

    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName("grdconsulta");
    setDica(grdconsulta, QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    lay->addWidget(grdconsulta, 6, 0, 1, 2);

    // The counter starts at 7 so that linha / 2 + 4 and linha % 2 fill two columns from row 7 on:
    // 7 gives row 7, column 1; 8 gives row 8, column 0. The eleventh button gets 17, which is row
    // 12, still above the labels in rows 20 and 21.
    int linha = 7;
    auto botao = [&](const char* nome, const char* texto, void (FrmConvencoes::*acao)()) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromUtf8(nome));
        lay->addWidget(b, linha / 2 + 4, linha % 2);
        ++linha;
        if (acao) connect(b, &QPushButton::clicked, this, acao);
        return b;
    };
    botao("cmdIncluir", "&Incluir", nullptr);
    botao("cmdAlterar", "&Alterar", nullptr);
    botao("cmdExcluir", "&Excluir", nullptr);
    setDica(botao("cmdConsultar", "&Consultar", &FrmConvencoes::consultar), "Consulta os registros.");
    botao("cmdImprimir", "&Imprimir", &FrmConvencoes::imprimir);
    botao("cmdGeraArq", "&Gera Arq.", nullptr);
    botao("cmdLimpar", "&Limpar", &FrmConvencoes::limpar);
    botao("cmdFim", "&Fim", nullptr);
    botao("cmdAnterior", "A&nterior", nullptr);
    botao("cmdPróximo", "&Próximo", nullptr);
    botao("cmdCriaAjuda", "Cria ajuda", &FrmConvencoes::criaAjuda);

    lblFatores = new QLabel(this);
    lblFatores->setObjectName("lblFatores");
    lay->addWidget(lblFatores, 20, 0, 1, 2);
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(ui::NomeRotuloComentario);
    lay->addWidget(lblComentario, 21, 0, 1, 2);

    aoEnter(txtCodigo, [this] { return verificaCodigo(); });
    aoEnter(txtNome);
    aoF2(txtCodigo, [this] { escolheCodigo(); });
    // These calls receive only the window, so the buttons have to exist by now.
    ui::DesabilitaBotoesCadastro(this);
    ui::DesabilitaBotoesNavegacao(this, "S");
}

// Publishes the scaling state as text: whether the window was rescaled, the two session factors
// and the present font size of txtNome. If a later activation scaled the font again, the last
// number would change.
void FrmConvencoes::ativada() {
    ++ativacoes_;
    lblFatores->setText(QString("%1 %2 %3 %4")
                            .arg(redimensionada() ? "sim" : QString::fromUtf8("não"))
                            .arg(double(sessao().TelaFatorX))
                            .arg(double(sessao().TelaFatorY))
                            .arg(txtNome->font().pointSizeF()));
}

// Accepts what toInt reads after trimming: "010" passes, while an empty text or "1A" is refused
// and the focus returns to the field. On success the content of txtFlag is passed on to the
// routine that enables the navigation buttons.
bool FrmConvencoes::verificaCodigo() {
    bool ok = false;
    txtCodigo->text().trimmed().toInt(&ok);
    if (!ok) {
        ui::msgBox(QString::fromUtf8("Código inválido"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtCodigo->setFocus();
        return false;
    }
    ui::HabilitaBotoesNavegacao(this, txtFlag->text());
    return true;
}

void FrmConvencoes::escolheCodigo() {
    auto* picker = new FrmConvencoesEscolha(this);
    // The picker must be on the heap, because WA_DeleteOnClose makes Qt delete it when it closes.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->exibeModal();
}

void FrmConvencoes::consultar() {
    // Column 2 holds a key the user does not see.
    const QStringList linhas = {"001|ALFA|K1", "002|BETA LONGA DEMAIS|K2", "003|GAMA|K3"};
    grdconsulta->setRows(1);
    grdconsulta->setCols(3);
    grdconsulta->setFormatString(QString::fromUtf8("<Código|<Nome|Chave"));
    ui::ZeraLargurasGrade(3);
    for (const QString& l : linhas) {
        const QStringList c = l.split('|');
        const int r = grdconsulta->rows();
        grdconsulta->setRows(r + 1);
        // Columns 0 and 1 pass through AjustaCelulaGrade with their text; the key in column 2 is
        // only stored.
        ui::AjustaCelulaGrade(r, 0, 1, c[0]);
        grdconsulta->setTextMatrix(r, 0, c[0]);
        ui::AjustaCelulaGrade(r, 1, 1, c[1]);
        grdconsulta->setTextMatrix(r, 1, c[1]);
        grdconsulta->setTextMatrix(r, 2, c[2]);
    }
    ui::HabilitaBotoesConsulta(this, "");
}

// Undoes consultar and verificaCodigo: the code and the rows go and both button groups are
// disabled. The name, date and flag keep their contents.
void FrmConvencoes::limpar() {
    txtCodigo->clear();
    grdconsulta->setRows(1);
    ui::DesabilitaBotoesConsulta(this, "S");
    ui::DesabilitaBotoesNavegacao(this, "s");
}

void FrmConvencoes::imprimir() {
    // The orientation is handed over before the options window opens. A false from that window or
    // from the set-up ends the job before anything is printed.
    ui::TelaOptImp().defineOrientacao(chkPaisagem->isChecked() ? print::Orientation::Landscape
                                                               : print::Orientation::Portrait);
    if (!ui::TelaOptImp().mostra()) return;
    if (!ui::ConfiguraImpressora(ui::OrientacaoPaisagem)) return;
    ui::Impressora().print("RELATORIO PAISAGEM");
    ui::ReiniciaImpressora();
}

// Test support: puts an empty help document where F1 looks for it.
void FrmConvencoes::criaAjuda() {
    // The path is split twice: for base/ajuda/x.pdf the folder base/ajuda is created and its
    // parent, base, goes to DefinePastaAjuda. Opening with WriteOnly also empties a file that
    // already exists.
    const QString pasta = QFileInfo(txtArquivoAjuda->text()).absolutePath();
    QDir().mkpath(pasta);
    QFile f(txtArquivoAjuda->text());
    if (f.open(QIODevice::WriteOnly)) f.close();
    ui::DefinePastaAjuda(QFileInfo(pasta).absolutePath());
}

FrmConvencoesEscolha::FrmConvencoesEscolha(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmConvencoesEscolha");
    setWindowTitle("Selecione");
    setFechaComEsc(true);
    auto* lay = new QGridLayout(this);
    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName("grdconsulta");
    lay->addWidget(grdconsulta, 0, 0);
    grdconsulta->setRows(1);
    grdconsulta->setFormatString(QString::fromUtf8("<Código|<Nome"));
    // The codes start unsorted as 010, 002, 100, so the first header click visibly turns them into
    // 002, 010, 100.
    for (const QString& l : {QString("010|DEZ"), QString("002|DOIS"), QString("100|CEM")}) {
        const int r = grdconsulta->rows();
        grdconsulta->setRows(r + 1);
        grdconsulta->setTextMatrix(r, 0, l.section('|', 0, 0));
        grdconsulta->setTextMatrix(r, 1, l.section('|', 1, 1));
    }
    connect(grdconsulta, &ui::FlexGrid::clicked, this, &FrmConvencoesEscolha::clique);
    connect(grdconsulta, &ui::FlexGrid::dblClicked, this, &FrmConvencoesEscolha::escolhe);
}

// Ignores clicks outside the heading row. The direction flag belongs to the whole grid, not to a
// column: after an ascending sort on one column, a first click on the other sorts descending.
void FrmConvencoesEscolha::clique() {
    if (grdconsulta->mouseRow() != 0 || grdconsulta->mouseCol() < 0) return;
    grdconsulta->setCol(grdconsulta->mouseCol());
    grdconsulta->sort(decrescente_ ? 2 : 1);
    decrescente_ = !decrescente_;
}

void FrmConvencoesEscolha::escolhe() {
    const int r = grdconsulta->mouseRow();
    // A double-click on the heading or outside the rows chooses nothing and leaves the picker
    // open.
    if (r < 1) return;
    ui::FormBase* chamador = ui::FormBase::ativa();
    if (auto* campo = chamador ? qobject_cast<QLineEdit*>(chamador->focusWidget()) : nullptr) {
        // The text goes in before the key, so that the Enter check finds the chosen code. If the
        // focus is not on a line edit the choice is dropped, yet the picker still closes.
        campo->setText(grdconsulta->textMatrix(r, 0));
        ui::EnviaTecla(13, true);
    }
    fecha(1);
}

} // namespace zeko::test
