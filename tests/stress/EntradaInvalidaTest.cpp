// Garbage where the programs expect their start: a connection file of random
// bytes and a command line of 10,000 characters. Each is refused with a
// message, in a process that ends by itself, and nothing is written.
#include "common/MostraErro.h"
#include "shell/ArquivoConexao.h"
#include "support/ProcessoFilho.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <random>

using namespace zeko;

namespace {

class EntradaInvalidaTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.db().execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev, MOEDAPADRAO, ENDCOBRANCA, ENDPAGAMENTO, USAVXI) "
                       "VALUES ('01', 'EMPRESA UM LTDA', 'UM', 'R$', '00', '00', 'N')");
        t.db().execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES ('USR01', 'U', 'S')");
        t.db().execute("INSERT INTO Permissao VALUES ('01', 'USR01', '0')");
    }
    // The child ended by itself, said what it refused, and left the database and the folder as they were.
    void recusado(const test::Filho& f, const QString& mensagem, const QStringList& arquivosAntes) {
        ASSERT_TRUE(f.terminou) << f.saida.toStdString();
        EXPECT_TRUE(f.normal) << f.saida.toStdString();
        EXPECT_FALSE(f.caixas.isEmpty()) << f.saida.toStdString();
        for (const QString& c : f.caixas) EXPECT_TRUE(c.contains(mensagem)) << c.toStdString();
        EXPECT_EQ(t.db().snapshot("SELECT COUNT(*) FROM DocNumero").field(0).toInt(), 0);
        EXPECT_EQ(t.db().snapshot("SELECT COUNT(*) FROM InfoConex").field(0).toInt(), 0);
        EXPECT_EQ(QDir(t.folder()).entryList(QDir::Files), arquivosAntes);
    }
    test::TestDb t;
};

QByteArray aleatorio(unsigned semente, int tamanho) {
    std::mt19937 rng(semente);
    QByteArray b(tamanho, '\0');
    for (char& c : b) c = char(rng() & 0xff);
    return b;
}

} // namespace

TEST_F(EntradaInvalidaTest, ConnectionFileOfRandomBytes) {
    for (unsigned semente : {1u, 2u, 3u}) {
        SCOPED_TRACE(semente);
        QFile f(QDir(t.folder()).filePath("LIXO.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aleatorio(semente, semente == 1 ? 64 : 65536));
        f.close();
        const QStringList antes = QDir(t.folder()).entryList(QDir::Files);
        // Refused, then the stand-alone login finds no connect string in it either.
        recusado(test::executaFilho({"programa", t.folder(), "ZEKOCTB", "LIXO.INI            01        USR01"}),
                 QString::fromUtf8("Arquivo inválido"), antes);
    }
}

TEST_F(EntradaInvalidaTest, CommandLineOfTenThousandCharacters) {
    ASSERT_EQ(shell::GravaArquivoConexao(QDir(t.folder()).filePath("CTB.INI"), {"SQLITE", "DATABASE=zeko.db;", ".", ""}),
              "");
    std::mt19937 rng(7);
    QString letras;
    for (int i = 0; i < 10000; ++i) letras += QChar(char16_t(0x21 + rng() % 0x5e));
    QString acentos;
    for (int i = 0; i < 10000; ++i) acentos += QChar(char16_t(0xc0 + rng() % 0x3f));
    const struct {
        const char* nome;
        QString linha;
    } casos[] = {
        {"printable garbage", letras},
        {"accented letters", acentos},
        {"a path out of the folder", QString("../../../../etc/passwd").leftJustified(10000, '/')},
        {"blanks and quotes", QString("\"' ;").repeated(2500)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(c.linha.size(), 10000);
        const QStringList antes = QDir(t.folder()).entryList(QDir::Files);
        // The standard box names the file of columns 1-20 that does not exist.
        recusado(test::executaFilho({"programa", t.folder(), "ZEKOCTB", c.linha}),
                 QString::fromUtf8("Arquivo de conexão: "), antes);
    }
}
