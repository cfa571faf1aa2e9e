#include "common/Sessao.h"
#include "company/DadosEmpresa.h"
#include "company/DependentesEmpresa.h"
#include "platform/db/Database.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

using namespace zeko;

namespace {

struct Dependente {
    const char* tabela; // what the refusal names
    const char* insert; // one row that holds company '07'
};

int conta(const QString& sql) { return banco().snapshot(sql).field(0).toInt(); }

// A company whose plans, batches, statement lines or other rows of its business
// remain cannot be deleted; the whole deletion is undone, its own parameters
// included, and the refusal names the table that holds it.
TEST(ExclusaoEmpresa, RowsThatBelongToTheCompanyRefuseItsDeletion) {
    const Dependente casos[] = {
        {"PLANO", "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('07', '001', 'PLANO')"},
        {"LOTECONTABIL", "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE) VALUES ('07', '001', '0000000001')"},
        {"CENTRODECUSTO", "INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO) VALUES ('07', '01', 'ADM')"},
        {"PLANODETALHE", "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA) VALUES ('07', '001', '1')"},
        {"PARAMTRIBEMP", "INSERT INTO PARAMTRIBEMP (CodigoEmp, VIGENCIA, Tipo) VALUES ('07', '2024-01-01 00:00:00', 'P')"},
        {"Feriado", "INSERT INTO Feriado (CodigoEmp, Feriado, Descricao) VALUES ('07', '2024-12-25 00:00:00', 'NATAL')"},
        {"LayOut", "INSERT INTO LayOut (CodigoEmp, CodigoBanco, CodigoServico, CodigoLinha, Codigo) "
                   "VALUES ('07', '001', '1', '0', '01')"},
        {"PARAMCRB", "INSERT INTO PARAMCRB (CodigoEmp) VALUES ('07')"},
        {"CHEQUE", "INSERT INTO CHEQUE (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
                   "Numero, Parcela) VALUES ('07', '01', 'F', '00001', 'NF', '1', '1', '01')"},
        // The J150 lines of the income statement and the journal book.
        {"TFRegEspecifico", "INSERT INTO TFRegEspecifico (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, "
                            "Periodo, Sequencia, CodigoContaAgl) VALUES ('07', '001', 'ECD', '10', 'J150', '202412', "
                            "'0001', '3')"},
        {"DIARIO", "INSERT INTO DIARIO (CODIGOEMP, CODIGOPLANO, NUMDIARIO, LINHADIARIO) VALUES ('07', '001', 1, 1)"},
        // Named by another company as the destination of its transfers.
        {"ParamCRBTrn", "INSERT INTO ParamCRBTrn (CodigoEmp, CodigoEmpDest) VALUES ('08', '07')"},
        {"MOVBTRANSF", "INSERT INTO MOVBTRANSF (CODIGOEMPORI, CODIGOEMPDES) VALUES ('08', '07')"},
    };
    for (const Dependente& c : casos) {
        SCOPED_TRACE(c.tabela);
        test::TestDb t;
        t.installAsSession();
        banco().execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('07', 'SETE')");
        banco().execute("INSERT INTO PARAMCONTABIL (CodigoEmp, PLANOATUAL) VALUES ('07', '001')");
        banco().execute("INSERT INTO Permissao (CodigoEmp, Matricula) VALUES ('07', 'ANA')");
        banco().execute(c.insert);
        EXPECT_EQ(company::RegistrosQueRetemEmpresa("07"), QStringList{c.tabela});
        try {
            company::ExcluiEmpresa("07");
            ADD_FAILURE() << "deleted";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), db::ErrReferential);
        }
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Empresa"), 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMCONTABIL"), 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Permissao"), 1);
        sessao().reset();
    }
}

