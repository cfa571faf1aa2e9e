// The rules of the accounting book's check broken through the database: a
// small company's December, its year's closing inside it, stored as the
// program stores it; each wrong file is the writer's, on data made wrong by
// SQL, and must be refused naming its rule (the rules' own list of edited
// files is VerificadorLeiauteTest.cpp).
#include "taxfiles/Ecd.h"
#include "taxfiles/Registros.h"

#include "platform/db/Database.h"
#include "support/EmpresaSpedTeste.h"
#include "support/VerificadorLeiaute.h"

#include <gtest/gtest.h>

#include <QFile>

namespace zeko::taxfiles {
namespace {

// Generates accounting books from a small stored company and checks that a sound book passes the
// layout's rules while a book on altered data is refused. SetUp stores entries and balances that
// agree with each other, parametros() sets the period, and gera() runs the writer and hands back
// either the file's bytes or the refusal's rules and text. Each row of CasosBanco names a rule and
// the SQL that breaks it. The parameterised test first writes the book on sound data, then applies
// that SQL and writes again, so the refusal can be put down to the SQL alone.
class RegrasEcdBanco : public test::EmpresaSpedTeste {
protected:
    void SetUp() override {
        abreEmpresa();
        signatarios();
        planoCincoGraus();
        termoELotes();
        // Needs the term and the batches L1 and LE stored just before. The sale debits cash
        // (1110100001) 100 and credits revenue (3110100001) 100; the closing debits revenue 100
        // and credits 2110100001 100. The balances say the same: cash ends at 100 debit, revenue
        // at 100 - 100 = 0, and 2110100001 at 100 credit. Total debits and credits are 200 each,
        // and every case relies on this agreement, so a changed amount here must be changed in
        // both the entries and the balances.
        executaSql({
            "UPDATE TERMOABERTURA SET INICIO = '2024-12-01 00:00:00'",
            "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
            " DATALANCAMENTO, VALOR, SINAL) VALUES"
            " ('01', '001', 'L1', '00001', '1110100001', 'NF1', '2024-12-10 00:00:00', 100, 'D'),"
            " ('01', '001', 'L1', '00002', '3110100001', 'NF1', '2024-12-10 00:00:00', 100, 'C'),"
            " ('01', '001', 'LE', '00001', '3110100001', '', '2024-12-31 00:00:00', 100, 'D'),"
            " ('01', '001', 'LE', '00002', '2110100001', '', '2024-12-31 00:00:00', 100, 'C')",
            "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO)"
            " VALUES ('01', '001', 'L1', '00001', '001', 'VENDA A VISTA'), ('01', '001', 'L1', '00002', '001', 'VENDA A VISTA')",
            "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO)"
            " VALUES ('01', '001', '1110100001', '2024-12-01 00:00:00', 0, 100, 0),"
            " ('01', '001', '3110100001', '2024-12-01 00:00:00', 0, 100, 100),"
            " ('01', '001', '2110100001', '2024-12-01 00:00:00', 0, 0, 100)",
        });
    }

    // Starts the period on 1 December, the same day SetUp gives the opening term; a test that
    // moves one must move the other.
    ParametrosEcd parametros(LivroEcd livro = LivroEcd::G) {
        ParametrosEcd p = parametrosEcd(livro);
        p.inicio = QDate(2024, 12, 1);
        p.validadeCrc = QDate(2025, 6, 30);
        return p;
    }

