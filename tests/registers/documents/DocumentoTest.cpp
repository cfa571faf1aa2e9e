// Document types: the properties each type allows, and which records of the
// other modules lock a document's sign, mark it as posted or keep it from
// being deleted.
#include "registers/documents/RegraTipoDocumento.h"
#include "registers/documents/UsoDocumento.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/SessaoTeste.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace zeko;
using zeko::registers::AplicaRegraTipo;

// Type and sign are checked together because the sign alone can change the result: type 3 allows
// incideImp with sign "1" or "2" but not with "3", while its other three flags stay the same.
TEST(RegraTipoDocumento, CaixasPermitidasPorTipoESinal) {
    // The four flags are the expected results, in the order incideImp, seqAutomatica, compensa,
    // calculaSC; the aggregate rows below depend on this field order.
    struct Caso {
        int tipo;
        const char* sinal;
        bool imp, seq, comp, sc;
    };
    const Caso casos[] = {
        {1, "3", true, true, true, true}, {2, "1", false, true, false, true}, {3, "1", true, true, true, true}, {3, "2", true, true, true, true}, {3, "3", false, true, true, true}, {4, "1", false, true, true, true}, {5, "1", false, false, false, true}, {6, "2", false, true, false, true}, {1, "1", true, true, true, true}, {0, "1", true, true, true, true}, // none selected: generic
    };
    for (const Caso& c : casos) {
        const auto r = AplicaRegraTipo(c.tipo, c.sinal);
        // The message prints type and sign run together, so "33" means type 3 with sign "3".
        // EXPECT lets the remaining rows run after a mismatch.
        EXPECT_EQ(r.incideImp, c.imp) << c.tipo << c.sinal;
        EXPECT_EQ(r.seqAutomatica, c.seq) << c.tipo << c.sinal;
        EXPECT_EQ(r.compensa, c.comp) << c.tipo << c.sinal;
        EXPECT_EQ(r.calculaSC, c.sc) << c.tipo << c.sinal;
    }
}

class UsoDocumento : public test::SessaoTeste {};

// Each record naming "NF" alone: whether it locks the sign, marks the
// document as posted, and keeps it from being deleted. A row of another
// company or another document counts for nothing.
TEST_F(UsoDocumento, CadaTabelaQueNomeiaODocumento) {
    // The expected answers of DocumentoEmUso, DocumentoContabilizado and DocumentoReferenciado, in
    // that order. In the rows below, a document that is in use or posted is also referenced, but
    // not the other way round: a DocumentoP row gives false, false, true.
    struct Caso {
        const char* sql;
        bool uso, contabilizado, referenciado;
    };
    // The code is passed padded with blanks while the rows store a bare 'NF', so the lookups must
    // match despite the padding. The 'NFE' row at the end of the table guards the other side: a
    // longer code with the same beginning must not match.
    const QString nf = "NF        ";
    const Caso casos[] = {
        {"INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, "
         "Parcela) VALUES ('01', 'U', 'F', '00001', 'NF', '1', '1', '01')",
         true, false, true},
        {"INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, "
         "Parcela, DoctoRecebimento) VALUES ('01', 'U', 'F', '00001', 'DP', '1', '1', '01', 'NF')",
         true, false, true},
        {"INSERT INTO ParcelaR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, DoctoRecebimento) "
         "VALUES ('01', 'U', 'DP', '1', '1', '01', 'NF')",
         true, false, true},
        {"INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, CodigoDocumento) "
         "VALUES ('01', '001', '1', '1', 'NF')",
         true, false, true},
        {"INSERT INTO DIVERGEP (CodigoEmp, CodigoDocumento, DOCREF) VALUES ('01', 'DP', 'NF')", true, false, true},
        {"INSERT INTO DIVERGER (CodigoEmp, CodigoDocumento) VALUES ('01', 'NF')", true, false, true},
        {"INSERT INTO DocCanceladoP (CodigoEmp, CodigoDocumento) VALUES ('01', 'NF')", true, false, true},
        {"INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero) "
         "VALUES ('01', 'U', 'F', '00001', 'NF', '1', '1')",
         false, false, true},
        {"INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero) "
         "VALUES ('01', 'U', 'C', '00001', 'NF', '1', '1')",
         false, false, true},
        {"INSERT INTO MOVIMENTOCOMIS (CodigoEmp, CodigoDocumento) VALUES ('01', 'NF')", false, false, true},
        {"INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGODOCUMENTO) "
         "VALUES ('01', '001', '1', '1', 'NF')",
         false, false, true},
        {"INSERT INTO CTBALCON (NRO_LANC_CONTABIL, CODIGOEMP, CODIGOUNIDADE, DOCUMENTO_CONTABIL, ORIGEM_LANC_CONT) "
         "VALUES ('1', '01', 'U', 'NF', 'CP')",
         false, true, true},
        {"INSERT INTO CTBALCON (NRO_LANC_CONTABIL, CODIGOEMP, CODIGOUNIDADE, DOCUMENTO_CONTABIL, ORIGEM_LANC_CONT) "
         "VALUES ('1', '01', 'U', 'NF', 'AT')",
         false, false, true},
        {"INSERT INTO HISTORICOEXT (CodigoEmp, CodigoDocumento) VALUES ('01', 'NF')", false, false, true},
        // The service-invoice document of a city names the type: it stays.
        {"INSERT INTO DocPNFSE (CodigoEmp, Documento, Estado, Cidade) VALUES ('01', 'NF', 'SP', 'SAO PAULO')", false,
         false, true},
        {"INSERT INTO DocCanceladoP (CodigoEmp, CodigoDocumento) VALUES ('02', 'NF')", false, false, false},
        {"INSERT INTO MOVIMENTOCOMIS (CodigoEmp, CodigoDocumento) VALUES ('01', 'NFE')", false, false, false},
    };
    // Together with the 'CP' row of the table, these are the accounting origins expected to count
    // as posted; 'AT' is the counterexample, which only keeps the document from being deleted.
    for (const char* origem : {"PM", "RM", "CR", "MB"}) {
        banco().execute("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, CODIGOEMP, CODIGOUNIDADE, DOCUMENTO_CONTABIL, "
                        "ORIGEM_LANC_CONT) VALUES ('1', '01', 'U', 'NF', ?)",
                        {QString(origem)});
        EXPECT_TRUE(registers::DocumentoContabilizado("01", nf)) << origem;
        // No transaction surrounds this loop, so the row is removed by hand. Left behind, it would
        // let the next origin pass on the strength of the previous one, and would make the later
        // cases that expect false fail.
        banco().execute("DELETE FROM CTBALCON");
    }
    for (const Caso& c : casos) {
        // Each case runs in its own transaction, so its row is the only one added when the three
        // questions are asked. The checks are EXPECT and not ASSERT, so a failed one still reaches
        // the rollback.
        banco().beginTrans();
        banco().execute(c.sql);
        EXPECT_EQ(registers::DocumentoEmUso("01", nf), c.uso) << c.sql;
        EXPECT_EQ(registers::DocumentoContabilizado("01", nf), c.contabilizado) << c.sql;
        EXPECT_EQ(registers::DocumentoReferenciado("01", nf), c.referenciado) << c.sql;
        banco().rollback();
    }
}

