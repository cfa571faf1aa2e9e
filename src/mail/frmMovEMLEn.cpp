/*
 * Lets the user compose an e-mail and puts it in the outgoing queue as one database row. The
 * sender comes first: entering txtPara or activating the window runs CarregaRemetente, which reads
 * the name and address and enables the send and address-book buttons once an address is there.
 * enviar gathers the fields, has MontaLinhaEmail check them and build the row, writes it in a
 * transaction and calls limpar, which empties the form and reads the sender again. The flags
 * remetenteLido_ and limpando_ keep focus changes made by code or message boxes from repeating
 * that read.
 */
#include "mail/frmMovEMLEn.h"

#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "mail/CamposEmail.h"
#include "mail/FilaEmail.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace zeko::mail {
namespace {

const ui::RegisterForm<frmMovEMLEn> registro("frmMovEMLEn");

const char* const DicaLista = "Informe um ou mais e-mails separados por ; (ponto e virgula) ";
const char* const DicaAnexo = "Selecione ou informe um arquivo a anexar no email";

} // namespace

frmMovEMLEn::frmMovEMLEn(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmMovEMLEn");
    // The server's time is read once, so the title shows when the window was built and does not
    // run on.
    setWindowTitle(u("Envio de E-mails - ") + sessao().UsuarioMatricula.trimmed() + " (" +
                   sessao().EmpresaNome.trimmed() + ") - " + ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));
    auto* lay = new QGridLayout(this);
    // Builds one text line of the form: largura caps what can be typed, while the minimum width is
    // 80 average characters whatever the cap.
    auto linhaTexto = [&](int linha, const char* nome, int largura, const char* dica) {
        auto* campo = new QLineEdit(this);
        campo->setObjectName(u(nome));
        ui::LimitaCaracteres(campo, largura);
        campo->setMinimumWidth(campo->fontMetrics().averageCharWidth() * 80);
        setDica(campo, u(dica));
        lay->addWidget(campo, linha, 1, 1, 3);
        return campo;
    };
    ui::BarraBotoes lista(this, lay, 0);
    cmdPara = lista("cmdPara", "&Para", "", 0, 0);
    cmdCC = lista("cmdCC", "&Cc", "", 1, 0);
    cmdCCo = lista("cmdCCo", "Cc&o", "", 2, 0);
    txtPara = linhaTexto(0, "txtPara", LarguraLista, DicaLista);
    txtCC = linhaTexto(1, "txtCC", LarguraLista, DicaLista);
    txtCCo = linhaTexto(2, "txtCCo", LarguraLista, DicaLista);
    lay->addWidget(ui::CriaRotulo(this, "lblAssunto", "Assunto"), 3, 0);
    txtAssunto = linhaTexto(3, "txtAssunto", LarguraAssunto, "Informe o assunto");
    lay->addWidget(ui::CriaRotulo(this, "lblMensagem", "Mensagem"), 4, 0, Qt::AlignTop);
    txtMensagem = CriaCorpoEmail(this);
    lay->addWidget(txtMensagem, 4, 1, 1, 3);
    lay->setRowStretch(4, 1);
    lay->addWidget(ui::CriaRotulo(this, "lblAnexo", "Anexo"), 5, 0);
    txtAnexo = linhaTexto(5, "txtAnexo", LarguraAnexo, DicaAnexo);
    lay->addWidget(ui::CriaRotulo(this, "lblAnexo1", "Anexo"), 6, 0);
    txtAnexo1 = linhaTexto(6, "txtAnexo1", LarguraAnexo, DicaAnexo);
    chkComCopia = new QCheckBox("Com Copia", this);
    chkComCopia->setObjectName("chkComCopia");
    lay->addWidget(chkComCopia, 7, 1);
    // Never shown: it carries the sender's address from CarregaRemetente to enviar, which passes
    // it on with the visible fields.
    xUsuario = new QLineEdit(this);
    xUsuario->setObjectName("xUsuario");
    xUsuario->hide();
    auto* botoes = new QGridLayout;
    lay->addLayout(botoes, 8, 0, 1, 4);
    ui::BarraBotoes barra(this, botoes, 0);
    cmdAlterar = barra("cmdAlterar", "&Enviar", "Envia o e-mail");
    cmdLimpar = barra("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = barra("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(this), 9, 0, 1, 4);

    // Each call puts the second widget right after the first, so the pairs must stay in this order
    // to form one chain.
    setTabOrder(txtPara, txtCC);
    setTabOrder(txtCC, txtCCo);
    setTabOrder(txtCCo, txtAssunto);
    setTabOrder(txtAssunto, txtMensagem);
    setTabOrder(txtMensagem, txtAnexo);
    setTabOrder(txtAnexo, txtAnexo1);
    setTabOrder(txtAnexo1, chkComCopia);
    setTabOrder(chkComCopia, cmdAlterar);
    QLineEdit* seguinte[][2] = {{txtPara, txtCC}, {txtCC, txtCCo}, {txtCCo, txtAssunto}};
    // prox is copied into the handler because par refers to a local array that is gone by the time
    // Enter is pressed.
    for (auto& par : seguinte) aoEnterFoca(par[0], [prox = par[1]] { prox->setFocus(); });
    aoEnterFoca(txtAssunto, [this] { txtMensagem->setFocus(); });
    // Covers the one-line fields only; eventFilter takes the quotes out of the message body when
    // it loses the focus.
    ui::TiraAspasAoSair({txtPara, txtCC, txtCCo, txtAssunto});
    txtPara->installEventFilter(this);
    txtMensagem->installEventFilter(this);
    txtAnexo->installEventFilter(this);
    txtAnexo1->installEventFilter(this);

    for (QPushButton* b : {cmdPara, cmdCC, cmdCCo}) connect(b, &QPushButton::clicked, this, &frmMovEMLEn::abreCatalogo);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovEMLEn::enviar);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovEMLEn::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // Sending stays off until CarregaRemetente has found an address for the user.
    DesabilitaEnvio();
}