    // The book's bytes, or the refusal's rules.
    QByteArray gera(const ParametrosEcd& p, QStringList& regras, QString& texto) {
        const QString caminho = dir_.filePath("ecd.txt");
        // The parameterised test writes twice to this path. Removing the earlier book first means
        // that a file found after a refusal was left by the refused run.
        QFile::remove(caminho);
        try {
            GeraArquivoEcd(db_.db(), p, caminho);
        } catch (const ErroRegistro& e) {
            // The two output arguments are filled only on a refusal; after a success they keep
            // what the caller passed in. Any exception of another type goes through and fails the
            // test.
            regras = e.regras();
            texto = e.texto();
            return {};
        }
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

// The baseline of all the cases below: the finished file is read back and checked a second time,
// apart from the writer's own check, and must give no messages.
TEST_F(RegrasEcdBanco, TheSoundBookPassesEveryRule) {
    QStringList regras;
    QString texto;
    const QByteArray livro = gera(parametros(), regras, texto);
    ASSERT_FALSE(livro.isEmpty()) << texto.toStdString();
    const VerificadorLeiaute v = VerificadorLeiaute::Ecd();
    ConferenciaLeiaute c(v, true);
    c.acrescenta(livro);
    EXPECT_EQ(c.conclui().join('\n').toStdString(), "") << livro.toStdString();
}

// One way of breaking the stored data, and the refusal it must cause.
struct CasoBanco {
    const char* regra;
    // Tells apart the rows that share a rule; it is used only in the printed name, not in a check.
    const char* lado;
    LivroEcd livro;
    // Run in order, after the sound book has been written. An UPDATE without MES changes the
    // account in every stored month, so the two-month rows name December.
    QStringList sql;
    bool doisMeses = false; // November too, with its own rows
    // The writer's own refusal before any file is written (it reads what it
    // stores and would write the rule's wrong file), where there is one.
    const char* doEscritor = nullptr;
};

// GoogleTest finds this by the type's namespace and prints the rule and side of a failing case
// instead of the struct's raw bytes.
void PrintTo(const CasoBanco& c, std::ostream* os) { *os << c.regra << " (" << c.lado << ")"; }

// The same SQL stands under several rules because one wrong amount breaks several at once. Cash
// debited 110 makes the debits 110 + 100 = 210 against credits of 200, ends cash at 110 against
// 100 on the other side, and disagrees with the entry of 100. An opening balance of 10 leaves the
// movement at 200 on both sides but has no counterpart. A closing of 100.01 still balances as an
// entry and differs only from the stored 100. The 5 and 5 on the last two accounts cancel out, so
// the account itself is what is wrong.
const CasoBanco CasosBanco[] = {
    // A month's stored movement of one account changed: the period's debits
    // and credits apart, its final balances not netting to zero, the
    // entries against the balance, the balance sheet out of balance at its end.
    {"REGRA_VALIDACAO_DEB_DIF_CRED", "débito do caixa, livro G", LivroEcd::G, {"UPDATE SALDOCONTABIL SET DEBITO = 110 WHERE CODIGOCONTA = '1110100001'"}},
    {"REGRA_VALIDACAO_DEB_DIF_CRED", "débito do caixa, livro R", LivroEcd::R, {"UPDATE SALDOCONTABIL SET DEBITO = 110 WHERE CODIGOCONTA = '1110100001'"}},
    {"REGRA_VALIDACAO_SOMA_SALDO_FINAL", "crédito do fornecedor, livro G", LivroEcd::G, {"UPDATE SALDOCONTABIL SET CREDITO = 90 WHERE CODIGOCONTA = '2110100001'"}},
    {"REGRA_VALIDACAO_SOMA_SALDO_FINAL", "crédito do fornecedor, livro R", LivroEcd::R, {"UPDATE SALDOCONTABIL SET CREDITO = 90 WHERE CODIGOCONTA = '2110100001'"}},
    {"REGRA_VALIDACAO_VALOR_DEB", "débito do caixa", LivroEcd::G, {"UPDATE SALDOCONTABIL SET DEBITO = 110 WHERE CODIGOCONTA = '1110100001'"}},
    {"REGRA_VALIDACAO_VALOR_CRED", "crédito do fornecedor", LivroEcd::G, {"UPDATE SALDOCONTABIL SET CREDITO = 90 WHERE CODIGOCONTA = '2110100001'"}},
    // The two lines of the effectuated closing made 0,01 larger.
    {"REGRA_VALIDACAO_VALOR_DEB", "o encerramento alterado, livro G", LivroEcd::G, {"UPDATE LOTEDETALHE SET VALOR = 100.01 WHERE CODIGOLOTE = 'LE'"}},
    {"REGRA_VALIDACAO_VALOR_DEB", "o encerramento alterado, livro R", LivroEcd::R, {"UPDATE LOTEDETALHE SET VALOR = 100.01 WHERE CODIGOLOTE = 'LE'"}},
    {"REGRA_VALIDACAO_VALOR_CRED", "o encerramento alterado, livro G", LivroEcd::G, {"UPDATE LOTEDETALHE SET VALOR = 100.01 WHERE CODIGOLOTE = 'LE'"}},
    {"REGRA_VALIDACAO_VALOR_CRED", "o encerramento alterado, livro R", LivroEcd::R, {"UPDATE LOTEDETALHE SET VALOR = 100.01 WHERE CODIGOLOTE = 'LE'"}},
    {"REGRA_VALIDA_ATIVO_PASSIVO_FIN", "livro G", LivroEcd::G, {"UPDATE SALDOCONTABIL SET DEBITO = 110 WHERE CODIGOCONTA = '1110100001'"}},
    {"REGRA_VALIDA_ATIVO_PASSIVO_FIN", "livro B", LivroEcd::B, {"UPDATE SALDOCONTABIL SET DEBITO = 110 WHERE CODIGOCONTA = '1110100001'"}},
    {"REGRA_BALANCO_SALDO_FIN", "livro G", LivroEcd::G, {"UPDATE SALDOCONTABIL SET DEBITO = 110 WHERE CODIGOCONTA = '1110100001'"}},
    {"REGRA_BALANCO_SALDO_FIN", "livro B", LivroEcd::B, {"UPDATE SALDOCONTABIL SET DEBITO = 110 WHERE CODIGOCONTA = '1110100001'"}},
    // A stored opening balance changed: the opening balances not netting to
    // zero, the statement's lines against the accounts' balances.
    {"REGRA_VALIDACAO_SOMA_SALDO_INICIAL", "livro G", LivroEcd::G, {"UPDATE SALDOCONTABIL SET SALDOANTERIOR = 10 WHERE CODIGOCONTA = '1110100001'"}},
    {"REGRA_VALIDACAO_SOMA_SALDO_INICIAL", "livro R", LivroEcd::R, {"UPDATE SALDOCONTABIL SET SALDOANTERIOR = 10 WHERE CODIGOCONTA = '1110100001'"}},
    {"REGRA_VALIDA_BALANCO_SALDO_FIN", "livro G", LivroEcd::G, {"UPDATE SALDOCONTABIL SET SALDOANTERIOR = 10 WHERE CODIGOCONTA = '1110100001'"}},
    {"REGRA_VALIDA_BALANCO_SALDO_FIN", "livro B", LivroEcd::B, {"UPDATE SALDOCONTABIL SET SALDOANTERIOR = 10 WHERE CODIGOCONTA = '1110100001'"}},
    // December's opening not November's end.
    {"REGRA_VALIDACAO_SALDO_INI_DIF_FIN", "dezembro, livro G", LivroEcd::G, {"UPDATE SALDOCONTABIL SET SALDOANTERIOR = 10 WHERE CODIGOCONTA = '1110100001' AND MES = '2024-12-01 00:00:00'"}, true, "Os saldos de 12/2024 não começam pelos saldos finais do mês anterior"},
    {"REGRA_VALIDACAO_SALDO_INI_DIF_FIN", "dezembro, livro B", LivroEcd::B, {"UPDATE SALDOCONTABIL SET SALDOANTERIOR = 10 WHERE CODIGOCONTA = '1110100001' AND MES = '2024-12-01 00:00:00'"}, true, "Os saldos de 12/2024 não começam pelos saldos finais do mês anterior"},
    // The income statement prepared with a value its accounts do not give.
    {"REGRA_VALIDA_SALDO_COM_DRE", "J150 preparado, livro G", LivroEcd::G, {"INSERT INTO TFRegEspecifico (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo, Sequencia, CodigoContaAgl, Total, Grau, Descricao, Valor, TipoValor, Sinal) VALUES ('01', '001', 'SPEDC', '00', 'J150', '202412', '0001', '3.00', 'N', '1', 'RECEITAS', 90, 'R', 'C')", "INSERT INTO TFRegEspecificoD (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo, Sequencia, CodigoConta) VALUES ('01', '001', 'SPEDC', '00', 'J150', '202412', '0001', '3110100001')"}, false, "A Demonstração do Resultado do Exercício (J150) de 12/2024 não confere com os saldos antes do encerramento"},
    {"REGRA_VALIDA_SALDO_COM_DRE", "J150 preparado, livro B", LivroEcd::B, {"INSERT INTO TFRegEspecifico (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo, Sequencia, CodigoContaAgl, Total, Grau, Descricao, Valor, TipoValor, Sinal) VALUES ('01', '001', 'SPEDC', '00', 'J150', '202412', '0001', '3.00', 'N', '1', 'RECEITAS', 90, 'R', 'C')", "INSERT INTO TFRegEspecificoD (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo, Sequencia, CodigoConta) VALUES ('01', '001', 'SPEDC', '00', 'J150', '202412', '0001', '3110100001')"}, false, "A Demonstração do Resultado do Exercício (J150) de 12/2024 não confere com os saldos antes do encerramento"},
    // Held rules the registers' data reach.
    {"REGRA_VALIDA_CNPJ", "0000, a empresa", LivroEcd::G, {"UPDATE Empresa SET CGC = '11222333000182'"}},
    {"REGRA_VALIDA_CPF", "J930, o diretor", LivroEcd::G, {"UPDATE TITULAR SET CPFTITULAR = '52998224726'"}},
    {"REGRA_QUALIF_INV_RESP_LEGAL", "o responsável legal qualificado como contador", LivroEcd::G, {"UPDATE TITULAR SET QUALASSINANTE = '900'"}},
    {"LANCAMENTO_DESBALANCEADO", "a linha a crédito um centavo menor", LivroEcd::G, {"UPDATE LOTEDETALHE SET VALOR = 99.99 WHERE CODIGOLOTE = 'L1' AND LINHALOTE = '00002'"}},
    {"REGRA_VALIDACAO_VL_LCTO_DEB", "a linha a débito um centavo menor", LivroEcd::G, {"UPDATE LOTEDETALHE SET VALOR = 99.99 WHERE CODIGOLOTE = 'L1' AND LINHALOTE = '00001'"}},
    {"REGRA_VALIDACAO_CONTA_RESULTADO", "a receita fora de zero depois do encerramento", LivroEcd::G, {"UPDATE SALDOCONTABIL SET DEBITO = 90 WHERE CODIGOCONTA = '3110100001'"}},
    {"REGRA_CONTA_ANALITICA", "saldo de uma conta sintética", LivroEcd::G, {"INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) VALUES ('01', '001', '11101', '2024-12-01 00:00:00', 0, 5, 5)"}},
    {"REGRA_CONTA_NO_PLANO_CONTAS", "saldo de uma conta fora do plano", LivroEcd::G, {"INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) VALUES ('01', '001', '1110199999', '2024-12-01 00:00:00', 0, 5, 5)"}},
};

// Each case gets its own fixture object, and SetUp stores the company again before the case's SQL
// runs.
class RegrasEcdBancoCaso : public RegrasEcdBanco, public ::testing::WithParamInterface<CasoBanco> {};

// The writer on data made wrong by SQL: a held rule's book is refused naming
// it (or by the writer's own check before writing), no file left.
TEST_P(RegrasEcdBancoCaso, TheWritersBookOnWrongDataIsRefusedNamingItsRule) {
    const CasoBanco& c = GetParam();
    const QString regra = QString::fromLatin1(c.regra);
    ParametrosEcd p = parametros(c.livro);
    // Must come before the linked terms are inserted below, since they take their start from
    // p.inicio. November's rows are all zero, so it ends at 0 and December's opening of 0 is sound
    // until the case's SQL makes it 10.
    if (c.doisMeses) {
        p.inicio = QDate(2024, 11, 1);
        executaSql({"UPDATE TERMOABERTURA SET INICIO = '2024-11-01 00:00:00' WHERE NUMERO = '7'",
                    "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO)"
                    " VALUES ('01', '001', '1110100001', '2024-11-01 00:00:00', 0, 0, 0),"
                    " ('01', '001', '3110100001', '2024-11-01 00:00:00', 0, 0, 0),"
                    " ('01', '001', '2110100001', '2024-11-01 00:00:00', 0, 0, 0)"});
    }
    // The books R and B refer to their linked books' terms, of the book's period.
    db_.db().execute("INSERT INTO TERMOABERTURA (CodigoEmp, TipoArquivo, Numero, Inicio, Termino, NomeArquivo, EnviadoSped)"
                     " VALUES ('01', '1', '1', ?, ?, ?, 'S'),"
                     " ('01', '2', '2', ?, ?, ?, 'N'),"
                     " ('01', '3', '3', ?, ?, ?, 'S'),"
                     " ('01', '4', '4', ?, ?, ?, 'N')",
                     {p.inicio, p.fim, QString(40, 'A'), p.inicio, p.fim, QString(40, 'B'), p.inicio, p.fim, QString(40, 'C'),
                      p.inicio, p.fim, QString(40, 'D')});
    // Shared by both runs of gera(). The first must succeed and so leaves them empty; what they
    // hold at the end comes from the second.
    QStringList regras;
    QString texto;
    const QByteArray semErro = gera(p, regras, texto);
    // Stops here if the book is refused before the case's SQL, since a later refusal would then
    // prove nothing about the rule.
    ASSERT_FALSE(semErro.isEmpty()) << "o livro sem o erro: " << texto.toStdString();
    const VerificadorLeiaute v = VerificadorLeiaute::Ecd();
    ConferenciaLeiaute bom(v, true);
    bom.acrescenta(semErro);
    EXPECT_EQ(bom.conclui().join('\n').toStdString(), "");

    for (const QString& s : c.sql) db_.db().execute(s);
    const QByteArray livro = gera(p, regras, texto);
    // The writer stopped on its own check, so its message is compared by its beginning and the
    // test ends before looking for the rule's name.
    if (c.doEscritor) {
        EXPECT_TRUE(livro.isEmpty()) << "gravado:\n"
                                     << livro.toStdString();
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.doEscritor))) << texto.toStdString();
        EXPECT_FALSE(QFile::exists(dir_.filePath("ecd.txt")));
        return;
    }
    EXPECT_TRUE(livro.isEmpty()) << "gravado:\n"
                                 << livro.toStdString();
    // Asks that the rule be among those reported, not the only one: the cash debit of 110, for
    // example, is expected under several rules.
    EXPECT_TRUE(regras.contains(regra)) << regras.join(' ').toStdString() << "\n"
                                        << texto.toStdString();
    // The text must also tie the rule to a place: the closing parenthesis ends the record's
    // mention, as in "linha 1 (0000): ", and the rule's name follows it.
    EXPECT_TRUE(texto.contains("): " + regra + ": ")) << texto.toStdString();
    EXPECT_FALSE(QFile::exists(dir_.filePath("ecd.txt")));
}
// GoogleTest numbers the cases by their position in the table, so a row inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Banco, RegrasEcdBancoCaso, ::testing::ValuesIn(CasosBanco));

} // namespace
} // namespace zeko::taxfiles
