#include "platform/print/PdfPrinter.h"

#include "platform/print/MetricasFonte.h"
#include "platform/print/PrinterImage.h"
#include "platform/sys/ArquivoInteiro.h"
#include "platform/sys/Memoria.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPrinter>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace zeko::print {
namespace {

// Page contents are compressed at zlib's fastest level: a book's pages are
// mostly blanks and repeated figures, a fifth of their size compressed.
constexpr int NivelCompressao = 1;
// From this many blanks on, a run inside a text is written as a move.
constexpr int BrancosSaltados = 6;

// The character of cp1252 (WinAnsiEncoding) for a UTF-16 unit, or 0 when the
// encoding lacks it. Controls have no glyph in it either.
unsigned char WinAnsi(char16_t c) {
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    switch (c) {
    case 0x20AC: return 0x80;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x017D: return 0x8E;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    default: return 0;
    }
}

// Numbers as the content streams take them: at most three decimals, no
// exponent, no trailing zeros; written by hand into one buffer, a book writes
// millions.
void Numero(QByteArray& out, double v) {
    long long m = std::llround(v * 1000.0);
    char buf[32];
    char* fim = buf + sizeof buf;
    char* p = fim;
    const bool negativo = m < 0;
    if (negativo) m = -m;
    long long inteiro = m / 1000;
    int frac = int(m % 1000);
    if (frac) {
        int casas = 3;
        while (frac % 10 == 0) {
            frac /= 10;
            --casas;
        }
        for (int i = 0; i < casas; ++i) {
            *--p = char('0' + frac % 10);
            frac /= 10;
        }
        *--p = '.';
    }
    do {
        *--p = char('0' + inteiro % 10);
        inteiro /= 10;
    } while (inteiro);
    if (negativo) *--p = '-';
    out.append(p, fim - p);
}

void Inteiro(QByteArray& out, qint64 v) { Numero(out, double(v)); }

void Hex4(QByteArray& out, unsigned v) {
    static const char digitos[] = "0123456789ABCDEF";
    const char h[4] = {digitos[(v >> 12) & 15], digitos[(v >> 8) & 15], digitos[(v >> 4) & 15], digitos[v & 15]};
    out.append(h, 4);
}

// A TrueType program made of a face's own tables, as a PDF embeds it.
QByteArray ProgramaTrueType(const QRawFont& fonte) {
    static const char* const nomes[] = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea",
                                        "hmtx", "loca", "maxp", "name", "post", "prep"};
    std::vector<std::pair<QByteArray, QByteArray>> tabelas;
    for (const char* nome : nomes) {
        const QByteArray t = fonte.fontTable(nome);
        if (!t.isEmpty()) tabelas.emplace_back(QByteArray(nome, 4), t);
    }
    const quint16 n = quint16(tabelas.size());
    quint16 busca = 1, expoente = 0;
    while (busca * 2 <= n) {
        busca *= 2;
        ++expoente;
    }
    QByteArray f;
    auto u16 = [&f](quint16 v) {
        const char b[2] = {char(v >> 8), char(v & 0xFF)};
        f.append(b, 2);
    };
    auto u32 = [&f](quint32 v) {
        const char b[4] = {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
        f.append(b, 4);
    };
    auto soma = [](const QByteArray& t) {
        quint32 s = 0;
        for (qsizetype i = 0; i < t.size(); i += 4) {
            quint32 palavra = 0;
            for (int k = 0; k < 4; ++k) palavra = (palavra << 8) | quint8(i + k < t.size() ? t[i + k] : 0);
            s += palavra;
        }
        return s;
    };
    u32(0x00010000);
    u16(n);
    u16(quint16(busca * 16));
    u16(expoente);
    u16(quint16(n * 16 - busca * 16));
    quint32 deslocamento = 12 + 16 * quint32(n);
    qsizetype posHead = -1;
    for (auto& [nome, t] : tabelas) {
        if (nome == "head" && t.size() >= 12) {
            posHead = deslocamento;
            for (int k = 8; k < 12; ++k) t[k] = 0; // the whole file's checksum goes here
        }
        f.append(nome);
        u32(soma(t));
        u32(deslocamento);
        u32(quint32(t.size()));
        deslocamento += quint32((t.size() + 3) & ~qsizetype(3));
    }
    for (const auto& par : tabelas) {
        f.append(par.second);
        while (f.size() % 4) f.append('\0');
    }
    if (posHead >= 0) qToBigEndian<quint32>(0xB1B0AFBA - soma(f), f.data() + posHead + 8);
    return f;
}

// The face that draws what the standard fonts' encoding lacks: the system's
// monospaced face of the report's font, embedded with its own character
// identifiers (one per character met, so that a character the face has no
// glyph for still reads back as itself).
struct FonteReserva {
    QRawFont face;
    QByteArray nome;               // resource name on the pages
    int objeto = 0;                // the Type0 font's object
    QHash<char32_t, quint16> cids; // character -> identifier
    std::vector<char32_t> letras;  // identifier - 1 -> character
    std::vector<quint16> glifos;   // identifier - 1 -> glyph of the face (0: none)

