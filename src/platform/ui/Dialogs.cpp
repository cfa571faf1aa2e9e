#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace zeko::ui {
namespace {

DialogService* current = nullptr;

class QtDialogs : public DialogService {
public:
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    }
    QString saveFileName(const QString& title, const QString& suggested, const QString& filter) override {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggested, filter);
    }
    QString folderName(const QString& title, const QString& folder) override {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder);
    }
    PrintChoice printDialog(const PrintChoice& cur) override {
        QPrinter printer(QPrinter::HighResolution);
        preparePrinter(printer, cur);
        QPrintDialog dlg(&printer, QApplication::activeWindow());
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
