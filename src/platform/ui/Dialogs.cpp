#include "platform/ui/Dialogs.h"

#include "platform/sys/ArquivosBanco.h"
#include "platform/ui/DevolveFoco.h"
#include "platform/ui/Messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>

namespace zeko::ui {

namespace {

QString NomeDoArquivo(const QString& caminho) { return QFileInfo(QDir::fromNativeSeparators(caminho)).fileName(); }

bool TemControle(const QString& nome) {
    return std::any_of(nome.begin(), nome.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

bool NomeArquivoComCuringa(const QString& caminho) {
    const QString nome = NomeDoArquivo(caminho);
    return nome.contains('*') || nome.contains('?') || TemControle(nome);
}

QString TextoNomeArquivoComCuringa(const QString& caminho) {
    QString nome = NomeDoArquivo(caminho);
    if (!TemControle(nome))
        return QString::fromUtf8("Nome do Arquivo inválido, não pode conter * ou ?: %1. Verifique e corrija.").arg(nome);
    // Shown by their pictures (a line break as U+240A): the box would break
    // its line there, or show nothing.
    for (QChar& c : nome)
        if (c.category() == QChar::Other_Control)
            c = c.unicode() < 0x20 ? QChar(0x2400 + c.unicode()) : c.unicode() == 0x7f ? QChar(0x2421)
                                                                                       : QChar(0xfffd);
    return QString::fromUtf8("Nome do Arquivo inválido, não pode conter caracteres de controle: %1. Verifique e corrija.")
        .arg(nome);
}

namespace {

DialogService* current = nullptr;

// Icons and types told by the name alone. The toolkit's own provider reads a
// file whose name does not give its type (the database's -wal and -shm among
// them), and closing that read drops the database's locks.
class IconesPeloNome : public QFileIconProvider {
public:
    QIcon icon(IconType tipo) const override { return QFileIconProvider::icon(tipo); }
    QIcon icon(const QFileInfo& info) const override {
        return icon(info.isRoot() ? Drive : info.isDir() ? Folder
                                                         : File);
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile()) return QFileIconProvider::type(info);
        const QMimeType tipo = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return tipo.comment().isEmpty() ? tipo.name() : tipo.comment();
    }
};

// A folder of this process's own that stays empty.
QString PastaVazia() {
    static const QTemporaryDir pasta;
    return pasta.path();
}

// Every file dialog of the programs. It lists its folder with the provider
// above, and refuses the database's own files: a program that read one would
// lose its locks, and one that saved over it would replace the database.
class DialogoArquivo : public QFileDialog {
public:
    DialogoArquivo(const QString& titulo, const QString& pasta, const QString& filtro)
        : QFileDialog(QApplication::activeWindow(), titulo, PastaVazia(), filtro) {
        // The dialog lists the folder it is built with at once, with the
        // toolkit's provider: it is built on an empty folder, and only then
        // given the provider and the folder asked for.
        setOption(DontUseNativeDialog);
        // No file is deleted, renamed or made here: the folder may be the
        // database's, and its -wal removed under SQLite loses its writes. The
        // model read-only takes the actions' keys too; a file to be written
        // is still chosen or typed.
        setOption(ReadOnly);
        for (const char* acao : {"qt_rename_action", "qt_delete_action", "qt_new_folder_action"})
            if (auto* a = findChild<QAction*>(acao)) a->setVisible(false);
        // One for the process: the model's thread may still ask it while the
        // dialog is being destroyed.
        static IconesPeloNome icones;
        setIconProvider(&icones);
        if (!pasta.isEmpty()) setDirectory(pasta);
        // The empty folder is no place to go back to.
        setHistory({});
        if (auto* voltar = findChild<QWidget*>("backButton")) voltar->setEnabled(false);
    }
    QString escolhido() {
        const DevolveFoco devolve;
        return exec() == Accepted ? selectedFiles().value(0) : QString();
    }

protected:
    void accept() override {
        for (const QString& f : selectedFiles()) {
            // Typed as the name, * or ? would name the file itself.
            if (NomeArquivoComCuringa(f)) {
                msgBox(TextoNomeArquivoComCuringa(f), MsgButtons::Ok, MsgIcon::Exclamation);
                return;
            }
            if (sys::EhArquivoDoBanco(f)) {
                msgBox(sys::TextoArquivoDoBanco(f), MsgButtons::Ok, MsgIcon::Exclamation);
                return;
            }
        }
        QFileDialog::accept();
    }
};

class QtDialogs : public DialogService {
public:
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override {
        DialogoArquivo d(title, folder, filter);
        d.setFileMode(QFileDialog::ExistingFile);
        return d.escolhido();
    }
    QString saveFileName(const QString& title, const QString& suggested, const QString& filter) override {
        const QFileInfo sugerido(suggested.isEmpty() ? QDir::currentPath() : suggested);
        const bool pasta = sugerido.isDir();
        DialogoArquivo d(title, pasta ? sugerido.absoluteFilePath() : sugerido.absolutePath(), filter);
        d.setAcceptMode(QFileDialog::AcceptSave);
        if (!pasta) d.selectFile(sugerido.fileName());
        return d.escolhido();
    }
    QString folderName(const QString& title, const QString& folder) override {
        DialogoArquivo d(title, folder, QString());
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
        return d.escolhido();
    }
    PrintChoice printDialog(const PrintChoice& cur) override {
        const DevolveFoco devolve;
        QPrinter printer(QPrinter::HighResolution);
        preparePrinter(printer, cur);
        QPrintDialog dlg(&printer, QApplication::activeWindow());
        // Its button that chooses the output file opens the toolkit's own file
        // dialog: it opens this one instead.
        auto* procura = dlg.findChild<QAbstractButton*>("fileBrowser");
        auto* nome = dlg.findChild<QLineEdit*>("filename");
        if (procura && nome) {
            QObject::disconnect(procura, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(procura, &QAbstractButton::clicked, &dlg, [this, nome] {
                const QString f =
                    saveFileName(QCoreApplication::translate("QPrintDialog", "Print To File ..."), nome->text(), QString());
                if (!f.isEmpty()) nome->setText(QDir::toNativeSeparators(f));
            });
        }
        // A name no file may take and the database's files are refused in the
        // program's words before the dialog's own checks, which would try to
        // open the file typed.
        auto* botoes = dlg.findChild<QDialogButtonBox*>();
        if (botoes && nome) {
            QObject::disconnect(botoes, &QDialogButtonBox::accepted, &dlg, nullptr);
            QObject::connect(botoes, &QDialogButtonBox::accepted, &dlg, [&dlg, nome] {
                const QString recusa = !nome->isEnabled()                    ? QString()
                                       : NomeArquivoComCuringa(nome->text()) ? TextoNomeArquivoComCuringa(nome->text())
                                       : sys::EhArquivoDoBanco(nome->text()) ? sys::TextoArquivoDoBanco(nome->text())
                                                                             : QString();
                if (!recusa.isEmpty()) {
                    msgBox(recusa, MsgButtons::Ok, MsgIcon::Exclamation);
                    nome->setFocus();
                    return;
                }
                if (!QMetaObject::invokeMethod(&dlg, "_q_checkFields")) dlg.accept();
            });
        }
        PrintChoice out = cur;
        out.accepted = dlg.exec() == QDialog::Accepted;
        if (out.accepted) readPrinter(printer, out);
        return out;
    }
    void setClipboardText(const QString& text) override { QApplication::clipboard()->setText(text); }
    QString clipboardText() override { return QApplication::clipboard()->text(); }
};

QtDialogs& realService() {
    static QtDialogs s;
    return s;
}

} // namespace

void preparePrinter(QPrinter& printer, const PrintChoice& choice) {
    if (!choice.printerName.isEmpty()) printer.setPrinterName(choice.printerName);
    printer.setCopyCount(choice.copies);
    printer.setPageOrientation(choice.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The file chosen last time is proposed again.
    if (!choice.pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice.pdfFile);
    }
}

void readPrinter(const QPrinter& printer, PrintChoice& choice) {
    choice.printerName = printer.printerName();
    choice.pdfFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    choice.copies = printer.copyCount();
    choice.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
}

DialogService& dialogs() { return current ? *current : realService(); }
void setDialogService(DialogService* service) { current = service; }

QString ScriptedDialogs::openFileName(const QString& title, const QString&, const QString&) {
    asked << title;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedDialogs::saveFileName(const QString& title, const QString&, const QString&) {
    asked << title;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedDialogs::folderName(const QString& title, const QString&) {
    asked << title;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

PrintChoice ScriptedDialogs::printDialog(const PrintChoice& current) {
    asked << "print";
    PrintChoice out = current;
    out.accepted = printAnswers.isEmpty() ? true : printAnswers.dequeue();
    return out;
}

} // namespace zeko::ui
