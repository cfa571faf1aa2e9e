#include "shell/ArquivoConexao.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/EmbaralhaTextoConexao.h"
#include "shell/Inicio.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zeko::shell;

namespace {

QString embaralha(const QString& v) { return EmbaralhaTextoConexao(v, int(v.size()), ModoEmbaralha::Embaralha); }
QString desembaralha(const QString& v) {
    return EmbaralhaTextoConexao(v, int(v.size()), ModoEmbaralha::Desembaralha);
}

void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(EmbaralhaTextoConexao, RoundTripsAndNeverWritesCommaOrQuote) {
    QString todos;
    for (char c = ' '; c <= '~'; ++c) todos += QLatin1Char(c);
    const QStringList valores = {"SQLITE", "DSN=Zeko;UID=ctb;PWD=s3nh@!;", "aaaaaaaabbbbbb", todos + todos,
                                 QString::fromUtf8("Conexão çãé"), ",", "a,b\"c"};
    for (const QString& v : valores) {
        const QString e = embaralha(v);
        EXPECT_EQ(desembaralha(e), v) << v.toStdString();
        EXPECT_EQ(e.count(','), v.count(',')) << v.toStdString();
        EXPECT_EQ(e.count('"'), v.count('"')) << v.toStdString();
    }
    EXPECT_NE(embaralha("SQLSERVER"), "SQLSERVER");
}

TEST(EmbaralhaTextoConexao, LengthBlanksAndAlphabetSwitch) {
    EXPECT_EQ(EmbaralhaTextoConexao("SQLITE", 0, ModoEmbaralha::Embaralha), "");
    EXPECT_EQ(EmbaralhaTextoConexao("AB", 5, ModoEmbaralha::Embaralha).size(), 5);
    EXPECT_TRUE(EmbaralhaTextoConexao("AB", 5, ModoEmbaralha::Embaralha).endsWith("   "));
    EXPECT_EQ(EmbaralhaTextoConexao("ABCD", 2, ModoEmbaralha::Embaralha), embaralha("ABCD").left(2));
    // Trailing blanks are not processed; a value read back keeps its length.
    EXPECT_EQ(desembaralha(embaralha("X1  ")), "X1  ");
    // Every character once: one alphabet throughout, so each is scrambled as if alone.
    const QString unicos = "ABCDEFGHIJ";
    QString sozinhos;
    for (QChar c : unicos) sozinhos += embaralha(QString(c));
    EXPECT_EQ(embaralha(unicos), sozinhos);
    // The second A switches the alphabet for what follows.
    EXPECT_NE(embaralha("AAB").right(1), embaralha("B"));
}

TEST(ArquivoConexao, WrittenFileReadsBack) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("ZEKO.INI");
    const ValoresConexao v{"SQLSERVER", "DSN=Zeko;UID=ctb;PWD=a b;", ",", "CLIENTE"};
    ASSERT_EQ(GravaArquivoConexao(caminho, v), "");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains("SQLSERVER"));
    EXPECT_FALSE(bytes.contains("PWD"));
    EXPECT_TRUE(bytes.startsWith("\"Servidor de Dados SQL="));
    EXPECT_EQ(bytes.count("\r\n"), 4);
    ValoresConexao lido;
    ASSERT_EQ(LeArquivoConexao(caminho, lido), LeituraConexao::Lido);
    EXPECT_EQ(lido.servidor, v.servidor);
    EXPECT_EQ(lido.string, v.string);
    EXPECT_EQ(lido.separador, ",");
    EXPECT_EQ(lido.rotinas, v.rotinas);

    EXPECT_NE(GravaArquivoConexao(dir.filePath("B.INI"), {"SQLITE", "DATABASE=\"x\";", ".", ""}), "");
    EXPECT_FALSE(QFile::exists(dir.filePath("B.INI")));
}

TEST(ArquivoConexao, WrittenForItsOwnerOnly) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("ZEKO.INI");
    // A file left readable by everyone is replaced by one its owner alone reads.
    grava(caminho, "x");
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_EQ(GravaArquivoConexao(caminho, {"SQLSERVER", "DSN=Zeko;UID=ctb;PWD=segredo;", ".", ""}), "");
        EXPECT_EQ(QFile::permissions(caminho) & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner)
            << vez;
    }
}

TEST(ArquivoConexao, ItemReadingRules) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("A.INI");
    // Unquoted items end at a comma; leading blanks are skipped; an item without
    // "=" or with an unknown key is passed over; the last of a repeated key wins.
    grava(caminho, ("   Servidor de Dados SQL=" + embaralha("ORACLE") + ",Separador Decimal=" + embaralha(".") +
                    "\r\nsem igual\r\nOutra=1\n\"String de Conexão=" + embaralha("DSN=A;UID=x") +
                    "\"\r\nServidor de Dados SQL=" + embaralha("SQLITE") + "\r\n")
                       .toLatin1());
    ValoresConexao v;
    ASSERT_EQ(LeArquivoConexao(caminho, v), LeituraConexao::Lido);
    EXPECT_EQ(v.servidor, "SQLITE");
    EXPECT_EQ(v.separador, ".");
    EXPECT_EQ(v.string, "DSN=A;UID=x");
    EXPECT_EQ(v.rotinas, "");

    grava(dir.filePath("V.INI"), "");
    EXPECT_EQ(LeArquivoConexao(dir.filePath("V.INI"), v), LeituraConexao::Vazio);
    // Binary garbage is no connection file either, even with a known key in it.
    ValoresConexao lixo;
    grava(dir.filePath("B.INI"), QByteArray("\x7f"
                                            "ELF\x02\x01\x03\x04\r\nString de Conex\xe3o=") +
                                     embaralha("DATABASE=x.db;").toLatin1() + QByteArray("\r\n\x00\xff", 5));
    EXPECT_EQ(LeArquivoConexao(dir.filePath("B.INI"), lixo), LeituraConexao::Vazio);
    EXPECT_TRUE(lixo.string.isEmpty());
    EXPECT_EQ(LeArquivoConexao(dir.filePath("NAO.INI"), v), LeituraConexao::NaoAbriu);
}

TEST(ArquivoConexao, DatabaseUserOfConnectString) {
    const std::pair<const char*, const char*> casos[] = {
        {"DSN=X;UID=ctb;PWD=1;", "ctb"}, {"DSN=X;UID=ctb", "ctb"}, {"DSN=X;", ""}, {"UID=;DSN=X", ""}};
    for (const auto& [conexao, usuario] : casos) EXPECT_EQ(UsuarioDaConexao(conexao), usuario) << conexao;
}

TEST(Inicio, CommandLineColumns) {
    LinhaComando l = LinhaComando::corta("CTB.INI             01        USR01");
    EXPECT_EQ(l.arquivo, "CTB.INI             ");
    EXPECT_EQ(l.empresa, "01");
    EXPECT_EQ(l.marca, "        ");
    EXPECT_EQ(l.usuario, "USR01          ");
    l = LinhaComando::corta("CTB.INI");
    EXPECT_EQ(l.arquivo, "CTB.INI");
    EXPECT_EQ(l.empresa, "");
    EXPECT_EQ(l.usuario, QString(15, ' '));
}

TEST(Inicio, VersionText) {
    EXPECT_EQ(TextoVersao("6.04.0002"), "6.4 Rev. 2");
    EXPECT_EQ(TextoVersao("6.4.12"), "6.4 Rev. 1");
    EXPECT_EQ(TextoVersao("7.0.0"), "7.0 Rev. 0");
}
