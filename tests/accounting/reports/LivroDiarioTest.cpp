#include "accounting/common/ContabilFixture.h"

#include "accounting/reports/LivroDiario.h"
#include "common/Conversoes.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "support/TextoPdf.h"
#include "common/Textos.h"

#include <QDebug>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zeko;
using namespace zeko::accounting;

namespace {

std::string s(const QStringList& l) { return l.join("\n").toStdString(); }
std::string s(const QString& l) { return l.toStdString(); }
// A printed line: each text from its column on.
QString cols(std::initializer_list<std::pair<int, QString>> partes) {
    QString l;
    for (const auto& [c, t] : partes) l = l.leftJustified(c - 1) + t;
    return l;
}
QString r15(const char* v) { return QString(v).rightJustified(15); }

class LivroDiarioTest : public test::ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        sql("INSERT INTO Empresa (Codigo, Nome, Endereco, Cidade, CGC) VALUES ('01', 'ALFA LTDA', 'RUA UM, 10', "
            "'SAO PAULO', '12345678000195')");
        sql("INSERT INTO PARAMCONTABIL (CodigoEmp, LOCREG, NUMREG, DATAREG, NumDiario, PAGDIARIO) VALUES ('01', "
            "'JUCESP', '3520000001', ?, '4', '120')",
            {QDate(2001, 3, 15)});
    }
    // An entry line of an effectuated batch ("S") or an open one, with its histories.
    void lancamento(const QString& lote, int n, const QDate& data, const char* valor, const QString& sinal,
                    const QStringList& historicos = {"VENDA"}, const QString& conta = "1110000001") {
        if (um("SELECT CODIGOLOTE FROM LOTECONTABIL WHERE CODIGOLOTE = ?", {lote}) == "<none>")
            this->lote(lote, lote.startsWith("X") ? "N" : "S");
        linha(lote, n, data, conta, valor, sinal);
        int h = 0;
        for (const QString& t : historicos)
            sql("INSERT INTO LOTEHISTORICO VALUES ('01', '001', ?, ?, ?, ?)",
                {lote, QString::number(n).rightJustified(5, '0'), QString::number(++h).rightJustified(3, '0'), t});
    }
    CriteriosLivro criterios(bool oficial, QDate fim = QDate(2025, 12, 31)) {
        return {"01", "001", QDate(2025, 1, 1), fim, oficial};
    }
    ResultadoLivro imprime(print::RecordingPrinter& p, const CriteriosLivro& c) {
        return imprime(p, c, LeDadosLivro(banco(), "01"));
    }
    ResultadoLivro imprime(print::RecordingPrinter& p, const CriteriosLivro& c, const DadosLivro& d) {
        LivroDiario livro(banco(), p, c, d, "ALFA LTDA",
                          QDateTime(QDate(2026, 3, 5), QTime(9, 30, 15)), QDateTime(QDate(2026, 3, 6), QTime(8, 0)));
        const ResultadoLivro r = livro.imprime();
        if (qEnvironmentVariableIsSet("LIVRO_DUMP")) qDebug().noquote() << p.allLines().join("\n");
        return r;
    }
    // The lines of a page from the column titles on (the header dropped).
    QStringList corpo(const print::RecordingPrinter& p, int pagina) {
        QStringList l = p.pageLines(pagina);
        const int i = l.indexOf(QRegularExpression("^   Data.*"));
        return i < 0 ? l : l.mid(i + 1);
    }
    QString registros() {
        QStringList r;
        db::Recordset rs = banco().snapshot("SELECT NUMDIARIO, LINHADIARIO, CODIGOLOTE, LINHALOTE FROM DIARIO "
                                            "ORDER BY NUMDIARIO, LENGTH(LINHADIARIO), LINHADIARIO");
        for (; !rs.eof(); rs.moveNext())
            r << QStringList{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString().trimmed(),
                             rs.field(3).toString()}
                     .join("|");
        return r.join(" ");
    }
    QString numeros() {
        return um("SELECT NumDiario FROM PARAMCONTABIL").trimmed() + "/" +
               um("SELECT PAGDIARIO FROM PARAMCONTABIL").trimmed();
    }
};

