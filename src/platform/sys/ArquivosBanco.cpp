#include "platform/sys/ArquivosBanco.h"

#include "platform/sys/GuardaBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>

namespace zeko::sys {
namespace {

// The name with its folder's links resolved; the file itself's too when it
// exists. Only stat and readlink: nothing is opened.
std::string Resolvido(const QString& caminho) {
    const QFileInfo info(caminho);
    QString nome = info.canonicalFilePath();
    if (nome.isEmpty()) {
        const QString pasta = QFileInfo(info.absolutePath()).canonicalFilePath();
        nome = pasta.isEmpty() ? info.absoluteFilePath() : QDir(pasta).filePath(info.fileName());
    }
    return QFile::encodeName(nome).toStdString();
}

} // namespace

void RegistraBancoAberto(const QString& arquivo) { guarda::Registra(Resolvido(arquivo)); }

void RetiraBancoAberto(const QString& arquivo) { guarda::Retira(Resolvido(arquivo)); }

bool EhArquivoDoBanco(const QString& caminho) {
    return !caminho.isEmpty() && guarda::DoBanco(AT_FDCWD, QFile::encodeName(caminho).constData());
}

QString TextoArquivoDoBanco(const QString& caminho) {
    return QString::fromUtf8("O arquivo %1 é do banco de dados em uso e não pode ser usado aqui: escolha outro nome.")
        .arg(QDir::toNativeSeparators(caminho));
}

bool AbreLeitura(QFile& arquivo, QString& motivo) {
    if (EhArquivoDoBanco(arquivo.fileName())) {
        motivo = TextoArquivoDoBanco(arquivo.fileName());
        return false;
    }
    if (arquivo.open(QIODevice::ReadOnly)) return true;
    motivo = arquivo.errorString();
    return false;
}

} // namespace zeko::sys
