#include "registers/units/ListaCategorias.h"

#include "platform/print/Printer.h"
#include "support/TestDb.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

TEST(ListaCategorias, AttributeTextFollowsTheBoxes) {
    const struct {
        std::array<bool, 8> a;
        const char* texto;
    } casos[] = {
        {{true, true, true, true, true, true, true, true}, "- ATIVAS - INATIVAS - RECEITA - DESPESA "},
        {{}, "- TODAS"},
        {{false, false, false, false, false, false, true, false}, "- TODAS- SEM ADIANT. "},
        {{true, false, false, true, true, false, false, true}, "- ATIVAS - DESPESA - COM ADIANT. - SEM TRANSF. "},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoAtributos(c.a), u(c.texto));
}

struct ListaCategoriasDados : ::testing::Test {
    void SetUp() override {
        auto& db = t.db();
        db.execute("INSERT INTO ClasseCategoria (Codigo, Nome) VALUES ('01', 'GERAIS'), ('02', 'PESSOAL')");
        db.execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO) VALUES "
                   "('01', '001', '4101000002', 'ALUGUEIS'), ('01', '001', '4101000001', 'SALARIOS')");
        db.execute("INSERT INTO Categoria (Codigo, Nome, Grupo, Inativa, ContaContabil, Classe, PermAdiant, PermTransf) "
                   "VALUES ('10', 'ALUGUEL', 'D', '0', '4101000002', '01', 'N', 'N'), "
                   "('11', 'SALARIO', 'D', '1', '4101000001', '01', 'S', 'N'), "
                   "('20', 'VENDAS', 'R', '0', '3101000001', '02', 'N', 'S'), "
                   "('30', 'SEM GRUPO', 'D', '0', '4101000001', '99', 'N', 'N')");
    }
    CriteriosCategorias todos() const {
        CriteriosCategorias c{"  ", "ZZ", "  ", "ZZ", {}};
        c.atributos.fill(true);
        return c;
    }
    test::TestDb t;
};

// Expenses first, then by group and account; a missing account prints blank.
TEST_F(ListaCategoriasDados, RowsByClassGroupAndAccount) {
    const auto l = LeCategorias(t.db(), todos(), "01", "001");
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].categoria, "11");
    EXPECT_EQ(l[1].categoria, "10");
    EXPECT_EQ(l[2].categoria, "20");
    EXPECT_EQ(l[2].descricaoConta, QString(50, ' '));
    CriteriosCategorias c = todos();
    c.atributos = {};
    c.atributos[6] = true;
    EXPECT_EQ(LeCategorias(t.db(), c, "01", "001").size(), 2u);
    c = todos();
    c.grupoInicial = "02";
    EXPECT_EQ(LeCategorias(t.db(), c, "01", "001").size(), 1u);
}

TEST_F(ListaCategoriasDados, PagesLineByLine) {
    print::RecordingPrinter impressora;
    impressora.setOrientation(print::Orientation::Landscape);
    const CriteriosCategorias c = todos();
    reports::QuadroRelatorio q(impressora, ParametrosListaCategorias(), "1.3.2- Categoria", "EMPRESA 01",
                               QDateTime(QDate(2026, 3, 5), QTime(9, 30)),
                               [c](reports::QuadroRelatorio& r) { CabecalhoListaCategorias(r, c); });
    q.inicia();
    ImprimeCategorias(q, LeCategorias(t.db(), c, "01", "001"));
    const QStringList p = impressora.pageLines(1);
    ASSERT_GE(p.size(), 4) << p.join(QChar(10)).toStdString();
    EXPECT_TRUE(p[1].startsWith(u("RELAÇÃO DE CATEGORIAS - ATIVAS - INATIVAS - RECEITA - DESPESA"))) << p[1].toStdString();
    EXPECT_TRUE(p[1].contains("DATA : 05/03/2026 09:30"));
    EXPECT_EQ(p[2], u("CATEGORIA DE :    ATÉ ZZ       GRUPO DE :    ATÉ ZZ"));
    EXPECT_TRUE(p[3].startsWith("TIPO    GRUPO"));
    const QStringList corpo = p.mid(4);
    // The recorder keeps the printed lines; the blank line before each class is not one.
    ASSERT_EQ(corpo.size(), 3) << p.join('\n').toStdString();
    EXPECT_EQ(corpo[0].left(48), "DESPESA 01 GERAIS                         11 SAL");
    EXPECT_EQ(corpo[0].mid(143).trimmed(), "N   S    N");
    EXPECT_EQ(corpo[1], QString(42, ' ') + "10 ALUGUEL" + QString(24, ' ') + "4101000002      ALUGUEIS" +
                            QString(43, ' ') + "S   N    N");
    EXPECT_EQ(corpo[2].left(48), "RECEITA 02 PESSOAL                        20 VEN");
}

TEST_F(ListaCategoriasDados, NothingSelectedSaysSo) {
    print::RecordingPrinter impressora;
    CriteriosCategorias c = todos();
    c.categoriaInicial = "50";
    reports::QuadroRelatorio q(impressora, ParametrosListaCategorias(), "1.3.2- Categoria", "EMPRESA 01",
                               QDateTime::currentDateTime(),
                               [c](reports::QuadroRelatorio& r) { CabecalhoListaCategorias(r, c); });
    q.inicia();
    ImprimeCategorias(q, LeCategorias(t.db(), c, "01", "001"));
    EXPECT_EQ(impressora.pageLines(1).last(), " Sem registros a imprimir");
}

} // namespace
} // namespace zeko::registers
