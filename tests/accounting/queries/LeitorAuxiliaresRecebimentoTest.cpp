// The pending entries of goods receipts and invoices: one receipt with its own
// entries (to import, imported, flagged without a batch), an item entry dated
// and partied outside the bounds and an instalment entry; a second receipt
// later in the year; one invoice with own, item and instalment entries, an
// instalment of another party and an incoming note that never count.
#include "accounting/queries/LeitorAuxiliaresRecebimento.h"
#include "accounting/queries/LinhasJuntas.h"
#include "accounting/queries/frmConCTBLdi.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

// Lines compared as one text, so that a failure shows them.
std::string texto(const QStringList& linhas) { return linhas.join('\n').toStdString(); }

using test::juntas;

const QString Caixa = "1.1.01.000001  ";
const QString Fornec = "2.1.01.000001  ";
const QString SemHist = QString::fromUtf8("LANÇAMENTO SEM HISTÓRICO");
const QString SemConta = QString::fromUtf8("CONTA CONTÁBIL NÃO CADASTRADA");

class Recebimento : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        // The view of the payables documents by receipt stands for the
        // integrated application's own: here a table the test fills.
        db_.db().execute("DROP VIEW VIEWDOCENTR");
        db_.createTables("CREATE TABLE VIEWDOCENTR (\n CODIGOEMP CHAR(2),\n CODIGOUNIDADE CHAR(8),\n"
                         " NUMNRM CHAR(10),\n TIPOEMPRESA CHAR(1),\n CODIGOEMPRESA CHAR(5),\n"
                         " CODIGODOCUMENTO CHAR(10),\n SERIE CHAR(3),\n NUMERO CHAR(10)\n);");
        for (const char* sql : {
                 "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'GERAL', 'R$')",
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) VALUES"
                 " ('01', '001', '1101000001', 'CAIXA', '5')",
                 "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES"
                 " ('C', '00001', 'CLI'), ('F', '00002', 'FORN')",
                 // Receipt R1: 1, 2 own to import, 5 own imported, 6 flagged without
                 // its batch; 3 of an item (2023, party C); 4 of an instalment.
                 // Receipt R2: 7, in March. Invoice N1: 9 own, 13 of an item, 11 of
                 // an instalment, 12 of the same instalment but another party;
                 // 10 of an incoming note N2.
                 "INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, FLAG_DEB_CRED,"
                 " ORIGEM_LANC_CONT, VALOR_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP,"
                 " CODIGOUNIDADE, FLAG_CONT_LOTE, APLICACAO, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL) VALUES"
                 " ('0000000001', '001  ', '2101000001 ', 'D', 'RM', 100, '20240105', 'F', '00002', '01', 'U1', ' ',"
                 "  'A1', 'NRM', '0001'),"
                 " ('0000000002', '001  ', '1101000001 ', 'C', 'RM', 100, '20240105', 'F', '00002', '01', 'U1', ' ',"
                 "  'A1', 'NRM', '0001'),"
                 " ('0000000005', '001  ', '2101000001 ', 'D', 'RM', 10, '20240106', 'F', '00002', '01', 'U1', 'C',"
                 "  'A1', 'NRM', '0001'),"
                 " ('0000000006', '001  ', '2101000001 ', 'D', 'RM', 70, '20240106', 'F', '00002', '01', 'U1', 'C',"
                 "  'A1', 'NRM', '0001'),"
                 " ('0000000003', '001  ', '1101000001 ', 'D', 'ES', 30, '20230101', 'C', '00001', '01', 'U1', ' ',"
                 "  'A2', 'EST', '0009'),"
                 " ('0000000004', '001  ', '2101000001 ', 'C', 'CP', 50, '20240110', 'F', '00002', '01', 'U1', ' ',"
                 "  'A1', 'DP', '0001'),"
                 " ('0000000007', '001  ', '2101000001 ', 'D', 'RM', 20, '20240301', 'F', '00002', '01', 'U1', ' ',"
                 "  'A1', 'NRM', '0002'),"
                 " ('0000000009', '001  ', '1101000001 ', 'D', 'FT', 200, '20240115', 'C', '00001', '01', 'U1', ' ',"
                 "  'A1', 'NF', '000123'),"
                 " ('0000000010', '001  ', '1101000001 ', 'D', 'FT', 15, '20240115', 'C', '00001', '01', 'U1', ' ',"
                 "  'A1', 'NF', '000124'),"
                 " ('0000000011', '001  ', '1101000001 ', 'C', 'CR', 200, '20240120', 'C', '00001', '01', 'U1', ' ',"
                 "  'A1', 'DR', '1'),"
                 " ('0000000012', '001  ', '1101000001 ', 'C', 'CR', 7, '20240120', 'C', '00003', '01', 'U1', ' ',"
                 "  'A1', 'DR', '1'),"
                 " ('0000000013', '001  ', '1101000001 ', 'D', 'ES', 9, '20240116', 'C', '00001', '01', 'U1', ' ',"
                 "  'A1', 'SAI', '0005')",
                 "INSERT INTO LOTEIMPORTADO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, CTBCODIGOEMP, CTBCODIGOUNIDADE,"
                 " NRO_LANC_CONTABIL) VALUES ('01', '001', 'L9', '01', 'U1', '0000000005')",
                 "INSERT INTO CTBALCHI (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL, HIST_LANC_CONTABIL)"
                 " VALUES ('01', 'U1', '0000000001', '01', 'ENTRADA R1'), ('01', 'U1', '0000000001', '02', 'SEGUNDA'),"
                 " ('01', 'U1', '0000000004', '01', 'PARCELA DP 1')",
                 "INSERT INTO CTBALCRE (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, NUMERO_NRM) VALUES"
                 " ('01', 'U1', '0000000001', 'R1'), ('01', 'U1', '0000000002', 'R1'), ('01', 'U1', '0000000005', 'R1'),"
                 " ('01', 'U1', '0000000006', 'R1'), ('01', 'U1', '0000000007', 'R2')",
                 "INSERT INTO CTBALCTR (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, CODIGO_ITEM, DOCUMENTO_ESTOQUE,"
                 " NUMERO_DOC_KARDEX) VALUES ('01', 'U1', '0000000003', 'IT1', 'EST', 'K1'),"
                 " ('01', 'U1', '0000000013', 'IT2', 'SAI', 'K2')",
                 "INSERT INTO ADMANRTR (ANRTR_EMPRESA, ANRTR_UNIDADE, ANRTR_NUM_NRM, ANRTR_COD_ITEM, ANRTR_DOCUMENTO,"
                 " ANRTR_NUM_DOCUM) VALUES ('01', 'U1', 'R1', 'IT1', 'EST', 'K1')",
                 "INSERT INTO VNDANFTR (ANFTR_EMPRESA, ANFTR_UNIDADE, ANFTR_TIPO_NOTA, ANFTR_NUM_NOTA, ANFTR_COD_ITEM,"
                 " ANFTR_DOCUMENTO, ANFTR_NUM_DOCUM) VALUES ('01', 'U1', 'S', 'N1', 'IT2', 'SAI', 'K2')",
                 "INSERT INTO CTBPARCELAP (CTBCODIGOEMP, CTBCODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, CODIGOUNIDADE,"
                 " TIPOEMPRESA, CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, NUMERO, PARCELA) VALUES"
                 " ('01', 'U1', '0000000004', '01', 'U1', 'F', '00002', 'DP', '1', 'N1', '01')",
                 "INSERT INTO VIEWDOCENTR VALUES ('01', 'U1', 'R1', 'F', '00002', 'DP', '1', 'N1')",
                 "INSERT INTO CTBALCNF (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, NUMERO_NFF, FLAG_ENT_SAIDA_NFF) VALUES"
                 " ('01', 'U1', '0000000009', 'N1', 'S'), ('01', 'U1', '0000000010', 'N2', 'E')",
                 "INSERT INTO CTBPARCELAR (CTBCODIGOEMP, CTBCODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, CODIGOUNIDADE,"
                 " CODIGODOCUMENTO, SERIE, NUMERO, PARCELA) VALUES"
                 " ('01', 'U1', '0000000011', '01', 'U1', 'DR', '1', 'P1', '01'),"
                 " ('01', 'U1', '0000000012', '01', 'U1', 'DR', '1', 'P1', '01')",
                 "INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie,"
                 " Numero, DOCUMENTOORIGEM) VALUES ('01', 'U1', 'C', '00001', 'DR', '1', 'P1', 'N1')",
             })
            db_.db().execute(QString::fromUtf8(sql));
    }

    static CriteriosRecebimento criterios(EstadoImportacao e = {}) {
        CriteriosRecebimento c;
        c.empresa = "01";
        c.plano = "001";
        c.estado = e;
        return c;
    }
};

