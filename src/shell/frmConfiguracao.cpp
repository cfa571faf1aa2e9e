/*
 * Lets the user walk through folders, load one connection file into four edit fields and save it
 * again. mudaPasta fills the two lists from pasta_; a double click or Enter on a list leads to
 * pastaEscolhida or carregaArquivo. carregaArquivo keeps the file's path in arquivo_ and enables
 * cmdAltera; altera then checks the required fields and writes to that path. A file therefore has
 * to be loaded before anything can be saved. The file format itself is left to LeArquivoConexao
 * and GravaArquivoConexao.
 */
#include "shell/frmConfiguracao.h"

#include "common/Erro.h"
#include "common/MostraErro.h"
#include "common/ui/Formulario.h"
#include "platform/sys/System.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "shell/ArquivoConexao.h"
#include "shell/ContextoPrograma.h"
#include "shell/Rotulo.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zeko::shell {
namespace {

const ui::RegisterForm<frmConfiguracao> registro("frmConfiguração");

// First entry of DirLocal outside a root folder. mudaPasta lists with NoDotAndDotDot, so no real
// entry has this text and pastaEscolhida can recognise it by comparing.
const char* const PastaAcima = "..";

QLineEdit* campo(const QString& nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    return e;
}

} // namespace

frmConfiguracao::frmConfiguracao(QWidget* parent) : ui::FormBase(parent) {
    setObjectName(QString::fromUtf8("frmConfiguração"));
    setWindowTitle(QString::fromUtf8("Configurações"));
    setWindowFlag(Qt::Window);

    DirLocal = new QListWidget(this);
    DirLocal->setObjectName("DirLocal");
    FileLocal = new QListWidget(this);
    FileLocal->setObjectName("FileLocal");
    lblPastaLocal = rotulo("lblPastaLocal", QString(), this);
    txtServidor = campo("txtServidor", this);
    txtConexao = campo(QString::fromUtf8("txtConexão"), this);
    txtIndicativo = campo("txtIndicativo", this);
    txtIndicativo->setMaxLength(1);
    txtRotEsp = campo("txtRotEsp", this);
    cmdAltera = ui::CriaBotao(this, "cmdAltera", "&Altera");
    // Stays off until carregaArquivo has put a path in arquivo_.
    cmdAltera->setEnabled(false);
    cmdFim = ui::CriaBotao(this, "cmdFim", "&Fim");

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(rotulo("lblDadosdoPlanodeContas", QString::fromUtf8("Configuração "), this));
    lay->addWidget(rotulo("lblLocalizacao", QString::fromUtf8("Localização do Arquivo de Configurações:"), this));
    lay->addWidget(lblPastaLocal);
    auto* listas = new QHBoxLayout;
    listas->addWidget(DirLocal);
    listas->addWidget(FileLocal);
    lay->addLayout(listas);
    auto* grade = new QGridLayout;
    grade->addWidget(rotulo("lblServidor", "Servidor de Dados SQL", this), 0, 0);
    grade->addWidget(txtServidor, 0, 1);
    grade->addWidget(rotulo(QString::fromUtf8("lblConexão"), QString::fromUtf8("String de Conexão"), this), 1, 0);
    grade->addWidget(txtConexao, 1, 1);
    grade->addWidget(rotulo("lblIndicativo", "Separador Decimal", this), 2, 0);
    grade->addWidget(txtIndicativo, 2, 1);
    grade->addWidget(rotulo("lblRotEsp", QString::fromUtf8("Rotinas Específicas"), this), 3, 0);
    grade->addWidget(txtRotEsp, 3, 1);
    lay->addLayout(grade);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmdAltera);
    botoes->addWidget(cmdFim);
    lay->addLayout(botoes);
    lay->addWidget(rotulo(QString::fromUtf8("lblComentário"), QString(), this));
    setTabOrder(DirLocal, FileLocal);
    setTabOrder(FileLocal, txtServidor);
    setTabOrder(txtServidor, txtConexao);
    setTabOrder(txtConexao, txtIndicativo);
    setTabOrder(txtIndicativo, txtRotEsp);
    setTabOrder(txtRotEsp, cmdAltera);
    setTabOrder(cmdAltera, cmdFim);

    setRealceComoCampo(DirLocal);
    setRealceComoCampo(FileLocal);
    setDica(DirLocal, QString::fromUtf8("Selecione o caminho onde se encontra o arquivo de configurações."));
    setDica(FileLocal, QString::fromUtf8("Clique dua vezes para selecionar o arquivo de configurações."));
    setDica(txtServidor, QString::fromUtf8("Informe o Nome Comercial do Banco de Dados."));
    setDica(txtConexao, QString::fromUtf8("Informe o string de conexão para o Banco de Dados."));
    setDica(txtIndicativo, QString::fromUtf8("Informe o símbolo de separação decimal do Banco de Dados."));
    setDica(txtRotEsp, QString::fromUtf8("Informe o nome da Rotina específica, se usada."));
    // Enter moves on only from a filled field; the customer routines may stay empty.
    aoEnter(txtServidor, [this] { return !txtServidor->text().trimmed().isEmpty(); });
    aoEnter(txtConexao, [this] { return !txtConexao->text().trimmed().isEmpty(); });
    aoEnter(txtIndicativo, [this] { return !txtIndicativo->text().trimmed().isEmpty(); });
    aoEnter(txtRotEsp);
    connect(DirLocal, &QListWidget::itemDoubleClicked, this, [this] { pastaEscolhida(); });
    connect(FileLocal, &QListWidget::itemDoubleClicked, this, [this] { carregaArquivo(); });
    connect(cmdAltera, &QPushButton::clicked, this, &frmConfiguracao::altera);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    const QString programa = contextoPrograma().pasta;
    // Has to come after the lists and lblPastaLocal are created, since mudaPasta fills them. If
    // the folder is refused, the form still opens, with empty lists and an empty pasta_.
    mudaPasta(programa.isEmpty() ? sys::programFolder() : programa);
    resize(560, 420);
}

