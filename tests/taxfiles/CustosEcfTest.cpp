// The cost codes and the cost-composition lines: typed periods, validity and
// values refused or kept, a code stored twice by two stations, a used code
// kept, and the synthetic add of accounts in a period of its own.
#include "taxfiles/CustosEcf.h"

#include "accounting/queries/BalanceteFixture.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace zeko::taxfiles {
namespace {

ContaCusto Custo(const char* codigo, std::optional<QDate> inicio = {}, std::optional<QDate> fim = {}) {
    return {AjustaLargura(codigo, 3), AjustaLargura("CUSTO", 100), inicio, fim, "E  ", "  ", QString(100, ' ')};
}

TEST(CustosEcf, PeriodosValidadeEValores) {
    struct Periodo {
        const char* digitos;
        bool anual;
        const char* esperado; // the value, or the message
    };
    const Periodo periodos[] = {
        {"052021", true, "002021"},
        {"0521", false, "052021"},
        {"0523", true, "002023"},
        {"051999", true, "Ano inválido, informe o ano"},
        {"053001", true, "Ano inválido, informe o ano"},
        {"132021", false, "Mês inválido, verifique e corrija"},
        {"002021", false, "Mês inválido, verifique e corrija"},
        {"05", true, "Mês/Ano inválido, não pode estar em branco"},
    };
    for (const Periodo& p : periodos) {
        SCOPED_TRACE(p.digitos);
        const Conferido c = ConferePeriodoCusto(p.digitos, p.anual);
        EXPECT_EQ(c.ok() ? c.valor : c.erro, u(p.esperado));
    }

    const QString depois = u("Período posterior a validade final da Conta Custo. Corrija e tente novamente.");
    const QString antes = u("Período anterior a validade inicial da Conta Custo. Corrija e tente novamente.");
    struct Validade {
        ContaCusto custo;
        const char* periodo;
        QString erro;
    };
    const Validade validades[] = {
        {Custo("A", QDate(2021, 5, 15)), "202105", antes}, // tested on the first day
        {Custo("A", QDate(2021, 5, 1)), "202105", ""},
        {Custo("A", {}, QDate(2021, 5, 1)), "202105", ""},
        {Custo("A", {}, QDate(2021, 4, 30)), "202105", depois},
        {Custo("A", QDate(2021, 5, 15), QDate(2021, 4, 30)), "202100", ""}, // a year is not tested
        {Custo("A"), "202105", ""},
    };
    for (const Validade& v : validades) {
        SCOPED_TRACE(v.periodo);
        EXPECT_EQ(ValidadeCusto(v.custo, v.periodo), v.erro);
    }

    const std::pair<const char*, const char*> valores[] = {
        {"0,01", "0.01"},
        {"99.999.999.999.999,99", "99999999999999.99"},
        {"0", "Valor inválido, verifique e corrija."},
        {"-5", "Valor inválido, verifique e corrija."},
        {"100.000.000.000.000,00", "Valor inválido, verifique e corrija."},
        {"x", "Valor inválido, deverá ser informado."},
    };
    for (const auto& [texto, esperado] : valores) {
        SCOPED_TRACE(texto);
        const ValorConferido v = ConfereValorCusto(texto);
        EXPECT_EQ(v.ok() ? v.valor.toPlain(2) : v.erro, u(esperado));
    }
}

class CustosEcfBanco : public test::Balancete {
protected:
    db::Database& banco() { return db_.db(); }
    const PeriodoLinhas marco = PeriodoCustos("01", "001", "202403");
    QStringList contas(const PeriodoLinhas& p, const char* codigo) {
        QStringList r;
        for (db::Recordset rs = banco().snapshot("SELECT CodigoConta FROM TFRegEspCustoD WHERE " + p.condicao() +
                                                     " AND CodigoCusto = ? ORDER BY CodigoConta",
                                                 [&] {
                                                     db::Params v = p.valores();
                                                     v.push_back(AjustaLargura(codigo, 3));
                                                     return v;
                                                 }());
             !rs.eof(); rs.moveNext())
            r << rs["CodigoConta"].toString().trimmed();
        return r;
    }
};

TEST_F(CustosEcfBanco, CodigoDuasVezesEUsadoNaoSeExclui) {
    auto outra = db_.openAnother();
    IncluiContaCusto(banco(), Custo("A1", QDate(2021, 1, 1)));
    try {
        IncluiContaCusto(*outra, Custo("A1"));
        ADD_FAILURE() << "the same code twice";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrDuplicateKey);
    }
    const std::optional<ContaCusto> lida = LeContaCusto(banco(), "A1 ");
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->inicio, QDate(2021, 1, 1));
    EXPECT_FALSE(lida->fim);

    // Used by a line of another company: kept.
    IncluiLinhaCusto(banco(), {PeriodoCustos("02", "009", "202100"), "A1 ", QString(100, ' '), Money::fromInteger(5)});
    try {
        ExcluiContaCusto(banco(), "A1 ");
        ADD_FAILURE() << "a used code deleted";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrReferential);
    }
    EXPECT_TRUE(LeContaCusto(banco(), "A1 "));
    IncluiContaCusto(banco(), Custo("B"));
    ExcluiContaCusto(banco(), "B  ");
    EXPECT_FALSE(LeContaCusto(banco(), "B  "));
}

TEST_F(CustosEcfBanco, LinhaDuasVezesEContasPorPeriodo) {
    auto outra = db_.openAnother();
    const LinhaCusto l{marco, "A1 ", AjustaLargura("MATERIA PRIMA", 100), *Money::parse("12.50")};
    IncluiLinhaCusto(banco(), l);
    EXPECT_THROW(IncluiLinhaCusto(*outra, l), db::DbError);

    const QDateTime agora(QDate(2024, 3, 5), QTime(10, 20, 33));
    IncluiContasAbaixo(banco(), marco, "A1 ", "11", "USR01", agora);
    EXPECT_EQ(contas(marco, "A1"), (QStringList{"1100000001", "1100000002", "1100000003"}));
    // Another line of the period holds none of them; a new period takes them all.
    IncluiContasAbaixo(banco(), marco, "B1 ", "1", "USR01", agora);
    EXPECT_EQ(contas(marco, "B1"), (QStringList{"1200000001", "1200000002"}));
    const PeriodoLinhas abril = PeriodoCustos("01", "001", "202404");
    IncluiContasAbaixo(banco(), abril, "A1 ", "11", "USR01", agora);
    EXPECT_EQ(contas(abril, "A1").size(), 3);

    EXPECT_TRUE(LinhaTemConta(banco(), marco, "A1 ", "1", true));
    EXPECT_EQ(ContasDaLinha(banco(), marco, "A1 "), 3);
    ExcluiLinha(banco(), marco, "A1 ");
    EXPECT_EQ(ContasDaLinha(banco(), marco, "A1 "), 0);
    EXPECT_EQ(contas(abril, "A1").size(), 3);
    EXPECT_EQ(contas(marco, "B1").size(), 2);
}

} // namespace
} // namespace zeko::taxfiles
