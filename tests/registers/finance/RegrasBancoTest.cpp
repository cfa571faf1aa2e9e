// The bank register's rules: stored codes and phones, what a payment form's
// boxes store, and the writes that keep the company's default accounts, the
// bank's default agency and the agencies' default accounts in step.
#include "registers/finance/RegrasBanco.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/SessaoTeste.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zeko;
using namespace zeko::registers::bancos;

TEST(RegrasBanco, CodigosEFonesComoGuardados) {
    const struct {
        const char* digitado;
        const char* guardado; // nullptr: refused
    } bancos[] = {{"7", "007"}, {"007", "007"}, {" 12 ", "012"}, {"999", "999"}, {"0", nullptr}, {"1000", nullptr}, {"-1", nullptr}, {"1a", nullptr}, {"", nullptr}, {"99999999999", nullptr}};
    for (const auto& c : bancos) {
        const auto r = CodigoBanco(QString::fromUtf8(c.digitado));
        EXPECT_EQ(r.has_value(), c.guardado != nullptr) << c.digitado;
        if (r && c.guardado) {
            EXPECT_EQ(*r, c.guardado) << c.digitado;
        }
    }
    EXPECT_EQ(NumeroFone("1122334455", 10), "1122334455");
    EXPECT_EQ(NumeroFone("12345", 10), "0000012345");
    EXPECT_EQ(NumeroFone("11987654321", 11), "11987654321");
    EXPECT_EQ(NumeroFone("", 4), "0000");
    EXPECT_EQ(NumeroFone("12", 4), "0012");
    EXPECT_EQ(CodigoCarteira("7", true), "07");
    EXPECT_EQ(CodigoCarteira("7", false), "7 ");
    EXPECT_EQ(CodigoCarteira("123", true), "23");
    EXPECT_EQ(CodigoCarteira("ABC", false), "AB");
    EXPECT_EQ(CodigoCarteira("'1", false), " 1");
}

TEST(RegrasBanco, CaixasDaFormaDePagamento) {
    const struct {
        FormaPagamentoMarcada m;
        const char* barras;
        const char* banco;
        const char* pix;
        const char* segmento;
        bool recusada;
    } casos[] = {
        {{false, -1, false, -1, false}, "0", " ", " ", "0", false},
        {{true, 0, false, -1, false}, "1", "B", " ", "0", false},
        {{true, 1, false, -1, false}, "1", "O", " ", "0", false},
        {{true, -1, false, -1, false}, "1", "T", " ", "0", false}, // no option: all banks
        {{false, -1, true, 0, false}, "0", " ", "Q", "0", false},
        {{false, -1, true, 1, true}, "0", " ", "T", "1", false},  // PIX with segment B
        {{false, -1, true, -1, false}, "0", " ", " ", "0", true}, // PIX without its kind
        {{true, 2, false, -1, true}, "1", "T", " ", "1", true},   // bar code with segment B
        {{true, 0, true, 0, false}, "1", "B", "Q", "0", true},    // both kinds
    };
    for (const auto& c : casos) {
        const ValoresFormaPagamento v = ValoresForma(c.m);
        EXPECT_EQ(v.codigoBarras, c.barras);
        EXPECT_EQ(v.codBarrasBanco, c.banco);
        EXPECT_EQ(v.tipoPix, c.pix);
        EXPECT_EQ(v.segmentoB, c.segmento);
        EXPECT_EQ(!v.recusa.isEmpty(), c.recusada) << v.recusa.toStdString();
    }
}

class PadroesBanco : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        db::Database& b = banco();
        b.execute("INSERT INTO Banco (CodigoEmp, Codigo, Nome, AGENCIABANCO) VALUES ('01', '001', 'B', ?)",
                  {QString(10, ' ')});
        for (const char* a : {"A1", "A2"})
            b.execute("INSERT INTO Agencia (CodigoEmp, CodigoBanco, Codigo, Nome, CONTAAGENCIA) VALUES "
                      "('01', '001', ?, 'AG', ?)",
                      {a1(a), QString(12, ' ')});
    }
    static QString a1(const char* a) { return QString(a).leftJustified(10); }
    static ContaBancaria conta(const char* agencia, const char* numero) {
        return {"01", "001", a1(agencia), QString(numero).leftJustified(12)};
    }
    // Bank default | A1's default account | A2's | the company's defaults.
    QString estado() {
        db::Database& b = banco();
        QStringList partes;
        partes << b.snapshot("SELECT AGENCIABANCO FROM Banco")["AGENCIABANCO"].toString().trimmed();
        for (db::Recordset rs = b.snapshot("SELECT CONTAAGENCIA FROM Agencia ORDER BY Codigo"); !rs.eof(); rs.moveNext())
            partes << rs["CONTAAGENCIA"].toString().trimmed();
        QStringList padroes;
        for (db::Recordset rs = b.snapshot("SELECT * FROM ContaPadrao ORDER BY Tipo"); !rs.eof(); rs.moveNext())
            padroes << rs["Tipo"].toString() + ":" + rs["CodigoAgencia"].toString().trimmed() + "/" +
                           rs["CodigoConta"].toString().trimmed();
        partes << padroes.join(',');
        return partes.join('|');
    }
};