    quint16 cid(char32_t c) {
        const auto it = cids.constFind(c);
        if (it != cids.constEnd()) return *it;
        if (letras.size() >= 0xFFFE) throw ErroImpressao("Caracteres demais para a fonte do relatório.");
        quint16 g = 0;
        if (face.isValid() && face.supportsCharacter(c)) {
            const QList<quint32> gs = face.glyphIndexesForString(QString::fromUcs4(&c, 1));
            if (!gs.isEmpty() && gs.first() <= 0xFFFF) g = quint16(gs.first());
        }
        letras.push_back(c);
        glifos.push_back(g);
        const quint16 id = quint16(letras.size());
        cids.insert(c, id);
        return id;
    }
};

// A stream's contents as the file holds them: the zlib stream, without Qt's
// length before it (nothing for no contents).
QByteArray Comprime(const QByteArray& dados) { return qCompress(dados, NivelCompressao).mid(4); }

// Compresses pages' contents beside the thread that draws the next pages: a
// book's pages spend a fifth of their time in the deflater. The pages go in
// batches (a wake-up per page cost as much system time as it saved), and
// queue up to a limit, so that a busy machine's late wake-ups do not stop the
// drawing; the streams come back in the order the pages went in. The file is
// written by the drawing thread alone.
class Compressor {
public:
    // Pages that wake the deflater; pages handed over and not yet taken back, at most.
    static constexpr size_t Lote = 8;
    static constexpr size_t Limite = 32;

