#include "registers/documents/PastaParametro.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "support/SessaoTeste.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::registers;

namespace {

class PastaParametroTest : public test::SessaoTeste {
protected:
    // A folder below the temporary one whose whole path has `tamanho` characters.
    QString pastaDe(int tamanho, QChar recheio = 'p') {
        const QString base = dir_.path() + "/";
        const QString caminho = base + QString(tamanho - base.size(), recheio);
        EXPECT_TRUE(QDir().mkpath(caminho)) << caminho.toStdString();
        return caminho;
    }
    QTemporaryDir dir_;
};

} // namespace

// The print and the attachment parameters check their folders alike: it must
// exist and, as its column keeps it, fit 80 characters; never cut.
TEST_F(PastaParametroTest, FolderExistsAndFitsAsStored) {
    ASSERT_LT(dir_.path().size(), 60);
    const QString servidor = sessao().ConexaoServidor;
    const QString cabe = pastaDe(80);
    const QString longa = pastaDe(81);
    // Ten backslashes in its name: 80 characters typed, 90 where the server stores them doubled.
    const QString barras = dir_.path() + "/" + QString(10, '\\') + QString(69 - dir_.path().size(), 'b');
    ASSERT_TRUE(QDir().mkpath(barras));
    ASSERT_EQ(barras.size(), 80);
    struct Caso {
        const char* servidor;
        QString pasta;
        const char* mensagem; // empty: accepted
    };
    const Caso casos[] = {
        {"SQLITE", "", "Diretório inválido"},
        {"SQLITE", "   ", "Diretório inválido"},
        {"SQLITE", dir_.path() + "/nao-existe", "Diretório inválido"},
        {"SQLITE", cabe, ""},
        {"SQLITE", cabe + "   ", ""},
        {"SQLITE", longa, "Diretório excede 80 caracteres. Verifique e corrija."},
        {"SQLITE", barras, ""},
        {"SYBASEANY", barras, "Diretório excede 80 caracteres. Verifique e corrija."},
        {"SYBASEANY", cabe, ""},
    };
    QLineEdit campo;
    for (const Caso& c : casos) {
        sessao().ConexaoServidor = c.servidor;
        campo.setText(c.pasta);
        const bool aceita = VerificaPastaParametro(&campo);
        const QStringList vistos = textos();
        EXPECT_EQ(aceita, QString(c.mensagem).isEmpty()) << c.pasta.toStdString();
        EXPECT_EQ(vistos, QString(c.mensagem).isEmpty() ? QStringList() : QStringList{u(c.mensagem)})
            << c.pasta.toStdString();
    }
    // As the column keeps it: padded, the separators doubled where the server reads them as escapes.
    sessao().ConexaoServidor = "SQLITE";
    campo.setText(" " + barras + " ");
    EXPECT_EQ(PastaParaGravar(&campo), barras);
    campo.setText("C:\\PASTA");
    EXPECT_EQ(PastaParaGravar(&campo), QString("C:\\PASTA").leftJustified(80));
    sessao().ConexaoServidor = "SYBASEANY";
    EXPECT_EQ(PastaParaGravar(&campo), QString("C:\\\\PASTA").leftJustified(80));
    sessao().ConexaoServidor = servidor;
}
