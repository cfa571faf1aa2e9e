// The journal-batch check: the verdict of each batch against its declared
// value (equal, credit short, debit over, declared count differing, a line
// whose account left the chart, a batch without lines), a batch per page with
// the batch line repeated after a break, and the summed form.
#include "accounting/reports/ConferenciaLote.h"

#include "common/Sessao.h"
#include "platform/print/Printer.h"
#include "support/SessaoTeste.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;

class ConferenciaLote : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        for (const char* sql : {
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) VALUES"
                 " ('01', '001', '1101000001', 'CAIXA', '5'), ('01', '001', '2101000001', 'FORNECEDOR', '5')",
                 "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, QTDELINHAS, VALOR, MATRCAD,"
                 " CADASTRO, ULTATUAL, MATREFE, EFETIVADO, LOTERATEIO, LOTEENCANUAL) VALUES"
                 " ('01', '001', 'A1', 'IGUAL', 2, 100, 'ANA', '2025-01-02 00:00:00', NULL, 'BETO',"
                 " '2025-01-05 00:00:00', 'N', 'N'),"
                 " ('01', '001', 'A2', 'CREDITO CURTO', 2, 100, 'ANA', '2025-01-02 00:00:00', '2025-01-03 00:00:00',"
                 " NULL, NULL, 'N', 'N'),"
                 " ('01', '001', 'A3', 'DEBITO A MAIS', 2, 100, 'ANA', '2025-01-02 00:00:00', NULL, NULL, NULL, 'N', 'N'),"
                 " ('01', '001', 'A4', 'CONTAGEM DIFERE', 7, 100, 'ANA', '2025-01-02 00:00:00', NULL, NULL, NULL, 'N',"
                 " 'N'),"
                 " ('01', '001', 'A5', 'CONTA FORA', 2, 100, 'ANA', '2025-01-02 00:00:00', NULL, NULL, NULL, 'N', 'N'),"
                 " ('01', '001', 'A6', 'VAZIO', 0, 50, 'ANA', '2025-01-02 00:00:00', NULL, NULL, NULL, 'N', 'N'),"
                 " ('01', '002', 'A1', 'OUTRO PLANO', 1, 1, 'ANA', '2025-01-02 00:00:00', NULL, NULL, NULL, 'N', 'N')",
                 "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO,"
                 " DATAREFERENCIA, VALOR, SINAL, CODIGOUNIDADE, APLICACAO, CODIGOCENTRO, CODIGODOCUMENTO,"
                 " NUMERODOCUMENTO, MANUAL, DATACAD, MATRCAD, DATAALT, MATRALT) VALUES"
                 " ('01', '001', 'A1', '00001', '1101000001', '2025-01-02', '2025-01-31', 100, 'D', 'UN1', 'APL',"
                 " 'CC1', 'NF', '123', 'S', '2025-01-02 00:00:00', 'ANA', NULL, NULL),"
                 " ('01', '001', 'A1', '00002', '2101000001', '2025-01-02', NULL, 100, 'C', NULL, NULL, NULL, NULL,"
                 " NULL, 'S', '2025-01-02 00:00:00', 'ANA', '2025-01-04 00:00:00', 'CARLA'),"
                 " ('01', '001', 'A2', '00001', '1101000001', '2025-01-02', NULL, 100, 'D', NULL, NULL, NULL, NULL,"
                 " NULL, 'S', NULL, NULL, NULL, NULL),"
                 " ('01', '001', 'A2', '00002', '2101000001', '2025-01-02', NULL, 90, 'C', NULL, NULL, NULL, NULL,"
                 " NULL, 'S', NULL, NULL, NULL, NULL),"
                 " ('01', '001', 'A3', '00001', '1101000001', '2025-01-02', NULL, 120, 'D', NULL, NULL, NULL, NULL,"
                 " NULL, 'S', NULL, NULL, NULL, NULL),"
                 " ('01', '001', 'A3', '00002', '2101000001', '2025-01-02', NULL, 100, 'C', NULL, NULL, NULL, NULL,"
                 " NULL, 'S', NULL, NULL, NULL, NULL),"
                 " ('01', '001', 'A4', '00001', '1101000001', '2025-01-02', NULL, 100, 'D', NULL, NULL, NULL, NULL,"
                 " NULL, 'S', NULL, NULL, NULL, NULL),"
                 " ('01', '001', 'A4', '00002', '2101000001', '2025-01-02', NULL, 100, 'C', NULL, NULL, NULL, NULL,"
                 " NULL, 'S', NULL, NULL, NULL, NULL),"
                 " ('01', '001', 'A5', '00001', '1101000001', '2025-01-02', NULL, 100, 'D', NULL, NULL, NULL, NULL,"
                 " NULL, 'S', NULL, NULL, NULL, NULL),"
                 " ('01', '001', 'A5', '00002', '9999999999', '2025-01-02', NULL, 100, 'C', NULL, NULL, NULL, NULL,"
                 " NULL, 'S', NULL, NULL, NULL, NULL),"
                 " ('01', '002', 'A1', '00001', '1101000001', '2025-01-02', NULL, 1, 'D', NULL, NULL, NULL, NULL,"
                 " NULL, 'S', NULL, NULL, NULL, NULL)",
                 "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO)"
                 " VALUES ('01', '001', 'A1', '00001', '001', 'VENDA A VISTA'), ('01', '001', 'A1', '00001', '002',"
                 " '   '), ('01', '001', 'A1', '00001', '003', 'NOTA 123')",
             })
            db_.db().execute(QString::fromUtf8(sql));
    }

    static CriteriosConferenciaLote criterios(bool sintetico = false) {
        CriteriosConferenciaLote c;
        c.empresa = "01";
        c.plano = "001";
        c.descricaoPlano = "PLANO GERAL";
        c.moeda = "R$";
        c.loteInicial = QString(10, ' ');
        c.loteFinal = "ZZZZZZZZZZ";
        c.sintetico = sintetico;
        return c;
    }

    // The report on the recording printer; `fonte` makes pages short.
    print::RecordingPrinter imprime(const CriteriosConferenciaLote& c, double fonte = 8) {
        print::RecordingPrinter p;
        p.setOrientation(print::Orientation::Landscape);
        reports::ParametrosRelatorio par = ParametrosConferenciaLote(c.sintetico);
        par.tamanhoFonte = fonte;
        ImpressaoConferenciaLote impressao(c);
        QuadroRelatorio q(p, par, QString::fromUtf8("7.4.2- Conferência do Lote"), "EMPRESA TESTE",
                          QDateTime(QDate(2025, 2, 3), QTime(9, 5)), impressao.cabecalho());
        q.inicia();
        impressao.imprime(q, LeConferenciaLote(db_.db(), c));
        return p;
    }
};