    ~Compressor() {
        {
            const std::lock_guard<std::mutex> l(m_);
            fim_ = true;
        }
        cv_.notify_all();
        if (trabalhador_.joinable()) trabalhador_.join();
    }
    // Takes `dados` to compress; `dados` is left empty, with the room of an
    // earlier page when there is one.
    void envia(QByteArray& dados) {
        if (!trabalhador_.joinable()) trabalhador_ = std::thread([this] { trabalha(); });
        {
            const std::lock_guard<std::mutex> l(m_);
            entradas_.push_back(std::move(dados));
            ++pedidos_;
            if (!livres_.empty()) {
                dados = std::move(livres_.back());
                livres_.pop_back();
            }
            if (entradas_.size() >= Lote) cv_.notify_all();
        }
        dados.resize(0);
    }
    size_t pedidos() const { return pedidos_; }
    // The stream of the oldest page handed over: waiting for it with
    // `espera`, else nothing while it is not ready.
    std::optional<QByteArray> recebe(bool espera) {
        std::unique_lock<std::mutex> l(m_);
        if (pedidos_ == 0) return std::nullopt;
        if (espera && saidas_.empty()) {
            // A batch not yet full goes now.
            esperando_ = true;
            cv_.notify_all();
            cv_.wait(l, [this] { return !saidas_.empty(); });
            esperando_ = false;
        }
        if (saidas_.empty()) return std::nullopt;
        Saida s = std::move(saidas_.front());
        saidas_.pop_front();
        --pedidos_;
        if (s.erro) std::rethrow_exception(s.erro);
        return std::move(s.fluxo);
    }
    // Waits for what is being compressed and drops every page handed over.
    void descarta() {
        std::unique_lock<std::mutex> l(m_);
        entradas_.clear();
        cv_.wait(l, [this] { return !ocupado_; });
        saidas_.clear();
        pedidos_ = 0;
    }

private:
    struct Saida {
        QByteArray fluxo;
        std::exception_ptr erro;
    };
    void trabalha() {
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            cv_.wait(l, [this] { return fim_ || (!entradas_.empty() && (esperando_ || entradas_.size() >= Lote)); });
            if (fim_) return;
            // Awake, it compresses all that waits.
            while (!entradas_.empty()) {
                QByteArray dados = std::move(entradas_.front());
                entradas_.pop_front();
                ocupado_ = true;
                l.unlock();
                Saida s;
                try {
                    s.fluxo = Comprime(dados);
                } catch (...) {
                    s.erro = std::current_exception();
                }
                l.lock();
                ocupado_ = false;
                saidas_.push_back(std::move(s));
                if (livres_.size() < 2) livres_.push_back(std::move(dados));
                if (esperando_) cv_.notify_all();
            }
            cv_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::thread trabalhador_;
    std::deque<QByteArray> entradas_; // waiting for the deflater
    std::deque<Saida> saidas_;        // compressed, in order
    std::vector<QByteArray> livres_;  // buffers of compressed pages, for the next ones
    size_t pedidos_ = 0;              // handed over, not taken back (the drawing thread's)
    bool ocupado_ = false;            // a page is at the deflater
    bool esperando_ = false;          // the drawing thread waits for a stream
    bool fim_ = false;
};

class PdfPrinter : public Printer, public ImagePrinter {
public:
    PdfPrinter(const QString& arquivo, Orientation o, int n)
        : arquivo_(arquivo), qprinter_(QPrinter::HighResolution) {
        // Only the page geometry and the fonts' metrics come from the toolkit's
        // printer; it never draws.
        qprinter_.setOutputFormat(QPrinter::PdfFormat);
        // Each page's compression takes the deflater's few hundred KB and gives
        // them back: left to the defaults, the heap's top went back to the
        // kernel and was faulted in again at every page.
        sys::RetemMemoriaLiberada();
        copies = n;
        qprinter_.setCopyCount(n);
        setOrientation(o);
        conteudo_.reserve(1 << 16);
    }
    ~PdfPrinter() override {
        if (aberto_) descarta();
    }

