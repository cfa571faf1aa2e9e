#include "support/TextoPdf.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

namespace zeko::test {

namespace {

// Runs pdftotext; the text it wrote, or an error.
bool pdftotext(const QStringList& args, const QString& saida, QString& texto, QString& erro) {
    QProcess p;
    p.start("pdftotext", args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        erro = "pdftotext " + args.join(' ') + ": " + p.errorString() + " " + QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    QFile f(saida);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = "no output " + saida;
        return false;
    }
    texto = QString::fromUtf8(f.readAll());
    return true;
}

double atributo(const QString& tag, const char* nome) {
    const QRegularExpression r(QString("%1=\"([-0-9.]+)\"").arg(nome));
    const QRegularExpressionMatch m = r.match(tag);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

} // namespace

int TextoPdf::conta(const QString& texto) const {
    int n = 0;
    for (const QString& l : linhas)
        if (l.contains(texto)) ++n;
    return n;
}

QStringList TextoPdf::foraDe(const QRectF& area) const {
    QStringList r;
    // A hundredth of a point for the rounding of the boxes.
    const QRectF folga = area.adjusted(-0.01, -0.01, 0.01, 0.01);
    for (const PalavraPdf& p : palavras)
        if (!folga.contains(p.caixa))
            r << QString("p%1 %2 (%3,%4)-(%5,%6)")
                     .arg(p.pagina)
                     .arg(p.texto)
                     .arg(p.caixa.left())
                     .arg(p.caixa.top())
                     .arg(p.caixa.right())
                     .arg(p.caixa.bottom());
    return r;
}

TextoPdf LePdf(const QString& arquivo) {
    TextoPdf t;
    QTemporaryDir dir;
    QString texto;
    if (!pdftotext({"-layout", "-enc", "UTF-8", arquivo, dir.filePath("t.txt")}, dir.filePath("t.txt"), texto, t.erro))
        return t;
    t.linhas = texto.split('\n');
    QString html;
    if (!pdftotext({"-bbox", "-enc", "UTF-8", arquivo, dir.filePath("t.html")}, dir.filePath("t.html"), html, t.erro))
        return t;
    static const QRegularExpression marca(R"(<page [^>]*>|<word [^>]*>[^<]*</word>)");
    int pagina = 0;
    for (auto it = marca.globalMatch(html); it.hasNext();) {
        const QString m = it.next().captured(0);
        if (m.startsWith("<page")) {
            ++pagina;
            t.paginas.emplace_back(0, 0, atributo(m, "width"), atributo(m, "height"));
            continue;
        }
        const QRectF caixa(QPointF(atributo(m, "xMin"), atributo(m, "yMin")),
                           QPointF(atributo(m, "xMax"), atributo(m, "yMax")));
        const int fim = m.indexOf('>') + 1;
        t.palavras.push_back(
            {pagina, caixa, QTextDocumentFragment::fromHtml(m.mid(fim, m.size() - fim - 7)).toPlainText()});
    }
    t.lido = true;
    return t;
}

QRectF AreaImpressaoPdf(int orientacao) {
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setPageOrientation(orientacao == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    return p.pageLayout().paintRect(QPageLayout::Point);
}

} // namespace zeko::test
