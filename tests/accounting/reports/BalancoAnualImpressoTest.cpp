// The printed balance sheet of a year on the small chart: the analytic
// accounts at their latest month, the synthetic ones at the balance month,
// the typed prefixes as text ("01" is not a "1" account), each group on its
// pages under its title, and a result past a billion in figures and words.
#include "BalanceteImpressoFixture.h"

#include "accounting/reports/BalancoAnualImpresso.h"
#include "common/reports/ParametrosRelatorios.h"
#include "common/Textos.h"

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;

class BalancoAnualImpresso : public BalanceteImpressoFixture {
protected:
    static CriteriosBalancoAnual anual() {
        CriteriosBalancoAnual c;
        c.empresa = "01";
        c.plano = "001";
        c.ativo = "1";
        c.passivo = "2";
        c.contaAtivo = "1";
        c.contaPassivo = "2";
        c.ano = 2024;
        c.mesSaldo = 12;
        return c;
    }

    QStringList contas(const CriteriosBalancoAnual& c) {
        QStringList r;
        for (const GrupoBalanco& g : LeBalancoAnual(db_.db(), c)) {
            r << "[" + g.titulo.trimmed() + "] " + g.resultado.toBr(2);
            for (const ContaBalanco& k : g.contas) r << k.conta.trimmed() + " " + k.saldo.toBr(2);
        }
        return r;
    }
};

TEST_F(BalancoAnualImpresso, BalancesGroupsAndResults) {
    EXPECT_EQ(contas(anual()), (QStringList{u("[A T I V O] 1.500.000.000,00"), "11 1.500.000.000,00",
                                            "1101 1.500.000.000,00", "1101000001 1.500.000.000,00",
                                            "1101000002 50,00", // its latest month is March
                                            "[P A S S I V O] -1.500.000.050,00", "2 -1.500.000.050,00",
                                            "2101000001 -1.500.000.050,00"}));
    // March as the balance month; from grade 2 the result sums the grade-2 accounts.
    CriteriosBalancoAnual c = anual();
    c.passivo.reset();
    c.mesSaldo = 3;
    c.grauInicial = "2";
    EXPECT_EQ(contas(c), (QStringList{u("[A T I V O] 1.050,00"), "1101 1.050,00", "1101000001 1.500.000.000,00",
                                      "1101000002 50,00"}));
    // A prefix is text: "01" takes the "01" accounts, titled by neither field.
    c = anual();
    c.ativo = "01";
    c.passivo.reset();
    c.mesSaldo = 3;
    EXPECT_EQ(contas(c), (QStringList{"[] 10,00", "01 10,00", "0101000001 10,00"}));
}

TEST_F(BalancoAnualImpresso, EachGroupEndsWithItsResultInWords) {
    print::RecordingPrinter p;
    auto grupo = std::make_shared<QString>();
    imprime(p, reports::ParametrosDaJanela("frmRelCTBAnc", 1), u("7.4.4- Balanço"),
            CabecalhoBalancoAnual(2024, QDate(2025, 2, 3), grupo), [&](QuadroRelatorio& q) {
                ImprimeBalancoAnual(q, MontaBalancoAnual(LeBalancoAnual(db_.db(), anual()), "R$"), grupo);
            });
    ASSERT_EQ(p.pageCount(), 2);
    const QString estrelas(55, '*');
    const QStringList esperado1{
        "CTB -7.4.4- EMPRESA TESTE" + QString(45, ' ') + "FOLHA:" + QString(2, ' ') + "    1",
        "SISTEMA DE CONTABILIDADE GERENCIAL" + QString(34, ' ') + "DATA:" + QString(1, ' ') + "03/02/2025",
        u("BALANÇO PATRIMONIAL DE 2024"),
        QString(35, ' ') + "  A T I V O ",
        "1.1" + QString(14, ' ') + "ATIVO" + QString(46, ' ') + "1.500.000.000,00",
        "1.1.01" + QString(11, ' ') + "CIRCULANTE" + QString(41, ' ') + "1.500.000.000,00",
        "1.1.01.000001" + QString(4, ' ') + "CAIXA" + QString(46, ' ') + "1.500.000.000,00",
        "1.1.01.000002" + QString(4, ' ') + "BANCO" + QString(57, ' ') + "50,00",
        QString(15, ' ') + u("Reconhecemos a exatidão do presente Balanço Patrimonial"),
        QString(15, ' ') + "apresentando um resultado de R$   1.500.000.000,00*****",
        QString(15, ' ') + "Um Bilhao e Quinhentos Milhoes de Reais" + QString(16, '*'),
        QString(15, ' ') + estrelas,
        QString(15, ' ') + estrelas,
    };
    const QStringList l = p.pageLines(1);
    ASSERT_EQ(l.size(), esperado1.size()) << l.join('\n').toStdString();
    for (int i = 0; i < esperado1.size(); ++i)
        EXPECT_EQ(l[i].toStdString(), esperado1[i].toStdString()) << "line " << i + 1;
    const QStringList l2 = p.pageLines(2);
    EXPECT_EQ(l2.value(3).trimmed(), "P A S S I V O");
    EXPECT_EQ(l2.value(7).trimmed().toStdString(), "apresentando um resultado de R$  -1.500.000.050,00*****");
    EXPECT_EQ(l2.value(8).trimmed().toStdString(),
              ("Um Bilhao, Quinhentos Milhoes e Cinquenta Reais" + QString(8, '*')).toStdString());
}

} // namespace
} // namespace zeko::accounting
