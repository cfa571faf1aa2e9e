// The PDF file the reports print to, read back by poppler (pdftotext, pdfinfo,
// pdffonts, pdftoppm) as a reader and the tax office would.
#include "platform/print/PdfPrinter.h"
#include "platform/print/PrinterImage.h"
#include "support/ModoArquivo.h"
#include "support/TextoPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace zeko;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A poppler tool's standard output; nothing when it failed.
std::optional<QString> roda(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int paginasPdfinfo(const QString& pdf) {
    for (const QString& l : roda("pdfinfo", {pdf}).value_or(QString()).split('\n'))
        if (l.startsWith("Pages:")) return l.mid(6).trimmed().toInt();
    return -1;
}

long residenteKb() {
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().split(' ').value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

std::unique_ptr<print::Printer> abre(const QString& pdf, print::Orientation o = print::Orientation::Portrait) {
    return print::AbreImpressoraPdf(pdf, o, 1);
}

struct Caso {
    const char* nome;
    print::Orientation orientacao;
    std::function<void(print::Printer&)> imprime;
    QStringList esperado; // lines pdftotext reads back, each whole
    QStringList fontes;   // what pdffonts lists
    bool fonteEmbutida;   // the fallback face is in the file
};

} // namespace

// Each kind of text on a page, read back whole at its place inside the
// paint rectangle; the fallback face is embedded only where text needs it.
TEST(PdfPrinter, WritesEachKindOfTextReadBackAsPrinted) {
    const std::vector<Caso> casos = {
        {"plain", print::Orientation::Portrait, [](print::Printer& p) { p.print("SALDO ANTERIOR   1.234,56"); }, {"SALDO ANTERIOR   1.234,56"}, {"Courier "}, false},
        {"bold", print::Orientation::Portrait, [](print::Printer& p) {
             p.setFontBold(true);
             p.print("TOTAL GERAL");
             p.setFontBold(false);
             p.print("(entre parenteses) \\ barra");
         },
         {"TOTAL GERAL", "(entre parenteses) \\ barra"},
         {"Courier-Bold", "Courier "},
         false},
        {"cp1252 accents", print::Orientation::Portrait, [](print::Printer& p) { p.print(u("LIVRO DIÁRIO — AÇÃO € ‰ “x”")); }, {u("LIVRO DIÁRIO — AÇÃO € ‰ “x”")}, {"Courier "}, false},
        {"outside cp1252", print::Orientation::Portrait, [](print::Printer& p) {
             p.print(u("HIST Ω € ł 中 FIM"));
             p.setFontBold(true);
             p.print(u("ŁÓDŹ 𝄞 OK"));
         },
         {u("HIST Ω € ł 中 FIM"), u("ŁÓDŹ 𝄞 OK")},
         {"CID TrueType"},
         true},
        {"landscape", print::Orientation::Landscape, [](print::Printer& p) {
             p.print("PAISAGEM");
             p.newPage();
             p.print("SEGUNDA");
         },
         {"PAISAGEM", "SEGUNDA"},
         {"Courier "},
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("t.pdf");
        auto p = abre(pdf, c.orientacao);
        p->setFontSize(7);
        c.imprime(*p);
        const int paginas = p->page();
        p->endDoc();
        const test::TextoPdf t = test::LePdf(pdf);
        ASSERT_TRUE(t.lido) << t.erro.toStdString();
        for (const QString& e : c.esperado) EXPECT_EQ(t.conta(e), 1) << e.toStdString() << "\n"
                                                                     << t.linhas.join('\n').toStdString();
        EXPECT_EQ(paginasPdfinfo(pdf), paginas);
        const QRectF area = test::AreaImpressaoPdf(int(c.orientacao));
        ASSERT_FALSE(t.paginas.empty());
        EXPECT_EQ(t.paginas[0].width() > t.paginas[0].height(), c.orientacao == print::Orientation::Landscape);
        const QStringList fora = t.foraDe(area);
        EXPECT_TRUE(fora.isEmpty()) << fora.join('\n').toStdString();
        const QString fontes = roda("pdffonts", {pdf}).value_or(QString());
        for (const QString& f : c.fontes) EXPECT_TRUE(fontes.contains(f)) << fontes.toStdString();
        EXPECT_EQ(fontes.contains("CID TrueType"), c.fonteEmbutida) << fontes.toStdString();
    }
}

// The page, its paint rectangle and the pitch are the toolkit printer's, so
// that every report breaks its pages where it always has: a line of as many
// characters as the width holds starts and ends where the toolkit put them.
TEST(PdfPrinter, KeepsTheToolkitPrintersGeometryAndPitch) {
    for (const print::Orientation o : {print::Orientation::Portrait, print::Orientation::Landscape}) {
        SCOPED_TRACE(int(o));
        QPrinter q(QPrinter::HighResolution);
        q.setOutputFormat(QPrinter::PdfFormat);
        q.setPageOrientation(o == print::Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        const double twips = 1440.0 / q.resolution();
        const QRect pintura = q.pageLayout().paintRectPixels(q.resolution());
        QFont f("Courier New");
        f.setPointSizeF(7);
        f.setStyleHint(QFont::TypeWriter);
        const QFontMetricsF fm(f, &q);

        QTemporaryDir dir;
        const QString pdf = dir.filePath("g.pdf");
        auto p = abre(pdf, o);
        p->setFontSize(7);
        EXPECT_DOUBLE_EQ(p->scaleWidth(), pintura.width() * twips);
        EXPECT_DOUBLE_EQ(p->scaleHeight(), pintura.height() * twips);
        EXPECT_DOUBLE_EQ(p->textHeight(), fm.height() * twips);
        EXPECT_DOUBLE_EQ(p->textWidth("1.234,56"), fm.horizontalAdvance("1.234,56") * twips);
        EXPECT_DOUBLE_EQ(p->textWidth(u("ÇÃO")), fm.horizontalAdvance(u("ÇÃO")) * twips);
        const int n = int(p->scaleWidth() / p->textWidth("X"));
        p->print(QString(n, 'X'));
        // The scale origin moved left by a margin: what is drawn at the margin
        // lands at the paint rectangle's left edge.
        p->scaleLeft = -720;
        p->currentX = -720;
        p->print("Y");
        p->endDoc();
        const test::TextoPdf t = test::LePdf(pdf);
        ASSERT_TRUE(t.lido) << t.erro.toStdString();
        ASSERT_EQ(t.palavras.size(), 2u);
        // The toolkit's PDF engine puts the origin at the paint rectangle's
        // whole device pixel.
        const double esquerda = pintura.left() * 72.0 / q.resolution();
        const double passo = fm.horizontalAdvance('X') * 72.0 / q.resolution();
        EXPECT_NEAR(t.palavras[0].caixa.left(), esquerda, 0.01);
        EXPECT_NEAR(t.palavras[0].caixa.right(), esquerda + n * passo, 0.01);
        EXPECT_GE(t.palavras[0].caixa.top(), pintura.top() * 72.0 / q.resolution());
        EXPECT_NEAR(t.palavras[1].caixa.left(), esquerda, 0.01);
        EXPECT_NEAR(t.palavras[1].caixa.bottom() - t.palavras[0].caixa.bottom(), fm.height() * 72.0 / q.resolution(),
                    0.01);
    }
}

// A line as a stroke and a picture (the management chart) as an image, each
// where the report placed it.
TEST(PdfPrinter, DrawsLinesAndPicturesWherePlaced) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("l.pdf");
    auto p = abre(pdf);
    p->line(0, 1440, p->scaleWidth(), 1440); // an inch below the paint rectangle's top
    QImage vermelho(4, 2, QImage::Format_ARGB32);
    vermelho.fill(QColor(255, 0, 0));
    auto* figura = dynamic_cast<print::ImagePrinter*>(p.get());
    ASSERT_NE(figura, nullptr);
    figura->drawImage(1440, 2880, 2880, 1440, vermelho); // 2 x 1 inches, 2 inches down
    p->endDoc();
    ASSERT_TRUE(roda("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, dir.filePath("l")}));
    QImage img(dir.filePath("l.png"));
    ASSERT_FALSE(img.isNull());
    const QRectF area = test::AreaImpressaoPdf(1);
    const int y = int(area.top() + 72);
    int escuros = 0;
    for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128 || qGray(img.pixel(x, y - 1)) < 128) ++escuros;
    EXPECT_NEAR(escuros, area.width(), 3);
    EXPECT_EQ(img.pixelColor(int(area.left() + 72 + 72), int(area.top() + 144 + 36)), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(int(area.left() + 72 + 72), int(area.top() + 144 + 90)), QColor(255, 255, 255));
}

// Pages are written after they end (their contents compressed beside the
// drawing), yet the file keeps them in order: a picture drawn after many pages
// lands on its own page, and every object sits where the cross-reference says.
TEST(PdfPrinter, PagesWrittenLaterKeepTheirOrderAndPlaces) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("o.pdf");
    auto p = abre(pdf);
    auto* figura = dynamic_cast<print::ImagePrinter*>(p.get());
    ASSERT_NE(figura, nullptr);
    QImage vermelho(4, 2, QImage::Format_RGB32);
    vermelho.fill(QColor(255, 0, 0));
    const int paginas = 45; // more than the pages that queue up
    for (int pagina = 1; pagina <= paginas; ++pagina) {
        p->print(u("PAGINA %1 DE %2").arg(pagina).arg(paginas));
        if (pagina == 41) figura->drawImage(1440, 2880, 2880, 1440, vermelho);
        if (pagina < paginas) p->newPage();
    }
    p->endDoc();
    EXPECT_EQ(paginasPdfinfo(pdf), paginas);
    for (int pagina : {1, 33, 41, 45}) {
        const QString n = QString::number(pagina);
        EXPECT_EQ(roda("pdftotext", {"-f", n, "-l", n, pdf, "-"}).value_or(QString()).trimmed(),
                  u("PAGINA %1 DE %2").arg(pagina).arg(paginas));
    }
    ASSERT_TRUE(roda("pdftoppm", {"-r", "72", "-png", "-f", "41", "-l", "41", "-singlefile", pdf, dir.filePath("o")}));
    const QImage img(dir.filePath("o.png"));
    const QRectF area = test::AreaImpressaoPdf(1);
    EXPECT_EQ(img.pixelColor(int(area.left() + 72 + 72), int(area.top() + 144 + 36)), QColor(255, 0, 0));
    // Every object where the table says it begins.
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    const qsizetype xref = b.lastIndexOf("\nxref\n") + 1;
    ASSERT_GT(xref, 0);
    const QList<QByteArray> tabela = b.mid(xref).split('\n');
    const int objetos = tabela.value(1).split(' ').value(1).toInt();
    ASSERT_GT(objetos, 2 * paginas);
    for (int obj = 1; obj < objetos; ++obj) {
        const QByteArray entrada = tabela.value(2 + obj); // after "xref", "0 n" and the free head
        if (entrada.endsWith(" f ")) continue;
        const qsizetype pos = entrada.left(10).toLongLong();
        EXPECT_TRUE(b.mid(pos).startsWith(QByteArray::number(obj) + " 0 obj\n")) << obj << " at " << pos;
    }
}

// A long book: each page is written when it ends, so memory stays flat and
// every page is in the file.
TEST(PdfPrinter, ManyPagesKeepTheMemoryFlat) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's quarantine keeps freed memory resident";
#endif
    QTemporaryDir dir;
    const QString pdf = dir.filePath("m.pdf");
    auto p = abre(pdf);
    p->setFontSize(7);
    const QString linha = u(" 02/01/2025 1550200001      38046      HIST LOTE 0000000038 LINHA 00093 DOC 38046   66.502,59   0,00");
    long depoisDoInicio = 0;
    for (int pagina = 1; pagina <= 3000; ++pagina) {
        for (int l = 0; l < 90; ++l) p->print(linha);
        if (pagina == 300) depoisDoInicio = residenteKb();
        if (pagina < 3000) p->newPage();
    }
    const long fim = residenteKb();
    p->endDoc();
    EXPECT_LT(fim - depoisDoInicio, 4096) << depoisDoInicio << " KB at page 300, " << fim << " KB at page 3000";
    EXPECT_EQ(paginasPdfinfo(pdf), 3000);
}

// A disk full before the report or filling while it is written: the failure
// names the disk and the file, and an earlier report of that name stays whole.
TEST(PdfPrinter, AFullDiskKeepsTheEarlierFileAndSaysSo) {
    if (!test::ConfereDiscoCheio({"x.pdf"}, {0, 8}, [](const QString& pasta) {
            auto p = abre(pasta + "/x.pdf");
            for (int pagina = 0; pagina < 20; ++pagina) {
                for (int l = 0; l < 90; ++l) p->print(QString::number(pagina * 7919 + l * 104729).repeated(8));
                p->newPage();
            }
            p->endDoc();
        }))
        GTEST_SKIP() << "no small file system can be mounted here (root only)";
}

// A file that cannot be written stops the report with an error and leaves no
// partial file; one abandoned is removed; nothing drawn writes no file.
TEST(PdfPrinter, AFailedWriteIsAnErrorAndLeavesNoPartialFile) {
    QTemporaryDir dir;
    {
        auto p = abre(dir.filePath("nao/existe/x.pdf"));
        EXPECT_THROW(p->print("X"), print::ErroImpressao);
        // It stays failed: what the report prints next, and its end, say so.
        EXPECT_THROW(p->print("Y"), print::ErroImpressao);
        EXPECT_THROW(p->endDoc(), print::ErroImpressao);
        p->killDoc();
    }
    if (QFileInfo::exists("/dev/full")) {
        // The disk full: the failure shows by the end at the latest.
        const QFile::Permissions modo = QFile::permissions("/dev/full");
        bool falhou = false;
        try {
            auto p = abre("/dev/full");
            p->setFontSize(7);
            for (int pagina = 0; pagina < 50; ++pagina) {
                for (int l = 0; l < 90; ++l) p->print(QString::number(pagina * 1000 + l).repeated(12));
                p->newPage();
            }
            p->endDoc();
        } catch (const print::ErroImpressao& e) {
            falhou = true;
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("/dev/full")) << e.what();
        }
        EXPECT_TRUE(falhou);
        EXPECT_TRUE(QFileInfo::exists("/dev/full"));      // a device is never removed
        EXPECT_EQ(QFile::permissions("/dev/full"), modo); // nor narrowed
    }
    const QString morto = dir.filePath("morto.pdf");
    {
        auto p = abre(morto);
        p->print("A");
        p->newPage();
        p->print("B");
        // Written aside: the name is taken at the end only.
        EXPECT_FALSE(QFileInfo::exists(morto));
        p->killDoc();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
    const QString largado = dir.filePath("largado.pdf");
    {
        auto p = abre(largado);
        p->print("A");
    }
    EXPECT_FALSE(QFileInfo::exists(largado));
    const QString vazio = dir.filePath("vazio.pdf");
    abre(vazio)->endDoc();
    EXPECT_FALSE(QFileInfo::exists(vazio));
}