// Every table of the schema with a column naming a document type is in exactly
// one of the lists (deleted with the type, keeping it, outliving it), each
// listed column is there: a new table naming document types cannot be left
// out, as the tables keyed by company cannot.
TEST(ExclusaoDocumento, EveryTableNamingADocumentTypeIsDeletedKeptOrOutlivesIt) {
    test::TestDb t;
    // Kept by hand and in upper case, as the names are compared exactly. A new column that names a
    // document type under another name must be added here, or its table will not be missed when no
    // list has it.
    const std::set<QString> colunasDocumento{"CODIGODOCUMENTO", "CODIGODOCUMENTOR", "CODIGODOCUMENTO1",
                                             "CODIGODOCUMENTO2", "CODIGODOCUMENTO3", "CODIGODOCUMENTO4",
                                             "DOCTORECEBIMENTO", "DOCTODEVOLUCAO", "DOCREF", "DOCUMENTO_CONTABIL",
                                             "ECODIGODOCUMENTO", "DOCUMENTOORI", "DOCUMENTODES", "DOCUMENTO"};
    // Table name to the set of its columns, read from the test schema.
    std::map<QString, std::set<QString>> colunas = test::ColunasDasTabelas(t.db());
    std::set<QString> comDocumento;
    for (const auto& [tabela, deTabela] : colunas)
        for (const QString& coluna : deTabela)
            if (colunasDocumento.count(coluna)) comDocumento.insert(tabela);
    comDocumento.erase("DOCUMENTO"); // the types themselves
    // Counts the lists a table appears in, not its entries.
    std::map<QString, int> listas;
    for (const auto* l : {&registers::TabelasExcluidasComDocumento(), &registers::TabelasQueRetemDocumento(),
                          &registers::TabelasQueSobrevivemDocumento()}) {
        // Starts empty for each list, so a table entered twice in one list for two columns counts
        // once, while a table in two lists reaches 2 and fails below.
        std::set<QString> nomes;
        for (const registers::TabelaDocumento& e : *l) {
            const QString tabela = QString(e.tabela).toUpper();
            // For a table the schema lacks, operator[] yields an empty set, so a misspelt name
            // fails here instead of throwing. comDocumento is already built by then, so the added
            // key does not affect it.
            EXPECT_TRUE(colunas[tabela].count(QString(e.coluna).toUpper())) << e.tabela << "." << e.coluna;
            // An empty company column means the entry has none to check. The pointer is
            // dereferenced, so it must not be null.
            if (*e.empresa) {
                EXPECT_TRUE(colunas[tabela].count(QString(e.empresa).toUpper())) << e.tabela << "." << e.empresa;
            }
            if (nomes.insert(tabela).second) ++listas[tabela];
        }
    }
    std::set<QString> listadas;
    for (const auto& [tabela, n] : listas) {
        EXPECT_EQ(n, 1) << tabela.toStdString() << " is in more than one list";
        listadas.insert(tabela);
    }
    // The two sets are compared in both directions, to catch a table left out of the lists as well
    // as a listed one without a known document column.
    QStringList emNenhuma, semColuna;
    for (const QString& x : comDocumento)
        if (!listadas.count(x)) emNenhuma << x;
    for (const QString& x : listadas)
        if (!comDocumento.count(x)) semColuna << x;
    // Joining the names makes a failure print the offending tables themselves.
    EXPECT_EQ(emNenhuma.join(", ").toStdString(), "") << "tables naming a document type in no list";
    EXPECT_EQ(semColuna.join(", ").toStdString(), "") << "listed tables naming no document type";
}
