#include "taxfiles/Registros.h"
#include "taxfiles/VerificadorLeiaute.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace zeko::taxfiles;

namespace {

// The balances record of the tax authority's fixed-width files: 106 columns.
const Leiaute Saldo = {
    {"Data do Saldo Inicial", 8, Formato::Numero},
    {"Código da Conta", 28, Formato::Codigo},
    {"Valor do Saldo Inicial", 17, Formato::Numero},
    {"Indicador", 1, Formato::Codigo},
    {"Valor dos Débitos", 17, Formato::Numero},
    {"Valor dos Créditos", 17, Formato::Numero},
    {"Valor do Saldo Final", 17, Formato::Numero},
    {"Indicador", 1, Formato::Codigo},
};

const Leiaute Centro = {
    {"Data de Atualização", 8, Formato::Numero},
    {"Centro de Custo", 28, Formato::Codigo},
    {"Descrição", 45, Formato::Texto},
};

TEST(Registros, FixedWidthLinesPadEachFieldByItsKind) {
    EXPECT_EQ(LarguraLeiaute(Saldo), 106);
    const QString saldo = LinhaFixa(Saldo, {"01012024", "1.1.01", "123456", "D", "0", "99", "123555", "D"});
    EXPECT_EQ(saldo, "01012024" + QString("1.1.01").leftJustified(28) + "00000000000123456" + "D" +
                         "00000000000000000" + "00000000000000099" + "00000000000123555" + "D");
    // A description is cut to its field; the line keeps its width.
    const QString longa(60, 'X');
    const QString centro = LinhaFixa(Centro, {"31122023", "ADM", longa});
    EXPECT_EQ(centro.size(), 81);
    EXPECT_EQ(centro, "31122023" + QString("ADM").leftJustified(28) + QString(45, 'X'));
}

TEST(Registros, AValueThatDoesNotFitIsAnErrorNeverAShorterValue) {
    struct Caso {
        const char* porque;
        QStringList valores;
    };
    const Caso casos[] = {
        {"amount wider than 17 digits", {"01012024", "1", "123456789012345678", "D", "0", "0", "0", "D"}},
        {"code wider than 28", {"01012024", QString(29, '1'), "0", "D", "0", "0", "0", "D"}},
        {"amount with a sign", {"01012024", "1", "-100", "D", "0", "0", "0", "D"}},
        {"amount with a decimal mark", {"01012024", "1", "1,00", "D", "0", "0", "0", "D"}},
        {"a field missing", {"01012024", "1", "0", "D", "0", "0", "0"}},
    };
    for (const Caso& c : casos) EXPECT_THROW(LinhaFixa(Saldo, c.valores), ErroRegistro) << c.porque;
}

TEST(Registros, DelimitedLinesInBothForms) {
    EXPECT_EQ(LinhaDelimitada(Barras::EmVolta, "C001", {"0"}), "|C001|0|");
    EXPECT_EQ(LinhaDelimitada(Barras::EmVolta, "I050", {"01012024", "", "S"}), "|I050|01012024||S|");
    EXPECT_EQ(LinhaDelimitada(Barras::Separadoras, "0100", {"NOME", ""}), "0100|NOME|");
    EXPECT_EQ(LinhaDelimitada(Barras::Separadoras, "K001", {"1"}), "K001|1");
    EXPECT_THROW(LinhaDelimitada(Barras::EmVolta, "I250", {"A|B"}), ErroRegistro);
    EXPECT_THROW(LinhaDelimitada(Barras::Separadoras, "I250", {"A\r\nB"}), ErroRegistro);
}

// Block closings and block 9 count every line, each closing line included.
TEST(Registros, ClosingBlocksCountTheLinesOfTheirBlockAndOfTheFile) {
    ArquivoRegistros a(Barras::EmVolta);
    a.registro("0000", {"X"});
    a.fechaBloco("0990");
    a.registro("C001", {"0"});
    a.fechaBloco("C990");
    a.registro("I001", {"0"});
    a.registro("I050", {"1"});
    a.registro("I050", {"2"});
    a.fechaBloco("I990");
    a.fechaArquivo({"0000", "0990", "C001", "C990", "I001", "I050", "I051", "I990", "9001"});
    const QStringList esperado = {
        "|0000|X|",
        "|0990|2|",
        "|C001|0|",
        "|C990|2|",
        "|I001|0|",
        "|I050|1|",
        "|I050|2|",
        "|I990|4|",
        "|9001|0|",
        "|9900|0000|1|",
        "|9900|0990|1|",
        "|9900|C001|1|",
        "|9900|C990|1|",
        "|9900|I001|1|",
        "|9900|I050|2|",
        "|9900|I051|0|",
        "|9900|I990|1|",
        "|9900|9001|1|",
        "|9900|9900|12|",
        "|9900|9990|1|",
        "|9900|9999|1|",
        "|9990|15|",
        "|9999|23|",
    };
    EXPECT_EQ(a.linhas(), esperado);
    EXPECT_TRUE(a.texto().endsWith("|9999|23|\r\n"));
    EXPECT_EQ(a.texto().count("\r\n"), 23);
}

// A list that names 9900, 9990 and 9999 itself reports them in its own order.
TEST(Registros, ABlock9ListNamingItsOwnRecordsKeepsItsOrder) {
    ArquivoRegistros a(Barras::Separadoras);
    a.registro("K001", {"1"});
    a.fechaBloco("K990");
    a.fechaArquivo({"K001", "K050", "K990", "9001", "9900", "9990", "9999"});
    const QStringList esperado = {
        "K001|1",
        "K990|2",
        "9001|0",
        "9900|K001|1",
        "9900|K050|0",
        "9900|K990|1",
        "9900|9001|1",
        "9900|9900|7",
        "9900|9990|1",
        "9900|9999|1",
        "9990|10",
        "9999|12",
    };
    EXPECT_EQ(a.linhas(), esperado);
    EXPECT_EQ(a.doRegistro("9900"), 7);
    EXPECT_EQ(a.doBloco('9'), 10);
}

TEST(Registros, FixedWidthRecordsAreCountedByType) {
    ArquivoRegistros a;
    a.registroFixo("Cust", Centro, {"31122023", "ADM", "ADMINISTRACAO"});
    a.registroFixo("Cust", Centro, {"31122023", "VEN", "VENDAS"});
    EXPECT_EQ(a.doRegistro("Cust"), 2);
    EXPECT_EQ(a.total(), 2);
    EXPECT_EQ(a.linhas().at(1).size(), 81);
}

} // namespace

