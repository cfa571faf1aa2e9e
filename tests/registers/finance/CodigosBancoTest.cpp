// The bank's code tables, cheque positions and account settings: how typed
// codes, routines, positions, file sequences, days and amounts are stored or
// refused, and what the database keeps from being deleted.
#include "registers/finance/RegrasBanco.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/SessaoTeste.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::registers::bancos;

namespace {
} // namespace

// Every tab's code padding: species by blanks, the numbered codes by zeros,
// payments' occurrences and rejections by blanks to three.
TEST(CodigosBanco, CodigoDeCadaTabela) {
    const struct {
        const char* digitado;
        Preenchimento p;
        int largura;
        const char* guardado; // nullptr: refused
    } casos[] = {
        {"A", Preenchimento::Brancos, 2, "A "},  // species
        {"AB", Preenchimento::Brancos, 2, "AB"}, // species
        {"5", Preenchimento::Zeros, 2, "05"},    // instruction, collection occurrence, return, reason
        {" 7 ", Preenchimento::Zeros, 2, "07"},  // blanks around
        {"12", Preenchimento::Zeros, 2, "12"},
        {"1", Preenchimento::Brancos, 3, "1  "},   // payments occurrence or rejection
        {"'1", Preenchimento::Zeros, 2, "01"},     // an apostrophe is a blank
        {"123", Preenchimento::Zeros, 2, nullptr}, // longer than the column: never cut
        {"", Preenchimento::Zeros, 2, nullptr},
        {"  ", Preenchimento::Brancos, 2, nullptr},
    };
    for (const auto& c : casos) {
        const auto r = CodigoTabela(u(c.digitado), c.p, c.largura);
        EXPECT_EQ(r.has_value(), c.guardado != nullptr) << c.digitado;
        if (r && c.guardado) {
            EXPECT_EQ(*r, u(c.guardado)) << c.digitado;
        }
    }
}

TEST(CodigosBanco, RotinaDaOcorrencia) {
    const struct {
        const char* texto;
        int ultima;
        const char* guardada; // nullptr: refused
    } casos[] = {
        {"002 - Baixa / Exclusão", 9, "002"},
        {"009 - Desconto Conc. / Canc./ Alteração Pgto.", 9, "009"},
        {"", 9, "   "},
        {"005 - Informativo", 5, "005"},
        {"006", 5, nullptr}, // a remittance routine on a return occurrence
        {"010", 9, nullptr},
        {"000", 9, nullptr},
        {"ABC", 9, nullptr},
        {"1", 9, nullptr},
    };
    for (const auto& c : casos) {
        const auto r = RotinaOcorrencia(u(c.texto), c.ultima);
        EXPECT_EQ(r.has_value(), c.guardada != nullptr) << c.texto;
        if (r && c.guardada) {
            EXPECT_EQ(*r, u(c.guardada)) << c.texto;
        }
    }
}

