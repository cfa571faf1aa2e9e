#include "registers/parties/CreditoCobranca.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"
#include "support/Linhas.h"
#include "common/Textos.h"

#include <functional>
#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

// The rows of a SELECT, each as its columns joined by "|" (trailing blanks of
// each column dropped), in the order the SELECT gives them.
QStringList linhas(db::Database& d, const QString& sql) { return test::Linhas(d, sql, {}, test::Brancos::SemFinais); }

int conta(db::Database& d, const QString& sql) { return d.snapshot(sql).field(0).toString().toInt(); }

// Company 01 with its "AD" default at bank 001, agency 1234; client 00123
// ("OESTE", ledger account 1101000001), suppliers 00001 (active) and 00002
// (inactive) and 00003 (active, no credit or collection data), client 00200 of a
// status without a GRLASTEM row; credit
// situations A, B and C.
struct Base : ::testing::Test {
    test::TestDb t;
    db::Database& d = t.db();

    void SetUp() override {
        t.installAsSession();
        sessao().EmpresaCodigo = "01";
        sessao().UsuarioMatricula = "USR01";
        sessao().EmpresaUsaVxi = "N";
        for (const char* s :
             {"INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES ('01', 'ATIVO', 'N')",
              "INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES ('02', 'INATIVO', 'S')",
              "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CONTA, AEMPR_STATUS) "
              "VALUES ('C', '00123', 'OESTE', '1101000001 ', '01')",
              "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_STATUS) "
              "VALUES ('F', '00001', 'FORN A', '01')",
              "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_STATUS) "
              "VALUES ('F', '00002', 'FORN B', '02')",
              "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_STATUS) "
              "VALUES ('C', '00200', 'SEM STATUS', '09')",
              "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_STATUS) "
              "VALUES ('F', '00003', 'SEM DADOS', '01')",
              "INSERT INTO SITUACAOCRED (Codigo, NOME) VALUES ('A', 'LIBERADO')",
              "INSERT INTO SITUACAOCRED (Codigo, NOME) VALUES ('B', 'BLOQUEADO')",
              "INSERT INTO SITUACAOCRED (Codigo, NOME) VALUES ('C', 'COBRANCA')",
              "INSERT INTO ContaPadrao (CodigoEmp, Tipo, CodigoBanco, CodigoAgencia, CodigoConta) "
              "VALUES ('01', 'AD', '001', '1234      ', '            ')"})
            d.execute(u(s));
    }

    static CreditoCobranca cliente(const char* situacao) {
        CreditoCobranca c;
        c.tipo = "C";
        c.codigo = "00123";
        c.banco = "341";
        c.agencia = "0009      ";
        c.conta = "12345-6     ";
        c.carteira = "09";
        c.percFinan = *Money::parseBr("2,5");
        c.percDescCom = *Money::parseBr("1");
        c.juros = *Money::parseBr("100");
        c.limite = *Money::parseBr("15.000,00");
        c.mercado = "SUL       ";
        c.canal = "VA";
        c.situacao = situacao;
        return c;
    }

    // One save as the window runs it: in one transaction.
    ContaAdiantamentoFeita grava(const CreditoCobranca& c, bool inclusao, bool usa, const QString& lida) {
        db::Transaction tr(d);
        const ContaAdiantamentoFeita r = GravaCreditoCobranca(d, c, inclusao, usa, lida);
        tr.commit();
        return r;
    }
};

using CreditoCobrancaTest = Base;

