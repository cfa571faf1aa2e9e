/*
 * Lets the user choose a file and text options, then writes the result grid of another window to
 * that file. AbreExportacaoGrade checks that window's grid, opens this form through the registry
 * and only then hands it the caller, so the constructor cannot use chamador_. A choice in the file
 * dialog enables the generate button; its click runs valida, looks the grid up again in the caller
 * and passes it with the options to GravaExportacao. The folder of the last file is stored per
 * user and proposed at the next opening.
 */
#include "pickers/frmTabExpGrid.h"
#include "common/Textos.h"

#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/PastaPadrao.h"
#include "common/Sessao.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/PaginasConsulta.h"
#include "pickers/ExportaGrade.h"
#include "platform/sys/ArquivoInteiro.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::pickers {
namespace {

const ui::RegisterForm<frmTabExpGrid> registro("frmTabExpGrid");
// The trailing blanks belong to the key: the constructor reads and valida writes the folder under
// this same text, so changing it would lose sight of the folders already stored.
const QString OpcaoPasta = "EXPGRID   ";

QPushButton* botao(QWidget* pai, const char* nome, const char* legenda) {
    auto* b = new QPushButton(QString::fromUtf8(legenda), pai);
    b->setObjectName(QString::fromUtf8(nome));
    return b;
}

} // namespace

frmTabExpGrid::frmTabExpGrid(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmTabExpGrid");
    auto* lay = new QGridLayout(this);
    auto* lblArquivo = new QLabel("Nome do Arquivo", this);
    lblArquivo->setObjectName(QString::fromUtf8("lblAplicação"));
    txtArqLog = new QLineEdit(this);
    txtArqLog->setObjectName("txtArqLog");
    chkSemAcento = new QCheckBox("Texto sem acentos", this);
    chkSemAcento->setObjectName("chkSemAcento");
    chkDelimitar = new QCheckBox("Campos delimitados", this);
    chkDelimitar->setObjectName("chkDelimitar");
    auto* lblDelimitador = new QLabel("Delimitador", this);
    lblDelimitador->setObjectName("lblDataTR");
    txtDelimitador = new QLineEdit(this);
    txtDelimitador->setObjectName("txtDelimitador");
    txtDelimitador->setMaxLength(1);
    cmdIncluir = botao(this, "cmdIncluir", "&Gera Arquivo");
    cmdLimpar = botao(this, "cmdLimpar", "&Limpar");
    cmdFim = botao(this, "cmdFim", "&Fim");
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QString::fromUtf8("lblComentário"));
    lay->addWidget(lblArquivo, 0, 0);
    lay->addWidget(txtArqLog, 0, 1, 1, 3);
    lay->addWidget(chkSemAcento, 1, 1);
    lay->addWidget(chkDelimitar, 2, 1);
    lay->addWidget(lblDelimitador, 3, 0);
    lay->addWidget(txtDelimitador, 3, 1);
    lay->addWidget(cmdIncluir, 4, 1);
    lay->addWidget(cmdLimpar, 4, 2);
    lay->addWidget(cmdFim, 4, 3);
    lay->addWidget(lblComentario, 5, 0, 1, 4);
    setTabOrder(txtArqLog, chkSemAcento);
    setTabOrder(chkSemAcento, chkDelimitar);
    setTabOrder(chkDelimitar, txtDelimitador);
    setTabOrder(txtDelimitador, cmdIncluir);

    semRealce(txtArqLog); // hinted below, not coloured
    setDica(txtDelimitador, "Informe o simbolo delimitador ser usado.");
    setDica(cmdIncluir, "Gera Arquivo da Consulta conforme parâmetro informado");
    setDica(cmdFim, QString::fromUtf8("Terminar a execução do programa"));
    aoEnter(txtDelimitador, [this] {
        const bool ok = verificaDelimitador(false);
        if (ok && chkDelimitar->isChecked()) passoFoco();
        return false; // the focus was placed here
    });
    txtArqLog->installEventFilter(this);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabExpGrid::geraArquivo);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabExpGrid::limpa);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    const QString titulo = "Gera Arquivo da Consulta - " + sessao().UsuarioMatricula.trimmed() + " (" +
                           sessao().EmpresaNome.trimmed().left(15) + ") - " +
                           ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss");
    setWindowTitle(titulo);
    const QString pasta = SemBrancosFinais(Mostrado(LePastaPadrao(sessao().UsuarioMatricula, OpcaoPasta)));
    // The slash marks the text as a folder with no file name yet, e.g. /dados/saida becomes
    // /dados/saida/, and the file dialog is given it as its starting point; a stored folder that
    // can no longer be used leaves the field empty.
    if (!pasta.isEmpty()) txtArqLog->setText(PastaUtilizavel(pasta) ? pasta + "/" : QString());
    cmdIncluir->setEnabled(false);
}

