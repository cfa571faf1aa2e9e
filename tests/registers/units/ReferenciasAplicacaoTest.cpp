/*
 * Pins down when an application that other tables still refer to may be deleted, and what the user
 * is told about its uses. The database tests each build their own TestDb, insert the few rows that
 * matter and compare the returned text or count, so no case sees another's rows. The log test
 * needs no database: it fills a before/after structure and reads back the rows to be logged. The
 * last test asks SQLite for query plans instead of results, to keep the lookups by application,
 * category and unit on an index.
 */
#include "registers/units/LogContrato.h"
#include "registers/units/ReferenciasAplicacao.h"

#include "platform/db/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

// Padded with blanks to 15 characters, while the rows below are inserted with the bare 'OBRA1';
// every match therefore also requires both forms to be found as the same code.
const QString Apl = QStringLiteral("OBRA1          ");

// Each table that keeps an application from being deleted, by one row.
TEST(ReferenciasAplicacao, EachReferenceRefusesTheDeletion) {
    // Some rows are chosen to be as weak a reference as possible: the MovimentoBanco one belongs
    // to company 02, the event has its CONCLUSAO filled, the budget is of 2000 and the CADBENS row
    // has a BAIXA date. Each must still refuse the deletion, unlike in the usage summary, which
    // leaves out finished events and past budgets.
    const struct {
        const char* insert;
        bool tarvel;
    } casos[] = {
        {"INSERT INTO APLICACAOP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, "
         "Parcela, CodigoAplicacao, CodigoCategoria) VALUES ('01','U','C','1','D','S','1','01','OBRA1','01')",
         false},
        {"INSERT INTO APLICACAOR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, CodigoAplicacao, "
         "CodigoCategoria) VALUES ('01','U','D','S','1','01','OBRA1','01')",
         false},
        {"INSERT INTO RateioDespesa (CodigoEmp, CategoriaOri, AplicacaoDEST) VALUES ('01','01','OBRA1')", false},
        {"INSERT INTO RateioReceita (CodigoEmp, CategoriaOri, AplicacaoORI) VALUES ('01','01','OBRA1')", false},
        {"INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, Aplicacao) "
         "VALUES ('02','001','1','1','OBRA1')",
         false},
        {"INSERT INTO INFOCONTR (CodigoEmp, Aplicacao) VALUES ('01','OBRA1')", false},
        {"INSERT INTO CADEVENTOS (CodigoEmp, Aplicacao, CONCLUSAO) VALUES ('01','OBRA1','2020-01-01')", false},
        {"INSERT INTO APONTAMENTO (CodigoEmp, Aplicacao) VALUES ('01','OBRA1')", false},
        {"INSERT INTO CSTAplicacao (CodigoEmp, Aplicacao) VALUES ('01','OBRA1')", false},
        {"INSERT INTO CONTACONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, SEQUENCIA, APLICACAO) "
         "VALUES ('01','001','1','00001','OBRA1')",
         false},
        {"INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, APLICACAO) "
         "VALUES ('01','001','1','00001','1','OBRA1')",
         false},
        {"INSERT INTO AplicacaoORCAMENTO (CodigoEmp, CodigoAplicacao, Referencia) VALUES ('01','OBRA1','2000-01-01')",
         false},
        {"INSERT INTO AplicacaoCategoria (CodigoEmp, CodigoAplicacao, CodigoCategoria) VALUES ('01','OBRA1','01')", false},
        {"INSERT INTO CADBENS (CODIGOEMP, NUMEROBEM, APLICACAOORI, BAIXA) VALUES ('01','1','OBRA1','2020-01-01')", false},
        {"INSERT INTO TRANSFBENS (CodigoEmp, AplicacaoDEST) VALUES ('01','OBRA1')", false},
        {"INSERT INTO CONTARATATV (CODIGOEMP, NUMEROBEM, CodigoContaDesp, APLICACAO) VALUES ('01','1','1','OBRA1')",
         false},
    };
    for (const auto& c : casos) {
        // A new database for each case, so the refusal can come only from the one row inserted
        // here.
        test::TestDb t;
        // Accepted before the insert: without this check, a reference already in the test database
        // would make the case pass for the wrong reason.
        EXPECT_TRUE(RecusaExclusaoAplicacao(t.db(), Apl).isEmpty());
        t.db().execute(QString::fromUtf8(c.insert));
        EXPECT_EQ(RecusaExclusaoAplicacao(t.db(), Apl),
                  QString::fromUtf8("Aplicação não pode ser excluída, há registros associados a ela. "))
            << c.insert;
        // The same row must not hold back another code, which shows the lookup filters by
        // application and not merely by the table having rows.
        EXPECT_TRUE(RecusaExclusaoAplicacao(t.db(), "OUTRA").isEmpty()) << c.insert;
    }
}

