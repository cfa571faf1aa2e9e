/*
 * Turns the bytes of a device into lines of text, guessing the encoding from a mark, then from the
 * pattern of zero bytes, then from a scan of the content. The constructor settles the encoding
 * once, before any line is read. From there proxima asks linhaSeguinte for a line, which searches
 * buffer_ from posicao_ and calls carrega when no line end is in sight. A line may so be put
 * together from several blocks, but never holds more than maximo_ UTF-16 units.
 */
#include "platform/sys/LeitorTexto.h"

#include "platform/sys/Ansi.h"

#include <QIODevice>
#include <algorithm>
#include <optional>

namespace zeko::sys {
namespace {

constexpr qint64 Bloco = 64 * 1024;

// Whether bytes given in pieces make valid UTF-8 (no overlong form, no
// surrogate, nothing past U+10FFFF, no sequence cut at the end).
class ValidaUtf8 {
public:
    // The state outlives the call, so a sequence may go on in the next piece. minimo_ and maximo_
    // bound the next continuation byte alone: in E0 80 80, E0 sets faltam_ to 2 and minimo_ to A0,
    // so the first 80 fails as overlong.
    void operator()(const QByteArray& bytes) {
        for (const char ch : bytes) {
            if (!ok_) return;
            const auto c = static_cast<unsigned char>(ch);
            if (faltam_ > 0) {
                if (c < minimo_ || c > maximo_) ok_ = false;
                minimo_ = 0x80;
                maximo_ = 0xBF;
                --faltam_;
                continue;
            }
            if (c < 0x80) continue;
            // C0, C1 and F5 to FF start no valid sequence; a continuation byte with no lead is
            // refused here too.
            if (c >= 0xC2 && c <= 0xDF) faltam_ = 1;
            else if (c >= 0xE0 && c <= 0xEF) faltam_ = 2;
            else if (c >= 0xF0 && c <= 0xF4) faltam_ = 3;
            else ok_ = false;
            if (c == 0xE0) minimo_ = 0xA0;
            if (c == 0xED) maximo_ = 0x9F;
            if (c == 0xF0) minimo_ = 0x90;
            if (c == 0xF4) maximo_ = 0x8F;
        }
    }
    bool valido() const { return ok_ && faltam_ == 0; }

private:
    bool ok_ = true;
    int faltam_ = 0;
    unsigned char minimo_ = 0x80, maximo_ = 0xBF;
};

// UTF-16 without a mark: most pairs of the start hold a zero byte on one and
// the same side, as text of the Latin letters does.
std::optional<Codificacao> utf16SemMarca(const QByteArray& inicio) {
    const qsizetype pares = inicio.size() / 2;
    if (pares == 0) return std::nullopt;
    qsizetype le = 0, be = 0;
    for (qsizetype i = 0; i + 1 < inicio.size(); i += 2) {
        const bool zeroPar = inicio[i] == '\0', zeroImpar = inicio[i + 1] == '\0';
        if (zeroImpar && !zeroPar) ++le;
        if (zeroPar && !zeroImpar) ++be;
    }
    // A single pair pointing to the other order is enough to rule this one out. "Oi" as 4F 00 69
    // 00 gives pares 2, le 2, be 0, and 4 > 2.
    if (le * 2 > pares && be == 0) return Codificacao::Utf16LE;
    if (be * 2 > pares && le == 0) return Codificacao::Utf16BE;
    return std::nullopt;
}

} // namespace

QString NomeCodificacao(Codificacao c) {
    switch (c) {
    case Codificacao::Utf8: return QStringLiteral("UTF-8");
    case Codificacao::Utf16LE:
    case Codificacao::Utf16BE: return QStringLiteral("UTF-16");
    case Codificacao::Ansi: break;
    }
    return QStringLiteral("Windows-1252");
}

QString FalhaTextoLinha(QStringView linha) {
    const qsizetype nulo = linha.indexOf(QChar(u'\0'));
    if (nulo < 0) return {};
    // Columns count from 1, in UTF-16 units: a null at index 2 is told as column 3.
    return QString::fromUtf8("caractere nulo (código 0) na coluna %1").arg(nulo + 1);
}

LinhaRecusada::LinhaRecusada(int numero, const QString& motivo)
    : std::runtime_error(QString::fromUtf8("Linha %1: %2").arg(numero).arg(motivo).toStdString()), numero_(numero),
      motivo_(motivo) {}

// detecta comes first because the decoder is chosen by codificacao_. Ansi needs none: carrega
// gives its bytes to deAnsi. A limit below 1 becomes 1.
LeitorTexto::LeitorTexto(QIODevice& arquivo, int maximoLinha) : arquivo_(arquivo), maximo_(std::max(1, maximoLinha)) {
    detecta();
    switch (codificacao_) {
    case Codificacao::Utf8: decodificador_ = QStringDecoder(QStringDecoder::Utf8); break;
    case Codificacao::Utf16LE: decodificador_ = QStringDecoder(QStringDecoder::Utf16LE); break;
    case Codificacao::Utf16BE: decodificador_ = QStringDecoder(QStringDecoder::Utf16BE); break;
    case Codificacao::Ansi: break;
    }
}

// The device must be at its start and able to seek: the scan reads forward and then returns to
// byte 0. A mark is read away so that it does not reach the first line.
void LeitorTexto::detecta() {
    const QByteArray inicio = arquivo_.peek(4096);
    qint64 marca = 0;
    if (inicio.startsWith("\xEF\xBB\xBF")) {
        codificacao_ = Codificacao::Utf8;
        marca = 3;
    } else if (inicio.startsWith("\xFF\xFE")) {
        codificacao_ = Codificacao::Utf16LE;
        marca = 2;
    } else if (inicio.startsWith("\xFE\xFF")) {
        codificacao_ = Codificacao::Utf16BE;
        marca = 2;
    } else if (const auto utf16 = utf16SemMarca(inicio)) {
        codificacao_ = *utf16;
    } else {
        // UTF-8 only when the whole file is: one stray byte of the code page
        // makes it a code-page file.
        ValidaUtf8 valida;
        bool alto = false;
        for (QByteArray b = arquivo_.read(Bloco); !b.isEmpty(); b = arquivo_.read(Bloco)) {
            alto = alto || std::any_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
            valida(b);
            if (!valida.valido() && alto) break;
        }
        // Bytes all below 0x80 go as Ansi, since both encodings give them the same text.
        codificacao_ = alto && valida.valido() ? Codificacao::Utf8 : Codificacao::Ansi;
        arquivo_.seek(0);
    }
    if (marca > 0) arquivo_.read(marca);
}

// Only an empty read sets fim_, so the last block still leaves it false. At the end posicao_ and
// buffer_ stay untouched, which linhaSeguinte relies on for a CR it holds back; otherwise indexes
// taken before the call no longer hold.
void LeitorTexto::carrega() {
    const QByteArray b = arquivo_.read(Bloco);
    if (b.isEmpty()) {
        fim_ = true;
        return;
    }
    if (posicao_ > 0) {
        buffer_.remove(0, posicao_);
        posicao_ = 0;
    }
    if (codificacao_ == Codificacao::Ansi) buffer_ += deAnsi(b);
    else buffer_ += QString(decodificador_.decode(b));
}

void LeitorTexto::acrescenta(QString& linha, qsizetype ate) {
    const qsizetype n = ate - posicao_;
    const qsizetype cabe = std::max<qsizetype>(0, maximo_ - linha.size());
    // With maximo_ 10, 8 units in linha and n 5, cabe is 2: two are copied and cortada_ is set.
    if (n > cabe) cortada_ = true;
    linha += QStringView(buffer_).mid(posicao_, std::min(n, cabe));
    // Never half of a surrogate pair at the cut.
    if (cortada_ && !linha.isEmpty() && linha.back().isHighSurrogate()) linha.chop(1);
    posicao_ = ate;
}

bool LeitorTexto::proxima(QString& linha) {
    if (!linhaSeguinte(linha)) return false;
    // The refused line is already consumed and counted, so a caller that catches the exception can
    // go on with the next.
    if (const QString falha = FalhaTextoLinha(linha); !falha.isEmpty()) throw LinhaRecusada(numero_, falha);
    return true;
}

bool LeitorTexto::linhaSeguinte(QString& linha) {
    linha.clear();
    cortada_ = false;
    bool algo = false;
    for (;;) {
        qsizetype i = posicao_;
        const qsizetype n = buffer_.size();
        const QChar* d = buffer_.constData();
        while (i < n && d[i] != u'\n' && d[i] != u'\r') ++i;
        // Kept apart from linha, which a cut can leave empty though text was read.
        algo = algo || i > posicao_;
        if (i < n) {
            // A CR at the end of what was read may be the first half of CR LF.
            if (d[i] == u'\r' && i + 1 == n && !fim_) {
                acrescenta(linha, i);
                carrega();
                if (!fim_) continue;
            } else {
                acrescenta(linha, i);
            }
            // On either path posicao_ now stands on the line end. CR LF is taken as one end, a
            // lone CR or LF too.
            const bool cr = buffer_.at(posicao_) == u'\r';
            ++posicao_;
            if (cr && posicao_ < buffer_.size() && buffer_.at(posicao_) == u'\n') ++posicao_;
            ++numero_;
            return true;
        }
        acrescenta(linha, n);
        if (fim_) {
            // A file ending in a line end gives no extra empty line; a last line without one still
            // counts.
            if (!algo) return false;
            ++numero_;
            return true;
        }
        carrega();
    }
}

} // namespace zeko::sys