    void setOrientation(Orientation o) override {
        Printer::setOrientation(o);
        if (!aberto_) {
            qprinter_.setPageOrientation(o == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            geometria();
        }
    }
    double textWidth(const QString& text) const override {
        const QFontMetricsF& fm = metricas();
        if (fonte_.passoFixo()) {
            bool simples = true;
            for (const QChar c : text)
                if (!WinAnsi(c.unicode())) {
                    simples = false;
                    break;
                }
            if (simples) return text.size() * *fonte_.passoFixo() * toTwips();
        }
        return fm.horizontalAdvance(text) * toTwips();
    }
    double textHeight(const QString&) const override { return medidas().altura * toTwips(); }
    double scaleWidth() const override { return pintura_.width() * toTwips(); }
    double scaleHeight() const override { return pintura_.height() * toTwips(); }

    void line(double x1, double y1, double x2, double y2) override {
        comeca();
        fechaTexto();
        if (!espessura_) {
            // A hairline, the thinnest the device draws, as the toolkit's default pen.
            conteudo_.append("0 w\n");
            espessura_ = true;
        }
        Numero(conteudo_, xPt(x1));
        conteudo_.append(' ');
        Numero(conteudo_, yPt(px(y1)));
        conteudo_.append(" m ");
        Numero(conteudo_, xPt(x2));
        conteudo_.append(' ');
        Numero(conteudo_, yPt(px(y2)));
        conteudo_.append(" l S\n");
    }

    void drawImage(double x, double y, double width, double height, const QImage& image) override {
        comeca();
        fechaTexto();
        if (image.isNull()) return;
        const int obj = gravaImagem(image);
        const QByteArray nome = "Im" + QByteArray::number(obj);
        imagensPagina_.emplace_back(nome, obj);
        conteudo_.append("q ");
        Numero(conteudo_, width / 20.0);
        conteudo_.append(" 0 0 ");
        Numero(conteudo_, height / 20.0);
        conteudo_.append(' ');
        Numero(conteudo_, xPt(x));
        conteudo_.append(' ');
        Numero(conteudo_, yPt(px(y + height)));
        conteudo_.append(" cm /" + nome + " Do Q\n");
    }

    void endDoc() override {
        if (!falha_.empty()) throw ErroImpressao(falha_);
        if (!aberto_) return;
        terminaPagina();
        terminaDocumento();
        aberto_ = false;
    }
    void killDoc() override {
        if (aberto_) descarta();
        falha_.clear();
    }

protected:
    void drawText(double x, double y, const QString& text) override {
        comeca();
        const Medidas& m = medidas();
        abreTexto();
        const double passo = m.passo;
        const double base = px(y) + m.ascendente;
        const qsizetype n = text.size();
        const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
        qsizetype i = 0;
        while (i < n) {
            // A run the standard font draws, then one it lacks.
            qsizetype fim = i;
            while (fim < n && WinAnsi(s[fim])) ++fim;
            if (fim > i) {
                // Blanks at either end only move the pen; a long run inside
                // (a line padded to its columns) is one move in the array, so
                // a page costs its letters, not its width.
                qsizetype ini = i, ult = fim;
                while (ini < ult && s[ini] == u' ') ++ini;
                while (ult > ini && s[ult - 1] == u' ') --ult;
                if (ult > ini) {
                    fonteTexto(bold_ ? 2 : 1, passo);
                    moveTexto(xPt(x) + ini * passo * 72.0 / resolucao_, yPt(base));
                    tiraTexto(s + ini, ult - ini);
                }
                i = fim;
            }
            if (i >= n) break;
            fim = i;
            while (fim < n && !WinAnsi(s[fim])) ++fim;
            FonteReserva& r = reserva();
            fonteTexto(bold_ ? 4 : 3, passo);
            moveTexto(xPt(x) + i * passo * 72.0 / resolucao_, yPt(base));
            conteudo_.append('<');
            for (qsizetype k = i; k < fim; ++k) {
                char32_t c = s[k];
                if (QChar::isHighSurrogate(c) && k + 1 < fim && QChar::isLowSurrogate(s[k + 1])) {
                    c = QChar::surrogateToUcs4(s[k], s[k + 1]);
                    ++k;
                }
                Hex4(conteudo_, r.cid(c));
            }
            conteudo_.append("> Tj\n");
            i = fim;
        }
    }
    void fontChanged() override {
        fonte_.limpa();
        medidas_.reset();
    }
    void startNewPage() override {
        comeca();
        terminaPagina();
        comecaPagina();
    }

private:
    // The toolkit printer's page: its size in whole points, as its PDF engine
    // writes it, and the paint rectangle in device pixels, where the reports'
    // origin lies.
    void geometria() {
        resolucao_ = qprinter_.resolution();
        const QPageLayout l = qprinter_.pageLayout();
        folha_ = l.fullRectPoints();
        pintura_ = l.paintRectPixels(resolucao_);
    }
    const QFontMetricsF& metricas() const {
        return fonte_.metricas(fontName_, fontSize_, bold_, const_cast<QPrinter*>(&qprinter_));
    }
    // What every text of the font needs, asked of its metrics once per font.
    struct Medidas {
        double passo;      // the advance of a character
        double ascendente; // the baseline below the text's top
        double altura;     // a line's height
    };
    const Medidas& medidas() const {
        if (!medidas_) {
            const QFontMetricsF& fm = metricas();
            medidas_ = Medidas{fonte_.passoFixo() ? *fonte_.passoFixo() : fm.horizontalAdvance(u'W'), fm.ascent(),
                               fm.height()};
        }
        return *medidas_;
    }
    double toTwips() const { return 1440.0 / resolucao_; }
    double px(double twips) const { return twips / toTwips(); }
    // Device pixels of the report (x from the scale origin) to the page's points.
    double xPt(double twips) const { return (pintura_.left() + px(twips - scaleLeft)) * 72.0 / resolucao_; }
    double yPt(double pixels) const { return folha_.height() - (pintura_.top() + pixels) * 72.0 / resolucao_; }

    void comeca() {
        if (aberto_) return;
        // After a failure the document stays failed until it is abandoned:
        // what a report draws next must not start a new file.
        if (!falha_.empty()) throw ErroImpressao(falha_);
        noArquivo([&] { arq_.emplace(arquivo_); });
        aberto_ = true;
        deslocamentos_.assign(5, 0);
        paginas_.clear();
        reservas_[0].reset();
        reservas_[1].reset();
        escreve("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
        for (int obj : {3, 4}) {
            deslocamentos_[obj] = arq_->tamanho();
            escreve(QByteArray::number(obj) + " 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /" +
                    (obj == 3 ? "Courier" : "Courier-Bold") + " /Encoding /WinAnsiEncoding >>\nendobj\n");
        }
        comecaPagina();
    }
    void comecaPagina() {
        conteudo_.resize(0); // keeps its room for the next page
        imagensPagina_.clear();
        emTexto_ = false;
        fonteAtual_ = 0;
        escalaAtual_ = 0;
        espessura_ = false;
    }
    void abreTexto() {
        if (emTexto_) return;
        conteudo_.append("BT\n");
        emTexto_ = true;
        tx_ = ty_ = 0;
    }
    void fechaTexto() {
        if (!emTexto_) return;
        conteudo_.append("ET\n");
        emTexto_ = false;
    }
    // Font 1 Courier, 2 Courier-Bold, 3 and 4 the embedded face; the
    // horizontal scale makes each character's advance the measured pitch.
    void fonteTexto(int fonte, double passo) {
        const double tamanho = fontSize_;
        const double escala = 100.0 * passo * 72.0 / resolucao_ / (0.6 * tamanho);
        if (fonte != fonteAtual_ || tamanho != tamanhoAtual_) {
            conteudo_.append(fonte <= 2 ? (fonte == 1 ? "/F1 " : "/F2 ") : (fonte == 3 ? "/R1 " : "/R2 "));
            Numero(conteudo_, tamanho);
            conteudo_.append(" Tf\n");
            fonteAtual_ = fonte;
            tamanhoAtual_ = tamanho;
        }
        if (escala != escalaAtual_) {
            conteudo_.append(QByteArray::number(escala, 'f', 5));
            conteudo_.append(" Tz\n");
            escalaAtual_ = escala;
        }
    }
    // Moves to (x, y) in points by the difference from the last position, in
    // thousandths, so that rounding never accumulates.
    void moveTexto(double x, double y) {
        const long long nx = std::llround(x * 1000.0), ny = std::llround(y * 1000.0);
        Numero(conteudo_, double(nx - tx_) / 1000.0);
        conteudo_.append(' ');
        Numero(conteudo_, double(ny - ty_) / 1000.0);
        conteudo_.append(" Td ");
        tx_ = nx;
        ty_ = ny;
    }
    // "[(...)] TJ" of a run of characters the standard encoding has, the
    // first and last not blank. Written straight into the page's buffer: at
    // most two bytes a character (an escape, or a long run of blanks as one
    // move), a book writes tens of millions of them.
    void tiraTexto(const char16_t* s, qsizetype n) {
        const qsizetype antes = conteudo_.size();
        conteudo_.resize(antes + 2 * n + 8);
        char* const inicio = conteudo_.data() + antes;
        char* w = inicio;
        *w++ = '[';
        *w++ = '(';
        for (qsizetype k = 0; k < n; ++k) {
            if (s[k] == u' ') {
                qsizetype b = k;
                while (s[b] == u' ') ++b;
                if (b - k >= BrancosSaltados) {
                    // ") -600m (" for m blanks: no longer than the blanks themselves.
                    char buf[24];
                    char* const fimNumero = buf + sizeof buf;
                    char* p = fimNumero;
                    for (long long v = 600LL * (b - k); v; v /= 10) *--p = char('0' + v % 10);
                    *w++ = ')';
                    *w++ = ' ';
                    *w++ = '-';
                    w = std::copy(p, fimNumero, w);
                    *w++ = ' ';
                    *w++ = '(';
                    k = b - 1;
                    continue;
                }
            }
            const char c = char(WinAnsi(s[k]));
            if (c == '(' || c == ')' || c == '\\') *w++ = '\\';
            *w++ = c;
        }
        static constexpr char fecho[] = ")] TJ\n";
        w = std::copy(fecho, fecho + sizeof fecho - 1, w);
        conteudo_.resize(antes + (w - inicio));
    }
    FonteReserva& reserva() {
        std::optional<FonteReserva>& r = reservas_[bold_ ? 1 : 0];
        if (!r) {
            r.emplace();
            r->face = QRawFont::fromFont(fonte_.fonte(fontName_, fontSize_, bold_));
            r->nome = bold_ ? "R2" : "R1";
            r->objeto = novoObjeto();
        }
        return *r;
    }

    int novoObjeto() {
        deslocamentos_.push_back(0);
        return int(deslocamentos_.size() - 1);
    }
    void escreve(const QByteArray& b) {
        noArquivo([&] { arq_->escreve(b); });
    }
    // A failed creation, write or save of the file fails the document.
    template <class F>
    void noArquivo(F&& f) {
        try {
            f();
        } catch (const sys::ErroGravacao& e) {
            falhou(e.texto());
        }
    }
    [[noreturn]] void falhou(const QString& texto) {
        falha_ = texto.toStdString();
        descarta();
        throw ErroImpressao(falha_);
    }
    void comecaObjeto(int obj) {
        deslocamentos_[obj] = arq_->tamanho();
        escreve(QByteArray::number(obj) + " 0 obj\n");
    }
    // A stream object, compressed unless `plano`.
    void gravaFluxo(int obj, const QByteArray& dados, const QByteArray& dicionario = {}, bool plano = false) {
        if (plano) gravaCorpo(obj, dados, dicionario, true);
        else gravaCorpo(obj, Comprime(dados), dicionario, false);
    }
    // A stream object of the body `b`, compressed unless `plano`.
    void gravaCorpo(int obj, const QByteArray& b, const QByteArray& dicionario, bool plano) {
        comecaObjeto(obj);
        escreve("<< /Length " + QByteArray::number(b.size()) + (plano ? "" : " /Filter /FlateDecode") +
                dicionario + " >>\nstream\n");
        escreve(b);
        escreve("\nendstream\nendobj\n");
    }
    int gravaImagem(const QImage& image) {
        escrevePendentes(); // the file's objects stay in the order they were made
        const bool alfa = image.hasAlphaChannel();
        const QImage rgba = image.convertToFormat(alfa ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        const int w = rgba.width(), h = rgba.height(), bpp = alfa ? 4 : 3;
        QByteArray cor, opacidade;
        cor.reserve(qsizetype(w) * h * 3);
        if (alfa) opacidade.reserve(qsizetype(w) * h);
        for (int l = 0; l < h; ++l) {
            const char* linha = reinterpret_cast<const char*>(rgba.constScanLine(l));
            if (!alfa) {
                cor.append(linha, qsizetype(w) * 3);
                continue;
            }
            for (int c = 0; c < w; ++c) {
                cor.append(linha + c * bpp, 3);
                opacidade.append(linha[c * bpp + 3]);
            }
        }
        const QByteArray tamanho = " /Width " + QByteArray::number(w) + " /Height " + QByteArray::number(h) +
                                   " /BitsPerComponent 8";
        int mascara = 0;
        if (alfa) {
            mascara = novoObjeto();
            gravaFluxo(mascara, opacidade, " /Type /XObject /Subtype /Image" + tamanho + " /ColorSpace /DeviceGray");
        }
        const int obj = novoObjeto();
        gravaFluxo(obj, cor,
                   " /Type /XObject /Subtype /Image" + tamanho + " /ColorSpace /DeviceRGB" +
                       (mascara ? " /SMask " + QByteArray::number(mascara) + " 0 R" : QByteArray()));
        return obj;
    }

    // The page's contents go to the compressor; the page is written once they
    // are compressed, when a later page ends or before anything else is written.
    void terminaPagina() {
        fechaTexto();
        escrevePendentes(false);
        const int fluxo = novoObjeto();
        const int pagina = novoObjeto();
        QByteArray p = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(folha_.width()) + ' ' +
                       QByteArray::number(folha_.height()) + "] /Resources << /Font << /F1 3 0 R /F2 4 0 R";
        for (const auto& r : reservas_)
            if (r) p += " /" + r->nome + ' ' + QByteArray::number(r->objeto) + " 0 R";
        p += " >>";
        if (!imagensPagina_.empty()) {
            p += " /XObject <<";
            for (const auto& [nome, obj] : imagensPagina_) p += " /" + nome + ' ' + QByteArray::number(obj) + " 0 R";
            p += " >>";
        }
        p += " >> /Contents " + QByteArray::number(fluxo) + " 0 R >>\nendobj\n";
        compressor_.envia(conteudo_);
        pendentes_.push_back(PaginaPendente{fluxo, pagina, std::move(p)});
        paginas_.push_back(pagina);
    }
    // Writes the pages whose contents are compressed, in order: all of them
    // with `todas`, else those ready, waiting only while the queue is full.
    void escrevePendentes(bool todas = true) {
        while (!pendentes_.empty()) {
            const bool espera = todas || compressor_.pedidos() >= Compressor::Limite;
            std::optional<QByteArray> fluxo = compressor_.recebe(espera);
            if (!fluxo) return;
            const PaginaPendente p = std::move(pendentes_.front());
            pendentes_.pop_front();
            gravaCorpo(p.fluxo, *fluxo, {}, false);
            comecaObjeto(p.pagina);
            escreve(p.dicionario);
        }
    }

    void gravaReserva(const FonteReserva& r) {
        const int cid = novoObjeto(), descritor = novoObjeto(), programa = novoObjeto(), mapa = novoObjeto(),
                  unicode = novoObjeto();
        QByteArray nome = r.face.familyName().toLatin1();
        nome.replace(' ', "");
        if (nome.isEmpty()) nome = "Reserva";
        if (r.face.weight() >= QFont::Bold) nome += "-Bold";
        comecaObjeto(r.objeto);
        escreve("<< /Type /Font /Subtype /Type0 /BaseFont /" + nome + " /Encoding /Identity-H /DescendantFonts [" +
                QByteArray::number(cid) + " 0 R] /ToUnicode " + QByteArray::number(unicode) + " 0 R >>\nendobj\n");
        comecaObjeto(cid);
        escreve("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + nome +
                " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                QByteArray::number(descritor) + " 0 R /DW 600 /CIDToGIDMap " + QByteArray::number(mapa) +
                " 0 R >>\nendobj\n");
        const double em = r.face.isValid() && r.face.unitsPerEm() > 0 ? 1000.0 / r.face.pixelSize() : 1000.0;
        QByteArray d = "<< /Type /FontDescriptor /FontName /" + nome + " /Flags 33 /FontBBox [0 ";
        Inteiro(d, std::lround(-r.face.descent() * em));
        d += " 600 ";
        Inteiro(d, std::lround(r.face.ascent() * em));
        d += "] /ItalicAngle 0 /Ascent ";
        Inteiro(d, std::lround(r.face.ascent() * em));
        d += " /Descent ";
        Inteiro(d, -std::lround(r.face.descent() * em));
        d += " /CapHeight ";
        Inteiro(d, std::lround(r.face.capHeight() * em));
        d += " /StemV 80";
        const QByteArray ttf = r.face.isValid() ? ProgramaTrueType(r.face) : QByteArray();
        if (!ttf.isEmpty()) d += " /FontFile2 " + QByteArray::number(programa) + " 0 R";
        d += " >>\nendobj\n";
        comecaObjeto(descritor);
        escreve(d);
        if (!ttf.isEmpty()) gravaFluxo(programa, ttf, " /Length1 " + QByteArray::number(ttf.size()));
        else deslocamentos_[programa] = -1;
        QByteArray gids(qsizetype(r.glifos.size() + 1) * 2, '\0');
        for (size_t i = 0; i < r.glifos.size(); ++i) qToBigEndian<quint16>(r.glifos[i], gids.data() + (i + 1) * 2);
        gravaFluxo(mapa, gids);
        QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                          "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        for (size_t i = 0; i < r.letras.size(); i += 100) {
            const size_t fim = std::min(r.letras.size(), i + 100);
            cmap += QByteArray::number(qulonglong(fim - i)) + " beginbfchar\n";
            for (size_t k = i; k < fim; ++k) {
                cmap += '<';
                Hex4(cmap, unsigned(k + 1));
                cmap += "> <";
                const char32_t c = r.letras[k];
                if (QChar::requiresSurrogates(c)) {
                    Hex4(cmap, QChar::highSurrogate(c));
                    Hex4(cmap, QChar::lowSurrogate(c));
                } else {
                    Hex4(cmap, unsigned(c));
                }
                cmap += ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        gravaFluxo(unicode, cmap);
    }

    void terminaDocumento() {
        escrevePendentes();
        for (const auto& r : reservas_)
            if (r) gravaReserva(*r);
        comecaObjeto(2);
        QByteArray kids = "<< /Type /Pages /Count " + QByteArray::number(qulonglong(paginas_.size())) + " /Kids [";
        for (size_t i = 0; i < paginas_.size(); ++i) {
            if (i) kids += ' ';
            kids += QByteArray::number(paginas_[i]) + " 0 R";
            if (kids.size() > (1 << 16)) {
                escreve(kids);
                kids.clear();
            }
        }
        kids += "] >>\nendobj\n";
        escreve(kids);
        comecaObjeto(1);
        escreve("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
        // Numbers reserved and never written (a face without a program) are free.
        const qint64 xref = arq_->tamanho();
        QByteArray t = "xref\n0 " + QByteArray::number(qulonglong(deslocamentos_.size())) + "\n0000000000 65535 f \n";
        char linha[32];
        for (size_t i = 1; i < deslocamentos_.size(); ++i) {
            const qint64 o = deslocamentos_[i];
            std::snprintf(linha, sizeof linha, "%010lld %05d %c \n", o > 0 ? (long long)o : 0LL, o > 0 ? 0 : 65535,
                          o > 0 ? 'n' : 'f');
            t.append(linha, 20);
            if (t.size() > (1 << 16)) {
                escreve(t);
                t.clear();
            }
        }
        t += "trailer\n<< /Size " + QByteArray::number(qulonglong(deslocamentos_.size())) +
             " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        escreve(t);
        noArquivo([&] { arq_->conclui(); });
        arq_.reset();
    }

    // A document that does not end whole leaves no file behind, and an earlier
    // file of its name as it was (a device named as the output is never removed).
    void descarta() {
        aberto_ = false;
        pendentes_.clear();
        compressor_.descarta();
        arq_.reset(); // what was written goes with it; an earlier file stays
    }

    QString arquivo_;
    QPrinter qprinter_;
    std::optional<sys::ArquivoInteiro> arq_;
    int resolucao_ = 1200;
    QRect folha_;   // points
    QRect pintura_; // device pixels
    mutable MetricasFonte fonte_;
    mutable std::optional<Medidas> medidas_;

    bool aberto_ = false;
    std::string falha_;                 // why the document failed
    std::vector<qint64> deslocamentos_; // by object number; 0 not yet written
    std::vector<int> paginas_;
    std::optional<FonteReserva> reservas_[2];

    QByteArray conteudo_; // the page being drawn
    // The pages that ended, their contents at the compressor.
    struct PaginaPendente {
        int fluxo;             // its contents' object
        int pagina;            // its page object
        QByteArray dicionario; // the page object after "N 0 obj"
    };
    std::deque<PaginaPendente> pendentes_;
    Compressor compressor_;
    std::vector<std::pair<QByteArray, int>> imagensPagina_;
    bool emTexto_ = false;
    int fonteAtual_ = 0;
    double tamanhoAtual_ = 0;
    double escalaAtual_ = 0;
    bool espessura_ = false;
    long long tx_ = 0, ty_ = 0;
};

} // namespace

std::unique_ptr<Printer> AbreImpressoraPdf(const QString& arquivo, Orientation orientacao, int copias) {
    return std::make_unique<PdfPrinter>(arquivo, orientacao, copias);
}

} // namespace zeko::print