TEST(ValorCobranca, BoundsAndMarks) {
    const struct {
        const char* texto;
        FaixaValor faixa;
        const char* valor; // nullptr: refused
    } casos[] = {
        {"99,99", FaixaValor::AbaixoDeCem, "99.9900"},
        {"100", FaixaValor::AbaixoDeCem, nullptr},
        {"100", FaixaValor::AteCem, "100.0000"},
        {"100,01", FaixaValor::AteCem, nullptr},
        {"-1", FaixaValor::AbaixoDeCem, nullptr},
        {"1,2345", FaixaValor::AbaixoDeCem, "1.2345"}, // a percentage keeps four decimals
        {"1,23456", FaixaValor::AbaixoDeCem, nullptr}, // never rounded away
        {"12.5", FaixaValor::AbaixoDeCem, "12.5000"},
        {"1,234", FaixaValor::NaoNegativo, nullptr}, // the limit keeps two
        {"1.234", FaixaValor::NaoNegativo, "1234.0000"},
        {"", FaixaValor::AbaixoDeCem, "0.0000"},
        {"abc", FaixaValor::NaoNegativo, nullptr},
        {"1.234,56", FaixaValor::NaoNegativo, "1234.5600"},
        {"-0,01", FaixaValor::NaoNegativo, nullptr},
        {"10.000.000.000.000", FaixaValor::NaoNegativo, nullptr},
        {"99999999999999999999", FaixaValor::NaoNegativo, nullptr}, // past every amount: refused, not an overflow
        {"99999999999999999999", FaixaValor::AteCem, nullptr},
    };
    for (const auto& c : casos) {
        const std::optional<Money> v = LeValorCobranca(u(c.texto), c.faixa);
        EXPECT_EQ(v ? v->toPlain(4) : QString("recusado"), c.valor ? u(c.valor) : QString("recusado")) << c.texto;
        if (v) {
            EXPECT_EQ(LeValorCobranca(TextoValorCobranca(*v), c.faixa), v) << c.texto;
        }
    }
}

TEST_F(CreditoCobrancaTest, InsertWithAdvanceAccountWritesFourRows) {
    sessao().EmpresaUsaVxi = "S";
    d.execute("INSERT INTO VNDAEMFD (AEMFD_TIPO, AEMFD_CODIGO, AEMFD_SITUACAO) VALUES ('C', '00123', 'X')");
    EXPECT_EQ(grava(cliente("A"), true, true, " "), ContaAdiantamentoFeita::Criada);
    EXPECT_EQ(linhas(d, "SELECT TipoEmpresa, CodigoEmpresa, SituacaoCred, LimiteCred, Mercado, CanalVendas, "
                        "CodigoMatricula, DataAtual IS NOT NULL FROM InfoCredCFT"),
              QStringList{"C|00123|A|15000|SUL|VA|USR01|1"});
    EXPECT_EQ(linhas(d, "SELECT CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, CodigoCarteira, PercentualJuros, "
                        "PercentualDescF, PercentualDescC, CodigoMatricula FROM InfoCobCFT"),
              QStringList{"01|341|0009|12345-6|09|100|2.5|1|USR01"});
    EXPECT_EQ(linhas(d, "SELECT CodigoEmp, TipoEmpresa, CodigoEmpresa, Operacao, SituacaoAnt, SituacaoPos, "
                        "ValorMin, DiasAtraso, ValorAtraso, CodigoMatricula, VencimentoAte IS NOT NULL FROM LogCredito"),
              QStringList{"01|C|00123|INCLUIRMAN|A|A|0|0|0|USR01|1"});
    EXPECT_EQ(linhas(d, "SELECT AEMFD_SITUACAO FROM VNDAEMFD"), QStringList{"A"});
    // The account, column by column in the table's order.
    const db::Recordset c = d.snapshot("SELECT * FROM CONTA");
    ASSERT_EQ(c.recordCount(), 1);
    ASSERT_EQ(c.fieldCount(), 42);
    const char* esperado[42] = {"01", "001", "1234      ", "C00123      ",
                                "OESTE                         ",
                                "                    ", "0", "0", "1101000001", "0", "0", "0", "0", "0", "0", "0",
                                "                    ", "  ", "N", "N", "N", "N", "N", "N", "N", "  ", "  ", "0",
                                "E", "N", "0", "0", "0000000000", "00", "N", "0", "N", "S", "S", "N", nullptr,
                                "USR01"};
    for (int i = 0; i < 42; ++i) {
        if (!esperado[i]) {
            EXPECT_FALSE(c.field(i).isNull()) << "DataAtual";
            continue;
        }
        QString v = c.field(i).toString(), e = u(esperado[i]);
        // Blank-padded columns may come back without their blanks.
        while (v.endsWith(' ')) v.chop(1);
        while (e.endsWith(' ')) e.chop(1);
        if (v.contains('.')) v = QString::number(v.toDouble());
        EXPECT_EQ(v, e) << "column " << i;
    }
    // A second save with "Usa" ticked finds the account there.
    EXPECT_EQ(grava(cliente("A"), false, true, "A"), ContaAdiantamentoFeita::JaExiste);
    EXPECT_EQ(conta(d, "SELECT COUNT(*) FROM CONTA"), 1);
}