// Four-ish pages: 200 entry lines in one day fill three entry pages.
TEST_F(LivroDiarioTest, OfficialBookContinuesTheCompanysSheetsAndIsRegisteredWhole) {
    for (int i = 1; i <= 200; ++i) lancamento("A", i, QDate(2025, 5, 2), "1.00", i % 2 ? "D" : "C");
    print::RecordingPrinter p;
    const ResultadoLivro r = imprime(p, criterios(true));
    EXPECT_EQ(r.paginas, 3);
    EXPECT_EQ(r.folhaFinal, 125);
    ASSERT_EQ(p.pageCount(), 5);
    // Entry pages: sheets 122 to 124, no date or time on an official page.
    for (int pg = 1; pg <= 3; ++pg) {
        const QStringList l = p.pageLines(pg);
        EXPECT_EQ(s(l.mid(0, 3)),
                  s(QStringList{cols({{1, SufixoTituloRelatorio(LegendaLivroDiario) + "ALFA LTDA"},
                                      {104, "FOLHA : "},
                                      {116, QString::number(121 + pg).rightJustified(5)}}),
                                "SISTEMA DE CONTABILIDADE GERENCIAL", u("LIVRO DIÁRIO DE Maio      /2025")}));
    }
    // The terms: opening on sheet 121, closing on 125, both stating 5 sheets.
    const QStringList abertura = p.pageLines(4), encerramento = p.pageLines(5);
    auto termo = [](const QStringList& t) { return s(t.mid(3)); };
    auto corpoTermo = [](int folha, const char* titulo, int coluna, const char* servir, const char* cnpj) {
        return s(QStringList{
            cols({{50, u("D I Á R I O    G E R A L")}}),
            cols({{2, "ALFA LTDA"}, {107, "FOLHA: "}, {114, QString::number(folha).rightJustified(5)}}),
            cols({{coluna, titulo}}),
            cols({{30, u("Contém, este livro ")}, {49, " 5 "}, {56, "folhas numeradas eletronicamente"}}),
            cols({{29, "do Nro."}, {37, "  121"}, {44, "ao Nro."}, {52, "  125"}, {59, u(servir)}}),
            cols({{29, "Nro."}, {34, "    5"}, {41, "da Empresa"}, {52, "ALFA LTDA"}}),
            cols({{29, "estabelecida a"}, {44, "RUA UM, 10"}}),
            cols({{29, u("Município de")}, {42, "SAO PAULO"}, {72, cnpj}, {84, "12.345.678/0001-95"}, {103, ","}}),
            cols({{29, "Registrado na(o)"}, {46, "JUCESP"}, {77, "em"}, {80, "15/03/2001"}, {91, "sob"}}),
            cols({{29, "o Nro"}, {35, "3520000001"}, {57, ". Declaramos que este livro acha-se totalmente"}}),
            cols({{29, "escriturado com base na Portaria 17/72 do DNRO."}}),
            cols({{30, "SAO PAULO"}, {61, ","}, {63, " 6 "}, {70, "DE"}, {73, u("Março")}, {83, "DE"}, {86, " 2026 "}}),
            cols({{5, QString(40, '_') + QString(21, ' ') + QString(40, '_')}}),
        });
    };
    EXPECT_EQ(s(abertura.mid(0, 3)), s(QStringList{"ALFA LTDA", "SISTEMA DE CONTABILIDADE GERENCIAL",
                                                   u("LIVRO DIÁRIO DE Maio      /2025")}));
    EXPECT_EQ(termo(abertura), corpoTermo(121, "TERMO DE ABERTURA", 51, "que servirá de DIÁRIO ", ", CNPJ  Nro"));
    EXPECT_EQ(termo(encerramento),
              corpoTermo(125, "TERMO DE ENCERRAMENTO", 49, "que serviu de DIÁRIO ", ", CNPJ Nro"));

    EXPECT_EQ(registros(), "");
    RegistraLivroDiario(banco(), criterios(true), LeDadosLivro(banco(), "01"), r);
    EXPECT_EQ(numeros(), "5/125");
    EXPECT_EQ(um("SELECT COUNT(*) FROM DIARIO WHERE NUMDIARIO = '5'"), "200");
    EXPECT_EQ(um("SELECT MAX(CAST(LINHADIARIO AS INTEGER)) FROM DIARIO"), "200");
    EXPECT_EQ(um("SELECT LINHALOTE FROM DIARIO WHERE LINHADIARIO = '137'"), "00137");
    // The next official book of the same range has nothing left to print.
    print::RecordingPrinter p2;
    EXPECT_EQ(imprime(p2, criterios(true)).linhas, 0);
    EXPECT_TRUE(p2.allLines().contains(u("Não existem registros a imprimir")));
}

