// CEP.TXT as users and other programs really hand it over: garbage, huge
// lines, another encoding, a last line cut short. Every case either imports
// what the file says or names the bad line and keeps the old table; none
// crashes.
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/sys/ArquivosBanco.h"
#include "platform/ui/FormRegistry.h"
#include "registers/geography/JanelaCep.h"
#include "support/ModoArquivo.h"
#include "support/SessaoTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace zeko;

namespace {

class ImportacaoCepTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        ASSERT_TRUE(pasta_.isValid());
        sessao().PastaAnexos = pasta_.path();
        banco().execute("INSERT INTO CEP (CEP, Endereco, Cidade, UF) VALUES ('99999999', 'RUA VELHA', 'X', 'SP')");
        janela_.reset(qobject_cast<registers::JanelaCep*>(ui::FormRegistry::create("frmTabCep")));
        ASSERT_TRUE(janela_);
    }
    void TearDown() override {
        janela_.reset();
        SessaoTeste::TearDown();
    }
    void importa(const QByteArray& conteudo) {
        QFile f(pasta_.filePath("CEP.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        janela_->importa();
    }
    QString linhas() {
        QStringList l;
        for (db::Recordset rs = banco().snapshot("SELECT CEP, Bairro, Endereco, Cidade, UF FROM CEP ORDER BY CEP");
             !rs.eof(); rs.moveNext()) {
            QStringList c;
            for (int i = 0; i < 5; ++i) c << rs.field(i).toString().trimmed();
            l << c.join('|');
        }
        return l.join('\n');
    }

    QTemporaryDir pasta_;
    std::unique_ptr<registers::JanelaCep> janela_;
};

QByteArray lixo(int tamanho, unsigned semente) {
    QByteArray b(tamanho, '\0');
    for (int i = 0; i < tamanho; ++i) {
        semente = semente * 1103515245u + 12345u;
        b[i] = char(semente >> 16);
    }
    return b;
}

TEST_F(ImportacaoCepTest, RefusedFilesNameTheirLineAndKeepTheOldTable) {
    const auto naLinha = [](int linha, const char* motivo) {
        return QString::fromUtf8("Erro na linha %1 do arquivo CEP.TXT: %2. Nenhum CEP foi importado.").arg(linha).arg(QString::fromUtf8(motivo));
    };
    const QString vazio = QString::fromUtf8("O arquivo %1 está vazio. Nenhum CEP foi importado.")
                              .arg(QDir::toNativeSeparators(pasta_.filePath("CEP.TXT")));
    const QByteArray valida = "01310100BELA VISTA          AV PAULISTA                   SAO PAULO                     SP";
    const struct {
        const char* caso;
        QByteArray arquivo;
        QString mensagem;
    } casos[] = {
        {"binary garbage", "\x89PNG\r\n" + lixo(4096, 7), naLinha(1, "CEP inválido")},
        {"a last line cut inside the code", "01310100BELA VISTA\r\n0131", naLinha(2, "CEP inválido")},
        {"a megabyte of garbage after good lines", "01310100BELA VISTA\r\n02000000CENTRO\r\n" + lixo(1 << 20, 3),
         naLinha(3, "CEP inválido")},
        // The database would keep "SAO" of "SAO\0PAULO" and lose the rest of the line.
        {"a NUL inside a city", QByteArray("01310100BELA VISTA\r\n04000000") + QByteArray(50, ' ') + QByteArray("SAO\0PAULO", 9) + "\r\n",
         naLinha(2, "caractere nulo (código 0) na coluna 62")},
        {"a NUL of UTF-16", QByteArray("\xFF\xFE"
                                       "0\0"
                                       "1\0"
                                       "\0\0"
                                       "\r\0\n\0",
                                       12),
         naLinha(1, "caractere nulo (código 0) na coluna 3")},
        // A failed copy or download: the table is kept, not emptied.
        {"an empty file", "", vazio},
        {"a file of its byte-order mark alone", "\xEF\xBB\xBF", vazio},
        // Past the layout's 90 characters nothing would be stored.
        {"a line of two megabytes", valida + QByteArray(2 << 20, 'X') + "\r\n", naLinha(1, "linha com mais de 90 caracteres")},
        {"one letter past the layout", valida + "\r\n" + valida + "   X\r\n", naLinha(2, "linha com mais de 90 caracteres")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        importa(c.arquivo);
        EXPECT_EQ(textos(), QStringList{c.mensagem});
        EXPECT_EQ(linhas(), "99999999||RUA VELHA|X|SP");
    }
}

TEST_F(ImportacaoCepTest, OtherEncodingsImportWithinTheColumnsInCharacters) {
    // A file in UTF-8 (with or without its mark) or UTF-16 is read in
    // characters, so its accented names and a character outside the basic
    // plane (two UTF-16 units) shift no column; blanks past the layout are
    // no data and are taken.
    const auto texto = [](const QString& bairro) {
        return "01310100BELA VISTA          AV PAULISTA" + QString(19, 'X') + QString(30, 'Y') + "SP" + QString(300, ' ') +
               "\r\n" + "04000000" + bairro + QString(20 - bairro.toUcs4().size(), ' ') + QString("RUA A").leftJustified(30) +
               QString::fromUtf8("SÃO PAULO").leftJustified(30) + "SP\r\n";
    };
    const QString comEmoji = QString::fromUtf8("SÃO JUDAS \xF0\x9F\x98\x80");
    const auto utf16 = [](const QString& t) {
        QByteArray b("\xFF\xFE");
        for (QChar c : t) b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return b;
    };
    const struct {
        const char* caso;
        QByteArray arquivo;
        QString bairro;
    } casos[] = {
        {"UTF-8", texto(comEmoji).toUtf8(), comEmoji},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + texto(comEmoji).toUtf8(), comEmoji},
        {"UTF-16", utf16(texto(comEmoji)), comEmoji},
        {"Windows-1252", texto(QString::fromUtf8("SÃO JUDAS")).toLatin1(), QString::fromUtf8("SÃO JUDAS")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        importa(c.arquivo);
        EXPECT_EQ(textos(), QStringList{});
        const QStringList l = linhas().split('\n');
        ASSERT_EQ(l.size(), 2); // the old table replaced
        EXPECT_EQ(l[0], "01310100|BELA VISTA|AV PAULISTA" + QString(19, 'X') + "|" + QString(30, 'Y') + "|SP");
        EXPECT_EQ(l[1], "04000000|" + c.bairro + QString::fromUtf8("|RUA A|SÃO PAULO|SP"));
    }
}

// A CEP.TXT that is a link to the database is refused in the program's words,
// and the database keeps its table and its locks.
TEST_F(ImportacaoCepTest, ALinkToTheDatabaseIsRefusedInItsOwnWords) {
    if (!banco().embedded()) GTEST_SKIP() << "the embedded database's file";
    const QString cep = pasta_.filePath("CEP.TXT");
    ASSERT_TRUE(QFile::link(QDir(db_.folder()).filePath("zeko.db"), cep));
    janela_->importa();
    EXPECT_EQ(textos(), QStringList{sys::TextoArquivoDoBanco(cep)});
    EXPECT_EQ(linhas(), "99999999||RUA VELHA|X|SP");
}

// The disk of the database fills during the import: the message names the
// database's file, the program ends as it says, and the old table is kept.
TEST(ImportacaoCepDiscoCheio, SaysTheDiskAndEndsTheProgram) {
    QTemporaryDir dir, anexos;
    test::DiscoPequeno disco(dir.path(), 16384);
    if (!disco.ok()) GTEST_SKIP() << "no small file system can be mounted here (root only)";
    const QString arquivo = QDir(dir.path()).filePath("zeko.db");
    db::createEmbeddedDatabase(arquivo);
    const auto abre = [&] { sessao().BancoDados = db::Database::open(db::EmbeddedServerKind, "DATABASE=zeko.db;", dir.path()); };
    Sessao& s = sessao();
    s.reset();
    abre();
    s.ConexaoServidor = db::EmbeddedServerKind;
    s.PastaAnexos = anexos.path();
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    banco().execute("INSERT INTO CEP (CEP, Endereco, Cidade, UF) VALUES ('99999999', 'RUA VELHA', 'X', 'SP')");
    {
        // Far more postal codes than the disk has room for.
        QFile f(QDir(anexos.path()).filePath("CEP.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 60000; ++i)
            f.write(QByteArray::number(10000000 + i) + QByteArray("BELA VISTA").leftJustified(20) +
                    QByteArray("AV PAULISTA").leftJustified(30) + QByteArray("SAO PAULO").leftJustified(30) + "SP\r\n");
    }
    QWidget principal;
    principal.setObjectName("mdiMain");
    principal.show();
    {
        std::unique_ptr<QWidget> janela(ui::FormRegistry::create("frmTabCep"));
        ASSERT_TRUE(janela);
        janela->show();
        GuardaJanela guarda(&principal);
        banco().snapshot("PRAGMA wal_checkpoint(TRUNCATE)");
        disco.enche(256);
        qobject_cast<registers::JanelaCep*>(janela.get())->importa();
        disco.esvazia();
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_TRUE(msgs.shown[0].text.startsWith(QString::fromUtf8("O disco está cheio: o banco de dados ") +
                                                  QDir::toNativeSeparators(arquivo)))
            << msgs.shown[0].text.toStdString();
        EXPECT_TRUE(msgs.shown[0].text.endsWith(QString::fromUtf8("O programa será encerrado.")));
        EXPECT_TRUE(guarda.fechada());
        EXPECT_FALSE(principal.isVisible());
        EXPECT_FALSE(janela->isVisible());
    }
    // The next start finds the old table.
    abre();
    EXPECT_EQ(banco().snapshot("SELECT COUNT(*) FROM CEP").field(0).toString(), "1");
    ui::setMessageService(nullptr);
    sessao().reset();
}

} // namespace