// A table a module never installed counts zero; a count that fails on a
// table that exists is the caller's failure, never a silent zero.
TEST(ReferenciasAplicacao, MissingTableCountsZeroOtherFailuresRaise) {
    test::TestDb t;
    t.db().execute("DROP TABLE TRANSFBENS");
    EXPECT_TRUE(RecusaExclusaoAplicacao(t.db(), Apl).isEmpty());
    // The view is replaced by a table of the same name without the expected column, so the name
    // exists but the query on it fails. That separates this error from the missing table above,
    // which counts as zero.
    t.db().execute("DROP VIEW VIEWDELAPLC");
    t.db().execute("CREATE TABLE VIEWDELAPLC (OUTRA CHAR(15))");
    EXPECT_THROW(RecusaExclusaoAplicacao(t.db(), Apl), std::exception);
}

TEST(ReferenciasAplicacao, SummaryCountsOnlyOpenRowsOfModulesNotPermitted) {
    test::TestDb t;
    auto& db = t.db();
    // Without CONCLUSAO the event is open and counts; the next one has a date there and does not,
    // hence one event in the text.
    db.execute("INSERT INTO CADEVENTOS (CodigoEmp, Aplicacao) VALUES ('01','OBRA1')");
    db.execute("INSERT INTO CADEVENTOS (CodigoEmp, Aplicacao, CONCLUSAO) VALUES ('01','OBRA1','2020-01-01')");
    // Against 1 April 2026, the reference of May is in the future and the one of March is past, so
    // one budget is counted.
    db.execute("INSERT INTO AplicacaoORCAMENTO (CodigoEmp, CodigoAplicacao, Referencia) VALUES ('01','OBRA1','2026-05-01')");
    db.execute("INSERT INTO AplicacaoORCAMENTO (CodigoEmp, CodigoAplicacao, Referencia) VALUES ('01','OBRA1','2026-03-01')");
    db.execute("INSERT INTO SALDOAPLICACAO (CodigoEmp, Aplicacao) VALUES ('01','OBRA1')");
    db.execute("INSERT INTO CADBENS (CODIGOEMP, NUMEROBEM, APLICACAODEST) VALUES ('01','1','OBRA1')");
    // Day, month, year without separators. Read as month first it would be 4 January, and both
    // budgets would count as future.
    const QString hoje = "01042026";
    EXPECT_EQ(ResumoUsoAplicacao(db, Apl, {"S", "S", "S", "S", "S"}, hoje), "");
    // With no flags given the summary is empty, as with all "S"; a module's uses are reported here
    // only under an explicit "N".
    EXPECT_EQ(ResumoUsoAplicacao(db, Apl, {}, hoje), "");
    EXPECT_EQ(ResumoUsoAplicacao(db, Apl, {"N", "N", "N", "N", "N"}, hoje),
              QString::fromUtf8("Existem 1 eventos abertos para esta Aplicação.\n\r"
                                "Existem 1 referencias para esta Aplicação/Gestão de Custos.\n\r"
                                "Existem 1 referencias para esta Aplicação em orçamentos futuros.\n\r"
                                "Existem 1 bens ativos associados a esta Aplicação atual.\n\r"));
}

TEST(ReferenciasAplicacao, UnitRowCountsCompanyTablesForTheFirstUnitOnly) {
    test::TestDb t;
    auto& db = t.db();
    db.execute("INSERT INTO APONTAMENTO (CodigoEmp, Aplicacao) VALUES ('01','OBRA1')");
    // The APONTAMENTO row carries no unit, so it is credited only when the unit asked for equals
    // the last argument, the first unit. Adding up the units of a company then counts such a row
    // once: 0 for B, 1 for A.
    EXPECT_EQ(UsosUnidadeAplicacao(db, "01", "B       ", Apl, "A       "), 0);
    EXPECT_EQ(UsosUnidadeAplicacao(db, "01", "A       ", Apl, "A       "), 1);
    EXPECT_EQ(UsosUnidadeAplicacao(db, "02", "A       ", Apl, "A       "), 0);
    db.execute("INSERT INTO CADEVENTOS (CodigoEmp, Unidade, Aplicacao) VALUES ('01','B','OBRA1')");
    // The event names unit B and counts there although B is not the first unit. The result is 1
    // and not 2, because the APONTAMENTO row still belongs to A alone.
    EXPECT_EQ(UsosUnidadeAplicacao(db, "01", "B       ", Apl, "A       "), 1);
}