TEST_F(LivroDiarioTest, AnEntryLineWithThreeHistoriesPrintsAndRegistersThreeLines) {
    lancamento("A", 1, QDate(2025, 5, 2), "1500.00", "D", {"VENDA", "NOTA 12", "CLIENTE X"});
    lancamento("A", 2, QDate(2025, 5, 2), "1500.00", "C", {});
    print::RecordingPrinter p;
    const ResultadoLivro r = imprime(p, criterios(true));
    const QStringList l = corpo(p, 1);
    ASSERT_GE(l.size(), 7);
    const QString pad(12, ' ');
    // Columns 2, 13, 40, 91 and 107; the further histories alone.
    EXPECT_EQ(s(l.mid(0, 6)),
              s(QStringList{
                  cols({{2, "02/05/2025"}, {13, "1110000001"}, {40, "VENDA"}, {91, r15("1.500,00")}, {107, r15("0,00")}}),
                  cols({{40, "NOTA 12"}}),
                  cols({{40, "CLIENTE X"}}),
                  cols({{2, "02/05/2025"}, {13, "1110000001"}, {40, SemHistoricoLivro}, {91, r15("0,00")}, {107, r15("1.500,00")}}),
                  cols({{91, QString(15, '-')}, {107, QString(15, '-')}}),
                  cols({{2, "Total do Dia "}, {15, "02/05/2025"}, {91, r15("1.500,00")}, {107, r15("1.500,00")}}),
              }));
    EXPECT_EQ(r.linhas, 4);
    EXPECT_EQ(r.lancamentos, 2);
    RegistraLivroDiario(banco(), criterios(true), LeDadosLivro(banco(), "01"), r);
    EXPECT_EQ(registros(), "5|1|A|00001 5|2|A|00001 5|3|A|00001 5|4|A|00002");
}

// One entry line: the month total ends at line 14 of a page of 94, then the
// strike-through: 16 asterisks, 28 lines right from 15 to 123, 30 back to 3,
// and column 1 to the page's end. The next month opens a new page.
TEST_F(LivroDiarioTest, TheMonthEndsItsPageWithTheStrikeThroughWalk) {
    lancamento("A", 1, QDate(2025, 5, 2), "10.00", "D");
    lancamento("A", 2, QDate(2025, 6, 3), "10.00", "C");
    print::RecordingPrinter p;
    imprime(p, criterios(false));
    ASSERT_EQ(p.pageCount(), 2);
    const QStringList l = p.pageLines(1);
    const int i = l.indexOf("****************");
    ASSERT_GT(i, 0);
    EXPECT_TRUE(l[i - 1].startsWith(u(" Total do Mês de Maio"))) << l[i - 1].toStdString();
    QStringList esperadas;
    for (int c = 15; c <= 123; c += 4) esperadas << QString(c - 1, ' ') + "****";
    for (int c = 119; c >= 3; c -= 4) esperadas << QString(c - 1, ' ') + "****";
    while (esperadas.size() < l.size() - i - 1) esperadas << "****";
    EXPECT_EQ(s(l.mid(i + 1)), s(esperadas));
    EXPECT_EQ(esperadas.size(), 28 + 30 + 21);
    EXPECT_EQ(s(p.pageLines(2)[2]), s(u("LIVRO DIÁRIO DE Junho     /2025").leftJustified(104) + "HORA   : 09:30:15"));
}

// A day that ends on a page's last line: the page carries no strike-through,
// the month total opens the next page, and the next month a page after it.
TEST_F(LivroDiarioTest, AMonthEndingOnAPagesLastLineLeavesThatPageUnstruck) {
    // 83 entry lines and the day total's two lines fill lines 8 to 92.
    for (int i = 1; i <= 83; ++i) lancamento("A", i, QDate(2025, 5, 2), "1.00", "D");
    lancamento("B", 1, QDate(2025, 6, 2), "1.00", "C");
    print::RecordingPrinter p;
    imprime(p, criterios(false));
    ASSERT_EQ(p.pageCount(), 3);
    const QStringList um = corpo(p, 1), dois = corpo(p, 2);
    EXPECT_TRUE(um.last().startsWith(" Total do Dia 02/05/2025")) << um.last().toStdString();
    EXPECT_FALSE(um.join("\n").contains("****"));
    EXPECT_TRUE(dois[0].startsWith(u(" Total do Mês de Maio"))) << dois[0].toStdString();
    EXPECT_EQ(dois[1], "****************");
    EXPECT_TRUE(corpo(p, 3)[0].startsWith(" 02/06/2025"));
}

