/*
 * Fills a test database and signs a user in, so that tests built on it can compare what they read
 * with amounts known beforehand. Posted lines hang from batches in LOTEDETALHE, pending entries
 * stand apart in CTBALCON, and a row in LOTEIMPORTADO ties an entry to the batch that took it in.
 * Openings are stored in SALDOCONTABIL by hand, and nothing here works them out from the lines, so
 * a changed amount has to be followed through the related rows. The set-up goes from base to
 * session to rows, and that order matters.
 */
#pragma once
// Three companies of a group, the user "ANA" allowed to open 01 (the current
// one) and 02 but not 03. Posted lines from 14/11/2004 to 11/02/2005 with
// every MANUAL value and a null; pending entries waiting, imported with their
// link, and flagged without one; stored openings of November 2004; in plan
// "002" a December closed by an annual-closing batch.
#include "common/Sessao.h"
#include "support/SessaoTeste.h"

namespace zeko::test {

// Derive from this class to get the data; it declares no test itself. What belongs to company 03
// carries large amounts, 1000 and 9000, so a query that lets it in shows a total that is plainly
// wrong instead of slightly off.
class ResumoMensalDados : public SessaoTeste {
protected:
    // Runs before each test, so a test may change rows or session values without affecting the
    // next. A derived class that overrides it has to call it first.
    void SetUp() override {
        // Must come first: the session values and inserts below rely on the session and the
        // database that the base prepares.
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        sessao().EmpresaNome = "EMPRESA UM";
        sessao().EmpresaNomeAbrev = "UM";
        // The same registration appears in the Permissao rows below. Changing one without the
        // other leaves the user with no company to open.
        sessao().UsuarioMatricula = "ANA";
        // Ten digits, the length of the analytic accounts below: 1100000001 is shown as
        // 1.1.00.000001.
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        // The statements run in the order listed. In plan "002" December opens at 600, and the
        // credits of 50 and 550 bring it to 0, the opening stored for January; altering either
        // line breaks that chain. Pending entries keep trailing blanks in plan and account and
        // write dates as plain digits, unlike the posted lines, so matching the two must allow for
        // both forms. The link row repeats company, unit and number of entry 2.
        for (const char* sql : {
                 "INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA UM', 'UM'),"
                 " ('02', 'EMPRESA DOIS', 'FILIAL'), ('03', 'EMPRESA TRES', 'TRES')",
                 "INSERT INTO Permissao VALUES ('01', 'ANA', '5'), ('02', 'ANA', '5')",
                 "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO GERAL', 'R$'),"
                 " ('01', '002', 'PLANO DOIS', 'R$'), ('02', '001', 'PLANO FILIAL', 'R$')",
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) VALUES"
                 " ('01', '001', '1', 'ATIVO', '1'), ('01', '001', '11', 'CIRCULANTE', '2'),"
                 " ('01', '001', '1100000001', 'CAIXA', '5'), ('01', '001', '1100000002', 'BANCO', '5'),"
                 " ('01', '001', '1100000003', 'APLICACAO', '5'), ('01', '001', '1200000001', 'IMOVEIS', '5'),"
                 " ('01', '001', '2100000001', 'FORNECEDORES', '5'),"
                 " ('01', '002', '1100000001', 'CAIXA', '5'),"
                 " ('02', '001', '1100000001', 'CAIXA FILIAL', '5'), ('02', '001', '1900000001', 'OUTRA', '5')",
                 "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                 " ('01', '001', 'L1', 'S', 'N'), ('02', '001', 'L1', 'N', 'N'), ('03', '001', 'L1', 'S', 'N'),"
                 " ('01', '002', 'L1', 'S', 'N'), ('01', '002', 'E1', 'S', 'S')",
                 "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA,"
                 " DATALANCAMENTO, VALOR, SINAL, MANUAL, CODIGODOCUMENTO) VALUES"
                 " ('01', '001', 'L1', '00001', '1100000001', '2004-11-15 00:00:00', 100, 'D', 'S', 'NF'),"
                 " ('01', '001', 'L1', '00002', '2100000001', '2004-11-15 00:00:00', 100, 'C', 'S', 'NF'),"
                 " ('01', '001', 'L1', '00003', '1100000001', '2004-11-14 00:00:00', 999, 'D', 'S', 'NF'),"
                 " ('01', '001', 'L1', '00004', '1100000002', '2004-12-31 00:00:00', 50, 'D', 'I', 'DP'),"
                 " ('01', '001', 'L1', '00005', '1100000001', '2004-12-31 00:00:00', 50, 'C', 'I', 'DP'),"
                 " ('01', '001', 'L1', '00006', '1100000001', '2005-01-10 00:00:00', 7, 'D', NULL, 'NF'),"
                 " ('01', '001', 'L1', '00007', '1100000001', '2005-02-10 00:00:00', 30, 'D', 'G', 'NF'),"
                 " ('01', '001', 'L1', '00008', '1100000001', '2005-02-11 00:00:00', 5, 'C', 'A', 'NF'),"
                 " ('02', '001', 'L1', '00001', '1100000001', '2004-12-01 00:00:00', 20, 'D', 'S', 'NF'),"
                 " ('02', '001', 'L1', '00002', '1900000001', '2004-12-01 00:00:00', 20, 'C', 'S', 'NF'),"
                 " ('03', '001', 'L1', '00001', '1100000001', '2004-12-01 00:00:00', 1000, 'D', 'S', 'NF'),"
                 " ('01', '002', 'L1', '00001', '1100000001', '2004-12-10 00:00:00', 50, 'C', 'S', 'NF'),"
                 " ('01', '002', 'E1', '00001', '1100000001', '2004-12-31 00:00:00', 550, 'C', 'G', 'NF'),"
                 " ('01', '002', 'L1', '00002', '1100000001', '2005-01-05 00:00:00', 10, 'D', 'S', 'NF')",
                 "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO)"
                 " VALUES ('01', '001', '1100000001', '2004-11-01 00:00:00', 500, 0, 0),"
                 " ('02', '001', '1100000001', '2004-11-01 00:00:00', 40, 0, 0),"
                 " ('03', '001', '1100000001', '2004-11-01 00:00:00', 9000, 0, 0),"
                 " ('01', '001', '1200000001', '2004-11-01 00:00:00', 25, 0, 0),"
                 " ('01', '001', '2100000001', '2004-11-01 00:00:00', -300, 0, 0),"
                 " ('01', '002', '1100000001', '2004-12-01 00:00:00', 600, 0, 600),"
                 " ('01', '002', '1100000001', '2005-01-01 00:00:00', 0, 10, 0)",
                 "INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, FLAG_DEB_CRED,"
                 " ORIGEM_LANC_CONT, VALOR_LANC_CONT, DATA_CAD_LANC, CODIGOEMP, CODIGOUNIDADE, FLAG_CONT_LOTE,"
                 " DOCUMENTO_CONTABIL) VALUES"
                 " ('0000000001', '001  ', '1100000001 ', 'D', 'CP', 10, '20041120', '01', 'U1', ' ', 'NF'),"
                 " ('0000000002', '001  ', '1100000001 ', 'D', 'TR', 5, '20041125', '01', 'U1', 'C', 'NF'),"
                 " ('0000000003', '001  ', '1100000001 ', 'D', 'CP', 700, '20041126', '01', 'U1', 'C', 'NF'),"
                 " ('0000000004', '001  ', '1100000002 ', 'C', 'CR', 8, '20050131', '01', 'U1', ' ', 'DP'),"
                 " ('0000000005', '001  ', '1100000001 ', 'C', 'CP', 3, '20041201', '02', 'U1', ' ', 'NF'),"
                 " ('0000000006', '001  ', '1100000001 ', 'D', 'CP', 9000, '20041201', '03', 'U1', ' ', 'NF')",
                 // The imported entry's link; entry 3 is flagged without one.
                 "INSERT INTO LOTEIMPORTADO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, CTBCODIGOEMP, CTBCODIGOUNIDADE,"
                 " NRO_LANC_CONTABIL) VALUES ('01', '001', 'L1', '01', 'U1', '0000000002')",
             })
            db_.db().execute(QString::fromUtf8(sql));
    }
};

} // namespace zeko::test