// What belongs only to the company goes with it: its users' access, signatures,
// limits and authorisations, output folders and version stamps; a company
// registered again under the code starts without them. Another company's rows
// and the change log stay.
TEST(ExclusaoEmpresa, ACompanyWithoutRowsOfItsBusinessIsDeletedWithWhatBelongsOnlyToIt) {
    test::TestDb t;
    t.installAsSession();
    for (const char* emp : {"07", "08"}) {
        const db::Params e{QString(emp)};
        banco().execute("INSERT INTO Empresa (Codigo, Nome) VALUES (?, 'EMPRESA')", e);
        banco().execute("INSERT INTO PARAMCONTABIL (CodigoEmp, PLANOATUAL) VALUES (?, '001')", e);
        banco().execute("INSERT INTO Permissao (CodigoEmp, Matricula, Prioridade) VALUES (?, 'ANA', '1')", e);
        banco().execute("INSERT INTO USUARIO (CodigoEmp, Matricula, ASSINATURA, Limite) VALUES (?, 'ANA', 'X', 1000)", e);
        banco().execute("INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao) VALUES (?, 'ANA', '7131')", e);
        banco().execute("INSERT INTO PARAMIMPINT (CodigoEmp, CodigoMatricula, OPCAO) VALUES (?, 'ANA', 'RELAT')", e);
        banco().execute("INSERT INTO DocNumero (CodigoEmp, Codigo, Numero) VALUES (?, 'ZEKOCTB', '1.0')", e);
        banco().execute("INSERT INTO LOGEMPRESA (CodigoEmp, DataLog, Operacao) VALUES (?, '2024-01-01 00:00:00', "
                        "'ALTCGC')",
                        e);
    }
    banco().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('08', '001', 'PLANO')");
    EXPECT_TRUE(company::RegistrosQueRetemEmpresa("07").isEmpty());
    company::ExcluiEmpresa("07");
    for (const char* tabela : {"PARAMCONTABIL", "Permissao", "USUARIO", "AutorizaMatr", "PARAMIMPINT", "DocNumero"}) {
        EXPECT_EQ(conta(QString("SELECT COUNT(*) FROM %1 WHERE CodigoEmp = '07'").arg(tabela)), 0) << tabela;
        EXPECT_EQ(conta(QString("SELECT COUNT(*) FROM %1 WHERE CodigoEmp = '08'").arg(tabela)), 1) << tabela;
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Empresa"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOGEMPRESA"), 2);
    sessao().reset();
}

// Every table of the schema with a company key is in exactly one of the lists,
// and the tables that keep a company are those the schema's triggers on the
// company read: a new table keyed by company cannot be left out of both.
TEST(ExclusaoEmpresa, EveryTableWithACompanyKeyIsDeletedKeptOrRefusesTheDelete) {
    test::TestDb t;
    const QRegularExpression chaveModulo("^A[A-Z]{4}_EMPRESA$");
    const std::set<QString> colunasEmpresa{"CODIGOEMP", "CTBCODIGOEMP", "EMPRESA", "CODIGOEMPORI", "CODIGOEMPDES",
                                           "CODIGOEMPDEST"};
    std::map<QString, std::set<QString>> colunas = test::ColunasDasTabelas(t.db());
    std::set<QString> comChave;
    for (const auto& [tabela, deTabela] : colunas)
        for (const QString& coluna : deTabela)
            if (colunasEmpresa.count(coluna) || chaveModulo.match(coluna).hasMatch()) comChave.insert(tabela);
    std::set<QString> nosGatilhos;
    const QRegularExpression de(R"(FROM\s+(\w+)\s+D\b)", QRegularExpression::CaseInsensitiveOption);
    for (db::Recordset rs = t.db().snapshot("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND "
                                            "UPPER(tbl_name) = 'EMPRESA' AND sql LIKE '%BEFORE DELETE%'");
         !rs.eof(); rs.moveNext())
        for (auto m = de.globalMatch(rs.field(0).toString()); m.hasNext();) nosGatilhos.insert(m.next().captured(1).toUpper());

    std::map<QString, int> listas;
    auto junta = [&](const std::vector<company::TabelaEmpresa>& l, std::set<QString>& nomes) {
        for (const company::TabelaEmpresa& e : l) {
            const QString tabela = QString(e.tabela).toUpper();
            EXPECT_TRUE(colunas[tabela].count(QString(e.coluna).toUpper())) << e.tabela << "." << e.coluna;
            if (nomes.insert(tabela).second) ++listas[tabela];
        }
    };
    std::set<QString> exclui, retem, sobrevive;
    junta(company::TabelasExcluidasComEmpresa(), exclui);
    junta(company::TabelasQueRetemEmpresa(), retem);
    junta(company::TabelasQueSobrevivemEmpresa(), sobrevive);
    for (const auto& [tabela, n] : listas) EXPECT_EQ(n, 1) << tabela.toStdString() << " is in more than one list";
    std::set<QString> listadas;
    for (const auto& [tabela, n] : listas) listadas.insert(tabela);
    EXPECT_EQ(listadas, comChave);
    // The triggers read the kept tables and, before those, the ones the delete removes first.
    std::set<QString> esperadosNosGatilhos = retem;
    for (const QString& x : nosGatilhos)
        if (exclui.count(x)) esperadosNosGatilhos.insert(x);
    EXPECT_EQ(nosGatilhos, esperadosNosGatilhos);
}

} // namespace