// The folder is checked before any member or list changes, so a refused one leaves the former
// folder on screen and in pasta_. arquivo_ is not touched either: after browsing elsewhere, altera
// still writes to the file loaded last.
bool frmConfiguracao::mudaPasta(const QString& pasta) {
    const QDir d(pasta);
    const QFileInfo info(d.absolutePath());
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        MostraErro(ErroExecucao(76, objectName()),
                   QString::fromUtf8("Dispositivo não esta pronto: ") + QDir::toNativeSeparators(d.absolutePath()));
        return false;
    }
    pasta_ = QDir::cleanPath(d.absolutePath());
    lblPastaLocal->setText(QDir::toNativeSeparators(pasta_));
    DirLocal->clear();
    if (!QDir(pasta_).isRoot()) DirLocal->addItem(PastaAcima);
    DirLocal->addItems(QDir(pasta_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    FileLocal->clear();
    // The size test asks for a name before the extension: "a.INI" is listed, a bare ".ini" is not.
    for (const QString& a : QDir(pasta_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (a.size() > 4 && a.endsWith(".ini", Qt::CaseInsensitive)) FileLocal->addItem(a);
    return true;
}

void frmConfiguracao::pastaEscolhida() {
    QListWidgetItem* item = DirLocal->currentItem();
    if (!item) return;
    // The new path is built as a separate string before the call, because mudaPasta clears
    // DirLocal and so deletes item. From "/dados/conf", ".." gives "/dados" and "sul" gives
    // "/dados/sul".
    mudaPasta(item->text() == PastaAcima ? QFileInfo(pasta_).path() : QDir(pasta_).filePath(item->text()));
}

// Only NaoAbriu stops the load; with any other result the fields show what was put in v. On
// failure the file loaded before, its values and the state of cmdAltera stay as they were.
void frmConfiguracao::carregaArquivo() {
    QListWidgetItem* item = FileLocal->currentItem();
    if (!item) return;
    const QString caminho = QDir(pasta_).filePath(item->text());
    ValoresConexao v;
    if (LeArquivoConexao(caminho, v) == LeituraConexao::NaoAbriu) {
        MostraErro(ErroExecucao(53, objectName()),
                   QString::fromUtf8("Arquivo de conexão: ") + QDir::toNativeSeparators(caminho));
        return;
    }
    arquivo_ = caminho;
    txtServidor->setText(v.servidor);
    txtConexao->setText(v.string);
    // A longer stored separator is shown whole, so that it is never cut unseen.
    txtIndicativo->setMaxLength(qMax(1, int(v.separador.size())));
    // The limit has to be raised before this call, as QLineEdit cuts text to maxLength. A
    // two-character separator sets the limit to 2; an empty one still leaves room to type one.
    txtIndicativo->setText(v.separador);
    txtRotEsp->setText(v.rotinas);
    cmdAltera->setEnabled(true);
    cmdAltera->setFocus();
}

// A field holding only blanks counts as empty. The focus is set after the box closes, so the user
// lands on the field to fill.
bool frmConfiguracao::exigido(QLineEdit* c, const QString& mensagem) {
    if (!c->text().trimmed().isEmpty()) return true;
    ui::msgBox(mensagem);
    activateWindow();
    c->setFocus();
    return false;
}

void frmConfiguracao::altera() {
    if (arquivo_.isEmpty()) return;
    // The || chain stops at the first empty field, so one box is shown per attempt. txtRotEsp is
    // left out because it may be empty.
    if (!exigido(txtServidor, QString::fromUtf8("Informe o Nome Comercial do Banco de Dados.")) ||
        !exigido(txtConexao, QString::fromUtf8("Informe o string de conexão para o Banco de Dados")) ||
        !exigido(txtIndicativo, QString::fromUtf8("Informe o símbolo de separação decimal do Banco de Dados.")))
        return;
    // The texts go as typed, untrimmed, although exigido ignores blanks. The values are given by
    // position: server, connection string, separator, routines.
    const QString erro = GravaArquivoConexao(
        arquivo_, {txtServidor->text(), txtConexao->text(), txtIndicativo->text(), txtRotEsp->text()});
    if (!erro.isEmpty()) {
        // Nothing was written; the values stay on screen to be corrected.
        ui::msgBox(erro, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    // After a successful save the button stays off until carregaArquivo loads a file again, even
    // the same one.
    cmdAltera->setEnabled(false);
    cmdFim->setFocus();
}

// Gives Enter on the two lists the effect of a double click. It returns true there, so the key
// goes no further; other keys and controls keep the base form's handling.
bool frmConfiguracao::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    const int k = evento->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && evento->modifiers() == Qt::NoModifier) {
        if (controle == DirLocal) {
            pastaEscolhida();
            return true;
        }
        if (controle == FileLocal) {
            carregaArquivo();
            return true;
        }
    }
    return ui::FormBase::teclaPrevia(evento, controle);
}

} // namespace zeko::shell
