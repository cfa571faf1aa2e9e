#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/LogOperacoes.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

class LogOperacoesTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        // One row of each type over three days, another company's row, texts padded as stored.
        struct {
            const char *data, *tipo, *operacao, *descricao;
        } linhas[] = {
            {"2024-02-29 23:59:59", "1", "IMPORTACAO", "LOTE 1"},
            {"2024-03-01 00:00:00", "2", "DESFAZ", "CP 01/03"},
            {"2024-03-01 12:30:00", "3", "IMPORT", "CONTAB 50%"},
            {"2024-03-01 23:59:59", "4", "EXCLUSAO", "LOTE_2"},
            {"2024-03-02 00:00:00", "5", "INCLUSAO AUX", "AUX"},
            {"2024-03-02 08:00:00", "8", "EXCLUSAO AUX", "AUX X"},
        };
        for (const auto& l : linhas)
            sql("INSERT INTO LOGCONTABIL VALUES ('01', ?, ?, ?, ?, 'ANA')",
                {l.data, l.tipo, QString(l.operacao).leftJustified(40), QString(l.descricao).leftJustified(100)});
        sql("INSERT INTO LOGCONTABIL VALUES ('02', '2024-03-01 10:00:00', '3', 'IMPORT', 'OUTRA', 'ANA')");
    }
    // The operations listed, newest first.
    QString lista(const FiltroLog& f) {
        QStringList l;
        for (const LinhaLog& r : LeLogContabil("01", f)) l << r.operacao;
        return l.join(",");
    }
};

} // namespace

// Dates bound the day from 00:00:00 to 23:59:59; either end may stay open.
TEST_F(LogOperacoesTest, PeriodOfRegistration) {
    const QDate d1(2024, 3, 1);
    struct Caso {
        QDate inicial, final;
        const char* esperado;
    } casos[] = {
        {d1, d1, "EXCLUSAO,IMPORT,DESFAZ"},
        {d1, {}, "EXCLUSAO AUX,INCLUSAO AUX,EXCLUSAO,IMPORT,DESFAZ"},
        {{}, d1, "EXCLUSAO,IMPORT,DESFAZ,IMPORTACAO"},
        {{}, {}, "EXCLUSAO AUX,INCLUSAO AUX,EXCLUSAO,IMPORT,DESFAZ,IMPORTACAO"},
    };
    for (const Caso& c : casos) {
        FiltroLog f;
        f.inicial = c.inicial;
        f.final = c.final;
        EXPECT_EQ(lista(f), c.esperado);
    }
    const QList<LinhaLog> r = LeLogContabil("01", FiltroLog{});
    EXPECT_EQ(r.first().data, QDateTime(QDate(2024, 3, 2), QTime(8, 0)));
    EXPECT_EQ(r.first().descricao, "AUX X");
    EXPECT_EQ(r.first().matricula, "ANA");
}

// Each box leaves out its types; the auxiliary box all four of its types.
TEST_F(LogOperacoesTest, KindsOfOperation) {
    FiltroLog f;
    f.auxiliar = false;
    EXPECT_EQ(lista(f), "EXCLUSAO,IMPORT,DESFAZ,IMPORTACAO");
    f.importado = f.contabiliza = false;
    EXPECT_EQ(lista(f), "EXCLUSAO,DESFAZ");
    f.desfaz = f.exclusaoLote = false;
    EXPECT_EQ(lista(f), "");
}

// The user's "%" and "_" are wildcards; without them the match is exact; a
// quote is only a character of the bound value.
TEST_F(LogOperacoesTest, TextPatterns) {
    struct Caso {
        const char *assunto, *historico, *esperado;
    } casos[] = {
        {"IMPORT%", "", "IMPORT,IMPORTACAO"},
        {"IMPORT", "", "IMPORT"},
        {"%AUX", "", "EXCLUSAO AUX,INCLUSAO AUX"},
        {"", "LOTE__", "EXCLUSAO,IMPORTACAO"},
        {"", "LOTE_2", "EXCLUSAO"},
        {"", "%50%", "IMPORT"},
        {"", "x' OR '1'='1", ""},
        {"EXCLUSAO%", "AUX%", "EXCLUSAO AUX"},
    };
    for (const Caso& c : casos) {
        FiltroLog f;
        f.assunto = c.assunto;
        f.historico = c.historico;
        EXPECT_EQ(lista(f), c.esperado) << c.assunto << " / " << c.historico;
    }
}

// The printed header names the period, the kinds ticked and the text criteria;
// each row takes two lines kept on one page.
TEST_F(LogOperacoesTest, PrintedHeaderAndRows) {
    FiltroLog f;
    f.inicial = QDate(2024, 3, 1);
    f.desfaz = f.contabiliza = f.auxiliar = false;
    f.assunto = "IMP%";
    const QStringList h = CabecalhoLog(f, QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
    EXPECT_TRUE(h[0].startsWith(QString::fromUtf8("HISTÓRICO DE OPERAÇÕES COM LANÇAMENTOS")));
    EXPECT_EQ(h[0].mid(132), "DATA : 05/03/2024 09:07");
    EXPECT_EQ(h[2], QString("REGISTRO A PARTIR DE: 01/03/2024").leftJustified(39) +
                        QString::fromUtf8("OPERAÇÕES - IMPORTAÇÃO DE LOTES- EXC. DE LOTE IMPORTADO"));
    EXPECT_EQ(h[3], QString::fromUtf8("SELECIONADO POR OPERAÇÃO "));
    EXPECT_EQ(CabecalhoLog(FiltroLog{}, {})[2].left(17), "TODOS OS REGISTRO");

    const std::vector<reports::LinhaRelatorio> l = LinhasLog(LeLogContabil("01", FiltroLog{}));
    ASSERT_EQ(l.size(), 12u);
    EXPECT_EQ(l[0].texto, QString("02/03/2024 08:00:00 ANA").leftJustified(36) + "EXCLUSAO AUX");
    EXPECT_EQ(l[0].reserva, 2);
    EXPECT_EQ(l[1].texto, QString(36, ' ') + "AUX X");
}
