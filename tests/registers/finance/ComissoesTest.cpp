// The commission parameters' rules: brackets of income tax as stored and
// refused, periods against the company's other periods, and withholding codes
// as the return reads them and as the parties' return data keep them.
#include "registers/finance/Comissoes.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/SessaoTeste.h"
#include "common/Textos.h"
#include "common/MostraErro.h"

#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::registers::comissoes;

namespace {
} // namespace

// A monthly income-tax table typed as the clerk types it; the amounts stored,
// worked out by hand: "2.826,65" is 2826.65, "7,5" is 7.50, "169,44" is 169.44,
// and the last bracket ends at "9.999.999.999,99".
TEST(Comissoes, FaixasDeUmaTabelaMensal) {
    const struct {
        const char *inferior, *superior, *percentual, *deducao;
        const char* guardado; // lower|upper|percentage|deduction
    } faixas[] = {
        {"0,01", "2.826,65", "7,5", "169,44", "0.01|2826.65|7.50|169.44"},
        {"2.826,66", "3.751,05", "15", "381,44", "2826.66|3751.05|15.00|381.44"},
        {"3.751,06", "4.664,68", "22,5", "662,77", "3751.06|4664.68|22.50|662.77"},
        {"4.664,69", "9.999.999.999,99", "27,5", "896,00", "4664.69|9999999999.99|27.50|896.00"},
    };
    for (const auto& f : faixas) {
        EXPECT_FALSE(VerificaFaixa({f.inferior, f.superior, f.percentual, f.deducao})) << f.superior;
        QStringList g;
        for (const char* t : {f.inferior, f.superior, f.percentual, f.deducao}) g << ValorFaixa(t)->toPlain(2);
        EXPECT_EQ(g.join('|'), f.guardado);
    }
    // Put back as the grid shows it, an amount reads back as it was.
    EXPECT_EQ(ValorFaixa(ValorFaixa("2826,65")->toBr(2, true)), ValorFaixa("2.826,65"));
    EXPECT_EQ(ValorFaixa("2.826,65")->toBr(2, true), "2.826,65");
}

TEST(Comissoes, FaixasRecusadas) {
    const struct {
        TextosFaixa t;
        CampoFaixa campo;
        const char* mensagem;
    } casos[] = {
        {{"1.000,00", "1.000,00", "10", "0"}, CampoFaixa::Superior, "Limite inferior deve ser menor que o Limite superior. Verifique e corrija"},
        {{"0", "1000", "0", "0"}, CampoFaixa::Percentual, "Percentual de retenção inválido, deve ser maior que zero e menor ou igual a 100."},
        {{"0", "1000", "100,01", "0"}, CampoFaixa::Percentual, "Percentual de retenção inválido, deve ser maior que zero e menor ou igual a 100."},
        {{"0", "10.000.000.000,00", "10", "0"}, CampoFaixa::Superior, "Limite superior excede o valor permitido. Verifique e corrija"},
        {{"10.000.000.000,00", "1", "10", "0"}, CampoFaixa::Inferior, "Limite inferior excede o valor permitido. Verifique e corrija"},
        {{"-1", "1000", "10", "0"}, CampoFaixa::Inferior, "Limite inferior inválido. Verifique e corrija"},
        {{"", "1000", "10", "0"}, CampoFaixa::Inferior, "Limite inferior inválido. Verifique e corrija"},
        {{"0", "mil", "10", "0"}, CampoFaixa::Superior, "Limite superior inválido. Verifique e corrija"},
        {{"0", "1000", "10", "-0,01"}, CampoFaixa::Deducao, "Valor de dedução inválido, verifique e corrija"},
        {{"0", "1000", "10", "1,005"}, CampoFaixa::Deducao, "Valor de dedução inválido, verifique e corrija"},
        {{"0", "1000", "10", "10.000.000.000"}, CampoFaixa::Deducao, "Valor de dedução excede o valor permitido. Verifique e corrija"},
    };
    for (const auto& c : casos) {
        const auto r = VerificaFaixa(c.t);
        ASSERT_TRUE(r) << c.mensagem;
        EXPECT_EQ(r->campo, c.campo) << c.mensagem;
        EXPECT_EQ(r->mensagem, u(c.mensagem));
    }
    // Overlapping brackets and 100 % pass: each bracket stands by itself.
    EXPECT_FALSE(VerificaFaixa({"500", "2.000", "100", "0"}));
    // Enter in the lower limit checks it alone.
    EXPECT_FALSE(VerificaFaixa({"0", "", "", ""}, CampoFaixa::Inferior));

    const struct {
        const char* digitado;
        const char* guardado; // nullptr: refused
    } numeros[] = {{"5", "05"}, {"05", "05"}, {"99", "99"}, {"0", nullptr}, {"", nullptr}, {"100", nullptr}, {"A", nullptr}, {"-1", nullptr}};
    for (const auto& n : numeros) {
        const auto f = NumeroFaixa(n.digitado);
        EXPECT_EQ(f.has_value(), n.guardado != nullptr) << n.digitado;
        if (f && n.guardado) {
            EXPECT_EQ(*f, n.guardado);
        }
    }
}