// One receipt whole: its own entries (both states) with their subtotal, the
// item entry outside the period and the parties, the instalment entry; the
// group and general totals count the own entries only.
TEST_F(Recebimento, AnaliticoPorRecebimentoComItensEParcelas) {
    CriteriosRecebimento c = criterios({true, true});
    c.inicio = QDate(2024, 1, 1);
    c.fim = QDate(2024, 2, 29);
    c.partidaInicial = "F00000";
    const ResultadoRecebimento r = LeRecebimento(db_.db(), c);
    EXPECT_EQ(texto(juntas(r.linhas)),
              texto({
                  "U1|NRM|0001|F-00002-FORN|A1|RM|" + Fornec + "|05/01/2024|ENTRADA R1|100,00|0,00|",
                  "||||||||SEGUNDA|||",
                  "U1|NRM|0001|F-00002-FORN|A1|RM|" + Caixa + "|05/01/2024|" + SemHist + "|0,00|100,00|",
                  "U1|NRM|0001|F-00002-FORN|A1|RM|" + Fornec + "|06/01/2024|" + SemHist + "|10,00|0,00|L9",
                  "||||||||Total RM |110,00|100,00|",
                  "U1|EST|0009|C-00001-CLI|A2|ES|" + Caixa + "|01/01/2023|" + SemHist + "|30,00|0,00|",
                  "||||||||Total ES |30,00|0,00|",
                  "U1|DP|0001|F-00002-FORN|A1|CP|" + Fornec + "|10/01/2024|PARCELA DP 1|0,00|50,00|",
                  "||||||||Total CP |0,00|50,00|",
                  "||||||||Total NRM R1|110,00|100,00|",
                  "|||||||||||",
                  "||||||||Total Geral |110,00|100,00|",
              }));
    EXPECT_EQ(r.negrito, (std::vector<int>{9, 11}));
}

