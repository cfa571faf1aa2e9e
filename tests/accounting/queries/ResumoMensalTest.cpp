// The month matrices of the group summaries over ResumoMensalDados: the month
// count, the pivot of the posted lines in the three scopes, the MANUAL
// filters (a null included), the pending entries' states, and the monthly
// trial balance's openings, roll-up, rolled balances and row filters.
#include "accounting/queries/BalanceteMensal.h"
#include "accounting/queries/ResumoMensal.h"
#include "accounting/queries/ResumoMensalFixture.h"
#include "common/Sessao.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

QDate d(int dia, int mes, int ano) { return QDate(ano, mes, dia); }
Money v(const char* t) { return *Money::parse(QString::fromLatin1(t)); }

// "conta: D1/C1 D2/C2 ..." of every row: the matrix in one comparable text.
QStringList Texto(const ResumoMensal& r) {
    QStringList t;
    for (const LinhaResumoMensal& l : r.linhas) {
        QString s = l.chave.trimmed() + "|" + l.chave1.trimmed() + ":";
        for (size_t i = 0; i < r.meses.size(); ++i)
            s += " " + l.debito[i].toPlain() + "/" + l.credito[i].toPlain();
        t << s;
    }
    return t;
}

TEST(ResumoMensalMeses, ContaOsMesesDoCalendario) {
    const struct {
        QDate inicio, fim;
        int meses;
    } casos[] = {
        {d(15, 11, 2004), d(10, 2, 2005), 4},
        {d(1, 1, 2020), d(31, 12, 2024), 60},
        {d(1, 1, 2020), d(1, 1, 2025), 61},
        {d(31, 1, 2020), d(1, 1, 2025), 61},
        {d(10, 3, 2024), d(20, 3, 2024), 1},
        {d(10, 3, 2024), d(1, 2, 2024), 1},
    };
    for (const auto& c : casos) EXPECT_EQ(ContaMeses(c.inicio, c.fim), c.meses) << c.inicio.toString().toStdString();
    const std::vector<QDate> meses = MesesDoPeriodo(d(15, 11, 2004), d(10, 2, 2005));
    ASSERT_EQ(meses.size(), 4u);
    EXPECT_EQ(meses.front(), d(1, 11, 2004));
    EXPECT_EQ(meses.back(), d(1, 2, 2005));
}

class ResumoMensalLeitura : public test::ResumoMensalDados {
protected:
    CriteriosResumoMensal criterios() const {
        CriteriosResumoMensal c;
        c.empresa = "01";
        c.matricula = "ANA";
        c.plano = "001";
        c.contaInicial = QString(10, ' ');
        c.contaFinal = "ZZZZZZZZZZ";
        c.documentoInicial = QString(10, ' ');
        c.documentoFinal = "ZZZZZZZZZZ";
        c.origemInicial = "  ";
        c.origemFinal = "ZZ";
        c.inicio = d(15, 11, 2004);
        c.fim = d(10, 2, 2005);
        return c;
    }
};

// The period's days only; "Grupo" adds the permitted company 02 and never 03;
// "Por Empresa" orders by account, then company.
TEST_F(ResumoMensalLeitura, LancamentosPorAbrangencia) {
    CriteriosResumoMensal c = criterios();
    ResumoMensal r = LeResumoMensal(banco(), c);
    EXPECT_EQ(Texto(r), (QStringList{"1100000001|: 100.00/0.00 0.00/50.00 7.00/0.00 30.00/0.00",
                                     "1100000002|: 0.00/0.00 50.00/0.00 0.00/0.00 0.00/0.00",
                                     "2100000001|: 0.00/100.00 0.00/0.00 0.00/0.00 0.00/0.00"}));
    EXPECT_EQ(r.linhas[0].totalDebito, v("137"));
    EXPECT_EQ(r.linhas[0].descricao, "CAIXA");

    c.abrangencia = Abrangencia::Grupo;
    r = LeResumoMensal(banco(), c);
    EXPECT_EQ(Texto(r), (QStringList{"1100000001|: 100.00/0.00 20.00/50.00 7.00/0.00 30.00/0.00",
                                     "1100000002|: 0.00/0.00 50.00/0.00 0.00/0.00 0.00/0.00",
                                     "1900000001|: 0.00/0.00 0.00/20.00 0.00/0.00 0.00/0.00",
                                     "2100000001|: 0.00/100.00 0.00/0.00 0.00/0.00 0.00/0.00"}));
    // The description is the current company's, blank where its plan lacks the account.
    EXPECT_EQ(r.linhas[0].descricao, "CAIXA");
    EXPECT_EQ(r.linhas[2].descricao.trimmed(), "");
    // Column sums and grand totals.
    EXPECT_EQ(r.somaDebito[1], v("70"));
    EXPECT_EQ(r.somaCredito[1], v("70"));
    EXPECT_EQ(r.totalDebito, v("207"));
    EXPECT_EQ(r.totalCredito, v("170"));

    c.abrangencia = Abrangencia::PorEmpresa;
    r = LeResumoMensal(banco(), c);
    QStringList chaves;
    for (const LinhaResumoMensal& l : r.linhas) chaves << l.empresa + " " + l.conta.trimmed();
    EXPECT_EQ(chaves, (QStringList{"01-UM 1100000001", "02-FILIAL 1100000001", "01-UM 1100000002",
                                   "02-FILIAL 1900000001", "01-UM 2100000001"}));

    c.abrangencia = Abrangencia::Empresa;
    c.detalhe = DetalheResumo::ContaDocumento;
    c.debito = false;
    r = LeResumoMensal(banco(), c);
    EXPECT_EQ(Texto(r), (QStringList{"1100000001|DP: 0.00/0.00 0.00/50.00 0.00/0.00 0.00/0.00",
                                     "2100000001|NF: 0.00/100.00 0.00/0.00 0.00/0.00 0.00/0.00"}));

    // A typed range padded to its width takes the stored code without blanks.
    c.debito = true;
    c.documentoInicial = "DP        ";
    c.documentoFinal = "DP        ";
    c.contaInicial = "1100000001";
    c.contaFinal = "1100000001";
    r = LeResumoMensal(banco(), c);
    EXPECT_EQ(Texto(r), (QStringList{"1100000001|DP: 0.00/0.00 0.00/50.00 0.00/0.00 0.00/0.00"}));
}