class PeriodosComissao : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // January and March of 2026 with a gap, and May.
        periodo("01", "000001", QDate(2026, 1, 1), QDate(2026, 1, 31));
        periodo("01", "000002", QDate(2026, 3, 1), QDate(2026, 3, 31));
        periodo("01", "000003", QDate(2026, 5, 1), QDate(2026, 5, 31));
        periodo("02", "000001", QDate(2026, 2, 1), QDate(2026, 2, 28));
    }
    static void periodo(const char* empresa, const char* numero, QDate inicio, QDate termino) {
        banco().execute("INSERT INTO PERIODO (CodigoEmp, Periodo, Descricao, Inicio, Termino, Status) "
                        "VALUES (?, ?, 'P', ?, ?, '1')",
                        {empresa, numero, inicio, termino});
    }
};

TEST_F(PeriodosComissao, DatasContraOsOutrosPeriodosDaEmpresa) {
    const struct {
        const char* caso;
        const char* periodo;
        QDate inicio, termino;
        const char* recusa; // nullptr: accepted
    } casos[] = {
        {"touching 31/01", "000009", {2026, 1, 31}, {2026, 2, 15}, "Data de início inválida, pertence ao período 000001"},
        {"starting 01/02", "000009", {2026, 2, 1}, {2026, 2, 27}, nullptr},
        {"ending on 01/03", "000009", {2026, 2, 1}, {2026, 3, 1}, "Data de término inválida, pertence ao período 000002"},
        {"enclosing the earliest", "000009", {2025, 12, 15}, {2026, 2, 15}, "Datas inválidas, há sobreposição de períodos. Verifique e corrija."},
        {"enclosing a middle one", "000009", {2026, 2, 15}, {2026, 4, 15}, "Datas inválidas, há sobreposição de períodos. Verifique e corrija."},
        {"start equal to end", "000009", {2026, 2, 10}, {2026, 2, 10}, "Data de início deve ser menor a data de término. Verifique e corrija"},
        {"a change over its own dates", "000002", {2026, 2, 20}, {2026, 4, 10}, nullptr},
        {"another company's February", "000009", {2026, 2, 1}, {2026, 2, 28}, nullptr},
    };
    for (const auto& c : casos) {
        const auto r = ConflitoPeriodo("01", c.periodo, c.inicio, c.termino);
        EXPECT_EQ(r.value_or("-"), c.recusa ? u(c.recusa) : QString("-")) << c.caso;
    }
    EXPECT_EQ(ConflitoInicio("02", "000009", QDate(2026, 2, 28)).value_or("-"),
              u("Data de início inválida, pertence ao período 000001"));
    const struct {
        const char* digitado;
        const char* guardado;
    } numeros[] = {{"12", "000012"}, {"999999", "999999"}, {"0", nullptr}, {"", nullptr}, {"1000000", nullptr}, {"1a", nullptr}};
    for (const auto& n : numeros) EXPECT_EQ(NumeroPeriodo(n.digitado).value_or("-"), n.guardado ? n.guardado : "-");
}

// Public codes of the return: 0561 and 3208 for payees with a CPF, 1708 and
// 5952 for payees with a CNPJ.
class CodigosRetencao : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        const char* codigos[][3] = {{"PF", "0561", "Trabalho assalariado"},
                                    {"PF", "3208", "Aluguéis e royalties pagos a pessoa física"},
                                    {"PJ", "1708", "Remuneração de serviços profissionais"},
                                    {"PJ", "5952", "Retenção de CSLL, Cofins e PIS/Pasep"}};
        for (const auto& c : codigos)
            banco().execute("INSERT INTO CODRECFED (Tipo, Grupo, Codigo, Descricao) VALUES ('DIRF', ?, ?, ?)",
                            {c[0], c[1], u(c[2])});
    }
};

TEST_F(CodigosRetencao, ComoODeclaranteLe) {
    const struct {
        const char* digitado;
        const char* guardado;
    } casos[] = {{"561", "0561"}, {"0561", "0561"}, {" 1708 ", "1708"}, {"1", "0001"}, {"", nullptr}, {"56A", nullptr}, {"05611", nullptr}, {"56'1", nullptr}};
    for (const auto& c : casos) EXPECT_EQ(CodigoRetencao(c.digitado).value_or("-"), c.guardado ? c.guardado : "-");
    EXPECT_EQ(Mostrado(ObtemDescricaoCodigoDirf(*CodigoRetencao("561"), "PF")).value_or("-").trimmed(), "Trabalho assalariado");
    EXPECT_EQ(Mostrado(ObtemDescricaoCodigoDirf("561", "PF")).value_or("-").trimmed(), "Trabalho assalariado");
}

TEST_F(CodigosRetencao, UsadoPelosDadosDeQualquerEmpresa) {
    db::Database& b = banco();
    b.execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CGC_CPF) VALUES ('F', '00001', ' ')");
    b.execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CGC_CPF) VALUES ('F', '00002', 'F')");
    // Company 02's return data: the company payee's ISS and the individual's IRRF.
    b.execute("INSERT INTO PARAMDIRFEMP (CodigoEmp, TipoEmpresa, CodigoEmpresa, CRISS) VALUES ('02', 'F', '00001', '1708')");
    b.execute("INSERT INTO PARAMDIRFEMP (CodigoEmp, TipoEmpresa, CodigoEmpresa, CRIRRF) VALUES ('02', 'F', '00002', '0561')");
    const struct {
        const char *grupo, *codigo;
        int usos;
    } casos[] = {{"PJ", "1708", 1}, {"PF", "1708", 0}, {"PF", "0561", 1}, {"PJ", "0561", 0}, {"PJ", "5952", 0}};
    for (const auto& c : casos) EXPECT_EQ(UsosCodigoRetencao(c.grupo, c.codigo), c.usos) << c.grupo << c.codigo;
}
