// Loads a published referential chart file into the chart chosen. The file is
// read a line at a time and stored in one transaction: a bad line refuses it
// whole, and it is imported whole or not at all.
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/MostraErro.h"
#include "common/Textos.h"
#include "common/PastaPadrao.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Formulario.h"
#include "common/ui/FormBase.h"
#include "platform/db/Database.h"
#include "platform/sys/ArquivosBanco.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "taxfiles/ListaPlanosRef.h"
#include "taxfiles/PlanoReferencial.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zeko::taxfiles {
namespace {

// Runs the import of a text file into one chart, with a list of status lines as its log. The user
// picks the chart (plano_) and the file; processa checks both, locks the controls, calls
// processaArquivo and unlocks them again. Messages from ImportaPlanoReferencial come back through
// UpdateStatus, wait in pendentes_ and are moved to the list by mostraOcorrencias, paced by
// pintura_. The folder of the last file is kept per user under OpcaoPasta, read in the constructor
// and written when an import starts.
const QString OpcaoPasta = QStringLiteral("CTBIMPPLN ");

class frmTabFSpdPli : public ui::FormBase {
public:
    explicit frmTabFSpdPli(QWidget* parent = nullptr);
    // A status line of the import, ended by a full stop.
    void UpdateStatus(const QString& mensagem);

private:
    // The status lines not yet in the list, put in and painted.
    void mostraOcorrencias();
    bool verificaPlano();
    bool ValidaParametrosImportacao();
    void escolheArquivo();
    void processa();
    void processaArquivo();
    void limpa();
    void habilita(bool habilitado);