TEST_F(LivroDiarioTest, OfficialBookSkipsOpenAndRegisteredLinesThePlainOnePrintsThem) {
    lancamento("A", 1, QDate(2025, 5, 2), "1.00", "D", {"EFETIVADO"});
    lancamento("A", 2, QDate(2025, 5, 2), "2.00", "C", {"JA REGISTRADO"});
    lancamento("X", 1, QDate(2025, 5, 2), "3.00", "D", {"LOTE ABERTO"});
    lancamento("A", 3, QDate(2026, 1, 2), "4.00", "D", {"FORA DO PERIODO"});
    sql("INSERT INTO DIARIO VALUES ('01', '001', '3', '1', 'A', '00002')");
    auto historicos = [this](bool oficial) {
        print::RecordingPrinter p;
        imprime(p, criterios(oficial));
        QStringList h;
        for (const QString& l : p.allLines())
            if (l.contains(QRegularExpression("^ \\d\\d/\\d\\d/\\d{4} 1"))) h << l.mid(39, 20).trimmed();
        return s(h);
    };
    EXPECT_EQ(historicos(false), s(QStringList{"EFETIVADO", "JA REGISTRADO", "LOTE ABERTO"}));
    EXPECT_EQ(historicos(true), s(QStringList{"EFETIVADO"}));
}

// A batch undone or effectuated between the print and the registration makes
// the printed book void: nothing registered, the numbers kept.
TEST_F(LivroDiarioTest, ABookWhoseBatchesChangedIsRefusedAndChangesNothing) {
    lancamento("A", 1, QDate(2025, 5, 2), "1.00", "D");
    lancamento("B", 1, QDate(2025, 5, 3), "1.00", "C");
    struct Caso {
        const char* nome;
        const char* mudanca;
    };
    for (const Caso& c : {Caso{"undone", "UPDATE LOTECONTABIL SET PROCESSADO = 'N' WHERE CODIGOLOTE = 'B'"},
                          Caso{"effectuated", "UPDATE LOTECONTABIL SET PROCESSADO = 'S'"},
                          Caso{"numbers", "UPDATE PARAMCONTABIL SET NumDiario = '5'"},
                          Caso{"registered", "INSERT INTO DIARIO VALUES ('01', '002', '5', '1', 'Z', '00001')"}}) {
        SCOPED_TRACE(c.nome);
        lancamento("XC", 1, QDate(2025, 5, 4), "7.00", "D");
        print::RecordingPrinter p;
        const DadosLivro d = LeDadosLivro(banco(), "01");
        const ResultadoLivro r = imprime(p, criterios(true), d);
        sql(c.mudanca);
        EXPECT_THROW(RegistraLivroDiario(banco(), criterios(true), d, r), RecusaRegistroLivro);
        EXPECT_EQ(um("SELECT COUNT(*) FROM DIARIO WHERE RTRIM(CODIGOLOTE) <> 'Z'"), "0");
        sql("DELETE FROM DIARIO");
        sql("UPDATE LOTECONTABIL SET PROCESSADO = 'S' WHERE CODIGOLOTE <> 'XC'");
        sql("DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = 'XC'");
        sql("DELETE FROM LOTEHISTORICO WHERE CODIGOLOTE = 'XC'");
        sql("DELETE FROM LOTECONTABIL WHERE CODIGOLOTE = 'XC'");
        EXPECT_EQ(numeros(), std::string(c.nome) == "numbers" ? "5/120" : "4/120");
        sql("UPDATE PARAMCONTABIL SET NumDiario = '4', PAGDIARIO = '120'");
    }
}