// Each save or delete of an agency or account, in turn, and the rows it leaves.
TEST_F(PadroesBanco, AgenciasEContasMantemOsPadroes) {
    db::Database& b = banco();
    const struct {
        const char* o_que;
        std::function<void()> faz;
        const char* depois;
    } passos[] = {
        {"A1 padrão do banco", [&] { GravaAgenciaPadrao(b, "01", "001", a1("A1"), true); }, "A1|||"},
        {"C1 padrão da agência A1", [&] { GravaContaAgencia(b, conta("A1", "C1"), true); }, "A1|C1||"},
        {"C1 conta de pagamento", [&] { GravaContaPadrao(b, "CP", conta("A1", "C1"), true); }, "A1|C1||CP:A1/C1"},
        {"C2 conta de recebimento", [&] { GravaContaPadrao(b, "CR", conta("A2", "C2"), true); },
         "A1|C1||CP:A1/C1,CR:A2/C2"},
        {"C2 passa a pagamento", [&] { GravaContaPadrao(b, "CP", conta("A2", "C2"), true); },
         "A1|C1||CP:A2/C2,CR:A2/C2"},
        {"C1 desmarcada não tira o de C2", [&] { GravaContaPadrao(b, "CP", conta("A1", "C1"), false); },
         "A1|C1||CP:A2/C2,CR:A2/C2"},
        {"A2 sem a caixa não muda nada", [&] { GravaAgenciaPadrao(b, "01", "001", a1("A2"), false); },
         "A1|C1||CP:A2/C2,CR:A2/C2"},
        {"A2 padrão: A1 perde sua conta", [&] { GravaAgenciaPadrao(b, "01", "001", a1("A2"), true); },
         "A2|||CP:A2/C2,CR:A2/C2"},
        {"C2 padrão da agência A2", [&] { GravaContaAgencia(b, conta("A2", "C2"), true); },
         "A2||C2|CP:A2/C2,CR:A2/C2"},
        {"C1 desmarcada não limpa A2", [&] { GravaContaAgencia(b, conta("A2", "C1"), false); },
         "A2||C2|CP:A2/C2,CR:A2/C2"},
        {"exclusão de C2", [&] { ExcluiPadroesConta(b, conta("A2", "C2")); }, "A2|||"},
        {"A2 desmarcada", [&] { GravaAgenciaPadrao(b, "01", "001", a1("A2"), false); }, "|||"},
        {"A1 padrão e adiantamento", [&] {
             GravaAgenciaPadrao(b, "01", "001", a1("A1"), true);
             GravaContaPadrao(b, "AD", conta("A1", "O00001"), true);
         },
         "A1|||AD:A1/O00001"},
        {"exclusão de A1", [&] { ExcluiPadroesAgencia(b, "01", "001", a1("A1")); }, "|||"},
    };
    for (const auto& p : passos) {
        p.faz();
        EXPECT_EQ(estado(), p.depois) << p.o_que;
    }
}

// The company's own advance account: created once, with the values of a new
// account; without the company's own party nothing is written.
TEST_F(PadroesBanco, ContaPropriaCriadaUmaVez) {
    db::Database& b = banco();
    const ContaBancaria c = conta("A1", "O00001");
    EXPECT_FALSE(CriaContaPropria(b, c, "O", "00001", "ADMIN"));
    EXPECT_EQ(b.snapshot("SELECT COUNT(*) AS N FROM CONTA")["N"].toInt(), 0);
    b.execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CONTA) "
              "VALUES ('O', '00001', 'PROPRIA', '11020030001')");
    EXPECT_TRUE(CriaContaPropria(b, c, "O", "00001", "ADMIN"));
    EXPECT_TRUE(CriaContaPropria(b, c, "O", "00001", "ADMIN"));
    db::Recordset rs = b.snapshot("SELECT * FROM CONTA");
    ASSERT_EQ(rs.recordCount(), 1);
    ASSERT_EQ(rs.fieldCount(), 42);
    QStringList valores;
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.fieldNames().at(i).toUpper() != "DATAATUAL") valores << rs.at(0, i).toString();
    EXPECT_EQ(valores.join('|'),
              test::ComoDevolvido(b, QString("01|001|A1        |O00001      |PROPRIA                       |                    |0|0|"
                                             "1102003000|0|0|0|0|0|0|0|                    |  |N|N|N|N|N|N|N|  |  |0|E|N|0|0|0000000000|"
                                             "00|N|0|N|S|S|N|ADMIN          ")));
    EXPECT_FALSE(rs["DataAtual"].isNull());
}

