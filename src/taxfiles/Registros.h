#pragma once
// The lines of the statutory files, built from each record's fields as data.
// Two line forms: "|"-delimited records, "|C001|0|" (bars around every field)
// or "0000|NOME|..." (a bar before each field only), and fixed-width records
// laid out by a list of fields, "01012024" + 28-column account + ...
// A value that does not fit is an error, never a shorter value, except a
// descriptive text, which is cut to its field. A "|" or a line break inside a
// delimited field is an error: callers clean texts first (TrocaBarraVertical).
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

class QFile;
class QFileDevice;

namespace zeko::sys {
class ArquivoInteiro;
}

namespace zeko::taxfiles {

class VerificadorLeiaute;

class ErroRegistro : public std::runtime_error {
public:
    explicit ErroRegistro(const QString& texto, const QStringList& regras = {})
        : std::runtime_error(texto.toStdString()), texto_(texto), regras_(regras) {}
    const QString& texto() const { return texto_; }
    // The layout's rules a file refused by the layout's check breaks, by name.
    const QStringList& regras() const { return regras_; }

private:
    QString texto_;
    QStringList regras_;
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

// Typographic punctuation pasted into a text (dashes, curly quotes, ellipsis,
// the non-breaking space) as its plain ISO 8859-1 form, a control character
// (0x00-0x1F but the line breaks, 0x7F-0x9F) as a blank; every other character
// as it is. The delimited records pass their fields through it.
QString PontuacaoPlana(const QString& texto);
// A text cut to a column of `largura` positions as the file holds it: plain
// first (an ellipsis takes three positions there), then cut, so that a column
// never outgrows the width it declares. TextoEmColuna also fills it with blanks.
QString TextoCortado(const QString& texto, int largura);
QString TextoEmColuna(const QString& texto, int largura);
// The first character of `texto` outside ISO 8859-1, or a null QChar.
QChar ForaDoLatin1(const QString& texto);
// The character at `i` of `texto` as a refusal names it: itself in quotes
// (both halves of a pair past the first plane) and its code point,
// "\"€\" (U+20AC)"; half a pair by its code point alone.
QString DescreveCaractere(const QString& texto, qsizetype i);

// Where the lines of an ArquivoRegistros go while it is being built.
enum class Destino {
    Memoria,         // kept as a list (small files, tests)
    ArquivoTrabalho, // appended to a working file; only the counts stay in memory
};

// The lines of one file as they are written, counted in total, per block (the
// first character of the record code) and per record code: the closing records
// of each block and block 9 report these counts.
//
// Every line must be ISO 8859-1: a line with a character outside it is left
// out and noted, naming the record, its key and the character; the file is
// then refused (confereTextos, grava, texto) naming every such place at once.
// Lines end with CR LF.
//
// Values known only at the end (a header that carries the file's line count)
// go in as marcador("nome"); defineMarcador() gives their value once known, and
// grava() writes the final file in a second streamed pass, putting the values
// in. The final file appears only whole (written aside, then renamed).
class ArquivoRegistros {
public:
    explicit ArquivoRegistros(Barras barras = Barras::EmVolta, Destino destino = Destino::Memoria);
    ~ArquivoRegistros();
    ArquivoRegistros(const ArquivoRegistros&) = delete;
    ArquivoRegistros& operator=(const ArquivoRegistros&) = delete;

    // Appends a delimited record and counts it. The key names the record in an
    // error (an account, a batch); without one, its first field does.
    void registro(const QString& codigo, const QStringList& campos, const QString& chave = {});
    // The same record from fields already in ISO 8859-1 bytes, the line
    // filled straight into the file's buffer: what registro() writes for their
    // texts (QString::fromLatin1), for the records a file holds by the million.
    void registroLatin1(const QString& codigo, std::span<const QByteArrayView> campos);
    // Appends a fixed-width record, counted under its record type; its texts
    // through PontuacaoPlana, as the delimited records'. A value that does not
    // fit its field is refused at once, naming the record, its key and the field.
    void registroFixo(const QString& tipo, const Leiaute& leiaute, const QStringList& valores,
                      const QString& chave = {});

