/*
 * Looks one key up in an INI file and keeps nothing between calls; the caller's default stands in
 * for whatever is not there.
 */
#include "platform/sys/Configuracao.h"

#include "platform/sys/System.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace zeko::sys {

QString configuracao(const QString& chave, const QString& padrao, const QString& pasta) {
    const QString arquivo = QDir(pasta.isEmpty() ? programFolder() : pasta).filePath("zeko.conf");
    if (!QFileInfo::exists(arquivo)) return padrao;
    QSettings ini(arquivo, QSettings::IniFormat);
    const QString valor = ini.value(chave).toString().trimmed();
    // A key holding only blanks counts as absent.
    return valor.isEmpty() ? padrao : valor;
}

} // namespace zeko::sys