bool frmMovEMLEn::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == txtPara && evento->type() == QEvent::FocusIn) {
        // The focus coming back from a message box is no new entry (the box would come again).
        if (!limpando_ &&
            (static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason || !remetenteLido_)) {
            // Set before the lookup, because a message box shown by it gives the focus back to
            // this field and the test above must then already see the flag.
            remetenteLido_ = true;
            CarregaRemetente();
        }
    } else if (alvo == txtMensagem && evento->type() == QEvent::FocusOut) {
        const QString t = txtMensagem->toPlainText();
        // The text is replaced only when it holds a quote, since setPlainText also resets the
        // cursor and the undo history.
        if (t.contains('\'')) txtMensagem->setPlainText(SemAspas(t));
    } else if ((alvo == txtAnexo || alvo == txtAnexo1) && evento->type() == QEvent::MouseButtonRelease) {
        EscolheAnexo(this, static_cast<QLineEdit*>(alvo), alvo == txtAnexo ? "1" : "2");
    }
    return ui::FormBase::eventFilter(alvo, evento);
}

void frmMovEMLEn::ativada() {
    // The window opens in "Para": its entry looks the sender up.
    if (remetenteLido_) return;
    // The flag is set and the FocusIn event masked by limpando_, so that setFocus does not start a
    // lookup of its own besides the direct call below.
    remetenteLido_ = true;
    limpando_ = true;
    txtPara->setFocus();
    limpando_ = false;
    CarregaRemetente();
}

// cmdLimpar and cmdFim are left alone, so the user can still retry the lookup through limpar or
// close the window.
void frmMovEMLEn::DesabilitaEnvio() {
    for (QPushButton* b : {cmdAlterar, cmdPara, cmdCC, cmdCCo}) b->setEnabled(false);
}