    // The closing record of a block: one field, the block's lines including it
    // ("I990" of a block I with 40 lines before it: "|I990|41|").
    void fechaBloco(const QString& codigo);
    // Block 9: "9001" with 0, one "9900" per code of the list (in order) with its
    // count, "9900" lines for 9900, 9990 and 9999 when the list does not name
    // them, "9990" with the lines of block 9 and "9999" with the file's lines,
    // each including itself.
    void fechaArquivo(const QStringList& codigos);
    // Block 9 listing only the codes written, in the order they first appeared.
    void fechaArquivo();

    // A value given later: as a delimited field it is replaced whole; as a
    // fixed-width value it is filled to its field when replaced.
    QString marcador(const QString& nome);
    void defineMarcador(const QString& nome, const QString& valor);

    // Throws, naming every place, when a line was left out for a character
    // outside ISO 8859-1.
    void confereTextos() const;
    // Those places, one text each.
    const QStringList& foraDoLatin1() const { return foraDoLatin1_; }

    int total() const { return total_; }
    int doBloco(QChar bloco) const { return porBloco_.value(bloco); }
    int doRegistro(const QString& codigo) const { return porRegistro_.value(codigo); }
    // The codes written, in the order they first appeared.
    const QStringList& codigos() const { return ordem_; }
    // The lines as written (markers not yet replaced); empty when streamed.
    const QStringList& linhas() const { return linhas_; }
    // The file's text with the markers replaced: every line, the last included,
    // ends with CR LF. In memory only.
    QString texto() const;

    // The last guard: grava() reads what it writes with the layout's check and,
    // when the file fails it, throws naming the record and the rule, before the
    // file takes its name (the older file stays).
    void confereCom(const VerificadorLeiaute& verificador) { verificador_ = &verificador; }

    // Writes the final file; throws ErroRegistro when it cannot, leaving no file
    // behind (an earlier file of that name stays as it was). The file is its
    // user's alone from its first byte, whatever an earlier file of that name
    // allowed.
    void grava(const QString& caminho) const;
    // Writes the final file's bytes into `saida`, which the caller concludes.
    // Throws ErroRegistro, or sys::ErroGravacao on a failed write.
    void grava(sys::ArquivoInteiro& saida) const;
    // The same, `ouve` hearing every byte as it is written (a check that reads
    // the file once, as it goes to the disk).
    void grava(sys::ArquivoInteiro& saida, const std::function<void(QByteArrayView)>& ouve) const;

private:
    void acrescenta(const QString& codigo, const QString& linha, const QString& chave);
    // Counts a line of the code in the file, its block and its code.
    void conta(const QString& codigo);
    // Writes the lines gathered to the working file.
    void descarrega() const;
    [[noreturn]] void falhaTrabalho() const;
    // Room for `n` more bytes at the end of the lines gathered.
    char* reservaPendente(qsizetype n);
    static constexpr qsizetype TamanhoGravacao = 1 << 20;
    QString substitui(const QString& linha) const;

    Barras barras_;
    Destino destino_;
    const VerificadorLeiaute* verificador_ = nullptr;
    std::unique_ptr<QFile> trabalho_;
    mutable QByteArray pendente_; // lines not yet in the working file: its first usado_ bytes
    mutable qsizetype usado_ = 0;
    QStringList linhas_;
    int total_ = 0;
    QHash<QChar, int> porBloco_;
    QHash<QString, int> porRegistro_;
    // The last code's counts, valid until another code is first counted.
    int* contagem_ = nullptr;
    int* contagemBloco_ = nullptr;
    QString codigoContado_;
    QStringList ordem_;
    QStringList foraDoLatin1_;
    QSet<QString> marcadores_;
    QHash<QString, QString> valores_;
};

} // namespace zeko::taxfiles