namespace {

QByteArray leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the same small file with a count known only at the end, in both forms.
void montaComContagem(ArquivoRegistros& a) {
    a.registro("0000", {"LECD", a.marcador("linhas"), "AÇÃO"});
    a.registroFixo("Cust", Centro, {a.marcador("linhas"), "ADM", "ADMINISTRAÇÃO"});
    a.fechaBloco("0990");
    a.fechaArquivo();
    a.defineMarcador("linhas", QString::number(a.total()));
}

TEST(Registros, TheStreamedFileEqualsTheInMemoryOneWithTheLateCountsFilled) {
    QTemporaryDir dir;
    ArquivoRegistros memoria(Barras::EmVolta, Destino::Memoria);
    ArquivoRegistros disco(Barras::EmVolta, Destino::ArquivoTrabalho);
    montaComContagem(memoria);
    montaComContagem(disco);
    EXPECT_TRUE(disco.linhas().isEmpty()); // only the counts stay in memory
    EXPECT_EQ(disco.total(), 13);
    EXPECT_EQ(disco.codigos(), QStringList({"0000", "Cust", "0990", "9001", "9900", "9990", "9999"}));

    const QString m = dir.filePath("m.txt"), d = dir.filePath("d.txt");
    memoria.grava(m);
    disco.grava(d);
    const QByteArray bytes = leArquivo(d);
    EXPECT_EQ(bytes, leArquivo(m));
    EXPECT_EQ(bytes, memoria.texto().toLatin1());
    const QList<QByteArray> linhas = bytes.split('\n');
    ASSERT_EQ(linhas.size(), 14); // thirteen lines, each closed by CR LF
    EXPECT_EQ(linhas[0], QByteArray("|0000|LECD|13|A\xC7\xC3O|\r"));
    EXPECT_EQ(linhas[1], "00000013" + QByteArray("ADM").leftJustified(28) +
                             QByteArray("ADMINISTRA\xC7\xC3O").leftJustified(45) + "\r");
    // Only codes present are listed in block 9, none with 0.
    EXPECT_EQ(linhas[4], "|9900|0000|1|\r");
    EXPECT_FALSE(bytes.contains("|0|\r\n|9990"));
    EXPECT_EQ(linhas[12], "|9999|13|\r");
}

TEST(Registros, AFileOfManyWritePiecesComesOutAsTheInMemoryOneWithEveryMarkerFilled) {
    // About 3 MB of lines (three write pieces), markers at the start, near the middle and at the end,
    // so that pieces and lines cut across each other.
    QTemporaryDir dir;
    ArquivoRegistros memoria(Barras::EmVolta, Destino::Memoria);
    ArquivoRegistros disco(Barras::EmVolta, Destino::ArquivoTrabalho);
    for (ArquivoRegistros* a : {&memoria, &disco}) {
        a->registro("I030", {"TERMO", a->marcador("linhas"), QString::fromUtf8("AÇÃO")});
        for (int i = 0; i < 40000; ++i) {
            a->registro("I250", {QString::number(i), QString(30 + i % 50, QChar('A' + i % 26)), "1234,56"});
            if (i == 20000) a->registroFixo("Cust", Centro, {a->marcador("linhas"), "ADM", "X"});
        }
        a->fechaArquivo();
        a->registro("Z999", {a->marcador("linhas")});
        a->defineMarcador("linhas", QString::number(a->total()));
    }
    const QString m = dir.filePath("m.txt"), d = dir.filePath("d.txt");
    memoria.grava(m);
    disco.grava(d);
    const QByteArray bytes = leArquivo(d);
    EXPECT_GT(bytes.size(), 2 << 20);
    EXPECT_EQ(bytes, leArquivo(m));
    EXPECT_FALSE(bytes.contains(char(0x1A)));
    EXPECT_TRUE(bytes.startsWith("|I030|TERMO|40013|A\xC7\xC3O|\r\n|I250|0|"));
    EXPECT_TRUE(bytes.contains("\r\n00040013ADM"));
    EXPECT_TRUE(bytes.endsWith("|Z999|40013|\r\n"));
}

// A record given in bytes is the record given in their texts, in both bar
// forms, kept in memory or streamed across write pieces; a bar or a line break
// refuses it, nothing of it written or counted.
TEST(Registros, ARecordInBytesIsTheRecordInItsTexts) {
    QTemporaryDir dir;
    const QByteArray acento("A\xC7\xC3O"), espaco = QByteArray("A") + char(0xA0) + 'B';
    for (Barras barras : {Barras::EmVolta, Barras::Separadoras})
        for (Destino destino : {Destino::Memoria, Destino::ArquivoTrabalho}) {
            SCOPED_TRACE(int(barras) * 10 + int(destino));
            ArquivoRegistros textos(barras, destino), bytes(barras, destino);
            for (ArquivoRegistros* a : {&textos, &bytes}) a->registro("I030", {"TERMO", a->marcador("linhas")});
            for (int i = 0; i < 30000; ++i) {
                const QByteArray n = QByteArray::number(i), longo(20 + i % 40, char('A' + i % 26));
                const std::vector<QByteArrayView> campos = {n, longo, {}, i % 2 ? acento : espaco};
                textos.registro("I250", {QString::fromLatin1(n), QString::fromLatin1(longo), QString(),
                                         QString::fromLatin1(campos[3])});
                bytes.registroLatin1("I250", campos);
            }
            for (const char* ruim : {"A|B", "A\rB", "A\nB"}) {
                const std::vector<QByteArrayView> campos = {"1", ruim};
                try {
                    bytes.registroLatin1("I200", campos);
                    ADD_FAILURE() << "not refused";
                } catch (const ErroRegistro& e) {
                    EXPECT_TRUE(e.texto().startsWith("I200: campo com")) << e.texto().toStdString();
                }
            }
            EXPECT_EQ(bytes.doRegistro("I200"), 0);
            for (ArquivoRegistros* a : {&textos, &bytes}) {
                a->registro("I990", {"9"});
                a->fechaArquivo();
                a->defineMarcador("linhas", QString::number(a->total()));
            }
            EXPECT_EQ(bytes.codigos(), textos.codigos());
            const QString t = dir.filePath("t.txt"), b = dir.filePath("b.txt");
            textos.grava(t);
            bytes.grava(b);
            const QByteArray lido = leArquivo(b);
            EXPECT_EQ(lido, leArquivo(t));
            EXPECT_TRUE(lido.contains("|A B") && !lido.contains('\xA0')) << "the non-breaking space goes plain";
            EXPECT_FALSE(lido.contains("A|B"));
        }
}

// A character outside ISO 8859-1 leaves its line out and the file goes on:
// the refusal names every place at once, each with the character (an emoji
// whole, not half of it) and its code point, before anything is written.
TEST(Registros, EveryCharacterOutsideLatin1IsNamedAtOnce) {
    QTemporaryDir dir;
    for (Destino destino : {Destino::Memoria, Destino::ArquivoTrabalho}) {
        ArquivoRegistros a(Barras::EmVolta, destino);
        a.registro("I250", {"1.1", QString::fromUtf8("Caf\u00e9 \u20ac")}, "lote 7");
        a.registro("I050", {"1.2", QString::fromUtf8("\u0152uvre \u0153")});
        a.registro("I050", {"1.3", "OK"});
        a.registroFixo("Cust", Centro, {"31122023", "ADM", QString::fromUtf8("BOLO \U0001F382")});
        EXPECT_EQ(a.total(), 1);
        const QString esperado = QString::fromUtf8(
            "Registro I250 (lote 7): caractere \"\u20ac\" (U+20AC) fora do ISO 8859-1\n"
            "Registro I050 (1.2): caractere \"\u0152\" (U+0152) fora do ISO 8859-1\n"
            "Registro Cust (31122023): caractere \"\U0001F382\" (U+1F382) fora do ISO 8859-1");
        try {
            a.confereTextos();
            ADD_FAILURE() << "not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_EQ(e.texto(), esperado);
        }
        const QString caminho = dir.filePath("recusado.txt");
        EXPECT_THROW(a.grava(caminho), ErroRegistro);
        EXPECT_FALSE(QFile::exists(caminho));
    }
    // Half a pair alone is named by its code point.
    EXPECT_EQ(DescreveCaractere(QString(QChar(0xD83C)) + "A", 0), "U+D83C");
}

// A fixed-width record takes the delimited records' table of typographic
// punctuation; a value too wide for its field is named with its record and key.
TEST(Registros, FixedWidthTextsGoPlainAndAValueTooWideNamesItsRecord) {
    ArquivoRegistros a(Barras::Separadoras);
    a.registroFixo("Cust", Centro, {"31122023", "ADM", QString::fromUtf8("A \u2014 \u201cB\u201d\u2026\u00a0C")});
    EXPECT_EQ(a.linhas().value(0), "31122023" + QString("ADM").leftJustified(28) + QString("A - \"B\"... C").leftJustified(45));
    try {
        a.registroFixo("Sald", Saldo, {"01012024", "1", "123456789012345678", "D", "0", "0", "0", "D"}, "conta 1");
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        EXPECT_EQ(e.texto(), QString::fromUtf8("Registro Sald (conta 1): Valor do Saldo Inicial: \"123456789012345678\" "
                                               "excede 17 posições"));
    }
}

// A file that cannot be finished leaves nothing new: no file, or the earlier
// file of that name untouched.
TEST(Registros, AFailedWriteLeavesNoFileAndKeepsAnEarlierOne) {
    QTemporaryDir dir;
    ArquivoRegistros a(Barras::EmVolta, Destino::ArquivoTrabalho);
    a.registro("0000", {"X"});
    a.registro("I030", {a.marcador("linhas")});
    for (int i = 0; i < 5000; ++i) a.registro("I050", {QString::number(i)});
    // The count was never given: the second pass stops on the second line.
    const QString caminho = dir.filePath("livro.txt");
    {
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("anterior");
    }
    EXPECT_THROW(a.grava(caminho), ErroRegistro);
    EXPECT_EQ(leArquivo(caminho), "anterior");
    EXPECT_THROW(a.grava(dir.filePath("nao/existe/livro.txt")), ErroRegistro);
    EXPECT_FALSE(QFile::exists(dir.filePath("nao/existe/livro.txt")));
    // A value that does not fit its fixed-width field is refused when filled in.
    ArquivoRegistros b(Barras::EmVolta, Destino::ArquivoTrabalho);
    b.registroFixo("Cust", Centro, {b.marcador("n"), "ADM", "X"});
    b.defineMarcador("n", "123456789");
    EXPECT_THROW(b.grava(dir.filePath("b.txt")), ErroRegistro);
    EXPECT_FALSE(QFile::exists(dir.filePath("b.txt")));
    a.defineMarcador("linhas", "5002");
    a.grava(caminho);
    EXPECT_TRUE(leArquivo(caminho).startsWith("|0000|X|\r\n|I030|5002|\r\n|I050|0|\r\n"));
}

// A control character a stored text holds (a tab, a C1 byte of another
// module's data, a DEL) goes as a blank in every form of line, the fields'
// own and the bytes'; a value given later keeps its marks and is filled in.
TEST(Registros, AControlCharacterInAStoredTextGoesAsABlank) {
    QTemporaryDir dir;
    const QString texto = QString::fromUtf8("VENDA\tA\u0085VISTA\x7f") + QChar(0x01) + "X";
    const QString branco = "VENDA A VISTA  X";
    for (Destino destino : {Destino::Memoria, Destino::ArquivoTrabalho}) {
        SCOPED_TRACE(int(destino));
        ArquivoRegistros a(Barras::EmVolta, destino);
        a.registro("I030", {a.marcador("linhas")});
        a.registro("I250", {"1", texto});
        const QByteArray bytes = texto.toLatin1();
        const std::vector<QByteArrayView> campos = {"2", bytes};
        a.registroLatin1("I250", campos);
        a.registroFixo("Cust", Centro, {"31122023", "ADM", texto});
        a.defineMarcador("linhas", "4");
        const QString caminho = dir.filePath("c.txt");
        a.grava(caminho);
        EXPECT_EQ(leArquivo(caminho), ("|I030|4|\r\n|I250|1|" + branco + "|\r\n|I250|2|" + branco + "|\r\n31122023" +
                                       QString("ADM").leftJustified(28) + branco.leftJustified(45) + "\r\n")
                                          .toLatin1());
    }
    EXPECT_EQ(PontuacaoPlana(QString::fromUtf8("A\u009fB\u00a0C")), "A B C");
}

// The last guard: a file the layout's check refuses is named with its record
// and rule, and neither takes the name nor replaces the earlier file; one
// that passes is written.
TEST(Registros, AFileTheLayoutsCheckRefusesIsNotWrittenAndKeepsTheEarlierOne) {
    QTemporaryDir dir;
    const VerificadorLeiaute fcont = VerificadorLeiaute::Fcont();
    ASSERT_TRUE(fcont.carregado()) << fcont.erro().toStdString();
    const QString caminho = dir.filePath("fcont.txt");
    {
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("anterior");
    }
    for (Destino destino : {Destino::Memoria, Destino::ArquivoTrabalho}) {
        ArquivoRegistros a(Barras::EmVolta, destino);
        a.confereCom(fcont);
        a.registro("0000", {"LALU", "01012024", "31122024"});
        a.fechaArquivo();
        try {
            a.grava(caminho);
            ADD_FAILURE() << "not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().startsWith(QString::fromUtf8("O arquivo gerado não passa na conferência das regras do "
                                                               "leiaute e não foi gravado (o arquivo anterior foi mantido):\n")))
                << e.texto().toStdString();
            EXPECT_TRUE(e.texto().contains("linha 1 (0000): ")) << e.texto().toStdString();
            EXPECT_TRUE(e.texto().contains("falta o registro M030")) << e.texto().toStdString();
        }
        EXPECT_EQ(leArquivo(caminho), "anterior");
    }
    // Without the check the same lines are written.
    ArquivoRegistros b(Barras::EmVolta, Destino::ArquivoTrabalho);
    b.registro("0000", {"LALU", "01012024", "31122024"});
    b.fechaArquivo();
    b.grava(caminho);
    EXPECT_TRUE(leArquivo(caminho).startsWith("|0000|LALU|"));
}

} // namespace
