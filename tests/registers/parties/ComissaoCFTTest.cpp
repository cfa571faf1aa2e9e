#include "registers/parties/ComissaoCFT.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

TEST(ComissaoCFT, Percentages) {
    const struct {
        const char* texto;
        const char* tipo;
        bool aceito;
        qint64 centesimos;
    } casos[] = {
        {"0", "R", true, 0},
        {"100", "R", true, 10000},
        {"100,01", "R", false, 0},
        {"-1", "R", false, 0},
        {"2,5", "R", true, 250},
        {"5.00", "R", true, 500},
        {"2,555", "R", false, 0},
        {"abc", "R", false, 0},
        {"", "R", false, 0},
        {"abc", "C", true, 0},
        {"", "C", true, 0},
        {"101", "C", false, 0},
    };
    for (const auto& c : casos) {
        Money v = Money::fromInteger(7);
        const FalhaCFT f = VerificaPercentualComissao(u(c.texto), c.tipo, &v);
        EXPECT_EQ(!f, c.aceito) << c.texto << " " << c.tipo;
        if (f) {
            EXPECT_EQ(f.mensagem, u("Percentual de Comissão inválido."));
        } else EXPECT_EQ(v.units(), c.centesimos * 100) << c.texto;
    }
}

TEST(ComissaoCFT, CodesAndTheRepresentativesType) {
    test::TestDb t;
    t.installAsSession();
    t.db().execute("INSERT INTO GRLAZONA (AZONA_CODIGO, AZONA_DESCRICAO) VALUES ('Z1', 'NORTE')");
    t.db().execute("INSERT INTO GRLATICO (ATICO_CODIGO, ATICO_DESCRICAO) VALUES ('V', 'VENDA')");
    ComissaoCFT c;
    c.tipo = "C";
    c.codigo = "00001";
    c.zona = "";
    c.mercado = "  ";
    c.tipoComissao = "";
    ASSERT_FALSE(ValidaComissao(c, ""));
    EXPECT_EQ(c.zona, u("  "));
    EXPECT_EQ(c.mercado, QString(10, ' '));
    EXPECT_EQ(c.tipoComissao, u(" "));
    c.tipo = "R";
    EXPECT_EQ(ValidaComissao(c, "1").mensagem, u("Tipo de Comissão inválida para o representante. Verifique e corrija"));
    c.tipoComissao = "X";
    EXPECT_EQ(ValidaComissao(c, "1").mensagem, u("Tipo de Comissão inválida. Verifique e corrija"));
    c.zona = "Z2";
    EXPECT_EQ(ValidaComissao(c, "1").mensagem, u("Zona de Atuação não cadastrada. Verifique e corrija"));
    c.zona = "Z1";
    c.tipoComissao = "V";
    QString descricao;
    EXPECT_FALSE(VerificaZonaComissao(c.zona, &descricao));
    EXPECT_EQ(descricao, u("NORTE"));
    ASSERT_FALSE(ValidaComissao(c, "12,5"));
    IncluiComissao(c, QDate(2026, 12, 14), "ANA");
    EXPECT_EQ(t.db().snapshot("SELECT ADREP_ZONA_ATUA || '|' || ADREP_TIPO_COMI || '|' || ADREP_DATA_ULT_ATU || '|' || "
                              "ADREP_MATRICULA || '|' || LENGTH(ADREP_MERCADO) FROM SUPADREP")
                  .field(0)
                  .toString(),
              test::ComoDevolvido(t.db(), u("Z1|V|20261214|ANA            |10")));
    EXPECT_EQ(t.db().snapshot("SELECT ADREP_PERC_COMI FROM SUPADREP").field(0).toMoney(), *Money::parseBr("12,5"));
}

// The row is shared by every company, but only the current company's
// documents of the party keep it.
TEST(ComissaoCFT, DeletionIsRefusedWhileTheCompanyHasDocumentsOfTheParty) {
    test::TestDb t;
    t.installAsSession();
    t.db().execute("INSERT INTO SUPADREP (ADREP_TIPO, ADREP_CODIGO) VALUES ('R', '00001')");
    t.db().execute("INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, "
                   "Serie, Numero) VALUES ('02', '01', 'R', '00001', 'NF', '1', '1')");
    EXPECT_TRUE(ExcluiDadosComissao("01", "R", "00001"));
    EXPECT_TRUE(t.db().snapshot("SELECT * FROM SUPADREP").eof());
    t.db().execute("INSERT INTO SUPADREP (ADREP_TIPO, ADREP_CODIGO) VALUES ('R', '00001')");
    EXPECT_FALSE(ExcluiDadosComissao("02", "R", "00001"));
    EXPECT_FALSE(t.db().snapshot("SELECT * FROM SUPADREP").eof());
}

} // namespace
} // namespace zeko::registers
