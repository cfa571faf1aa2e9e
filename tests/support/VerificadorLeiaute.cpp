/*
 * Reads a statutory file whole from disk and hands its bytes to the layout checker; a file that
 * cannot be opened comes back as one fault, so a comparison with an empty list fails.
 */
#include "VerificadorLeiaute.h"

#include <QFile>

namespace zeko::test {

QStringList VerificaArquivoEcf(const QString& caminho, const QString& leiaute) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {"arquivo não encontrado: " + caminho};
    return VerificadorLeiaute::Ecf(leiaute).verifica(f.readAll());
}

QStringList VerificaArquivoEcd(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {"arquivo não encontrado: " + caminho};
    return VerificadorLeiaute::Ecd().verifica(f.readAll());
}

QString PastaLeiautes() { return QString::fromUtf8(ZEKO_LEIAUTES_DIR); }

} // namespace zeko::test
