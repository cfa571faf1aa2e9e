/*
 * Checks which changes to a company's data are logged, and that the data and its log are saved
 * together or not at all. One comparison takes the values before and after and yields a list of
 * changes, each with an operation code, the original and the new value. The alteration receives
 * the earlier values from its caller and returns the same kind of list.
 */
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "company/DadosEmpresa.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace zeko;
using company::Alteracao;
using company::ValoresLogados;

TEST(DadosEmpresa, OnlyChangedLoggedValuesAreLoggedInTheirOrder) {
    const ValoresLogados antes{"011222333000181", "IE1", "", "C", "00001", "R$", "00", "00", "N"};
    ValoresLogados mesmo = antes;
    // Values padded with trailing blanks, as fixed-width columns may return them, count as equal,
    // and an all-blank value equals an empty one.
    mesmo.ies = QString("IE1").leftJustified(20);
    mesmo.muni = QString(20, ' ');
    mesmo.moeda = "R$   ";
    mesmo.endCobranca = "00  ";
    EXPECT_TRUE(company::AlteracoesLogadas(antes, mesmo).isEmpty());

    // The fields are changed in another order than the expected one, so the list's order cannot
    // come from the order of assignment.
    ValoresLogados depois = antes;
    depois.usaVxi = "S";
    depois.moeda = "US$  ";
    depois.cgc = "011444777000161";
    depois.endPagamento = "01";
    const QList<Alteracao> m = company::AlteracoesLogadas(antes, depois);
    ASSERT_EQ(m.size(), 4);
    const QStringList ops{m[0].operacao, m[1].operacao, m[2].operacao, m[3].operacao};
    EXPECT_EQ(ops, (QStringList{"ALTCGC", "ALTMOEDA", "ALTENDPGTO", "ALTUSAVXI"}));
    EXPECT_EQ(m[3].original, "N");
    EXPECT_EQ(m[3].novo, "S");
}

TEST(DadosEmpresa, AnAlterationWhoseLogFailsLeavesTheCompanyUnchanged) {
    test::TestDb t;
    t.installAsSession();
    banco().execute("INSERT INTO Empresa (Codigo, Nome, CGC, MOEDAPADRAO) VALUES ('01', 'ANTES', '11222333000181', 'R$')");
    company::DadosEmpresa d;
    d.codigo = "01";
    d.nome = "DEPOIS";
    d.logados = {"011222333000181", "", "", "C", "00001", "US$", "00", "00", "N"};
    const ValoresLogados antigos{"011222333000181", "", "", "C", "00001", "R$", "00", "00", "N"};
    // A user id wider than its log column makes the log row fail.
    sessao().UsuarioMatricula = QString(16, 'U');
    EXPECT_ANY_THROW(company::AlteraEmpresa(d, antigos));
    db::Recordset rs = banco().snapshot("SELECT Nome, MOEDAPADRAO FROM Empresa");
    // The name is not a logged value, yet it must be undone too, since it belongs to the same
    // save.
    EXPECT_EQ(rs["Nome"].toString(), "ANTES");
    EXPECT_EQ(rs["MOEDAPADRAO"].toString(), "R$");
    EXPECT_EQ(banco().snapshot("SELECT COUNT(*) AS n FROM LOGEMPRESA")["n"].toInt(), 0);

    sessao().UsuarioMatricula = "USR01";
    const QList<Alteracao> m = company::AlteraEmpresa(d, antigos);
    // Only the currency is reported: the name changes without a log entry.
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(banco().snapshot("SELECT MOEDAPADRAO FROM Empresa")["MOEDAPADRAO"].toString(), "US$");
    EXPECT_EQ(banco().snapshot("SELECT COUNT(*) AS n FROM LOGEMPRESA")["n"].toInt(), 1);
    sessao().reset();
}
