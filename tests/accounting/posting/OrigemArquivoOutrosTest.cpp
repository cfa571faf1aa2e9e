/*
 * Tests the posting of a fixed-width text file (ContabilizaArquivoOutros) and the check of its
 * line lengths before a run (ConfereArquivoOutros). A test builds lines with registro and writes
 * them through linhas or arquivo, which also puts the path into estado. It then runs the posting
 * on that state and reads the result back as text from CTBALCON and CTBALCHI, or takes the
 * refusal's message from recusa. The tests expect a file to be posted whole or not at all: one bad
 * line leaves both tables empty and the next number unchanged.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/posting/OrigensContabilizacao.h"
#include "accounting/posting/Pendentes.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/Linhas.h"

#include <QFile>

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

// One line of the posting file, field by field at its positions.
QString registro(const QString& unidade, const QString& doc, const QString& num, const QString& conta,
                 const QString& contra, const QString& lado, const QString& aplicacao, const QString& valor,
                 const QString& data, const QString& parte = "F00007") {
    // The widths 8, 10, 10, 11, 11, 1, 15 and 12 add up to 78, so the date takes positions 79 to
    // 86 and the party 87 to 92. A line thus has 86 characters without party and 92 with it. The
    // padding never cuts, so a value wider than its field shifts whatever follows it.
    return unidade.leftJustified(8) + doc.leftJustified(10) + num.leftJustified(10) + conta.leftJustified(11) +
           contra.leftJustified(11) + lado.leftJustified(1) + aplicacao.leftJustified(15) + valor.rightJustified(12) +
           data + parte;
}

// GoogleTest builds a new object for each test, so estado starts from the SetUp values every time.
// Within one test the runs share it, and the numbers go on from one accepted file to the next.
class OrigemArquivoOutrosTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        // Amounts in the file are in this currency. It equals moedaPlano here, so they are posted
        // unconverted unless a test changes it. Type C and code 00001 are the party given to a
        // line whose party positions are blank.
        sessao().EmpresaMoeda = "R$";
        sessao().EmpresaTipoCFT = "C";
        sessao().EmpresaCodigoCFT = "00001";
        sql("INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '010', 'COMPRA DE MATERIAL')");
        // NF has a history code and DP has none, while the tests also use ZZ, which is not
        // registered. Together they cover the three ways the text of a history line can begin.
        sql("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Codigohist) VALUES ('01', 'NF        ', 'NOTA', '010'), "
            "('01', 'DP        ', 'DUPLICATA', NULL)");
        estado.empresa = "01";
        estado.plano = "001";
        estado.moedaPlano = "R$";
        estado.origem = "X ";
        // The two date strings differ in order: dataFinal is day, month, year and dataExecucao is
        // year, month, day.
        estado.dataFinal = "31032024";
        estado.dataExecucao = "20240401";
        estado.fimJanela = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
        // Together with fimJanela this sets the window: a line must be dated after 29/02/2024 and
        // no later than 31/03/2024.
        estado.ultimaData["OU"] = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
        estado.proximoNumero = 41;
    }
    // Writes the file's bytes and names it in the state.
    void arquivo(const QByteArray& bytes) {
        estado.arquivo = tdb.folder() + "/lancamentos.txt";
        QFile f(estado.arquivo);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // go on with whatever file is there. The QFile closes when it goes out of scope, so the
        // bytes are on disk before the posting opens the path.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Writes every line, the last included, with the same ending. The text goes out as Latin-1,
    // one byte a character, so tests about encoding build their bytes themselves and call arquivo.
    void linhas(const QStringList& l, const char* fim = "\r\n") {
        QByteArray b;
        for (const QString& s : l) b += s.toLatin1() + fim;
        arquivo(b);
    }
    QString consulta(const QString& q) { return test::Tabela(banco(), q); }
    // The refusal's message, or a marker when the file was accepted.
    QString recusa() {
        // This really runs the posting: an accepted file leaves its entries in the tables and
        // moves the number on. Only a refusal is caught, so an exception of another type still
        // fails the test.
        try {
            ContabilizaArquivoOutros(estado);
        } catch (const RecusaContabilizacao& e) {
            return e.mensagem();
        }
        return "<aceito>";
    }
    QString entradas() {
        // ORDER BY 1 sorts by entry number, which is the order of posting and so shows the credit
        // coming before the debit.
        return consulta("SELECT NRO_LANC_CONTABIL, CODIGOUNIDADE, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL, PLANO_CONTAS, "
                        "CONTA_CONTABIL, CT_CONTRA_PARTIDA, FLAG_DEB_CRED, ORIGEM_LANC_CONT, CONTROLE_LANC_CONT, "
                        "APLICACAO, MOEDA, VALOR_LANC_CONT, DATA_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, "
                        "COD_EMPRESA, FLAG_CONT_LOTE FROM CTBALCON ORDER BY 1");
    }
    EstadoContabilizacao estado;
};

TEST_F(OrigemArquivoOutrosTest, PostsEachLineAsCreditThenDebitWithItsHistory) {
    linhas({
        // Account on the credit side, counterpart on the debit side.
        registro("U1", "NF", "123", "1110100001", "2110100001", "C", "OBRA1", "000000012345", "20240310"),
        // Any other side flag (lower-case c too): the account is debited; no
        // counterpart gives one entry; blank party positions take the company's own.
        registro("U2", "DP", "77", "3110100001", "", "c", "", "   5000     ", "20240331", "      "),
        // A line ending at the date writes no party.
        registro("U1", "ZZ", "9", "", "4110100001", "C", "OBRA2", "1", "20240301", ""),
    });
    // The three lines give 2 + 1 + 1 = 4 entries, numbered 41 to 44, which leaves 45 as the next
    // number. The third line has no account, so its credit side is dropped and only the
    // counterpart is debited.
    const ResultadoOrigem r = ContabilizaArquivoOutros(estado);
    EXPECT_FALSE(r.vazia);
    EXPECT_EQ(r.lancamentos, 4);
    EXPECT_EQ(estado.proximoNumero, 45);
    EXPECT_EQ(estado.lancamentos, 4);
    // The amount is in cents, with blanks allowed on both sides of the digits: 000000012345
    // becomes 123.45, 5000 becomes 50 and 1 becomes 0.01. DATA_LANC_CONT takes the day of the run,
    // 20240401, and DATA_CAD_LANC the date of the line.
    EXPECT_EQ(entradas(),
              test::ComoDevolvidoLinhas(banco(), "0000000041|U1      |NF        |123       |001  |1110100001 |2110100001 |C|X |I|OBRA1          |R$|123.45|"
                                                 "20240401|20240310|F|00007| \n"
                                                 "0000000042|U1      |NF        |123       |001  |2110100001 |1110100001 |D|X |I|OBRA1          |R$|123.45|"
                                                 "20240401|20240310|F|00007| \n"
                                                 "0000000043|U2      |DP        |77        |001  |3110100001 |           |D|X |I|               |R$|50|"
                                                 "20240401|20240331|C|00001| \n"
                                                 "0000000044|U1      |ZZ        |9         |001  |4110100001 |           |D|X |I|OBRA2          |R$|0.01|"
                                                 "20240401|20240301| |     | "));
    // The text is the history's name, a blank, then document and number. Without a history, as for
    // DP and ZZ, the name is empty and the text starts at the blank.
    EXPECT_EQ(consulta("SELECT EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL, HIST_LANC_CONTABIL FROM CTBALCHI "
                       "ORDER BY 3, 4"),
              test::ComoDevolvidoLinhas(banco(), "01|U1      |0000000041|01|COMPRA DE MATERIAL  NF/123\n"
                                                 "01|U1      |0000000042|01|COMPRA DE MATERIAL  NF/123\n"
                                                 "01|U2      |0000000043|01| DP/77\n"
                                                 "01|U1      |0000000044|01| ZZ/9"));
    // The file's entries have no source to tie to.
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBDOCUMENTOP"), test::ComoDevolvidoLinhas(banco(), "0"));
}

TEST_F(OrigemArquivoOutrosTest, AmountsAreInTheCompanyCurrencyConvertedAtTheLineDate) {
    // The company's currency now differs from the plan's R$, so each amount is multiplied by the
    // latest quotation on or before its line's date. The line of 10/03 takes 5 and gives 123.45 x
    // 5 = 617.25. The line of 20/03 takes 5.5 and gives 678.975, rounded to 678.98.
    sessao().EmpresaMoeda = "US$";
    sql("INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES "
        "('US$', '20240301', 5), ('US$', '20240315', 5.5)");
    linhas({registro("U1", "NF", "1", "1110100001", "", "X", "", "12345", "20240310"),
            registro("U1", "NF", "2", "1110100001", "", "X", "", "12345", "20240320")});
    ContabilizaArquivoOutros(estado);
    EXPECT_EQ(consulta("SELECT NRO_DOC_CONTABIL, VALOR_LANC_CONT FROM CTBALCON ORDER BY 1"),
              test::ComoDevolvidoLinhas(banco(), "1         |617.25\n2         |678.98"));
}

TEST_F(OrigemArquivoOutrosTest, OneBadLineRefusesTheWholeFileNamingIt) {
    // The party is present, so this line has the full 92 characters. Cutting it to 85 loses the
    // last digit of the date, and one more character goes past the longest line accepted.
    const QString boa = registro("U1", "NF", "1", "1110100001", "2110100001", "C", "", "100", "20240310");
    struct Caso {
        QString ruim;
        const char* motivo;
    } casos[] = {
        {boa.left(85), "Linha 2: 85 caracteres"},
        {boa + "X", "Linha 2: 93 caracteres"},
        {registro("U1", "NF", "1", "1110100001", "", "C", "", "12A45", "20240310"), "Linha 2: valor \"       12A45\""},
        {registro("U1", "NF", "1", "1110100001", "", "C", "", "000000000000", "20240310"), "Linha 2: valor zerado"},
        {registro("U1", "NF", "1", "1110100001", "", "C", "", "1 2", "20240310"), "Linha 2: valor \"         1 2\""},
        {registro("U1", "NF", "1", "1110100001", "", "C", "", "-100", "20240310"), "Linha 2: valor"},
        {registro("U1", "NF", "1", "1110100001", "", "C", "", "100", "20240230"), "Linha 2: data \"20240230\""},
        {registro("U1", "NF", "1", "1110100001", "", "C", "", "100", "2024031A"), "Linha 2: data \"2024031A\""},
        // The day of the last posting is already posted; the final day is the last one taken.
        {registro("U1", "NF", "1", "1110100001", "", "C", "", "100", "20240229"),
         "Linha 2: data 29/02/2024 não é posterior"},
        {registro("U1", "NF", "1", "1110100001", "", "C", "", "100", "20240401"), "Linha 2: data 01/04/2024 posterior"},
        {registro("U1", "NF", "1", "", "", "C", "", "100", "20240310"), "Linha 2: conta e contrapartida em branco"},
        {registro("U1", "NF\t", "1", "1110100001", "", "C", "", "100", "20240310"),
         "Linha 2: caractere de controle na posição 11"},
    };
    for (const Caso& c : casos) {
        linhas({boa, c.ruim, boa});
        const QString m = recusa();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.motivo))) << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8("nenhum lançamento gravado"))) << m.toStdString();
        EXPECT_FALSE(m.contains("Linha 1:")) << m.toStdString();
        EXPECT_FALSE(m.contains("Linha 3:")) << m.toStdString();
        EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "0"));
        EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBALCHI"), test::ComoDevolvidoLinhas(banco(), "0"));
        // The state is the same through all the cases, so a number taken by a refused run would
        // show here and in every later case.
        EXPECT_EQ(estado.proximoNumero, 41);
    }
}

TEST_F(OrigemArquivoOutrosTest, ManyBadLinesAreNamedUpToTenAndCounted) {
    QStringList l;
    // All 13 lines have a zero amount: ten are named and the other three only counted.
    for (int i = 0; i < 13; ++i) l << registro("U1", "NF", "1", "1110100001", "", "C", "", "0", "20240310");
    linhas(l);
    const QString m = recusa();
    EXPECT_TRUE(m.contains("Linha 10: valor zerado")) << m.toStdString();
    EXPECT_FALSE(m.contains("Linha 11:")) << m.toStdString();
    EXPECT_TRUE(m.contains("e mais 3 linha(s) com erro.")) << m.toStdString();
}

TEST_F(OrigemArquivoOutrosTest, WhatIsNoWindowsTextFileGetsAClearMessage) {
    const QByteArray boa = registro("U1", "NF", "1", "1110100001", "", "C", "", "100", "20240310").toLatin1();
    QByteArray utf16("\xFF\xFE", 2);
    // The bytes are ASCII, so adding a zero byte after each gives little-endian UTF-16. With the
    // FF FE mark the message speaks of Unicode; without it the same bytes are refused for their
    // nulls.
    for (const char c : boa) utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    QByteArray binario;
    for (int i = 0; i < 256; ++i) binario += char(i);
    QByteArray semNulos;
    // Without the null, the first byte, code 1, is the one reported, although a lone LF and a lone
    // CR come later in the same bytes. The control character takes precedence over the line
    // endings.
    for (int i = 1; i < 256; ++i) semNulos += char(i);
    struct Caso {
        const char* nome;
        QByteArray bytes;
        const char* mensagem;
    } casos[] = {
        {"utf-16", utf16, "gravado em Unicode"},
        {"utf-16 sem marca", utf16.mid(2), "contém caracteres nulos"},
        {"binário", binario, "contém caracteres nulos"},
        {"binário sem nulos", semNulos, "não é um arquivo texto (caractere de controle de código 1 na linha 1)"},
        {"marca de fim no meio", boa + "\r\n\x1A" + boa + "\r\n", "código 26 na linha 2"},
        {"só LF", boa + "\n" + boa + "\n", "a linha 1 termina só com LF"},
        {"LF depois de CR LF", boa + "\r\n" + boa + "\n" + boa, "a linha 2 termina só com LF"},
        {"só CR", boa + "\r" + boa + "\r", "a linha 1 termina só com CR"},
        {"linha de 1 MB", QByteArray(1 << 20, 'A') + "\r\n", "Linha 1: 1048576 caracteres"},
        {"linha vazia", boa + "\r\n\r\n" + boa + "\r\n", "Linha 2: 0 caracteres"},
        {"UTF-8 marcado inválido", QByteArray("\xEF\xBB\xBF") + boa + "\xE7\r\n", "marcado como UTF-8"},
    };
    // The order of the verdicts matters in these cases, since a file may break several rules and
    // only one message is expected. In the last one E7 opens a sequence of three bytes but CR
    // follows it, so the file is not the UTF-8 its mark announces.
    for (const Caso& c : casos) {
        arquivo(c.bytes);
        const QString m = recusa();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << m.toStdString();
        EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "0")) << c.nome;
    }
    estado.arquivo = tdb.folder() + "/nao-existe.txt";
    EXPECT_TRUE(recusa().startsWith("Erro abrindo o arquivo")) << recusa().toStdString();
}

TEST_F(OrigemArquivoOutrosTest, AnsiAndUtf8FilesReadTheSameCharacters) {
    const QString l = registro("U1", "NF", "1", "1110100001", "", "C", QString::fromUtf8("CONSTRUÇÃO"), "100", "20240310");
    // Ç and Ã take one byte each in Latin-1 and two in UTF-8, so positions have to be counted
    // after decoding. The last form also has the UTF-8 mark, no CR LF on its only line and a
    // closing 1A, none of which may reach the fields.
    for (const QByteArray& bytes : {l.toLatin1() + "\r\n", l.toUtf8() + "\r\n",
                                    QByteArray("\xEF\xBB\xBF") + l.toUtf8() + "\x1A"}) {
        // Each accepted pass posts one entry, and the query below expects a single row.
        sql("DELETE FROM CTBALCON");
        arquivo(bytes);
        ContabilizaArquivoOutros(estado);
        EXPECT_EQ(consulta("SELECT APLICACAO, VALOR_LANC_CONT FROM CTBALCON"),
                  test::ComoDevolvidoLinhas(banco(), QString::fromUtf8("CONSTRUÇÃO     |1")));
    }
}

TEST_F(OrigemArquivoOutrosTest, ACharacterOutsideTheBasicPlaneTakesOnePosition) {
    const QString e = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    // Already as wide as their fields in characters: the helper pads nothing.
    const QString numero = "12" + e + QString(7, ' '), aplicacao = "OBRA" + e + QString(10, ' ');
    // The line has 92 characters but 94 UTF-16 units, because the character outside the basic
    // plane occurs twice. Counted in units it would be too long, and each field after the first
    // such character would start one position late.
    arquivo(registro("U1", "NF", numero, "1110100001", "", "C", aplicacao, "100", "20240310").toUtf8() + "\r\n");
    EXPECT_EQ(recusa(), "<aceito>");
    EXPECT_EQ(consulta("SELECT NRO_DOC_CONTABIL, CONTA_CONTABIL, APLICACAO, VALOR_LANC_CONT, DATA_CAD_LANC, "
                       "TIPO_EMPRESA, COD_EMPRESA FROM CTBALCON"),
              test::ComoDevolvidoLinhas(banco(), numero + "|1110100001 |" + aplicacao + "|1|20240310|F|00007"));
}

// A file of many blocks of reading: its characters cross the blocks' borders
// and the verdicts on its last lines are those of a short file.
TEST_F(OrigemArquivoOutrosTest, AFileLongerThanABlockGetsTheSameVerdicts) {
    // In UTF-8 this line takes 96 bytes: 92 characters, one more byte each for Ç and Ã, and CR LF.
    // The 800 lines make 76,800 bytes.
    const QByteArray boa =
        registro("U1", "NF", "1", "1110100001", "", "C", QString::fromUtf8("CONSTRUÇÃO"), "100", "20240310").toUtf8() +
        "\r\n";
    const QByteArray zerada = registro("U1", "NF", "1", "1110100001", "", "C", "", "0", "20240310").toLatin1() + "\r\n";
    // Builds the file with line number onde replaced by outra. Lines count from 1, so 0 replaces
    // none.
    auto arquivoDe = [&](int linhas, int onde, const QByteArray& outra) {
        QByteArray b;
        for (int i = 1; i <= linhas; ++i) b += i == onde ? outra : boa;
        return b;
    };
    struct Caso {
        const char* nome;
        QByteArray bytes;
        const char* mensagem;
    } casos[] = {
        {"valor zerado no fim", arquivoDe(800, 799, zerada), "Linha 799: valor zerado"},
        {"só LF no fim", arquivoDe(800, 700, boa.chopped(2) + "\n"), "a linha 700 termina só com LF"},
        {"nulo depois de um LF", arquivoDe(800, 3, boa.chopped(2) + "\n") + '\0', "contém caracteres nulos"},
        {"ANSI no fim", arquivoDe(800, 800, "\xC7\r\n"), "Linha 1: 94 caracteres"},
    };
    for (const Caso& c : casos) {
        arquivo(c.bytes);
        const QString m = recusa();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << m.toStdString();
        EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBALCON"), test::ComoDevolvidoLinhas(banco(), "0")) << c.nome;
    }
    arquivo(arquivoDe(800, 0, {}));
    EXPECT_EQ(ConfereArquivoOutros(estado.arquivo).linhas, 800);
    EXPECT_EQ(recusa(), "<aceito>");
    // MIN and MAX are equal only if all 800 rows have the same application, so a character spoiled
    // in any one line would show here.
    EXPECT_EQ(consulta("SELECT COUNT(*), MIN(APLICACAO), MAX(APLICACAO) FROM CTBALCON"),
              test::ComoDevolvidoLinhas(banco(), QString::fromUtf8("800|CONSTRUÇÃO     |CONSTRUÇÃO     ")));
}

TEST_F(OrigemArquivoOutrosTest, AnEmptyFileHasNothingToPost) {
    // No bytes at all, only the UTF-8 mark, or only the end mark 1A: none of these holds a line,
    // and the result is an empty origin, not a refusal for a line of 0 characters.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\xEF\xBB\xBF"), QByteArray("\x1A")}) {
        arquivo(bytes);
        const ResultadoOrigem r = ContabilizaArquivoOutros(estado);
        EXPECT_TRUE(r.vazia);
        EXPECT_EQ(r.lancamentos, 0);
    }
}

TEST_F(OrigemArquivoOutrosTest, ANewOriginStartsAfterTheClosingDateForImports) {
    // With no last posting for this origin, the lower limit comes from MESfechamentoImp. That day
    // itself counts as closed: 05/03 is refused and 06/03 accepted.
    estado.ultimaData.remove("OU");
    sql("INSERT INTO PARAMCONTABIL (CodigoEmp, MESfechamentoImp) VALUES ('01', ?)", {QDate(2024, 3, 5)});
    linhas({registro("U1", "NF", "1", "1110100001", "", "C", "", "100", "20240305")});
    EXPECT_TRUE(recusa().contains(QString::fromUtf8("data 05/03/2024 não é posterior"))) << recusa().toStdString();
    linhas({registro("U1", "NF", "1", "1110100001", "", "C", "", "100", "20240306")});
    EXPECT_EQ(recusa(), "<aceito>");
}

TEST_F(OrigemArquivoOutrosTest, TheCheckBeforeTheRunCountsLinesAndNamesTheFirstOfAnotherLength) {
    const QString boa = registro("U1", "NF", "1", "1110100001", "", "C", "", "100", "20240310");
    linhas({boa, boa, boa});
    ConferenciaArquivoOutros c = ConfereArquivoOutros(estado.arquivo);
    EXPECT_EQ(c.linhas, 3);
    EXPECT_TRUE(c.erro.isEmpty());

    // 92 characters and seven more make 99. This check reports through the erro field and throws
    // nothing, so the test reads the result directly and not through recusa.
    linhas({boa, boa, boa + "XXXXXXX"});
    c = ConfereArquivoOutros(estado.arquivo);
    EXPECT_EQ(c.erro, "Arquivo " + estado.arquivo +
                          QString::fromUtf8(" não possui o tamanho esperado \nLinha 3: 99 caracteres sem os brancos das "
                                            "pontas, esperado de 86 a 92."));

    linhas({boa}, "\n");
    EXPECT_TRUE(ConfereArquivoOutros(estado.arquivo).erro.contains(QString::fromUtf8("termina só com LF")));
}

} // namespace