// The verdict's line of each batch: its page, the totals and the verdict.
TEST_F(ConferenciaLote, VerdictAgainstTheDeclaredValue) {
    const struct Caso {
        const char* lote;
        const char* totais;
        const char* veredito;
    } casos[] = {
        {"A1", "100,00 100,00", "CORRETO Diferença: 0,00 0,00"},
        {"A2", "100,00 90,00", "INCORRETO Diferença: 0,00 10,00"},
        {"A3", "120,00 100,00", "INCORRETO Diferença: -20,00 0,00"},
        // The declared count takes no part.
        {"A4", "100,00 100,00", "CORRETO Diferença: 0,00 0,00"},
        // The line whose account is not in the chart is counted.
        {"A5", "100,00 100,00", "CORRETO Diferença: 0,00 0,00"},
        // No lines: zero totals against the declared 50,00.
        {"A6", "0,00 0,00", "INCORRETO Diferença: 50,00 50,00"},
    };
    for (bool sintetico : {false, true}) {
        const print::RecordingPrinter p = imprime(criterios(sintetico));
        ASSERT_EQ(p.pageCount(), 6) << "a batch per page, the other plan's left out";
        for (int i = 0; i < 6; ++i) {
            const Caso& k = casos[i];
            SCOPED_TRACE(std::string(k.lote) + (sintetico ? " sintético" : " analítico"));
            const QStringList l = p.pageLines(i + 1);
            ASSERT_GE(l.size(), 3);
            EXPECT_TRUE(l.value(l.size() - 3).trimmed() == "----------------  ----------------");
            EXPECT_EQ(l.value(l.size() - 2).simplified().toStdString(), k.totais);
            EXPECT_EQ(l.value(l.size() - 1).simplified().toStdString(),
                      QString::fromUtf8("Situação: %1").arg(QString::fromUtf8(k.veredito)).toStdString());
            // The batch line under the column headings of the batch.
            EXPECT_TRUE(l.value(4).startsWith(k.lote)) << l.value(4).toStdString();
        }
    }
}

// Texts at their 1-based columns.
QString colunas(std::initializer_list<std::pair<int, const char*>> campos) {
    QString s;
    for (const auto& [coluna, t] : campos) s = s.leftJustified(coluna - 1) + QString::fromUtf8(t);
    return s;
}