// Positions, sequences and days are whole numbers typed as digits; amounts
// are not negative and fit their column.
TEST(CodigosBanco, NumerosDigitados) {
    const struct {
        const char* digitado;
        std::optional<int> posicao;
        std::optional<qint64> sequencia;
    } numeros[] = {
        {"7", 7, 7},
        {"007", 7, 7},
        {"0", 0, 0},
        {"999", 999, 999},
        {"1000", std::nullopt, 1000},
        {"9999999", std::nullopt, 9999999},
        {"10000000", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        {"1a", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : numeros) {
        EXPECT_EQ(PosicaoCheque(u(c.digitado)), c.posicao) << c.digitado;
        EXPECT_EQ(SequenciaEDI(u(c.digitado)), c.sequencia) << c.digitado;
        // Days take any whole number of digits an INTEGER holds.
        const bool dias = c.sequencia.has_value() || QString(c.digitado) == "10000000";
        EXPECT_EQ(DiasAntecipacao(u(c.digitado)).has_value(), dias) << c.digitado;
    }
    const struct {
        const char* digitado;
        const char* valor; // nullptr: refused
    } valores[] = {{"0", "0,00"}, {"1.234,56", "1.234,56"}, {"10", "10,00"}, {"-1", nullptr}, {"abc", nullptr}, {"", nullptr}, {"99999999999999", nullptr}};
    for (const auto& c : valores) {
        const std::optional<Money> v = ValorBoleta(u(c.digitado));
        EXPECT_EQ(v.has_value(), c.valor != nullptr) << c.digitado;
        if (v && c.valor) {
            EXPECT_EQ(v->toBr(2, true), u(c.valor)) << c.digitado;
        }
    }
}

class TabelasBanco : public test::SessaoTeste {};

// An instruction an occurrence or an account names, and a return occurrence
// with reasons, stay; once nothing names them they go.
TEST_F(TabelasBanco, ExclusoesRecusadasPeloBanco) {
    db::Database& b = banco();
    b.execute("INSERT INTO INSTRUCAO VALUES ('01', '001', '05', ?)", {QString(100, 'X')});
    b.execute("INSERT INTO INSTRUCAO VALUES ('01', '001', '06', 'SEGUNDA')");
    b.execute("INSERT INTO OCORRETORNO VALUES ('01', '001', '02', 'ENTRADA REJEITADA', '002')");
    const struct {
        const char* o_que;
        const char* nomeia; // a row that names it
        const char* solta;  // the statement that frees it
        const char* exclui; // the delete tried
    } casos[] = {
        {"instrução de uma ocorrência de cobrança", "INSERT INTO OCORREMESSA VALUES ('01', '001', '01', 'R', '05', '06', '001')",
         "DELETE FROM OCORREMESSA", "DELETE FROM INSTRUCAO WHERE Codigo = '05'"},
        {"instrução de uma ocorrência de pagamentos",
         "INSERT INTO OCORREMESSAP VALUES ('01', '001', '1  ', 'R', '06', '06', '001')", "DELETE FROM OCORREMESSAP",
         "DELETE FROM INSTRUCAO WHERE Codigo = '06'"},
        {"instrução de uma conta",
         "INSERT INTO CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo, Instrucao1Bol, Instrucao2Bol) VALUES "
         "('01', '001', 'A', 'C', '  ', '05')",
         "DELETE FROM CONTA", "DELETE FROM INSTRUCAO WHERE Codigo = '05'"},
        {"ocorrência com motivo de rejeição", "INSERT INTO REJEICAO VALUES ('01', '001', '02', '03', 'M')",
         "DELETE FROM REJEICAO", "DELETE FROM OCORRETORNO WHERE Codigo = '02'"},
        {"ocorrência com motivo de rejeição de pagamentos",
         "INSERT INTO REJEICAOP VALUES ('01', '001', '02', '3  ', 'M')", "DELETE FROM REJEICAOP",
         "DELETE FROM OCORRETORNO WHERE Codigo = '02'"},
        {"ocorrência com motivo", "INSERT INTO MOTIVO VALUES ('01', '001', '02', '01', 'M')", "DELETE FROM MOTIVO",
         "DELETE FROM OCORRETORNO WHERE Codigo = '02'"},
    };
    for (const auto& c : casos) {
        b.execute(c.nomeia);
        try {
            b.execute(c.exclui);
            ADD_FAILURE() << c.o_que << ": excluída";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), long(db::ErrReferential)) << c.o_que;
        }
        b.execute(c.solta);
    }
    // Nothing names them any more.
    EXPECT_EQ(b.execute("DELETE FROM INSTRUCAO"), 2);
    EXPECT_EQ(b.execute("DELETE FROM OCORRETORNO"), 1);
}

// The description of an instruction takes 100 characters, no more; a payments
// occurrence code three.
TEST_F(TabelasBanco, LargurasDasColunas) {
    db::Database& b = banco();
    EXPECT_NO_THROW(b.execute("INSERT INTO INSTRUCAO VALUES ('01', '001', '01', ?)", {QString(100, 'D')}));
    EXPECT_THROW(b.execute("INSERT INTO INSTRUCAO VALUES ('01', '001', '02', ?)", {QString(101, 'D')}), db::DbError);
    EXPECT_NO_THROW(b.execute("INSERT INTO OCORREMESSAP (CodigoEmp, CodigoBanco, Codigo) VALUES ('01', '001', '1  ')"));
    EXPECT_THROW(b.execute("INSERT INTO OCORREMESSA (CodigoEmp, CodigoBanco, Codigo) VALUES ('01', '001', '123')"),
                 db::DbError);
    // The server keeps the standard's rule of dropping blanks past the width.
    if (b.embedded()) {
        EXPECT_THROW(b.execute("INSERT INTO OCORREMESSA (CodigoEmp, CodigoBanco, Codigo) VALUES ('01', '001', '1  ')"),
                     db::DbError);
    }
    EXPECT_THROW(b.execute("INSERT INTO PARAMCHEQUE (CodigoEmp, CodigoBanco, LinValAv) VALUES ('01', '001', 1000)"),
                 db::DbError);
}