    QComboBox* txtPlanoRef = nullptr;
    QLineEdit* txtArquivo = nullptr;
    QPushButton *cmdArquivo = nullptr, *cmdProcessar = nullptr, *cmdLimpar = nullptr, *cmdFim = nullptr;
    QListWidget* lstOcorrencias = nullptr;
    QElapsedTimer pintura_; // the list is painted at most every tenth of a second
    QStringList pendentes_; // status lines since the last paint
    // Code of the chart to import into. verificaPlano replaces it once the combo's text gives a
    // code; limpa sets it by hand along with the combo.
    QString plano_ = "01";
    // Where the file dialog opens. It follows the last file chosen, but is stored for the user
    // when the file is processed, not when it is picked.
    QString pasta_;
    bool validando_ = false;
};

frmTabFSpdPli::frmTabFSpdPli(QWidget* parent) : FormBase(parent) {
    setObjectName("frmTabFSpdPli");
    setCodigoAjuda("76214");
    setWindowTitle(ui::LegendaJanela(u("Importação de Plano de Contas Referêncial")));
    auto* lay = new QGridLayout(this);
    const ui::CamposMontados c = ui::MontaCampos(
        this, lay, 0,
        {{.nome = "txtPlanoRef", .rotulo = "Plano de Contas Referêncial", .largura = 78, .dica = "Selecione o Plano de Contas referêncial.", .tipo = ui::TipoCampo::Combo, .colunas = 3},
         {.nome = "txtArquivo", .rotulo = "Arquivo", .largura = 60, .dica = "Selecione o arquivo a importar", .tipo = ui::TipoCampo::Leitura, .colunas = 2}});
    txtPlanoRef = c.lista("txtPlanoRef");
    PreenchePlanosReferenciais(txtPlanoRef);
    txtArquivo = c.texto("txtArquivo");
    ui::BarraBotoes arquivo(this, lay, c.linha - 1);
    cmdArquivo = arquivo("cmdArquivo", "...", "Selecione o arquivo a importar", 3);
    lay->addWidget(ui::CriaRotulo(this, "lblOcorrências", "Ocorrências de Processamento"), c.linha, 0, 1, 4);
    lstOcorrencias = new QListWidget(this);
    lstOcorrencias->setObjectName(u("lstOcorrências"));
    // One line per account: each line must not lay the whole list out again.
    lstOcorrencias->setUniformItemSizes(true);
    lay->addWidget(lstOcorrencias, c.linha + 1, 0, 1, 4);
    ui::BarraBotoes barra(this, lay, c.linha + 2);
    cmdProcessar = barra("cmdProcessar", "&Processar", "Importar arquivo selecionado");
    cmdLimpar = barra("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = barra("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(this), c.linha + 3, 0, 1, 4);

    // activated fires for a choice made by the user, not for setCurrentIndex, so limpa has to
    // reset plano_ itself.
    connect(txtPlanoRef, &QComboBox::activated, this, [this] { verificaPlano(); });
    aoEnter(txtPlanoRef, [this] { return verificaPlano(); });
    connect(cmdArquivo, &QPushButton::clicked, this, [this] { escolheArquivo(); });
    connect(cmdProcessar, &QPushButton::clicked, this, [this] { processa(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });

    // Disabled until escolheArquivo has a file. processa disables it again and habilita leaves it
    // out, so another import needs the file to be chosen anew.
    cmdProcessar->setEnabled(false);
    pasta_ = SemBrancosFinais(Mostrado(LePastaPadrao(sessao().UsuarioMatricula, OpcaoPasta)));
    // A stored folder that no longer exists is dropped rather than handed to the dialog.
    if (!pasta_.isEmpty() && !ExisteCaminho(pasta_)) pasta_.clear();
}

void frmTabFSpdPli::UpdateStatus(const QString& mensagem) {
    // The lines go into the list a tenth of a second's worth at a time, in
    // one insertion: a paint per account made a chart of thousands of
    // accounts take minutes, and an insertion per account was still a third
    // of an import's time above its statements.
    pendentes_ << mensagem + ".";
    // An invalid timer means paint now; a valid one holds lines back until 100 ms have passed
    // since the last paint. Lines at 0, 30, 60 and 130 ms give one insertion with the first line
    // and one with the other three. Nothing brings out a held line by itself: a later call has to
    // do it.
    if (pintura_.isValid() && pintura_.elapsed() < 100) return;
    mostraOcorrencias();
}

void frmTabFSpdPli::mostraOcorrencias() {
    if (pendentes_.isEmpty()) return;
    lstOcorrencias->addItems(pendentes_);
    pendentes_.clear();
    pintura_.start();
    lstOcorrencias->scrollToBottom();
    // repaint draws at once; update would wait for the event loop, and the import does not return
    // to it until it ends.
    lstOcorrencias->repaint();
}

bool frmTabFSpdPli::verificaPlano() {
    const QString codigo = CodigoPlanoReferencial(txtPlanoRef->currentText());
    // A refusal leaves plano_ with the previous code.
    if (codigo.isEmpty()) return ui::Aviso(MsgPlanoReferencialInvalido, txtPlanoRef);
    plano_ = codigo;
    return true;
}

void frmTabFSpdPli::escolheArquivo() {
    const QString arquivo =
        ui::dialogs().openFileName(u("Importação de Plano de Contas Referêncial"), pasta_,
                                   u("Arquivos Texto (*.txt *.csv);;Todos os Arquivos (*)"))
            .trimmed();
    // A cancelled dialog gives an empty name: file, folder and button stay as they were.
    if (arquivo.isEmpty()) return;
    txtArquivo->setText(QDir::toNativeSeparators(arquivo));
    pasta_ = QFileInfo(arquivo).absolutePath();
    cmdProcessar->setEnabled(true);
    cmdProcessar->setFocus();
}

bool frmTabFSpdPli::ValidaParametrosImportacao() {
    if (!verificaPlano()) return false;
    if (txtArquivo->text().trimmed().isEmpty())
        return ui::Aviso(u("Favor selecionar o arquivo a ser processado"), cmdArquivo);
    // Just the folder is checked here; whether the file itself opens is found out in
    // processaArquivo.
    const QString pasta = QFileInfo(QDir::fromNativeSeparators(txtArquivo->text())).absolutePath();
    if (!ExisteCaminho(pasta)) return ui::Aviso(u("Diretório inválido. Verifique e corrija"), cmdArquivo);
    // Stored before the import runs, so the folder is remembered even if the file is then refused.
    Mostrado(GravaPastaPadrao(sessao().UsuarioMatricula, OpcaoPasta, QDir::toNativeSeparators(pasta)));
    return true;
}

void frmTabFSpdPli::habilita(bool habilitado) {
    for (QWidget* w : {static_cast<QWidget*>(txtPlanoRef), static_cast<QWidget*>(cmdArquivo),
                       static_cast<QWidget*>(lstOcorrencias), static_cast<QWidget*>(cmdLimpar),
                       static_cast<QWidget*>(cmdFim)})
        w->setEnabled(habilitado);
}

void frmTabFSpdPli::processa() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    // A refusal gives back these two buttons alone, as nothing else has been disabled yet.
    if (!ValidaParametrosImportacao()) {
        cmdLimpar->setEnabled(true);
        cmdFim->setEnabled(true);
        return;
    }
    habilita(false);
    cmdProcessar->setEnabled(false);
    GuardaJanela guarda(this);
    processaArquivo();
    // If the window was closed while the import ran, the list and the controls are left untouched.
    if (guarda.fechada()) return;
    mostraOcorrencias();
    habilita(true);
}

void frmTabFSpdPli::processaArquivo() {
    ui::Ampulheta ampulheta;
    const QString caminho = txtArquivo->text();
    UpdateStatus(u("Processando Arquivo ") + caminho);
    QFile f(QDir::fromNativeSeparators(caminho));
    // The failure line can fall within 100 ms of the one before it and be held, hence the explicit
    // flush before the message box.
    if (QString motivo; !sys::AbreLeitura(f, motivo)) {
        UpdateStatus(u("Arquivo não pode ser lido: ") + caminho);
        mostraOcorrencias();
        ui::msgBox(u("Arquivo não pode ser lido: ") + caminho + "\n" + motivo, ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation);
        return;
    }
    // Clears the pacing so that the importer's first message is painted without waiting.
    pintura_.invalidate();
    try {
        const ResultadoImportacao r =
            ImportaPlanoReferencial(banco(), plano_, f, [this](const QString& m) { UpdateStatus(m); });
        // An exception skips this line; the destructor of QFile then closes the file.
        f.close();
        UpdateStatus(u("Arquivo processado. "));
        // The line before may still be held. With the timer invalid, the totals go in at once and
        // take it along in the same insertion.
        pintura_.invalidate();
        UpdateStatus(u("Linhas lidas: %1, incluídas: %2, alteradas: %3, ignoradas: %4")
                         .arg(r.lidas)
                         .arg(r.incluidas)
                         .arg(r.alteradas)
                         .arg(r.ignoradas));
    } catch (const ErroArquivoPlano& e) {
        // Here the file's content was refused, so the error's own text is shown; other exceptions
        // go to FalhaGravacao in the handler below.
        pintura_.invalidate();
        UpdateStatus(u("Arquivo não processado"));
        mostraOcorrencias();
        ui::msgBox(e.texto(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    } catch (const std::exception& e) {
        pintura_.invalidate();
        UpdateStatus(u("Arquivo não processado, nenhuma Conta Contábil foi gravada"));
        mostraOcorrencias();
        ui::FalhaGravacao(e);
    }
}

// Resets the choices but keeps pasta_ and the status list, so the log of the last import can still
// be read.
void frmTabFSpdPli::limpa() {
    cmdProcessar->setEnabled(false);
    txtArquivo->clear();
    txtPlanoRef->setCurrentIndex(0);
    plano_ = "01";
    txtPlanoRef->setFocus();
}

const ui::RegisterForm<frmTabFSpdPli> registro("frmTabFSpdPli");

} // namespace
} // namespace zeko::taxfiles
