// Text files as users hand them over: each encoding told apart (a mark, UTF-16
// without one, UTF-8 only when the whole file is, else the code page), every
// kind of line end also across the reader's blocks, and a huge line kept to its
// start.
#include "platform/sys/LeitorTexto.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace zeko::sys {
namespace {

QByteArray utf16(const QString& s, bool le) {
    QByteArray b;
    for (QChar c : s) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        b += le ? QByteArray{&lo, 1} + QByteArray{&hi, 1} : QByteArray{&hi, 1} + QByteArray{&lo, 1};
    }
    return b;
}

struct Lido {
    Codificacao codificacao;
    QStringList linhas;
    QList<bool> cortadas;
};

Lido le(QByteArray bytes, int maximo = 65536) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LeitorTexto leitor(buffer, maximo);
    Lido r{leitor.codificacao(), {}, {}};
    QString l;
    while (leitor.proxima(l)) {
        r.linhas << l;
        r.cortadas << leitor.cortada();
        EXPECT_EQ(leitor.numero(), r.linhas.size());
    }
    return r;
}

TEST(LeitorTexto, CodificacoesReconhecidas) {
    const QString texto = QString::fromUtf8("01310100SÃO PAULO\r\n1.02;DEPÓSITOS;\r\n");
    const QStringList linhas{QString::fromUtf8("01310100SÃO PAULO"), QString::fromUtf8("1.02;DEPÓSITOS;")};
    const struct {
        const char* caso;
        QByteArray bytes;
        Codificacao esperada;
    } casos[] = {
        {"UTF-8", texto.toUtf8(), Codificacao::Utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + texto.toUtf8(), Codificacao::Utf8},
        {"Windows-1252", texto.toLatin1(), Codificacao::Ansi},
        {"UTF-16LE with its mark", "\xFF\xFE" + utf16(texto, true), Codificacao::Utf16LE},
        {"UTF-16BE with its mark", "\xFE\xFF" + utf16(texto, false), Codificacao::Utf16BE},
        {"UTF-16LE without a mark", utf16(texto, true), Codificacao::Utf16LE},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const Lido r = le(c.bytes);
        EXPECT_EQ(r.codificacao, c.esperada);
        EXPECT_EQ(r.linhas, linhas);
    }
    // Valid UTF-8 for a megabyte, then one byte of the code page: the whole
    // file is the code page's.
    const Lido misto = le(QByteArray(1 << 20, 'A') + "\n" + QString::fromUtf8("SÃO").toUtf8() + "\nJOS\xC9\n");
    EXPECT_EQ(misto.codificacao, Codificacao::Ansi);
    EXPECT_EQ(misto.linhas.value(2), QString::fromUtf8("JOSÉ"));
    // A NUL inside a line of the code page: still the code page, and the line is
    // refused by the reader itself (UmNuloNoTextoRecusaALinha).
    QByteArray nulo("1\0.02;X;\n2;Y;\n", 14);
    QBuffer buffer(&nulo);
    buffer.open(QIODevice::ReadOnly);
    LeitorTexto leitor(buffer);
    EXPECT_EQ(leitor.codificacao(), Codificacao::Ansi);
    QString l;
    EXPECT_THROW(leitor.proxima(l), LinhaRecusada);
}

TEST(LeitorTexto, FinsDeLinhaELinhasLongas) {
    // CR LF split between two blocks, a lone CR, a last line without its end.
    const QByteArray antes(64 * 1024 - 1, 'x');
    const Lido r = le(antes + "\r\nB\rC\n\nD");
    EXPECT_EQ(r.linhas, (QStringList{QString(antes), "B", "C", "", "D"}));
    EXPECT_EQ(le("").linhas, QStringList{});
    EXPECT_EQ(le("A\r\n").linhas, QStringList{"A"});
    EXPECT_EQ(le("A\r").linhas, QStringList{"A"});

    // Five megabytes on one line keep their first characters only; the next
    // line reads whole.
    const Lido longa = le(QByteArray(5 << 20, 'y') + "\nfim\n", 100);
    EXPECT_EQ(longa.linhas, (QStringList{QString(100, 'y'), "fim"}));
    EXPECT_EQ(longa.cortadas, (QList<bool>{true, false}));
}

// A NUL inside a line, in any encoding, is refused with the line's number once
// the line is read; the reader goes on with the next line.
TEST(LeitorTexto, UmNuloNoTextoRecusaALinha) {
    const QString texto = QString::fromUtf8("01310100SÃO PAULO\r\nSAO") + QChar(0) + "PAULO\r\nFIM";
    const struct {
        const char* caso;
        QByteArray bytes;
    } casos[] = {
        {"UTF-8", texto.toUtf8()},
        {"Windows-1252", texto.toLatin1()},
        {"UTF-16LE with its mark", "\xFF\xFE" + utf16(texto, true)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        LeitorTexto leitor(buffer);
        QString l;
        ASSERT_TRUE(leitor.proxima(l));
        try {
            leitor.proxima(l);
            ADD_FAILURE() << "line 2 was taken";
        } catch (const LinhaRecusada& e) {
            EXPECT_EQ(e.numero(), 2);
            EXPECT_EQ(e.motivo(), QString::fromUtf8("caractere nulo (código 0) na coluna 4"));
            EXPECT_EQ(leitor.numero(), 2);
        }
        ASSERT_TRUE(leitor.proxima(l));
        EXPECT_EQ(l, "FIM");
        EXPECT_FALSE(leitor.proxima(l));
    }
}

} // namespace
} // namespace zeko::sys