void frmMovEMLEn::CarregaRemetente() {
    GuardaJanela guarda(this);
    try {
        // The registration number is padded or cut to exactly 15 characters before the comparison:
        // "1234" is sent followed by 11 blanks.
        db::Recordset rs = banco().snapshot(
            "SELECT AMATR_NOME, AMATR_EMAIL FROM GRLAMATR WHERE AMATR_MATRICULA = ? ORDER BY AMATR_MATRICULA",
            {sessao().UsuarioMatricula.leftJustified(15, ' ', true)});
        if (rs.eof()) {
            DesabilitaEnvio();
            ui::msgBox(u("Usuário não esta cadastrado no sistema."), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            return;
        }
        NomeRemetente = AjustaLargura(SemBrancosFinais(rs["AMATR_NOME"].toString()), LarguraNome);
        xUsuario->setText(rs["AMATR_EMAIL"].toString());
    } catch (const std::exception& e) {
        if (ui::FalhaLeitura(e) || guarda.fechada()) return;
    }
    // An address made only of blanks counts as none, and the buttons stay off.
    if (xUsuario->text().trimmed().isEmpty()) {
        DesabilitaEnvio();
        ui::msgBox(u("Usuário não possui e-mail cadastrado no sistema."), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation);
        return;
    }
    for (QPushButton* b : {cmdAlterar, cmdPara, cmdCC, cmdCCo}) b->setEnabled(true);
}

// A refused message keeps the window open for correction with the focus on the field at fault; an
// accepted one is queued and the form starts afresh.
void frmMovEMLEn::enviar() {
    GuardaJanela guarda(this);
    ui::DesabilitaBotoesNavegacao(this, "N");
    const CamposMensagem campos{xUsuario, txtPara, txtCC, txtCCo, txtAssunto, txtMensagem, txtAnexo, txtAnexo1};
    Mensagem m = MensagemDosCampos(campos, NomeRemetente);
    m.comCopia = chkComCopia->isChecked();
    // The row is stamped with the server's clock, not the workstation's.
    const ResultadoFila r = MontaLinhaEmail(m, ObtemDataHoraServidor());
    if (!r.ok()) {
        QWidget* foco = CampoDaRecusa(campos, r.campo);
        // None of the three lists: all emptied.
        if (r.campo == CampoEmail::Para && m.para.trimmed().isEmpty() && m.copia.trimmed().isEmpty() &&
            m.copiaOculta.trimmed().isEmpty()) {
            txtPara->clear();
            txtCC->clear();
            txtCCo->clear();
        }
        // A subject of blanks is emptied, but one refused for another reason stays for the user to
        // correct.
        if (r.campo == CampoEmail::Assunto && txtAssunto->text().trimmed().isEmpty()) txtAssunto->clear();
        if (r.campo == CampoEmail::Mensagem) txtMensagem->clear();
        ui::Aviso(r.erro, foco);
        // The window may have been closed while the box was up, so the guard is asked before any
        // button is touched again.
        if (guarda.fechada()) return;
        ui::HabilitaBotoesNavegacao(this, "N");
        return;
    }
    // Turned off before the write so that a second click cannot queue the same message twice.
    DesabilitaEnvio();
    try {
        ui::Ampulheta a;
        // An exception before commit leaves the block with the transaction uncommitted, so the row
        // counts only when the whole write went through.
        db::Transaction t(banco());
        GravaLinhaEmail(banco(), r.linha);
        t.commit();
    } catch (const std::exception& e) {
        if (ui::FalhaGravacao(e) || guarda.fechada()) return;
    }
    ui::HabilitaBotoesNavegacao(this, "N");
    limpar();
}

void frmMovEMLEn::limpar() {
    {
        // The inner block ends the hourglass before CarregaRemetente, which may open a message
        // box.
        ui::Ampulheta a;
        DesabilitaEnvio();
        // The "Com Copia" box is not reset and keeps its state for the next message.
        for (QLineEdit* campo : {txtPara, txtCC, txtCCo, txtAssunto, txtAnexo, txtAnexo1}) campo->clear();
        txtMensagem->clear();
    }
    // The lookup runs once whether or not the window has the focus to give.
    limpando_ = true;
    txtPara->setFocus();
    limpando_ = false;
    CarregaRemetente();
}

void frmMovEMLEn::abreCatalogo() { ui::Satelite::abre("frmMovEMLCx", this); }

void frmMovEMLEn::recebeEnderecos(const QString& para, const QString& copia, const QString& copiaOculta) {
    txtPara->setText(para.trimmed());
    txtCC->setText(copia.trimmed());
    txtCCo->setText(copiaOculta.trimmed());
    // The focus goes past txtPara, whose FocusIn could run the sender lookup again.
    cmdAlterar->setFocus();
}

} // namespace zeko::mail
