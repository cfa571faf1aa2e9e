#pragma once
// The printer object of the printed reports. Positions and sizes are in twips
// (1/1440 inch), as the reports compute them; Print writes at the current
// position and moves to the start of the next line.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zeko::print {

enum class Orientation {
    Portrait = 1,
    Landscape = 2
};

class Printer {
public:
    virtual ~Printer() = default;

    // Setting what the font already is changes nothing: a report sets its
    // font again at every page, and the metrics would be made again.
    void setFontName(const QString& n) {
        if (n == fontName_) return;
        fontName_ = n;
        fontChanged();
    }
    const QString& fontName() const { return fontName_; }
    void setFontSize(double s) {
        if (s == fontSize_) return;
        fontSize_ = s;
        fontChanged();
    }
    double fontSize() const { return fontSize_; }
    void setFontBold(bool b) {
        if (b == bold_) return;
        bold_ = b;
        fontChanged();
    }
    bool fontBold() const { return bold_; }

    double currentX = 0;
    double currentY = 0;
    // The left scale origin: the printable area's left edge lies at x = scaleLeft,
    // so a report that sets it to minus its margin draws its first column at x = 0.
    double scaleLeft = 0;

    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text = QStringLiteral("X")) const = 0;
    // Printable area in twips.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    // Prints text at (currentX, currentY); with newLine the position goes to the
    // left margin of the next line, otherwise it stays after the text.
    void print(const QString& text = {}, bool newLine = true);
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    void newPage();
    virtual void endDoc() = 0;
    virtual void killDoc() = 0;
    int page() const { return page_; }

    Orientation orientation() const { return orientation_; }
    virtual void setOrientation(Orientation o) { orientation_ = o; }
    int copies = 1;

protected:
    virtual void drawText(double x, double y, const QString& text) = 0;
    virtual void startNewPage() = 0;
    virtual void fontChanged() {}
    QString fontName_ = QStringLiteral("Courier New");
    double fontSize_ = 10;
    bool bold_ = false;
    int page_ = 1;
    Orientation orientation_ = Orientation::Portrait;
};

// Keeps what was printed, page by page, as text lines: each text lands at the
// column its x position gives in the fixed-width font (x as drawn, so column 0
// is x = 0 whatever the scale origin). Used by the tests.
class RecordingPrinter : public Printer {
public:
    struct Item {
        int page;
        double x, y;
        QString text;
        double fontSize; // the size it was drawn in: a later change must not move it
    };
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text = QStringLiteral("X")) const override;
    double scaleWidth() const override;
    double scaleHeight() const override;
    void line(double, double, double, double) override { ++lines; }
    void endDoc() override;
    void killDoc() override {
        items.clear();
        killed = true;
    }

    // The lines of one page (1-based), top to bottom.
    QStringList pageLines(int page) const;
    int pageCount() const;
    QStringList allLines() const;

    std::vector<Item> items;
    int lines = 0;
    int documents = 0;
    bool killed = false;
    std::vector<QStringList>* sink = nullptr; // receives the lines of each finished document

protected:
    void drawText(double x, double y, const QString& text) override { items.push_back({page_, x, y, text, fontSize_}); }
    void startNewPage() override {}
};

// Where reports print: the chosen printer or PDF file, or the recording stand-in.
class PrinterProvider {
public:
    virtual ~PrinterProvider() = default;
    virtual std::unique_ptr<Printer> open(const QString& printerName, const QString& pdfFile,
                                          Orientation orientation, int copies) = 0;
};

PrinterProvider& printers();
void setPrinterProvider(PrinterProvider* provider);

// Hands out recording printers and keeps the last one for inspection.
class RecordingPrinters : public PrinterProvider {
public:
    std::unique_ptr<Printer> open(const QString&, const QString&, Orientation orientation, int copies) override;
    // Every line of every finished document, in order.
    QStringList printedLines() const;
    std::vector<QStringList> finished; // lines of each document at endDoc
    std::vector<Orientation> orientations;
};

} // namespace zeko::print
