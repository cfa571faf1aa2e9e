#include "accounting/common/ContaLancavel.h"
#include "platform/db/Database.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::accounting;

// The one check of a posting account: exists, active, last grade; by its code
// or by its reduced code.
TEST(ContaLancavel, ExistsActiveAndOfTheLastGrade) {
    test::TestDb t;
    for (const char* sql : {
             "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, SINAL, GRAU, CODIGOREDUZIDO, "
             "EXIGEAPLICACAO, EXIGECCUSTO, INATIVA) VALUES ('01', '001', '1101010001', 'CAIXA', 'D', '5', '000101', "
             "'S', 'N', 'N')",
             "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, SINAL, GRAU, CODIGOREDUZIDO, "
             "EXIGEAPLICACAO, EXIGECCUSTO, INATIVA) VALUES ('01', '001', '1101', 'DISPONIVEL', 'D', '3', '000011', "
             "'N', 'S', 'N')",
             "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, SINAL, GRAU, CODIGOREDUZIDO, "
             "EXIGEAPLICACAO, EXIGECCUSTO, INATIVA) VALUES ('01', '001', '1101010002', 'ANTIGA', 'C', '5', "
             "'000102', 'N', 'S', 'S')",
         })
        t.db().execute(sql);
    using S = ContaLancavel::Situacao;
    struct Caso {
        const char* empresa;
        const char* plano;
        const char* codigo;
        CodigoConta por;
        S situacao;
        const char* conta;
        const char* descricao;
    };
    const Caso casos[] = {
        {"01", "001", "1101010001", CodigoConta::Completo, S::Lancavel, "1101010001", "CAIXA"},
        {"01", "001", "000101", CodigoConta::Reduzido, S::Lancavel, "1101010001", "CAIXA"},
        {"01", "001", "1101      ", CodigoConta::Completo, S::Sintetica, "1101      ", "DISPONIVEL"},
        {"01", "001", "000011", CodigoConta::Reduzido, S::Sintetica, "1101      ", "DISPONIVEL"},
        {"01", "001", "1101010002", CodigoConta::Completo, S::Inexistente, "", ""}, // inactive
        {"01", "001", "1101010009", CodigoConta::Completo, S::Inexistente, "", ""},
        {"01", "002", "1101010001", CodigoConta::Completo, S::Inexistente, "", ""}, // another plan
        {"02", "001", "1101010001", CodigoConta::Completo, S::Inexistente, "", ""}, // another company
        {"01", "001", "1101010001", CodigoConta::Reduzido, S::Inexistente, "", ""},
    };
    for (const Caso& c : casos) {
        const ContaLancavel a = LeContaLancavel(t.db(), c.empresa, c.plano, c.codigo, c.por);
        const QString caso = QString("%1/%2/%3").arg(c.empresa, c.plano, c.codigo);
        EXPECT_EQ(a.situacao, c.situacao) << caso.toStdString();
        EXPECT_EQ(a.achou(), c.situacao != S::Inexistente) << caso.toStdString();
        EXPECT_EQ(a.lancavel(), c.situacao == S::Lancavel) << caso.toStdString();
        EXPECT_EQ(a.conta, QString(c.conta)) << caso.toStdString();
        EXPECT_EQ(a.descricao, QString(c.descricao)) << caso.toStdString();
    }
    const ContaLancavel caixa = LeContaLancavel(t.db(), "01", "001", "1101010001");
    EXPECT_EQ(caixa.sinal, "D");
    EXPECT_TRUE(caixa.exigeAplicacao);
    EXPECT_FALSE(caixa.exigeCCusto);
    const ContaLancavel grupo = LeContaLancavel(t.db(), "01", "001", "1101      ");
    EXPECT_FALSE(grupo.exigeAplicacao);
    EXPECT_TRUE(grupo.exigeCCusto);
    // A failed read is an error, never "not found".
    t.db().execute("DROP TABLE PLANODETALHE");
    EXPECT_ANY_THROW(LeContaLancavel(t.db(), "01", "001", "1101010001"));
}