// What the status, number, date and party criteria keep: the general total
// and the receipts listed.
TEST_F(Recebimento, CriteriosEscolhemRecebimentos) {
    const struct {
        const char* caso;
        EstadoImportacao estado;
        QString numeroInicial, numeroFinal, partidaInicial;
        QDate fim;
        QStringList totais; // group totals, then the general total
    } casos[] = {
        {"a importar", {true, false}, "", "ZZZZZZZZZZ", "C00000", {}, {"Total NRM R1|100,00|100,00", "Total NRM R2|20,00|0,00", "Total Geral |120,00|100,00"}},
        // Entry 6, flagged without its batch, is in no state.
        {"importados", {false, true}, "", "ZZZZZZZZZZ", "C00000", {}, {"Total NRM R1|10,00|0,00", "Total Geral |10,00|0,00"}},
        {"numeros", {true, false}, "R2", "R2", "C00000", {}, {"Total NRM R2|20,00|0,00", "Total Geral |20,00|0,00"}},
        // R2 has no own entry by the end of February: it is not listed.
        {"periodo", {true, false}, "", "ZZZZZZZZZZ", "C00000", QDate(2024, 2, 29), {"Total NRM R1|100,00|100,00", "Total Geral |100,00|100,00"}},
        // No own entry of a party from G: nothing, though item entries exist.
        {"partes", {true, true}, "", "ZZZZZZZZZZ", "G00000", {}, {}},
    };
    for (const auto& k : casos) {
        CriteriosRecebimento c = criterios(k.estado);
        c.numeroInicial = k.numeroInicial;
        c.numeroFinal = k.numeroFinal;
        c.partidaInicial = k.partidaInicial;
        c.fim = k.fim;
        QStringList totais;
        for (const QStringList& l : LeRecebimento(db_.db(), c).linhas)
            if (l[8].startsWith("Total NRM") || l[8].startsWith("Total Geral")) totais << l.mid(8, 3).join('|');
        EXPECT_EQ(texto(totais), texto(k.totais)) << k.caso;
    }
}

// The synthetic listing: sums per account and date with the description; the
// unit, document and number on the group's first row only.
TEST_F(Recebimento, SinteticoSomaPorContaEData) {
    CriteriosRecebimento c = criterios({true, true});
    c.sintetico = true;
    c.numeroFinal = "R1";
    EXPECT_EQ(texto(juntas(LeRecebimento(db_.db(), c).linhas)),
              texto({
                  "U1|NRM|0001|F-00002-FORN|RM|" + Caixa + "|05/01/2024|CAIXA|0,00|100,00",
                  "|||F-00002-FORN|RM|" + Fornec + "|05/01/2024|" + SemConta + "|100,00|0,00",
                  "|||F-00002-FORN|RM|" + Fornec + "|06/01/2024|" + SemConta + "|10,00|0,00",
                  "|||||||Total RM |110,00|100,00",
                  "|||C-00001-CLI|ES|" + Caixa + "|01/01/2023|CAIXA|30,00|0,00",
                  "|||||||Total ES |30,00|0,00",
                  "|||F-00002-FORN|CP|" + Fornec + "|10/01/2024|" + SemConta + "|0,00|50,00",
                  "|||||||Total CP |0,00|50,00",
                  "|||||||Total NRM R1|110,00|100,00",
                  "|||||||||",
                  "|||||||Total Geral |110,00|100,00",
              }));
}

// An invoice: only outgoing links and notes; its instalment entries only of
// the document's own party.
TEST_F(Recebimento, FaturamentoSoDeSaida) {
    CriteriosRecebimento c = criterios();
    c.faturamento = true;
    EXPECT_EQ(texto(juntas(LeRecebimento(db_.db(), c).linhas)),
              texto({
                  "U1|NF|000123|C-00001-CLI|A1|FT|" + Caixa + "|15/01/2024|" + SemHist + "|200,00|0,00|",
                  "||||||||Total FT |200,00|0,00|",
                  "U1|SAI|0005|C-00001-CLI|A1|ES|" + Caixa + "|16/01/2024|" + SemHist + "|9,00|0,00|",
                  "||||||||Total ES |9,00|0,00|",
                  "U1|DR|1|C-00001-CLI|A1|CR|" + Caixa + "|20/01/2024|" + SemHist + "|0,00|200,00|",
                  "||||||||Total CR |0,00|200,00|",
                  "||||||||Total NF N1|200,00|0,00|",
                  "|||||||||||",
                  "||||||||Total Geral |200,00|0,00|",
              }));
}

} // namespace
} // namespace zeko::accounting
