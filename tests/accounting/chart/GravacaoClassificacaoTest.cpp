#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/GravacaoClassificacao.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

class GravacaoClassificacaoTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        // The registers the classifications name, filled as their own windows write them.
        sql("INSERT INTO Unidade VALUES ('01', 'MATRIZ', 'MATRIZ SAO PAULO', 'MTZ', 'RUA A, 1', 'CENTRO', "
            "'SAO PAULO', 'SP', '01001000', '1133334444', '1133335555', '0010', '0020', '1133336666', "
            "'1133337777', '0030', '0040', '11222333000181', 'ISENTO', '12345', 'ANA', 'BETO', '01', 'N', 'N', "
            "'mtz@exemplo.com.br', '  ')");
        sql("INSERT INTO GRLAAPLC VALUES ('OBRA1', 'OBRA DA PONTE', 'PONTE', '  ', '20240101', '20240101', "
            "'20240101', '00000000', ' ', 'A', 'N', 'I', 'C', '00001', '00', '00')");
        sql("INSERT INTO GRLAAPDT VALUES ('01', 'MATRIZ', 'OBRA1', ' ', '   ', 'ADM', ' ', 'N', 'N', 'N', 'N', 'N', "
            "'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N')");
        for (const auto& [codigo, grau] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"1", "1"}, {"11", "2"}, {"11101", "4"}, {"1110100001", "5"}, {"1110100002", "5"}, {"1110100003", "5"}, {"1110100004", "5"}, {"1120100001", "5"}, {"2110100001", "5"}})
            conta(codigo, grau, QString());
    }
    void classificacao(const char* conta, const char* seq, const char* unidade, const char* aplicacao) {
        sql("INSERT INTO CONTACONTABIL VALUES ('01', '001', ?, ?, ?, ' ', ?)", {conta, seq, unidade, aplicacao});
    }
    QString linhas() {
        QStringList l;
        for (db::Recordset rs = banco().snapshot("SELECT TRIM(CODIGOCONTA) || ':' || SEQUENCIA || ':' || "
                                                 "TRIM(CODIGOUNIDADE) || ':' || TRIM(APLICACAO) FROM CONTACONTABIL "
                                                 "ORDER BY CODIGOCONTA, SEQUENCIA");
             !rs.eof(); rs.moveNext())
            l << rs.field(0).toString();
        return l.join(" ");
    }
    static Classificacao matrizObra(const QString& conta, const QString& seq = "00001") {
        return {"001", conta.leftJustified(10), seq, QString("MATRIZ").leftJustified(8), QString(10, ' '),
                QString("OBRA1").leftJustified(15)};
    }
};

} // namespace

// The fan-out reaches each analytic account below the code on its own next
// sequence; an account holding the combination already and one whose sequences
// are used up are skipped, and nothing outside the subtree is touched.
TEST_F(GravacaoClassificacaoTest, ASyntheticCodeFansOutToTheAnalyticAccountsBelowIt) {
    classificacao("1110100001", "00001", "MATRIZ", "OBRA1");
    classificacao("1110100002", "00007", "MATRIZ", " ");
    classificacao("1110100004", "99999", "MATRIZ", " ");
    const ResultadoSintetica r = GravacaoClassificacao::insereSintetica(matrizObra("11101"));
    EXPECT_EQ(r.incluidas, 2);
    EXPECT_EQ(r.jaClassificadas, 1);
    EXPECT_EQ(r.completas, 1);
    EXPECT_EQ(linhas(), "1110100001:00001:MATRIZ:OBRA1 1110100002:00007:MATRIZ: 1110100002:00008:MATRIZ:OBRA1 "
                        "1110100003:00001:MATRIZ:OBRA1 1110100004:99999:MATRIZ:");

    // A code with no analytic account below it writes nothing.
    EXPECT_EQ(GravacaoClassificacao::insereSintetica(matrizObra("3")).incluidas, 0);
    EXPECT_EQ(um("SELECT COUNT(*) FROM CONTACONTABIL"), "5");
}

// A sequence another station takes while the fan-out runs (a trigger stands for
// it here) stops the fan-out with the account and sequence named, and the rows
// written before it go too.
TEST_F(GravacaoClassificacaoTest, ATakenSequenceUndoesTheWholeFanOut) {
    gatilho("CREATE TRIGGER OUTRA_ESTACAO AFTER INSERT ON CONTACONTABIL WHEN NEW.CODIGOCONTA = '1110100001' BEGIN "
            "INSERT INTO CONTACONTABIL VALUES ('01', '001', '1110100003', '00001', 'FILIAL', ' ', ' '); END");
    try {
        GravacaoClassificacao::insereSintetica(matrizObra("1"));
        FAIL() << "the taken sequence was not reported";
    } catch (const SequenciaEmUso& e) {
        EXPECT_EQ(e.conta.trimmed(), "1110100003");
        EXPECT_EQ(e.sequencia, "00001");
    }
    EXPECT_EQ(um("SELECT COUNT(*) FROM CONTACONTABIL"), "0");

    // A single insert on a taken sequence is reported the same way.
    classificacao("1110100002", "00002", "MATRIZ", " ");
    EXPECT_THROW(GravacaoClassificacao::insere(matrizObra("1110100002", "00002")), SequenciaEmUso);
}

// The proposal follows the last sequence; the repeated-combination check leaves
// out the row being altered; the walk crosses accounts in key order.
TEST_F(GravacaoClassificacaoTest, SequencesCombinationsAndTheWalk) {
    EXPECT_EQ(GravacaoClassificacao::proximaSequencia("001", "1110100001"), "00001");
    classificacao("1110100001", "00001", "MATRIZ", "OBRA1");
    classificacao("1110100001", "00007", "MATRIZ", " ");
    classificacao("1120100001", "00002", "MATRIZ", " ");
    EXPECT_EQ(GravacaoClassificacao::proximaSequencia("001", "1110100001"), "00008");

    EXPECT_FALSE(GravacaoClassificacao::emOutraSequencia(matrizObra("1110100001", "00001")));
    EXPECT_TRUE(GravacaoClassificacao::emOutraSequencia(matrizObra("1110100001", "00002")));

    auto passo = [](const char* conta, const char* seq, bool proxima) {
        db::Recordset rs = GravacaoClassificacao::vizinha("001", QString(conta).leftJustified(10), seq, proxima);
        return rs.eof() ? QString("<none>")
                        : rs["CODIGOCONTA"].toString().trimmed() + ":" + rs["SEQUENCIA"].toString();
    };
    EXPECT_EQ(passo("1110100001", "00001", true), "1110100001:00007");
    EXPECT_EQ(passo("1110100001", "00007", true), "1120100001:00002");
    EXPECT_EQ(passo("1120100001", "00002", true), "<none>");
    EXPECT_EQ(passo("1120100001", "00002", false), "1110100001:00007");
    EXPECT_EQ(passo("", "00000", true), "1110100001:00001");
}
