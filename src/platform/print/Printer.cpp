#include "platform/print/Printer.h"

#include "platform/print/PdfPrinter.h"
#include "platform/print/MetricasFonte.h"
#include "platform/print/PrinterImage.h"
#include "platform/sys/Memoria.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <optional>

namespace zeko::print {

void Printer::print(const QString& text, bool newLine) {
    if (!text.isEmpty()) drawText(currentX, currentY, text);
    if (newLine) {
        currentX = 0;
        currentY += textHeight();
    } else {
        currentX += textWidth(text);
    }
}

void Printer::newPage() {
    startNewPage();
    ++page_;
    currentX = 0;
    currentY = 0;
}

// Courier at n points: every character 0.6 em wide; a line 1.2 em high.
double RecordingPrinter::textWidth(const QString& text) const { return text.size() * fontSize_ * 12.0; }
double RecordingPrinter::textHeight(const QString&) const { return fontSize_ * 24.0; }
// A4 less the usual margins: 11,000 x 15,840 twips upright.
double RecordingPrinter::scaleWidth() const { return orientation_ == Orientation::Portrait ? 11000 : 15840; }
double RecordingPrinter::scaleHeight() const { return orientation_ == Orientation::Portrait ? 15840 : 11000; }

void RecordingPrinter::endDoc() {
    ++documents;
    if (sink) sink->push_back(allLines());
}

QStringList RecordingPrinter::pageLines(int page) const {
    QMap<double, std::vector<const Item*>> rows;
    for (const Item& it : items)
        if (it.page == page) rows[it.y].push_back(&it);
    QStringList out;
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const Item* a, const Item* b) { return a->x < b->x; });
        QString line;
        for (const Item* it : row) {
            // Column of the text in a 12-twips-per-point fixed-width font.
            const int col = int(std::lround(it->x / (it->fontSize * 12.0)));
            if (line.size() < col) line = line.leftJustified(col, ' ');
            line = line.left(col) + it->text + line.mid(col + it->text.size());
        }
        out << line;
    }
    return out;
}

int RecordingPrinter::pageCount() const {
    int n = 0;
    for (const Item& it : items) n = std::max(n, it.page);
    return std::max(n, page_);
}

QStringList RecordingPrinter::allLines() const {
    QStringList out;
    for (int p = 1; p <= pageCount(); ++p) out << pageLines(p);
    return out;
}

std::unique_ptr<Printer> RecordingPrinters::open(const QString&, const QString&, Orientation orientation,
                                                 int copies) {
    auto p = std::make_unique<RecordingPrinter>();
    p->setOrientation(orientation);
    p->copies = copies;
    p->sink = &finished;
    orientations.push_back(orientation);
    return p;
}

QStringList RecordingPrinters::printedLines() const {
    QStringList out;
    for (const QStringList& doc : finished) out << doc;
    return out;
}

namespace {

// Draws on a real printer (a PDF file is written by PdfPrinter).
class QtPrinter : public Printer, public ImagePrinter {
public:
    QtPrinter(const QString& printerName, Orientation o, int n) : printer_(QPrinter::HighResolution) {
        // The engine compresses each finished page in a buffer of a few megabytes.
        sys::RetemMemoriaLiberada();
        if (!printerName.isEmpty()) printer_.setPrinterName(printerName);
        copies = n;
        printer_.setCopyCount(n);
        setOrientation(o);
    }
    ~QtPrinter() override {
        if (painter_.isActive()) painter_.end();
    }
    void setOrientation(Orientation o) override {
        Printer::setOrientation(o);
        if (!painter_.isActive())
            printer_.setPageOrientation(o == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    double textWidth(const QString& text) const override { return metricas().horizontalAdvance(text) * toTwips(); }
    double textHeight(const QString&) const override { return metricas().height() * toTwips(); }
    double scaleWidth() const override { return printer_.pageLayout().paintRectPixels(printer_.resolution()).width() * toTwips(); }
    double scaleHeight() const override { return printer_.pageLayout().paintRectPixels(printer_.resolution()).height() * toTwips(); }
    void line(double x1, double y1, double x2, double y2) override {
        ensureBegun();
        painter_.drawLine(QPointF(px(x1 - scaleLeft), px(y1)), QPointF(px(x2 - scaleLeft), px(y2)));
    }
    void drawImage(double x, double y, double width, double height, const QImage& image) override {
        ensureBegun();
        painter_.drawImage(QRectF(px(x - scaleLeft), px(y), px(width), px(height)), image);
    }
    void endDoc() override {
        if (painter_.isActive()) painter_.end();
    }
    void killDoc() override {
        if (painter_.isActive()) {
            printer_.abort();
            painter_.end();
        }
    }

protected:
    // The PDF engine writes every glyph with its own position, blanks too: a
    // line padded to its columns is drawn as its runs of text at their places
    // (in a fixed-pitch font a blank only moves the pen), so a page costs the
    // file and its compression its letters, not its width.
    void drawText(double x, double y, const QString& text) override {
        ensureBegun();
        const QFontMetricsF& fm = metricas();
        if (!fontePintor_) {
            painter_.setFont(fonte_.fonte(fontName_, fontSize_, bold_));
            fontePintor_ = true;
        }
        const QPointF origem(px(x - scaleLeft), px(y) + fm.ascent());
        if (!fonte_.passoFixo()) return painter_.drawText(origem, text);
        const qsizetype n = text.size();
        qsizetype i = 0;
        while (i < n) {
            while (i < n && text[i] == u' ') ++i;
            qsizetype fim = i;
            // A run ends at two blanks: single ones inside words' groups stay in it.
            while (fim < n && !(text[fim] == u' ' && (fim + 1 == n || text[fim + 1] == u' '))) ++fim;
            if (fim > i) painter_.drawText(origem + QPointF(i * *fonte_.passoFixo(), 0), text.mid(i, fim - i));
            i = fim;
        }
    }
    // The font and its metrics are made once per change, not per text: a
    // report of a million lines asks for them a few times a line.
    void fontChanged() override {
        fonte_.limpa();
        fontePintor_ = false;
    }
    void startNewPage() override {
        ensureBegun();
        printer_.newPage();
    }

private:
    const QFontMetricsF& metricas() const {
        return fonte_.metricas(fontName_, fontSize_, bold_, const_cast<QPrinter*>(&printer_));
    }
    double toTwips() const { return 1440.0 / printer_.resolution(); }
    double px(double twips) const { return twips / toTwips(); }
    void ensureBegun() {
        if (painter_.isActive()) return;
        painter_.begin(&printer_);
        fontePintor_ = false; // a new painter starts with its default font
    }
    QPrinter printer_;
    QPainter painter_;
    mutable MetricasFonte fonte_;
    bool fontePintor_ = false; // the painter holds fonte_
};

class QtPrinters : public PrinterProvider {
public:
    std::unique_ptr<Printer> open(const QString& printerName, const QString& pdfFile, Orientation orientation,
                                  int copies) override {
        if (!pdfFile.isEmpty()) return AbreImpressoraPdf(pdfFile, orientation, copies);
        return std::make_unique<QtPrinter>(printerName, orientation, copies);
    }
};

PrinterProvider* current = nullptr;

} // namespace

PrinterProvider& printers() {
    static QtPrinters real;
    return current ? *current : real;
}

void setPrinterProvider(PrinterProvider* provider) { current = provider; }

} // namespace zeko::print