TEST_F(PadroesBanco, AgenciaDeAdiantamentoPresa) {
    db::Database& b = banco();
    EXPECT_EQ(RecusaAgenciaAdiantamento(b, "01", "001", a1("A1")), "");
    b.execute("INSERT INTO CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo) VALUES ('01', '001', ?, 'O00001')",
              {a1("A1")});
    EXPECT_EQ(RecusaAgenciaAdiantamento(b, "01", "001", a1("A1")), ""); // the company's own alone
    b.execute("INSERT INTO CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo) VALUES ('01', '001', ?, 'C00002')",
              {a1("A1")});
    EXPECT_EQ(RecusaAgenciaAdiantamento(b, "01", "001", a1("A1")),
              QString::fromUtf8("Já existem contas para o Banco/Agência de adiantamento: 001/A1. Agência padrão não "
                                "poderá ser alterada."));
    b.execute("INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta) "
              "VALUES ('01', '001', ?, 'O00001')",
              {a1("A1")});
    EXPECT_EQ(RecusaAgenciaAdiantamento(b, "01", "001", a1("A1")),
              QString::fromUtf8("Já existem lançamentos para o Banco/Agência de adiantamento: 001/A1. Agência padrão "
                                "não poderá ser alterada."));
    EXPECT_TRUE(ExisteMovimento(b, "01", "001"));
    EXPECT_FALSE(ExisteMovimento(b, "01", "002"));
    EXPECT_EQ(RecusaAgenciaAdiantamento(b, "01", "001", a1("A2")), "");
}

// The database keeps what rows still name; a refused delete rolls back the
// defaults dropped before it in the same transaction.
TEST_F(PadroesBanco, ExclusaoRecusadaMantemOsPadroes) {
    db::Database& b = banco();
    b.execute("INSERT INTO CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo) VALUES ('01', '001', ?, ?)",
              {a1("A1"), QString("C1").leftJustified(12)});
    GravaAgenciaPadrao(b, "01", "001", a1("A1"), true);
    GravaContaPadrao(b, "CP", conta("A1", "C1"), true);
    b.execute("INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta) VALUES "
              "('01', '001', ?, ?)",
              {a1("A1"), QString("C1").leftJustified(12)});
    const QString antes = estado();
    const auto recusada = [&](const std::function<void()>& exclui) {
        try {
            db::Transaction t(b);
            exclui();
            t.commit();
        } catch (const std::exception&) {
            return true;
        }
        return false;
    };
    EXPECT_TRUE(recusada([&] {
        ExcluiPadroesConta(b, conta("A1", "C1"));
        b.execute("DELETE FROM CONTA WHERE CodigoAgencia = ?", {a1("A1")});
    }));
    EXPECT_TRUE(recusada([&] {
        ExcluiPadroesAgencia(b, "01", "001", a1("A1"));
        b.execute("DELETE FROM Agencia WHERE Codigo = ?", {a1("A1")});
    }));
    EXPECT_TRUE(recusada([&] { b.execute("DELETE FROM Banco"); }));
    EXPECT_EQ(estado(), antes);
    b.execute("INSERT INTO TipoPagamento (CodigoEmp, CodigoBanco, TipoOperacao, TipoPagamento) VALUES "
              "('01', '001', '1', '01')");
    b.execute("INSERT INTO FormaPagamento (CodigoEmp, CodigoBanco, Codigo, TipoOperacao, TipoPagamento) VALUES "
              "('01', '001', '1 ', '1', '01')");
    EXPECT_TRUE(recusada([&] { b.execute("DELETE FROM TipoPagamento"); }));
    b.execute("INSERT INTO Carteira (CodigoEmp, CodigoBanco, Codigo) VALUES ('01', '001', '09')");
    b.execute("UPDATE CONTA SET CarteiraSR = '09'");
    EXPECT_TRUE(recusada([&] { b.execute("DELETE FROM Carteira"); }));
}
