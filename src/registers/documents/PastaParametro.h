#pragma once
// A folder typed in a print or attachment parameter: it must exist, and as the
// column keeps it (separators doubled where the server reads them as escapes)
// fit its 80 characters; a longer folder is refused, never cut.
class QLineEdit;
class QString;

namespace zeko::registers {

inline constexpr int LarguraPastaParametro = 80;

// The folder as the column keeps it, blank-padded.
QString PastaParaGravar(const QLineEdit* campo);
// False after saying why ("Diretório inválido", or too long), the focus back in the field.
bool VerificaPastaParametro(QLineEdit* campo);

} // namespace zeko::registers
