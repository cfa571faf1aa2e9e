#pragma once
// A printer that can draw a picture (a chart): the real printer and PDF file
// can; a report that prints one asks the printer for it and fails plainly on
// a printer that cannot.
#include <QImage>

namespace zeko::print {

class ImagePrinter {
public:
    virtual ~ImagePrinter() = default;
    // The picture scaled into the rectangle, in twips, x from the scale origin
    // as the text's.
    virtual void drawImage(double x, double y, double width, double height, const QImage& image) = 0;
};

} // namespace zeko::print
