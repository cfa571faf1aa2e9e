// The whole-file writer takes any name its folder takes, an older file of that
// name standing or not, and refuses one the folder cannot take before it
// writes anything; a refusal names its cause.
#include "platform/sys/ArquivoInteiro.h"
#include "support/ModoArquivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A name of exactly `bytes` bytes, as many of them as fit two-byte letters
// ("ç") when `acentos`, so that characters and bytes differ.
QString NomeDeBytes(int bytes, bool acentos) {
    QString nome = ".txt";
    const int resto = bytes - 4;
    if (acentos) nome.prepend(QString(resto / 2, QChar(0xE7)) + QString(resto % 2, 'a'));
    else nome.prepend(QString(resto, 'a'));
    EXPECT_EQ(QFile::encodeName(nome).size(), bytes);
    return nome;
}

void Grava(const QString& caminho, const QByteArray& bytes) {
    sys::ArquivoInteiro a(caminho);
    a.escreve(bytes);
    a.conclui();
}

QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

TEST(ArquivoInteiro, ANameTheFolderTakesIsTakenOverAnOlderFileToo) {
    QTemporaryDir dir;
    for (const bool acentos : {false, true})
        for (const int bytes : {8, 249, 250, 254, 255}) {
            const QString nome = NomeDeBytes(bytes, acentos);
            const QString caminho = QDir(dir.path()).filePath(nome);
            SCOPED_TRACE(bytes);
            SCOPED_TRACE(acentos);
            try {
                Grava(caminho, "primeiro");
                Grava(caminho, "segundo");
            } catch (const sys::ErroGravacao& e) {
                ADD_FAILURE() << e.texto().toStdString();
            }
            EXPECT_EQ(Le(caminho), "segundo");
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{nome});
            QFile::remove(caminho);
        }
}

TEST(ArquivoInteiro, ANameTheFolderCannotTakeIsRefusedBeforeAnythingIsWritten) {
    QTemporaryDir dir;
    for (const bool acentos : {false, true}) {
        const QString caminho = QDir(dir.path()).filePath(NomeDeBytes(256, acentos));
        try {
            sys::ArquivoInteiro::ConfereNome(caminho);
            ADD_FAILURE() << "name accepted";
        } catch (const sys::ErroGravacao& e) {
            EXPECT_EQ(e.texto(), u("Não foi possível criar o arquivo %1: o nome do arquivo é longo demais.")
                                     .arg(QDir::toNativeSeparators(caminho)));
        }
        EXPECT_THROW(sys::ArquivoInteiro{caminho}, sys::ErroGravacao);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// A read-only disk is named as such, a new name and one written over an older
// file alike (the older file kept, as it was): never as a missing permission.
TEST(ArquivoInteiro, AReadOnlyDiskIsNamedAsSuchOverAnOlderFileToo) {
    QTemporaryDir dir;
    test::DiscoPequeno disco(dir.path(), 256);
    if (!disco.ok()) GTEST_SKIP() << "no small file system can be mounted here (root only)";
    const QString antigo = QDir(dir.path()).filePath("antigo.txt");
    Grava(antigo, "antigo");
    ASSERT_TRUE(disco.somenteLeitura(true));
    for (const QString& caminho : {antigo, QDir(dir.path()).filePath("novo.txt")}) {
        SCOPED_TRACE(caminho.toStdString());
        try {
            Grava(caminho, "novo");
            ADD_FAILURE() << "written";
        } catch (const sys::ErroGravacao& e) {
            EXPECT_EQ(e.texto(), u("Não foi possível criar o arquivo %1: o disco está somente para leitura.")
                                     .arg(QDir::toNativeSeparators(caminho)));
        }
    }
    EXPECT_EQ(Le(antigo), "antigo");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"antigo.txt"});
    EXPECT_TRUE(disco.somenteLeitura(false));
}

} // namespace