TEST_F(CreditoCobrancaTest, SituationChangesLogWhatTheyChange) {
    // The log after each save: the insertion first, then each change as it came.
    const auto log = [&] {
        return linhas(d, "SELECT Operacao, SituacaoAnt, SituacaoPos FROM LogCredito ORDER BY Operacao DESC, "
                         "SituacaoAnt, SituacaoPos");
    };
    grava(cliente("A"), true, false, " ");
    EXPECT_EQ(log(), QStringList{"INCLUIRMAN|A|A"});
    grava(cliente("B"), false, false, "A");
    EXPECT_EQ(log(), (QStringList{"INCLUIRMAN|A|A", "ALTERARMAN|A|B"}));
    grava(cliente("B"), false, false, "B"); // unchanged: no row
    EXPECT_EQ(log(), (QStringList{"INCLUIRMAN|A|A", "ALTERARMAN|A|B"}));
    grava(cliente("C"), false, false, "B");
    EXPECT_EQ(log(), (QStringList{"INCLUIRMAN|A|A", "ALTERARMAN|A|B", "ALTERARMAN|B|C"}));
    EXPECT_EQ(linhas(d, "SELECT SituacaoCred FROM InfoCredCFT"), QStringList{"C"});
    // Without the integrated application nothing is mirrored.
    EXPECT_EQ(conta(d, "SELECT COUNT(*) FROM VNDAEMFD"), 0);
}