TEST_F(ConferenciaLote, AnalyticPageReadsAsLaidOut) {
    CriteriosConferenciaLote c = criterios();
    c.loteFinal = "A1        ";
    const print::RecordingPrinter p = imprime(c);
    ASSERT_EQ(p.pageCount(), 1);
    const QStringList l = p.pageLines(1);
    const QStringList esperado{
        colunas({{1, "CTB -7.4.2- EMPRESA TESTE"}, {139, "PÁGINA :"}, {151, "    1"}}),
        colunas({{1, "CONFERÊNCIA DOS LOTES DE LANÇAMENTO ANALÍTICO"}, {133, "DATA :"}, {140, "03/02/2025 09:05"}}),
        "PLANO: 001-PLANO GERAL MOEDA: R$",
        colunas({{1, "LOTE"},
                 {12, "DESCRIÇÃO"},
                 {63, "CADASTRO"},
                 {90, "ULT. ALT."},
                 {101, "EFETIVADO"},
                 {125, "RAT/ENC"},
                 {133, "LINHAS"},
                 {143, "VALOR DE CAPA"}}),
        // No last change: nothing under "ULT. ALT.".
        colunas({{1, "A1"},
                 {12, "IGUAL"},
                 {63, "02/01/2025"},
                 {74, "ANA"},
                 {101, "05/01/2025"},
                 {112, "BETO"},
                 {128, "N"},
                 {130, "N"},
                 {138, "2"},
                 {150, "100,00"}}),
        colunas({{1, "LINHA"},
                 {7, "CÓDIGO DA CONTA"},
                 {23, "LANÇAMENTO"},
                 {34, "REFÊRENCIA"},
                 {45, "UNIDADE"},
                 {54, "APLICAÇÃO"},
                 {70, "CENTRO CTB"},
                 {81, "DOCUMENTO"},
                 {92, "NÚMERO"},
                 {132, "DÉBITO"},
                 {149, "CRÉDITO"}}),
        colunas({{23, "CADASTRO"}, {50, "ULT. ALTERAÇÃO"}, {77, "TIPO DE LANÇAMENTO"}}),
        colunas({{1, "00001"},
                 {7, "1.1.01.000001"},
                 {23, "02/01/2025"},
                 {34, "31/01/2025"},
                 {45, "UN1"},
                 {54, "APL"},
                 {70, "CC1"},
                 {81, "NF"},
                 {92, "123"},
                 {132, "100,00"},
                 {152, "0,00"}}),
        colunas({{23, "02/01/2025"}, {34, "ANA"}, {77, "S"}}),
        colunas({{23, "CAIXA"}}),
        // The blank history line between these two is skipped.
        colunas({{23, "VENDA A VISTA"}}),
        colunas({{23, "NOTA 123"}}),
        colunas({{1, "00002"}, {7, "2.1.01.000001"}, {23, "02/01/2025"}, {134, "0,00"}, {150, "100,00"}}),
        colunas({{23, "02/01/2025"}, {34, "ANA"}, {50, "04/01/2025"}, {61, "CARLA"}, {77, "S"}}),
        colunas({{23, "FORNECEDOR"}}),
        colunas({{122, "----------------  ----------------"}}),
        colunas({{132, "100,00"}, {150, "100,00"}}),
        colunas({{82, "Situação:"}, {93, "CORRETO"}, {108, "Diferença:"}, {134, "0,00"}, {152, "0,00"}}),
    };
    ASSERT_EQ(l.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(l[i].toStdString(), esperado[i].toStdString()) << i + 1;
}

// Short pages: the lines of a batch go on under a header that repeats the
// batch line; the totals that no longer fit go to a page without it.
TEST_F(ConferenciaLote, BreaksRepeatTheBatchLineButNotBeforeTheTotals) {
    CriteriosConferenciaLote c = criterios();
    c.loteFinal = "A1        ";
    // Landscape at size 24: 11,000 / 576 = 19 lines a page, 13 for the header.
    const print::RecordingPrinter p = imprime(c, 24);
    ASSERT_EQ(p.pageCount(), 3);
    EXPECT_TRUE(p.pageLines(2).value(4).startsWith("A1")) << "the batch line again";
    EXPECT_TRUE(p.pageLines(2).value(7).startsWith("00002"));
    const QStringList p3 = p.pageLines(3);
    EXPECT_TRUE(p3.value(4).startsWith("LINHA")) << "no batch line above the totals";
    EXPECT_TRUE(p3.last().contains("CORRETO"));
}

TEST_F(ConferenciaLote, SummedPerDateAccountAndSign) {
    db_.db().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                     "DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'A4', '00003', '1101000001', '2025-01-02', "
                     "5, 'D'), ('01', '001', 'A4', '00004', '1101000001', '2025-01-02', 7, 'D')");
    CriteriosConferenciaLote c = criterios(true);
    c.loteInicial = c.loteFinal = "A4        ";
    const QStringList l = imprime(c).pageLines(1);
    EXPECT_EQ(l.value(5).trimmed().left(15), QString::fromUtf8("CÓDIGO DA CONTA"));
    EXPECT_EQ(l.value(6).simplified(), "1.1.01.000001 02/01/2025 CAIXA 3 112,00 0,00");
    EXPECT_EQ(l.value(7).simplified(), "2.1.01.000001 02/01/2025 FORNECEDOR 1 0,00 100,00");
    EXPECT_EQ(l.last().simplified(), QString::fromUtf8("Situação: INCORRETO Diferença: -12,00 0,00"));
}

} // namespace
} // namespace zeko::accounting
