#include "common/Sessao.h"
#include "company/DadosEmpresa.h"
#include "platform/db/Database.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace zeko;

namespace {

struct Dependente {
    const char* nome;
    const char* insert; // one row of company '07'
};

// A company whose plans, batches or cost centres remain cannot be deleted; the
// whole deletion is undone, its own parameters included.
TEST(ExclusaoEmpresa, RowsThatBelongToTheCompanyRefuseItsDeletion) {
    const Dependente casos[] = {
        {"plano", "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('07', '001', 'PLANO')"},
        {"lote", "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE) VALUES ('07', '001', '0000000001')"},
        {"centro", "INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO) VALUES ('07', '01', 'ADM')"},
        {"conta", "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA) VALUES ('07', '001', '1')"},
        {"parametros de tributos",
         "INSERT INTO PARAMTRIBEMP (CodigoEmp, VIGENCIA, Tipo) VALUES ('07', '2024-01-01 00:00:00', 'P')"},
        {"feriado", "INSERT INTO Feriado (CodigoEmp, Feriado, Descricao) VALUES ('07', '2024-12-25 00:00:00', 'NATAL')"},
        {"leiaute", "INSERT INTO LayOut (CodigoEmp, CodigoBanco, CodigoServico, CodigoLinha, Codigo) "
                    "VALUES ('07', '001', '1', '0', '01')"},
        {"parametros de NFS", "INSERT INTO PARAMCRB (CodigoEmp) VALUES ('07')"},
        {"parcela em cheque", "INSERT INTO CHEQUE (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, "
                              "CodigoDocumento, Serie, Numero, Parcela) "
                              "VALUES ('07', '01', 'F', '00001', 'NF', '1', '1', '01')"},
    };
    for (const Dependente& c : casos) {
        SCOPED_TRACE(c.nome);
        test::TestDb t;
        t.installAsSession();
        banco().execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('07', 'SETE')");
        banco().execute("INSERT INTO PARAMCONTABIL (CodigoEmp, PLANOATUAL) VALUES ('07', '001')");
        banco().execute(c.insert);
        try {
            company::ExcluiEmpresa("07");
            ADD_FAILURE() << "deleted";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), db::ErrReferential);
        }
        EXPECT_EQ(banco().snapshot("SELECT COUNT(*) AS n FROM Empresa")["n"].toInt(), 1);
        EXPECT_EQ(banco().snapshot("SELECT COUNT(*) AS n FROM PARAMCONTABIL")["n"].toInt(), 1);
        sessao().reset();
    }
}

// Another company's rows, the change log and the users' permissions do not hold
// a company back.
TEST(ExclusaoEmpresa, ACompanyWithoutRowsOfItsOwnIsDeleted) {
    test::TestDb t;
    t.installAsSession();
    banco().execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('07', 'SETE')");
    banco().execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('08', 'OITO')");
    banco().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('08', '001', 'PLANO')");
    banco().execute("INSERT INTO PARAMCONTABIL (CodigoEmp, PLANOATUAL) VALUES ('07', '001')");
    banco().execute("INSERT INTO LOGEMPRESA (CodigoEmp, DataLog, Operacao) VALUES ('07', '2024-01-01 00:00:00', 'ALTCGC')");
    banco().execute("INSERT INTO Permissao (CodigoEmp, Matricula) VALUES ('07', 'ADMIN')");
    company::ExcluiEmpresa("07");
    EXPECT_EQ(banco().snapshot("SELECT COUNT(*) AS n FROM Empresa WHERE Codigo = '07'")["n"].toInt(), 0);
    EXPECT_EQ(banco().snapshot("SELECT COUNT(*) AS n FROM PARAMCONTABIL")["n"].toInt(), 0);
    EXPECT_EQ(banco().snapshot("SELECT COUNT(*) AS n FROM Empresa WHERE Codigo = '08'")["n"].toInt(), 1);
    sessao().reset();
}

} // namespace