bool frmTabExpGrid::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == txtArqLog) {
        switch (evento->type()) {
        case QEvent::FocusIn:
            lblComentario->setText(QString::fromUtf8(
                "Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a informação."));
            break;
        case QEvent::FocusOut: lblComentario->clear(); break;
        // Returning true keeps the double-click from the line edit, which would select a word; the
        // focus events above still go on to it.
        case QEvent::MouseButtonDblClick: escolheArquivo(); return true;
        default: break;
        }
    }
    return ui::FormBase::eventFilter(alvo, evento);
}

bool frmTabExpGrid::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() == Qt::Key_F2) return true; // swallowed; no F1 or Esc either
    if (evento->key() == Qt::Key_F1 || evento->key() == Qt::Key_Escape) return true;
    if (controle == txtArqLog) {
        if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
            escolheArquivo();
            // The window may have been closed by the time the dialog returns. Otherwise the focus
            // goes to the generate button if that is enabled, and back to the field if not.
            if (isVisible()) passoFoco();
            return true;
        }
        if (evento->key() == Qt::Key_K && evento->modifiers().testFlag(Qt::ControlModifier)) {
            passoFoco();
            return true;
        }
    }
    return ui::FormBase::teclaPrevia(evento, controle);
}

void frmTabExpGrid::escolheArquivo() {
    const QString filtro = "Todos os Arquivos (*.*);;Arquivos Texto(*.txt);;Arquivos de Troca de Dados(*.csv)";
    const QString escolhido = ui::dialogs().openFileName(windowTitle(), txtArqLog->text(), filtro);
    if (escolhido.isNull()) return; // cancelled: nothing changes
    // A null string is also empty, so the cancelled case has to be ruled out before this test. An
    // empty answer that is not null disables the button, even if an earlier choice had enabled it.
    if (!escolhido.isEmpty()) {
        txtArqLog->setText(escolhido);
        cmdIncluir->setEnabled(true);
        cmdIncluir->setFocus();
    } else {
        cmdIncluir->setEnabled(false);
        txtArqLog->setFocus();
    }
}

void frmTabExpGrid::passoFoco() {
    if (cmdIncluir->isEnabled()) cmdIncluir->setFocus();
    else txtArqLog->setFocus();
}

// With the box unticked, a symbol typed earlier is cleared so that it does not reach the export
// options. With it ticked, the symbol is trimmed before the test, so a space or a tab counts as
// missing.
bool frmTabExpGrid::verificaDelimitador(bool naValidacao) {
    if (!chkDelimitar->isChecked()) {
        txtDelimitador->clear();
        return true;
    }
    if (txtDelimitador->text().trimmed().isEmpty()) {
        ui::msgBox(QString::fromUtf8("Simbolo delimitador deverá ser informado"));
        txtDelimitador->setFocus();
        return false;
    }
    (void)naValidacao;
    return true;
}

bool frmTabExpGrid::valida() {
    passoFoco();
    if (!verificaDelimitador(true)) return false;
    const QString arquivo = SemBrancosFinais(txtArqLog->text());
    // Remembered before the test, so that a missing folder leaves the program's folder.
    Mostrado(GravaPastaPadrao(sessao().UsuarioMatricula, OpcaoPasta, ObtemPastaArquivo(arquivo)));
    // The name is tested here and not only in the dialog, because the field can still be edited
    // after the button was enabled.
    if (PastaArquivoInvalida(arquivo)) {
        ui::msgBox(QString::fromUtf8("Diretório ou Arquivo inválido"));
        return false;
    }
    if (ui::NomeArquivoComCuringa(arquivo)) {
        ui::msgBox(ui::TextoNomeArquivoComCuringa(arquivo));
        txtArqLog->setFocus();
        return false;
    }
    return true;
}

