#pragma once
// The common dialogs (open/save file, folder, print) and the clipboard, behind a
// service that tests replace with queued answers.
#include <QQueue>
#include <QString>
#include <QStringList>

class QPrinter;

namespace zeko::ui {

struct PrintChoice {
    bool accepted = false;
    QString printerName; // empty: the default printer
    QString pdfFile;     // set: print into this PDF file instead
    int copies = 1;
    bool landscape = false;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Empty text when the user cancels.
    virtual QString openFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& suggested, const QString& filter) = 0;
    virtual QString folderName(const QString& title, const QString& folder) = 0;
    virtual PrintChoice printDialog(const PrintChoice& current) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;
};

// The print dialog's printer set up as the last choice left it (printer,
// copies, orientation, the file printed into), and the choice read back.
void preparePrinter(QPrinter& printer, const PrintChoice& choice);
void readPrinter(const QPrinter& printer, PrintChoice& choice);

// A file name (the last part of `caminho`) with a wildcard character, * or ?,
// or a control character (a line break pasted into the field): no file is
// written under such a name (the dialogs refuse it, and so does every window
// that takes a typed name). The refusal's text names it.
bool NomeArquivoComCuringa(const QString& caminho);
QString TextoNomeArquivoComCuringa(const QString& caminho);

DialogService& dialogs();
void setDialogService(DialogService* service);

// Answers from queues; an empty queue answers "cancelled". The clipboard is kept here.
class ScriptedDialogs : public DialogService {
public:
    QString openFileName(const QString& title, const QString&, const QString&) override;
    QString saveFileName(const QString& title, const QString&, const QString&) override;
    QString folderName(const QString& title, const QString&) override;
    PrintChoice printDialog(const PrintChoice& current) override;
    void setClipboardText(const QString& text) override { clipboard = text; }
    QString clipboardText() override { return clipboard; }

    QQueue<QString> fileAnswers;
    QQueue<bool> printAnswers; // default: accepted
    QStringList asked;         // titles of the dialogs shown
    QString clipboard;
};

} // namespace zeko::ui