// A kind not ticked is left out, and with any box unticked so is a null MANUAL.
TEST_F(ResumoMensalLeitura, FiltrosDeTipoDeLancamento) {
    const struct {
        bool s, i, g, a;
        Money debitos; // of 1100000001 over the period
    } casos[] = {
        {true, true, true, true, v("137")},  // the null of January counts
        {true, true, true, false, v("130")}, // ... and goes with any box unticked
        {true, false, false, false, v("100")},
        {false, true, false, false, v("0")},
        {false, false, true, false, v("30")},
    };
    for (const auto& caso : casos) {
        CriteriosResumoMensal c = criterios();
        c.manuais = caso.s;
        c.importados = caso.i;
        c.gerados = caso.g;
        c.alterados = caso.a;
        const ResumoMensal r = LeResumoMensal(banco(), c);
        Money debitos;
        for (const LinhaResumoMensal& l : r.linhas)
            if (l.chave.trimmed() == "1100000001") debitos = l.totalDebito;
        EXPECT_EQ(debitos, caso.debitos) << caso.s << caso.i << caso.g << caso.a;
    }
}

// Waiting, imported with its link, or both; flagged without a link never.
TEST_F(ResumoMensalLeitura, PendentesPorEstado) {
    const struct {
        bool aImportar, importados;
        QStringList matriz;
    } casos[] = {
        {true, false, {"1100000001|: 10.00/0.00 0.00/0.00 0.00/0.00 0.00/0.00", "1100000002|: 0.00/0.00 0.00/0.00 0.00/8.00 0.00/0.00"}},
        {false, true, {"1100000001|: 5.00/0.00 0.00/0.00 0.00/0.00 0.00/0.00"}},
        {true, true, {"1100000001|: 15.00/0.00 0.00/0.00 0.00/0.00 0.00/0.00", "1100000002|: 0.00/0.00 0.00/0.00 0.00/8.00 0.00/0.00"}},
    };
    for (const auto& caso : casos) {
        CriteriosResumoMensal c = criterios();
        c.estado = {caso.aImportar, caso.importados};
        EXPECT_EQ(Texto(LeResumoMensalPendentes(banco(), c)), caso.matriz) << caso.aImportar << caso.importados;
    }
    CriteriosResumoMensal c = criterios();
    c.abrangencia = Abrangencia::Grupo;
    c.detalhe = DetalheResumo::OrigemConta;
    c.estado = {true, true};
    EXPECT_EQ(Texto(LeResumoMensalPendentes(banco(), c)),
              (QStringList{"CP|1100000001: 10.00/0.00 0.00/3.00 0.00/0.00 0.00/0.00",
                           "CR|1100000002: 0.00/0.00 0.00/0.00 0.00/8.00 0.00/0.00",
                           "TR|1100000001: 5.00/0.00 0.00/0.00 0.00/0.00 0.00/0.00"}));
    c.origemInicial = "CP";
    c.origemFinal = "CP";
    EXPECT_EQ(LeResumoMensalPendentes(banco(), c).linhas.size(), 1u);
}

class BalanceteMensalLeitura : public ResumoMensalLeitura {
protected:
    CriteriosBalanceteMensal balancete() const {
        CriteriosBalanceteMensal c;
        c.empresa = "01";
        c.matricula = "ANA";
        c.plano = "001";
        c.contaInicial = QString(10, ' ');
        c.contaFinal = "ZZZZZZZZZZ";
        c.inicio = d(15, 11, 2004);
        c.fim = d(10, 2, 2005);
        c.contas = ContasBalancete::Todas;
        return c;
    }
    static const LinhaBalanceteMensal* linha(const BalanceteMensal& b, const char* conta) {
        for (const LinhaBalanceteMensal& l : b.linhas)
            if (l.conta.trimmed() == conta) return &l;
        return nullptr;
    }
    // "saldo/debito/credito" of each month, then "anterior..final".
    static QString Texto(const LinhaBalanceteMensal& l) {
        QString s;
        for (size_t i = 0; i < l.saldo.size(); ++i)
            s += l.saldo[i].toPlain() + "/" + l.debito[i].toPlain() + "/" + l.credito[i].toPlain() + " ";
        return s + l.anterior.toPlain() + ".." + l.final().toPlain();
    }
};

