// CEP.TXT as users and other programs really hand it over: garbage, huge
// lines, another encoding, a last line cut short. Every case either imports
// what the file says or names the bad line and keeps the old table; none
// crashes.
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "registers/geography/JanelaCep.h"
#include "support/SessaoTeste.h"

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
    const struct {
        const char* caso;
        QByteArray arquivo;
        QString mensagem;
    } casos[] = {
        {"binary garbage", "\x89PNG\r\n" + lixo(4096, 7),
         QString::fromUtf8("Erro na linha 1 do arquivo CEP.TXT: CEP inválido. Nenhum CEP foi importado.")},
        {"a last line cut inside the code", "01310100BELA VISTA\r\n0131",
         QString::fromUtf8("Erro na linha 2 do arquivo CEP.TXT: CEP inválido. Nenhum CEP foi importado.")},
        {"a megabyte of garbage after good lines", "01310100BELA VISTA\r\n02000000CENTRO\r\n" + lixo(1 << 20, 3),
         QString::fromUtf8("Erro na linha 3 do arquivo CEP.TXT: CEP inválido. Nenhum CEP foi importado.")},
        // The database would keep "SAO" of "SAO\0PAULO" and lose the rest of the line.
        {"a NUL inside a city", QByteArray("01310100BELA VISTA\r\n04000000") + QByteArray(50, ' ') + QByteArray("SAO\0PAULO", 9) + "\r\n",
         QString::fromUtf8("Erro na linha 2 do arquivo CEP.TXT: caractere nulo (código 0) na coluna 62. Nenhum CEP foi "
                           "importado.")},
        {"a NUL of UTF-16", QByteArray("\xFF\xFE"
                                       "0\0"
                                       "1\0"
                                       "\0\0"
                                       "\r\0\n\0",
                                       12),
         QString::fromUtf8("Erro na linha 1 do arquivo CEP.TXT: caractere nulo (código 0) na coluna 3. Nenhum CEP foi "
                           "importado.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        importa(c.arquivo);
        EXPECT_EQ(textos(), QStringList{c.mensagem});
        EXPECT_EQ(linhas(), "99999999||RUA VELHA|X|SP");
    }
}

TEST_F(ImportacaoCepTest, HugeLinesAndOtherEncodingsImportWithinTheColumns) {
    // A megabyte-long line keeps each field to its column; a file in UTF-8
    // (with or without its mark) or UTF-16 is read in characters, so its
    // accented names shift no column.
    const QString texto = "01310100BELA VISTA          AV PAULISTA" + QString(1 << 20, 'X') + "\r\n" + "04000000" +
                          QString::fromUtf8("SÃO JUDAS").leftJustified(20) + QString("RUA A").leftJustified(30) +
                          QString::fromUtf8("SÃO PAULO").leftJustified(30) + "SP\r\n";
    QByteArray utf16("\xFF\xFE");
    for (QChar c : texto) utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const struct {
        const char* caso;
        QByteArray arquivo;
    } casos[] = {
        {"UTF-8", texto.toUtf8()},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + texto.toUtf8()},
        {"UTF-16", utf16},
        {"Windows-1252", texto.toLatin1()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        importa(c.arquivo);
        EXPECT_EQ(textos(), QStringList{});
        const QStringList l = linhas().split('\n');
        ASSERT_EQ(l.size(), 2); // the old table replaced
        EXPECT_EQ(l[0], "01310100|BELA VISTA|AV PAULISTA" + QString(19, 'X') + "|" + QString(30, 'X') + "|XX");
        EXPECT_EQ(l[1], QString::fromUtf8("04000000|SÃO JUDAS|RUA A|SÃO PAULO|SP"));
    }
}

} // namespace
