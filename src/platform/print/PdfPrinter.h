#pragma once
// The PDF file the reports print to, written here rather than through the
// toolkit's PDF engine: every report prints in one fixed-pitch face, so a line
// is one string in the standard Courier at its position, the page geometry
// and font metrics being the toolkit printer's, so that pages break where they
// always have. Text the standard fonts' encoding lacks is drawn in the
// system's monospaced face, embedded only in the documents that hold such
// text.
#include "platform/print/Printer.h"

#include <stdexcept>

namespace zeko::print {

// The file could not be created or written (no permission, disk full): the
// report stops and says so.
class ErroImpressao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A printer writing `arquivo`. Nothing is written before the first thing is
// drawn; endDoc finishes the file, which takes its name only then; killDoc (or
// destruction before endDoc) removes what was written, and an earlier file of
// that name stays as it was.
std::unique_ptr<Printer> AbreImpressoraPdf(const QString& arquivo, Orientation orientacao, int copias);

} // namespace zeko::print