TEST_F(CreditoCobrancaTest, AFailedLogRowUndoesTheWholeSave) {
    d.execute("INSERT INTO CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo) VALUES ('01', '001', "
              "'1234      ', 'C00123      ')");
    d.executeScript("CREATE TRIGGER LOG_FALHA BEFORE INSERT ON LogCredito BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_ANY_THROW(grava(cliente("A"), true, false, " "));
    EXPECT_EQ(conta(d, "SELECT (SELECT COUNT(*) FROM InfoCredCFT) + (SELECT COUNT(*) FROM InfoCobCFT)"), 0);
    // The advance account removed by the same save is back.
    EXPECT_EQ(conta(d, "SELECT COUNT(*) FROM CONTA"), 1);
}

TEST_F(CreditoCobrancaTest, SecondInsertUpdatesTheCompanysCollectionRow) {
    d.execute("INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa, CodigoBanco) VALUES ('01', 'C', "
              "'00123', '237')");
    grava(cliente("A"), true, false, " ");
    EXPECT_EQ(linhas(d, "SELECT CodigoBanco FROM InfoCobCFT"), QStringList{"341"});
}

TEST_F(CreditoCobrancaTest, DeletionRefusedByDocumentsOfAnyCompany) {
    grava(cliente("A"), true, true, " ");
    d.execute("INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa) VALUES ('02', 'C', '00123')");
    d.execute("INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
              "Numero) VALUES ('02', 'U1', 'C', '00123', 'NF', '1', '10')");
    const QString total = "SELECT (SELECT COUNT(*) FROM InfoCredCFT) + (SELECT COUNT(*) FROM InfoCobCFT) + "
                          "(SELECT COUNT(*) FROM CONTA)";
    EXPECT_FALSE(ExcluiCreditoCobranca(d, "C", "00123"));
    EXPECT_EQ(conta(d, total), 4);
    d.execute("DELETE FROM DocumentoR");
    EXPECT_TRUE(ExcluiCreditoCobranca(d, "C", "00123"));
    EXPECT_EQ(conta(d, total), 0);
}

TEST_F(CreditoCobrancaTest, AdvanceAccountInUseStays) {
    const char* usos[] = {
        "INSERT INTO ParamCRBTrn (CodigoEmp, CodigoEmpDest, CodigoBanco, CodigoAgencia, CodigoConta) VALUES ('01', '02', '001', "
        "'1234      ', 'C00123      ')",
        "INSERT INTO ParcelaR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, BancoCobranca, "
        "AgenciaCobranca, ContaCobranca) VALUES ('01', 'U1', 'NF', '1', '1', '01', '001', '1234', 'C00123')",
        "INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, "
        "Parcela, BancoRecebimento, AgenciaRecebimento, ContaRecebimento) VALUES ('01', 'U1', 'F', '00001', 'NF', "
        "'1', '1', '01', '001', '1234', 'C00123')",
        "INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta) VALUES ('01', '001', "
        "'1234', 'C00123')",
        nullptr, // unused: removed
    };
    for (const char* uso : usos) {
        EXPECT_EQ(CriaContaAdiantamento(d, "C", "00123"), ContaAdiantamentoFeita::Criada);
        if (uso) d.execute(u(uso));
        ExcluiContaAdiantamento(d, "C", "00123");
        EXPECT_EQ(conta(d, "SELECT COUNT(*) FROM CONTA"), uso ? 1 : 0) << (uso ? uso : "unused");
        for (const char* tabela : {"ParamCRBTrn", "ParcelaR", "ParcelaP", "MovimentoBanco", "CONTA"})
            d.execute(QString("DELETE FROM %1").arg(tabela));
    }
}

TEST_F(CreditoCobrancaTest, WithoutAdvanceDefaultNothingHappens) {
    d.execute("DELETE FROM ContaPadrao");
    EXPECT_EQ(CriaContaAdiantamento(d, "C", "00123"), ContaAdiantamentoFeita::SemAgencia);
    EXPECT_EQ(ExcluiContaAdiantamento(d, "C", "00123"), ContaAdiantamentoFeita::SemAgencia);
    bool sem = false;
    EXPECT_EQ(ContaAdiantamentoCFT(d, "C", "00123", &sem), QString());
    EXPECT_TRUE(sem);
    EXPECT_EQ(CriaContaAdiantamento(d, "C", "00999"), ContaAdiantamentoFeita::SemAgencia);
    d.execute("INSERT INTO ContaPadrao (CodigoEmp, Tipo, CodigoBanco, CodigoAgencia) VALUES ('01', 'AD', '001', "
              "'1234')");
    EXPECT_EQ(CriaContaAdiantamento(d, "C", "00999"), ContaAdiantamentoFeita::SemEmpresa);
    EXPECT_EQ(conta(d, "SELECT COUNT(*) FROM CONTA"), 0);
}

// The range change: which parties' rows change, and the log rows it writes.
TEST_F(CreditoCobrancaTest, RangeChange) {
    for (const char* s :
         {"INSERT INTO InfoCredCFT (TipoEmpresa, CodigoEmpresa, SituacaoCred, LimiteCred) VALUES ('C', '00123', 'A', 1)",
          "INSERT INTO InfoCredCFT (TipoEmpresa, CodigoEmpresa, SituacaoCred, LimiteCred) VALUES ('F', '00001', 'B', 1)",
          "INSERT INTO InfoCredCFT (TipoEmpresa, CodigoEmpresa, SituacaoCred, LimiteCred) VALUES ('F', '00002', 'A', 1)",
          "INSERT INTO InfoCredCFT (TipoEmpresa, CodigoEmpresa, SituacaoCred, LimiteCred) VALUES ('C', '00200', 'A', 1)",
          "INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa, CodigoBanco) VALUES ('01', 'F', '00001', '001')",
          "INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa, CodigoBanco) VALUES ('02', 'F', '00001', '001')",
          "INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa, CodigoBanco) VALUES ('01', 'C', '00123', '001')"})
        d.execute(u(s));
    const QString estado =
        "SELECT (SELECT " +
        test::JuntaSql(d, "TipoEmpresa || CodigoEmpresa || SituacaoCred || CAST(LimiteCred AS INTEGER)") +
        " FROM (SELECT * FROM InfoCredCFT ORDER BY TipoEmpresa, CodigoEmpresa) c) || ';' || (SELECT " +
        test::JuntaSql(d, "CodigoEmp || TipoEmpresa || CodigoEmpresa || CodigoBanco") +
        " FROM (SELECT * FROM InfoCobCFT ORDER BY CodigoEmp, TipoEmpresa, CodigoEmpresa) b) || ';' || (SELECT "
        "COUNT(*) FROM LogCredito)";
    const QString inicial = d.snapshot(estado).field(0).toString();
    const struct {
        QStringList tipos;
        const char *de, *ate;
        bool ativas, inativas;
        int partes;
        const char* depois;
    } casos[] = {
        // Suppliers, active only: 00001 changes (credit and its collection row of company 01), 00002 stays,
        // 00003 gets no row.
        {{"F"}, "00000", "99999", true, false, 2, "C00123A1,C00200A1,F00001C9,F00002A1;01C00123001,01F00001341,02F00001001;1"},
        // Both statuses and every type: a party without a status row counts too; 00002 gets its log.
        {{"C", "F"}, "00000", "99999", true, true, 5, "C00123C9,C00200C9,F00001C9,F00002C9;01C00123341,01F00001341,02F00001001;4"},
        // Active only leaves out the party whose status has no row.
        {{"C"}, "00000", "99999", true, false, 1, "C00123C9,C00200A1,F00001B1,F00002A1;01C00123341,01F00001001,02F00001001;1"},
        // Equal codes: that code of each type.
        {{"C", "F"}, "1", "1", true, true, 1, "C00123A1,C00200A1,F00001C9,F00002A1;01C00123001,01F00001341,02F00001001;1"},
        // A range with no party.
        {{"T"}, "00000", "99999", true, true, 0, "C00123A1,C00200A1,F00001B1,F00002A1;01C00123001,01F00001001,02F00001001;0"},
    };
    for (const auto& c : casos) {
        AlteracaoFaixa a;
        a.tipos = c.tipos;
        a.inicial = c.de;
        a.final = c.ate;
        a.ativas = c.ativas;
        a.inativas = c.inativas;
        a.altera = {true, false, false, false, true, false, false, true};
        a.valores = cliente("C");
        a.valores.limite = Money::fromInteger(9);
        ASSERT_FALSE(ValidaAlteracaoFaixa(a));
        {
            db::Transaction tr(d);
            EXPECT_EQ(AlteraCobrancaOutrasEmpresas(d, a), c.partes) << c.depois;
            EXPECT_EQ(d.snapshot(estado).field(0).toString(), u(c.depois));
        }
        ASSERT_EQ(d.snapshot(estado).field(0).toString(), inicial);
    }
}

TEST_F(CreditoCobrancaTest, RangeChangeLogsOnlyChangedSituationsWithOneTime) {
    for (const char* s : {"INSERT INTO InfoCredCFT (TipoEmpresa, CodigoEmpresa, SituacaoCred) VALUES ('F', '00001', 'B')",
                          "INSERT INTO InfoCredCFT (TipoEmpresa, CodigoEmpresa, SituacaoCred) VALUES ('F', '00002', 'C')"})
        d.execute(u(s));
    sessao().EmpresaUsaVxi = "S";
    d.execute("INSERT INTO VNDAEMFD (AEMFD_TIPO, AEMFD_CODIGO, AEMFD_SITUACAO) VALUES ('F', '00001', 'B')");
    AlteracaoFaixa a;
    a.tipos = {"F"};
    a.inativas = true;
    a.altera[7] = true;
    a.valores = cliente("C");
    EXPECT_EQ(AlteraCobrancaOutrasEmpresas(d, a), 3);
    EXPECT_EQ(linhas(d, "SELECT TipoEmpresa, CodigoEmpresa, Operacao, SituacaoAnt, SituacaoPos FROM LogCredito"),
              QStringList{"F|00001|ALTERARMAN|B|C"});
    EXPECT_EQ(linhas(d, "SELECT AEMFD_SITUACAO FROM VNDAEMFD"), QStringList{"C"});
    EXPECT_EQ(conta(d, "SELECT COUNT(DISTINCT DataAtual) FROM InfoCredCFT"), 1);
    // The limit was not ticked: it stays.
    EXPECT_EQ(conta(d, "SELECT COUNT(*) FROM InfoCredCFT WHERE LimiteCred IS NOT NULL"), 0);
}

TEST(AlteracaoFaixa, SelectionChecks) {
    const struct {
        std::function<void(AlteracaoFaixa&)> muda;
        const char* campo; // nullptr: passes
    } casos[] = {
        {[](AlteracaoFaixa& a) { a.tipos.clear(); }, "chkCliente"},
        {[](AlteracaoFaixa& a) { a.inicial = "2", a.final = "1"; }, "txtCódigoEmpresaInicial"},
        {[](AlteracaoFaixa& a) { a.inicial = "7", a.final = "7"; }, nullptr},
        {[](AlteracaoFaixa& a) { a.ativas = false; }, "OptAtributo(0)"},
        {[](AlteracaoFaixa& a) { a.altera = {}; }, "chkCliente"},
    };
    for (const auto& c : casos) {
        AlteracaoFaixa a;
        a.tipos = {"C"};
        a.altera[3] = true;
        c.muda(a);
        EXPECT_EQ(ValidaAlteracaoFaixa(a).campo, c.campo ? u(c.campo) : QString());
    }
    AlteracaoFaixa a;
    a.inicial = "12";
    ValidaAlteracaoFaixa(a);
    EXPECT_EQ(a.inicial, "00012");
}

struct PagamentoTest : Base {
    DadosPagamento dados() const { return {"F", "00001", "U1      ", "237", "0001      ", "99-1        ", "01"}; }
};

TEST_F(PagamentoTest, PaymentFormOfTheDefaultPaymentsBank) {
    d.execute("INSERT INTO FormaPagamento (CodigoEmp, CodigoBanco, Codigo) VALUES ('01', '237', '01')");
    d.execute("INSERT INTO FormaPagamento (CodigoEmp, CodigoBanco, Codigo) VALUES ('01', '341', '02')");
    QString forma = "1", banco;
    EXPECT_EQ(VerificaFormaPagamento(d, forma, "237", &banco), QString());
    EXPECT_EQ(forma, "01");
    forma = " ";
    EXPECT_EQ(VerificaFormaPagamento(d, forma, "237", &banco), u("Forma de Pagamento inválida, não pode ser brancos."));
    d.execute("INSERT INTO ContaPadrao (CodigoEmp, Tipo, CodigoBanco) VALUES ('01', 'CP', '341')");
    forma = "1";
    EXPECT_EQ(VerificaFormaPagamento(d, forma, "237", &banco),
              u("Forma de Pagamento não cadastrada para Conta Padrão de Pagamentos. Verifique e corrija"));
    forma = "02";
    EXPECT_EQ(VerificaFormaPagamento(d, forma, "237", &banco), QString());
    EXPECT_EQ(banco, "341");
}

TEST_F(PagamentoTest, DeletionByUnitAndTheLastRowsAccount) {
    DadosPagamento u2 = dados();
    u2.unidade = "U2      ";
    {
        db::Transaction tr(d);
        EXPECT_EQ(GravaDadosPagamento(d, dados(), true, true), ContaAdiantamentoFeita::Criada);
        GravaDadosPagamento(d, u2, true, true);
        tr.commit();
    }
    EXPECT_EQ(linhas(d, "SELECT AEMDF_UNIDADE, AEMDF_BANCO, AEMDF_AGENCIA, AEMDF_CONTA_CORR, AEMDF_FORMA_PGTO, "
                        "length(AEMDF_DATA_ULT_ATU), AEMDF_MATRICULA FROM CPAAEMDF ORDER BY 1"),
              (QStringList{"U1|237|0001|99-1|01|8|USR01", "U2|237|0001|99-1|01|8|USR01"}));
    d.execute("INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
              "Numero) VALUES ('01', 'U1', 'F', '00001', 'NF', '1', '10')");
    EXPECT_FALSE(ExcluiDadosPagamento(d, dados()));
    EXPECT_TRUE(ExcluiDadosPagamento(d, u2)); // a document in another unit does not count
    EXPECT_EQ(conta(d, "SELECT COUNT(*) FROM CONTA"), 1);
    d.execute("DELETE FROM DocumentoP");
    EXPECT_TRUE(ExcluiDadosPagamento(d, dados()));
    EXPECT_EQ(conta(d, "SELECT (SELECT COUNT(*) FROM CONTA) + (SELECT COUNT(*) FROM CPAAEMDF)"), 0);
}

// The repointing: which open instalments change, and nothing else of them.
TEST_F(PagamentoTest, RepointingChangesOnlyOpenInstalmentsOfTheUnit) {
    const auto documento = [&](const char* unidade, const char* numero, const char* status) {
        d.execute("INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, "
                  "Serie, Numero, Status) VALUES ('01', ?, 'F', '00001', 'NF', '1', ?, ?)",
                  {unidade, numero, status});
    };
    const auto parcela = [&](const char* unidade, const char* numero, const char* p, const char* banco,
                             bool quitada = false) {
        d.execute("INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
                  "Numero, Parcela, Recebimento, BancoCobranca, AgenciaCobranca, ContaCobranca, Valor) VALUES ('01', "
                  "?, 'F', '00001', 'NF', '1', ?, ?, ?, ?, '0001', '99-1', 10)",
                  {unidade, numero, p, quitada ? db::Param(QDate(2026, 1, 5)) : db::Param(nullptr),
                   banco ? db::Param(banco) : db::Param(nullptr)});
    };
    documento("U1", "1", "A ");
    parcela("U1", "1", "01", "001");       // changes
    parcela("U1", "1", "02", nullptr);     // no bank yet: changes
    parcela("U1", "1", "03", "237");       // already there
    parcela("U1", "1", "04", "001", true); // settled
    parcela("U1", "1", "05", "001");       // in a payment batch
    parcela("U1", "1", "06", "001");       // account credit
    parcela("U1", "1", "07", "001");       // cheque
    parcela("U1", "1", "08", "001");       // remittance
    documento("U1", "2", "T ");
    parcela("U1", "2", "01", "001"); // document status "T "
    documento("U2", "3", "A ");
    parcela("U2", "3", "01", "001"); // another unit
    const char* processos[] = {"BORDERO", "CREDITOCONTA", "CHEQUE", "REMESSAP"};
    for (int i = 0; i < 4; ++i)
        d.execute(QString("INSERT INTO %1 (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, "
                          "Serie, Numero, Parcela) VALUES ('01', 'U1', 'F', '00001', 'NF', '1', '1', '0%2')")
                      .arg(processos[i])
                      .arg(5 + i));
    const QString bancos = "SELECT CodigoUnidade || Numero || Parcela || ':' || NVL(BancoCobranca, '-') || "
                           "NVL(AgenciaCobranca, '-') FROM ParcelaP ORDER BY 1";
    const QStringList antes = linhas(d, bancos);
    EXPECT_EQ(ParcelasParaAtualizar(d, dados()), 2);
    // "No" to the question changes nothing: the count alone reads.
    EXPECT_EQ(linhas(d, bancos), antes);
    EXPECT_EQ(AtualizaTitulosAbertos(d, dados()), 2);
    EXPECT_EQ(linhas(d, bancos),
              (QStringList{"U1101:2370001", "U1102:2370001", "U1103:2370001", "U1104:0010001", "U1105:0010001",
                           "U1106:0010001", "U1107:0010001", "U1108:0010001", "U1201:0010001", "U2301:0010001"}));
    EXPECT_EQ(linhas(d, "SELECT DISTINCT ContaCobranca, Valor FROM ParcelaP"), QStringList{"99-1|10"});
    EXPECT_EQ(AtualizaTitulosAbertos(d, dados()), 0);
}

} // namespace
} // namespace zeko::registers
