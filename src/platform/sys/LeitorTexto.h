#pragma once
// Text files that users hand over (postal codes, referential charts) read a
// line at a time, whatever their size and encoding: the encoding is found
// before the first line (a byte-order mark, UTF-16 without one, valid UTF-8,
// else the Western code page), and a line keeps at most its first
// `maximoLinha` characters, so that a file of one huge line costs no more
// memory than a normal one. A line holding a NUL character is refused
// (`LinhaRecusada`): the database would end its text there and keep the rest
// of the line nowhere, so every import refuses the file, naming the line.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <stdexcept>

class QIODevice;

namespace zeko::sys {

enum class Codificacao {
    Ansi, // Windows-1252, also what pure ASCII is read as
    Utf8,
    Utf16LE,
    Utf16BE
};

// "UTF-8", "UTF-16", "Windows-1252".
QString NomeCodificacao(Codificacao c);

// Why a line of an imported file cannot be stored as text ("caractere nulo na
// coluna 4"), or empty when it can. The one check of every import.
QString FalhaTextoLinha(QStringView linha);

// A line of the file that `FalhaTextoLinha` refuses: its number and why.
class LinhaRecusada : public std::runtime_error {
public:
    LinhaRecusada(int numero, const QString& motivo);
    int numero() const { return numero_; }
    const QString& motivo() const { return motivo_; }

private:
    int numero_;
    QString motivo_;
};

class LeitorTexto {
public:
    // `arquivo` is open for reading at its start; a file is read through once
    // to tell UTF-8 from the code page, then from its start again.
    explicit LeitorTexto(QIODevice& arquivo, int maximoLinha = 65536);

    Codificacao codificacao() const { return codificacao_; }
    // The next line without its end (CR LF, LF or a lone CR); false at the end
    // of the file. Text after the last line end is a line when it is not empty.
    // A line `FalhaTextoLinha` refuses raises LinhaRecusada once it is read
    // (`numero()` names it), and the next call goes on with the line after it.
    bool proxima(QString& linha);
    // The number of the line last read, from 1.
    int numero() const { return numero_; }
    // The line last read was longer than `maximoLinha`: it holds its start only.
    bool cortada() const { return cortada_; }

private:
    void detecta();
    bool linhaSeguinte(QString& linha);
    void carrega();
    void acrescenta(QString& linha, qsizetype ate);

    QIODevice& arquivo_;
    int maximo_;
    Codificacao codificacao_ = Codificacao::Ansi;
    QStringDecoder decodificador_;
    QString buffer_;
    qsizetype posicao_ = 0;
    bool fim_ = false;
    bool cortada_ = false;
    int numero_ = 0;
};

} // namespace zeko::sys