TEST(LogContrato, RowsOfAnAlteration) {
    AlteracaoAplicacao a;
    // Before and after start out equal, so the unchanged base logs nothing and any row seen later
    // comes from the field a case alters.
    a.tipoAntes = a.tipo = "C";
    a.codigoAntes = a.codigo = "00012";
    a.statusAntes = a.status = "A";
    EXPECT_TRUE(LinhasLogAplicacao(a).isEmpty());
    struct Caso {
        QString encAntes, enc, seq, original, novo;
    };
    // The sequence tells the kind of change to the closing date: 02 when it is set, 01 when it is
    // cleared, 03 when it is replaced. An absent date is written differently on each side: a
    // single blank as the original, but the empty mask " /  / " as the new value.
    const Caso casos[] = {
        {"", "15102023", "02", " ", "15 / 10 / 2023"},
        {"15102023", "", "01", "15 / 10 / 2023", " /  / "},
        {"15102023", "16102023", "03", "15 / 10 / 2023", "16 / 10 / 2023"},
    };
    for (const Caso& c : casos) {
        AlteracaoAplicacao b = a;
        b.encerramentoAntes = c.encAntes;
        b.encerramento = c.enc;
        const auto l = LinhasLogAplicacao(b);
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].sequencia, c.seq);
        EXPECT_EQ(l[0].original, c.original);
        EXPECT_EQ(l[0].novo, c.novo);
        // The dates still differ here; turning this off must suppress their row by itself.
        b.comEncerramento = false;
        EXPECT_TRUE(LinhasLogAplicacao(b).isEmpty());
    }
    AlteracaoAplicacao d = a;
    // Type and code changed together share one row, joined by a hyphen, so three altered fields
    // give two rows. The start date takes the other, 07, where an empty original shows as the mask
    // and not as the single blank used for the closing date.
    d.tipo = "F";
    d.codigo = "00007";
    d.inicio = "01012026";
    const auto l = LinhasLogAplicacao(d);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].original + ">" + l[0].novo, "C-00012>F-00007");
    EXPECT_EQ(l[1].sequencia + l[1].original, "07 /  / ");
}

} // namespace
} // namespace zeko::registers

namespace zeko::registers {
namespace {

// The reference counts read tables of other modules that grow to millions of
// rows: each is looked up by an index, never by a scan of the table.
TEST(ReferenciasAplicacao, CountsAreIndexedLookups) {
    test::TestDb t;
    // Each entry is the tail of a count statement. Columns of one table are listed separately, as
    // with the ORI and DEST pairs, because an index on one does not serve a search on the other.
    const char* consultas[] = {
        "AplicacaoP WHERE CodigoAplicacao = ?",
        "AplicacaoR WHERE CodigoAplicacao = ?",
        "RATEIODESPESA WHERE AplicacaoORI = ?",
        "RATEIORECEITA WHERE AplicacaoDEST = ?",
        "MOVIMENTOBANCO WHERE Aplicacao = ?",
        "INFOCONTR WHERE Aplicacao = ?",
        "CADEVENTOS WHERE Aplicacao = ?",
        "APONTAMENTO WHERE Aplicacao = ?",
        "CSTAplicacao WHERE Aplicacao = ?",
        "CONTACONTABIL WHERE Aplicacao = ?",
        "CONTARATEIO WHERE Aplicacao = ?",
        "LOTEDETALHE WHERE Aplicacao = ?",
        "SALDOAPLICACAO WHERE Aplicacao = ?",
        "AplicacaoORCAMENTO WHERE CodigoAplicacao = ?",
        "AplicacaoCategoria WHERE CodigoAplicacao = ?",
        "CADBENS WHERE AplicacaoORI = ?",
        "CADBENS WHERE AplicacaoDEST = ?",
        "TRANSFBENS WHERE AplicacaoORI = ?",
        "TRANSFBENS WHERE AplicacaoDEST = ?",
        "ContaRATATV WHERE Aplicacao = ?",
        "MovimentoBanco WHERE Categoria = ?",
        "CADEVENTOS WHERE Categoria = ?",
        "AplicacaoP WHERE CodigoCategoria = ?",
        "AplicacaoR WHERE CodigoCategoria = ?",
        "MovimentoBanco WHERE CodigoEmp = ? AND CodigoUnidade = ?",
        "CADEVENTOS WHERE CodigoEmp = ? AND Unidade = ?",
    };
    for (const char* c : consultas) {
        const QString sql = QString("EXPLAIN QUERY PLAN SELECT count(*) FROM ") + c;
        db::Params valores{QString("X")};
        // The statement is only planned, so the values are arbitrary, but their number must match
        // the placeholders: two for the entries by company and unit, one for the others.
        if (QString(c).count('?') == 2) valores.emplace_back(QString("Y"));
        db::Recordset rs = t.db().snapshot(sql, valores);
        QString plano;
        for (; !rs.eof(); rs.moveNext()) plano += rs["detail"].toString() + "; ";
        // SQLite names the index in the plan's detail text, while a plain scan names only the
        // table; the whole plan is printed on failure to show which.
        EXPECT_TRUE(plano.contains("INDEX")) << c << ": " << plano.toStdString();
    }
}

} // namespace
} // namespace zeko::registers