// Month k+1 opens with month k's closing; a synthetic row is the sum of the
// analytic rows under it; "Efetivo" takes the stored opening of the month
// whatever the start's day, "Calculado" every line before the start.
TEST_F(BalanceteMensalLeitura, SaldosRoladosEAgregados) {
    CriteriosBalanceteMensal c = balancete();
    BalanceteMensal b = LeBalanceteMensal(banco(), c);
    ASSERT_TRUE(linha(b, "1100000001"));
    EXPECT_EQ(Texto(*linha(b, "1100000001")),
              "500.00/100.00/0.00 600.00/0.00/50.00 550.00/7.00/0.00 557.00/30.00/0.00 500.00..587.00");
    EXPECT_EQ(Texto(*linha(b, "1100000002")),
              "0.00/0.00/0.00 0.00/50.00/0.00 50.00/0.00/0.00 50.00/0.00/0.00 0.00..50.00");
    EXPECT_EQ(Texto(*linha(b, "11")),
              "500.00/100.00/0.00 600.00/50.00/50.00 600.00/7.00/0.00 607.00/30.00/0.00 500.00..637.00");
    // "1" also holds 1200000001's opening of 25.
    EXPECT_EQ(Texto(*linha(b, "1")),
              "525.00/100.00/0.00 625.00/50.00/50.00 625.00/7.00/0.00 632.00/30.00/0.00 525.00..662.00");

    c.saldo = SaldoInicial::Calculado;
    b = LeBalanceteMensal(banco(), c);
    EXPECT_EQ(linha(b, "1100000001")->anterior, v("999"));

    // "Grupo": company 02's lines and opening join; 03's never.
    c.saldo = SaldoInicial::Efetivo;
    c.grupo = true;
    b = LeBalanceteMensal(banco(), c);
    EXPECT_EQ(Texto(*linha(b, "1100000001")),
              "540.00/100.00/0.00 640.00/20.00/50.00 610.00/7.00/0.00 617.00/30.00/0.00 540.00..647.00");
    EXPECT_FALSE(linha(b, "1900000001")); // not in the current company's plan
}

TEST_F(BalanceteMensalLeitura, FiltrosDeLinhas) {
    const struct {
        LinhasBalancete linhas;
        ContasBalancete contas;
        QStringList esperadas;
    } casos[] = {
        {LinhasBalancete::ComMovimento, ContasBalancete::Analiticas, {"1100000001", "1100000002", "2100000001"}},
        {LinhasBalancete::ComSaldoOuMovimento, ContasBalancete::Analiticas, {"1100000001", "1100000002", "1200000001", "2100000001"}},
        {LinhasBalancete::Todas, ContasBalancete::Analiticas, {"1100000001", "1100000002", "1100000003", "1200000001", "2100000001"}},
        {LinhasBalancete::ComMovimento, ContasBalancete::Sinteticas, {"1", "11"}},
    };
    for (const auto& caso : casos) {
        CriteriosBalanceteMensal c = balancete();
        c.linhas = caso.linhas;
        c.contas = caso.contas;
        QStringList contas;
        for (const LinhaBalanceteMensal& l : LeBalanceteMensal(banco(), c).linhas) contas << l.conta.trimmed();
        EXPECT_EQ(contas, caso.esperadas) << int(caso.linhas) << int(caso.contas);
    }
    // A user who may not open the current company gets no row.
    CriteriosBalanceteMensal c = balancete();
    c.matricula = "BETO";
    EXPECT_TRUE(LeBalanceteMensal(banco(), c).linhas.empty());
}

// January with the closing batches left out opens with December before its
// annual closing; the other forms as stored or as the lines say.
TEST_F(BalanceteMensalLeitura, JaneiroAntesDoEncerramento) {
    const struct {
        SaldoInicial saldo;
        bool semEncerramento;
        Money abertura;
    } casos[] = {
        {SaldoInicial::Efetivo, false, v("0")},
        {SaldoInicial::Efetivo, true, v("550")},
        {SaldoInicial::Calculado, false, v("-600")},
        {SaldoInicial::Calculado, true, v("-50")},
    };
    for (const auto& caso : casos) {
        CriteriosBalanceteMensal c = balancete();
        c.plano = "002";
        c.inicio = d(1, 1, 2005);
        c.fim = d(31, 1, 2005);
        c.saldo = caso.saldo;
        c.semEncerramento = caso.semEncerramento;
        const BalanceteMensal b = LeBalanceteMensal(banco(), c);
        ASSERT_EQ(b.linhas.size(), 1u);
        EXPECT_EQ(b.linhas[0].anterior, caso.abertura) << int(caso.saldo) << caso.semEncerramento;
        EXPECT_EQ(b.linhas[0].final(), caso.abertura + v("10"));
    }
}

} // namespace
} // namespace zeko::accounting