TEST_F(LivroDiarioTest, AnOfficialBookNeedsTheCompanysRegistrationAndAFreeNumber) {
    EXPECT_EQ(FaltaParaLivroOficial(LeDadosLivro(banco(), "01")), "");
    sql("UPDATE PARAMCONTABIL SET LOCREG = NULL, DATAREG = NULL");
    EXPECT_EQ(FaltaParaLivroOficial(LeDadosLivro(banco(), "01")),
              u("Diário oficial não pode ser emitido, falta(m) nos dados da empresa: local de registro, data de "
                "registro."));
    EXPECT_EQ(FaltaParaLivroOficial(LeDadosLivro(banco(), "02")),
              u("Diário oficial não pode ser emitido, falta(m) nos dados da empresa: cadastro da empresa, "
                "parâmetros contábeis da empresa."));
    sql("UPDATE PARAMCONTABIL SET LOCREG = 'JUCESP', DATAREG = ?, NumDiario = '4A'", {QDate(2001, 1, 1)});
    EXPECT_EQ(FaltaParaLivroOficial(LeDadosLivro(banco(), "01")),
              u("Diário oficial não pode ser emitido, parâmetros contábeis inválidos: número do último diário."));
    sql("UPDATE PARAMCONTABIL SET NumDiario = '99999'");
    EXPECT_FALSE(FaltaParaLivroOficial(LeDadosLivro(banco(), "01")).isEmpty());
    // The number runs per company: another plan's rows take it too.
    EXPECT_FALSE(VerificaNumeroDiario(banco(), "01", 5));
    sql("INSERT INTO DIARIO VALUES ('01', '002', '5', '1', 'Z', '00001')");
    EXPECT_TRUE(VerificaNumeroDiario(banco(), "01", 5));
    EXPECT_FALSE(VerificaNumeroDiario(banco(), "02", 5));
}

} // namespace

// The widest amount a line holds, in 40 batches of May over 28 days, printed to
// a real PDF at both orientations and read back by pdftotext: every entry line,
// day total and the month total is on a page, inside the paint rectangle, each
// amount whole at its column's right edge, and the book registers the lines it
// printed.
TEST_F(LivroDiarioTest, TheWidestAmountsKeepEveryLineOnItsPageInsideThePaintRectangle) {
    const char* const maior = "9999999999999.99";
    for (int b = 0; b < 40; ++b) {
        const QString lote = QString("M%1").arg(b, 3, 10, QChar('0'));
        const QDate dia(2025, 5, 1 + b % 28);
        lancamento(lote, 1, dia, maior, "D", {u("VENDA À VISTA DE MERCADORIAS DO ESTOQUE CENTRAL NO")});
        lancamento(lote, 2, dia, maior, "C", {"CLIENTE"}, "2110000001");
    }
    for (const print::Orientation o : {print::Orientation::Portrait, print::Orientation::Landscape}) {
        SCOPED_TRACE(int(o));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("livro.pdf");
        ResultadoLivro r;
        {
            auto impressora = print::printers().open({}, pdf, o, 1);
            LivroDiario livro(banco(), *impressora, criterios(false), LeDadosLivro(banco(), "01"), "ALFA LTDA",
                              QDateTime(QDate(2026, 3, 5), QTime(9, 30)), QDateTime(QDate(2026, 3, 6), QTime(8, 0)));
            r = livro.imprime();
            impressora->endDoc();
        }
        EXPECT_EQ(r.lancamentos, 80);
        const test::TextoPdf t = test::LePdf(pdf);
        ASSERT_TRUE(t.lido) << t.erro.toStdString();
        // Entry lines: their date at the line's start.
        static const QRegularExpression entrada(R"(^\s*\d\d/05/2025 )");
        int entradas = 0;
        for (const QString& l : t.linhas)
            if (entrada.match(l).hasMatch()) ++entradas;
        EXPECT_EQ(entradas, 80) << t.linhas.join("\n").toStdString();
        EXPECT_EQ(t.conta("Total do Dia"), 28);
        EXPECT_EQ(t.conta(u("Total do Mês de Maio")), 1);
        // Each line's amount, each day's two totals (12 days of two batches
        // print the doubled figure) and the month's two.
        EXPECT_EQ(t.conta("9.999.999.999.999,99"), 80 + 2 * 16);
        EXPECT_EQ(t.conta("19.999.999.999.999,98"), 2 * 12);
        EXPECT_EQ(t.conta("399.999.999.999.999,60"), 2);
        const QStringList fora = t.foraDe(test::AreaImpressaoPdf(int(o)));
        EXPECT_TRUE(fora.isEmpty()) << fora.mid(0, 5).join("\n").toStdString();
    }
    // The registration counts what was printed: 80 entry lines and their histories.
    print::RecordingPrinter p;
    const ResultadoLivro r = imprime(p, criterios(true));
    EXPECT_EQ(r.linhas, 80);
    RegistraLivroDiario(banco(), criterios(true), LeDadosLivro(banco(), "01"), r);
    EXPECT_EQ(um("SELECT COUNT(*) FROM DIARIO"), "80");
}
