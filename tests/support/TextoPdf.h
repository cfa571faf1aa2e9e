#pragma once
// What a printed PDF holds, read back by poppler's pdftotext: the text of its
// pages laid out as printed (-layout) and every word's box (-bbox), so that a
// report's test counts the lines a reader sees and checks that each word lies
// inside the printer's paint rectangle.
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace zeko::test {

struct PalavraPdf {
    int pagina = 0; // 1-based
    QRectF caixa;   // in points from the page's top left
    QString texto;
};

struct TextoPdf {
    bool lido = false;  // pdftotext ran and read the file
    QString erro;       // why not
    QStringList linhas; // every page's lines; a page's first line begins with a form feed
    std::vector<PalavraPdf> palavras;
    std::vector<QRectF> paginas; // each page's box in points

    // The lines that contain `texto`.
    int conta(const QString& texto) const;
    // The words outside `area` (points from the page's top left), one text each.
    QStringList foraDe(const QRectF& area) const;
};

TextoPdf LePdf(const QString& arquivo);

// The paint rectangle in points of the PDF printer the reports print to, for
// an orientation (1 portrait, 2 landscape).
QRectF AreaImpressaoPdf(int orientacao);

} // namespace zeko::test