void frmTabExpGrid::geraArquivo() {
    // Undone by HabilitaBotoesNavegacao on the paths that leave the window open; the one for a
    // folder without write permission closes it instead.
    ui::DesabilitaBotoesNavegacao(this, "N");
    if (valida()) {
        // chamador_ turns null by itself when the query window is destroyed, and the grid is
        // searched for at each click instead of being kept, so a destroyed caller ends in the
        // message below.
        auto* grade = chamador_ ? chamador_->findChild<ui::FlexGrid*>("grdconsulta") : nullptr;
        if (!grade) {
            ui::msgBox(QString::fromUtf8("A consulta que abriu esta janela foi fechada."));
        } else {
            // Override cursors stack, so this one needs exactly one restore on either way out, and
            // before any message box, which would otherwise show the wait cursor.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            QApplication::processEvents();
            cmdIncluir->setEnabled(false);
            OpcoesExportacao o;
            o.semAcentos = chkSemAcento->isChecked();
            o.delimitado = chkDelimitar->isChecked();
            o.delimitador = txtDelimitador->text();
            o.janelaChamadora = chamador_->objectName();
            // A box the caller does not have counts as unticked, so query windows that lack both
            // get neither filter.
            auto marcada = [&](const char* nome) {
                auto* c = chamador_->findChild<QCheckBox*>(nome);
                return c && c->isChecked();
            };
            // Each flag needs its own box ticked and the other not: debit alone gives soDebito,
            // credit alone gives soCredito, and both or none leave the two flags false.
            o.soDebito = marcada("ChkDebito") && !marcada("ChkCredito");
            o.soCredito = marcada("ChkCredito") && !marcada("ChkDebito");
            const QString arquivo = txtArqLog->text();
            ResultadoGravacao r = ResultadoGravacao::Ok;
            try {
                r = GravaExportacao(arquivo, *grade, o);
            } catch (const std::exception& e) {
                // The rows could not be read or the file written: no file stays
                // behind, and the user may choose another.
                QApplication::restoreOverrideCursor();
                // A write failure carries its own text for the user; the pointer form of
                // dynamic_cast gives null for other exceptions, which go to MostraErro.
                if (const auto* g = dynamic_cast<const sys::ErroGravacao*>(&e)) ui::msgBox(g->texto());
                else MostraErro(e);
                ui::HabilitaBotoesNavegacao(this, "N");
                cmdFim->setFocus();
                return;
            }
            QApplication::restoreOverrideCursor();
            if (r == ResultadoGravacao::SemAcesso) {
                ui::msgBox(QString::fromUtf8("Diretorio selecionado não possui permissão de gravação"));
                close();
                return;
            }
        }
    }
    ui::HabilitaBotoesNavegacao(this, "N");
    cmdFim->setFocus();
}

// Goes back to the state without a file: the button stays off until another one is chosen. The
// stored folder is not touched.
void frmTabExpGrid::limpa() {
    cmdIncluir->setEnabled(false);
    txtArqLog->clear();
    txtDelimitador->clear();
    chkSemAcento->setChecked(false);
    chkDelimitar->setChecked(false);
    txtArqLog->setFocus();
}

void AbreExportacaoGrade(ui::FormBase* chamador) {
    auto* grade = chamador ? chamador->findChild<ui::FlexGrid*>("grdconsulta") : nullptr;
    if (!grade || ui::LinhasLidas(*grade) < 2) {
        ui::msgBox("Dados insuficientes para gerar arquivo");
        return;
    }
    // Hidden windows are passed over, since one that was closed but not yet deleted can still be
    // in this list.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "frmTabExpGrid" && w->isVisible()) {
            w->raise();
            w->activateWindow();
            return; // already open: it keeps the caller it captured
        }
    chamador->setEnabled(false);
    if (auto* janela = qobject_cast<frmTabExpGrid*>(ui::FormRegistry::open("frmTabExpGrid")))
        janela->defineChamador(chamador);
    chamador->setEnabled(true);
}

} // namespace zeko::pickers
