#pragma once
// The lines of the statutory files, built from each record's fields as data.
// Two line forms: "|"-delimited records, "|C001|0|" (bars around every field)
// or "0000|NOME|..." (a bar before each field only), and fixed-width records
// laid out by a list of fields, "01012024" + 28-column account + ...
// A value that does not fit is an error, never a shorter value, except a
// descriptive text, which is cut to its field. A "|" or a line break inside a
// delimited field is an error: callers clean texts first (TrocaBarraVertical).
#include <QHash>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace zeko::taxfiles {

class ErroRegistro : public std::runtime_error {
public:
    explicit ErroRegistro(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// How a fixed-width field is filled.
enum class Formato {
    Texto,  // left-justified, blank-padded; a longer text is cut (descriptions, histories)
    Codigo, // left-justified, blank-padded; a longer value is an error (codes, keys)
    Numero, // digits only, right-aligned, zero-filled; a longer value is an error (amounts in cents, counts)
};

struct Campo {
    QString nome; // as the layout names it, for the error text
    int largura;
    Formato formato;
};

// The fields of one fixed-width record type, in file order.
using Leiaute = std::vector<Campo>;

int LarguraLeiaute(const Leiaute& leiaute);

// One fixed-width line (without line end).
QString LinhaFixa(const Leiaute& leiaute, const QStringList& valores);

enum class Barras {
    EmVolta,     // |C001|0|  : a bar before the code, before each field and at the end
    Separadoras, // 0000|A|B  : a bar before each field only
};

// One delimited line (without line end).
QString LinhaDelimitada(Barras barras, const QString& registro, const QStringList& campos);

// The lines of one file as they are written, counted in total, per block (the
// first character of the record code) and per record code: the closing records
// of each block and block 9 report these counts.
class ArquivoRegistros {
public:
    explicit ArquivoRegistros(Barras barras = Barras::EmVolta) : barras_(barras) {}

    // Appends a delimited record and counts it.
    void registro(const QString& codigo, const QStringList& campos);
    // Appends a fixed-width record, counted under its record type.
    void registroFixo(const QString& tipo, const Leiaute& leiaute, const QStringList& valores);

    // The closing record of a block: one field, the block's lines including it
    // ("I990" of a block I with 40 lines before it: "|I990|41|").
    void fechaBloco(const QString& codigo);
    // Block 9: "9001" with 0, one "9900" per code of the list (in order) with its
    // count, "9900" lines for 9900, 9990 and 9999 when the list does not name
    // them, "9990" with the lines of block 9 and "9999" with the file's lines,
    // each including itself.
    void fechaArquivo(const QStringList& codigos);

    int total() const { return linhas_.size(); }
    int doBloco(QChar bloco) const { return porBloco_.value(bloco); }
    int doRegistro(const QString& codigo) const { return porRegistro_.value(codigo); }
    const QStringList& linhas() const { return linhas_; }
    // The file's text: every line, the last included, ends with CR LF.
    QString texto() const;

private:
    void acrescenta(const QString& codigo, const QString& linha);

    Barras barras_;
    QStringList linhas_;
    QHash<QChar, int> porBloco_;
    QHash<QString, int> porRegistro_;
};

} // namespace zeko::taxfiles
