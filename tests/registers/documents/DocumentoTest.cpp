// Document types: the properties each type allows, and which records of the
// other modules lock a document's sign, mark it as posted or keep it from
// being deleted.
#include "registers/documents/RegraTipoDocumento.h"
#include "registers/documents/UsoDocumento.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"

#include <gtest/gtest.h>

using namespace zeko;
using zeko::registers::AplicaRegraTipo;

TEST(RegraTipoDocumento, CaixasPermitidasPorTipoESinal) {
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
    struct Caso {
        const char* sql;
        bool uso, contabilizado, referenciado;
    };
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
    for (const char* origem : {"PM", "RM", "CR", "MB"}) {
        banco().execute("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, CODIGOEMP, CODIGOUNIDADE, DOCUMENTO_CONTABIL, "
                        "ORIGEM_LANC_CONT) VALUES ('1', '01', 'U', 'NF', ?)",
                        {QString(origem)});
        EXPECT_TRUE(registers::DocumentoContabilizado("01", nf)) << origem;
        banco().execute("DELETE FROM CTBALCON");
    }
    for (const Caso& c : casos) {
        banco().beginTrans();
        banco().execute(c.sql);
        EXPECT_EQ(registers::DocumentoEmUso("01", nf), c.uso) << c.sql;
        EXPECT_EQ(registers::DocumentoContabilizado("01", nf), c.contabilizado) << c.sql;
        EXPECT_EQ(registers::DocumentoReferenciado("01", nf), c.referenciado) << c.sql;
        banco().rollback();
    }
}
