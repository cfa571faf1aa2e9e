// The copy of a register's rows into the user's other companies: what each key
// adds to a target, what a target already holds, what a missing bank,
// document, account, wallet or unit keeps out, and a failed target.
#include "registers/copy/CopiaEmpresas.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace zeko;
using namespace zeko::registers;

namespace {

QString linhas(db::Database& db, const QString& sql) {
    QStringList r;
    for (db::Recordset rs = db.snapshot(sql); !rs.eof(); rs.moveNext()) {
        QStringList c;
        for (int i = 0; i < rs.fieldCount(); ++i) c << rs.field(i).toString().trimmed();
        r << c.join('|');
    }
    return r.join('\n');
}

// Company 01 copies into 02 and 03. 02 has bank 001, documents NF, an account,
// a wallet and a unit; 03 has none of them.
const char* const Base =
    "INSERT INTO Banco (CodigoEmp, Codigo, Nome) VALUES ('01', '001', 'BANCO UM');"
    "INSERT INTO Banco (CodigoEmp, Codigo, Nome) VALUES ('01', '002', 'BANCO DOIS');"
    "INSERT INTO Banco (CodigoEmp, Codigo, Nome) VALUES ('02', '001', 'PROPRIO');"
    "INSERT INTO Documento (CodigoEmp, Codigo, Nome, Codigohist) VALUES ('01', 'NF', 'NOTA', '001');"
    "INSERT INTO Documento (CodigoEmp, Codigo, Nome, Codigohist) VALUES ('01', 'DP', 'DUPLICATA', '002');"
    "INSERT INTO Documento (CodigoEmp, Codigo, Nome, Codigohist) VALUES ('02', 'NF', 'NOTA PROPRIA', '009');"
    "INSERT INTO Conta (CodigoEmp, CodigoBanco, CodigoAgencia, Codigo, Descricao) "
    "VALUES ('02', '001', '0001', '12345', 'CONTA');"
    "INSERT INTO Carteira (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('02', '001', '01', 'SIMPLES');"
    "INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES ('01', 'B', 'SEGUNDA');"
    "INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES ('01', 'A', 'PADRAO');"
    "INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES ('02', 'X', 'PADRAO');";

class CopiaEmpresas : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        banco().executeScript(Base);
        v_.origem = "01";
        v_.usuario = "USR";
        v_.data = QDate(2026, 12, 14);
        v_.tipos = {"C"};
    }
    QList<QPair<QString, long>> copia(const char* chave, const AntesDoPassoCopia& antes = {}) {
        const ChaveCopia* c = ProcuraChaveCopia(chave);
        EXPECT_NE(c, nullptr) << chave;
        return c ? CopiaParaEmpresas(*c, {"02", "03"}, v_, antes) : QList<QPair<QString, long>>{};
    }
    ValoresCopia v_;
};

} // namespace

// Every key over the same two targets; the source's rows beside a row 02
// already holds under the same duplicate key, which stays as it is.
TEST_F(CopiaEmpresas, CadaChaveNosAlvos) {
    const struct {
        const char* chave;
        const char* dados;
        const char* consulta; // rows of the targets
        const char* esperado;
    } casos[] = {
        {"BANCO",
         "INSERT INTO Agencia (CodigoEmp, CodigoBanco, Codigo, Nome) VALUES ('01', '001', '0001', 'AG UM');"
         "INSERT INTO Agencia (CodigoEmp, CodigoBanco, Codigo, Nome) VALUES ('02', '001', '0001', 'AG PROPRIA');",
         "SELECT 'A', CodigoEmp, Codigo, Nome FROM Agencia WHERE CodigoEmp <> '01' UNION ALL "
         "SELECT 'B', CodigoEmp, Codigo, Nome FROM Banco WHERE CodigoEmp <> '01' ORDER BY 1, 2, 3",
         "A|02|0001|AG PROPRIA\nA|03|0001|AG UM\nB|02|001|PROPRIO\nB|02|002|BANCO DOIS\nB|03|001|BANCO UM\n"
         "B|03|002|BANCO DOIS"},
        {"FERIADO",
         "INSERT INTO Feriado (CodigoEmp, Feriado, Descricao) VALUES ('01', TO_DATE('25122026', 'DDMMYYYY'), 'NATAL');"
         "INSERT INTO Feriado (CodigoEmp, Feriado, Descricao) VALUES ('01', TO_DATE('01012027', 'DDMMYYYY'), 'ANO');"
         "INSERT INTO Feriado (CodigoEmp, Feriado, Descricao) VALUES ('02', TO_DATE('25122026', 'DDMMYYYY'), 'MEU');",
         "SELECT CodigoEmp, Descricao FROM Feriado WHERE CodigoEmp <> '01' ORDER BY 1, 2", "02|ANO\n02|MEU\n03|ANO\n03|NATAL"},
        {"LAYOUT",
         "INSERT INTO LayOut (CodigoEmp, CodigoBanco, CodigoServico, CodigoLinha, Codigo, Nome) "
         "VALUES ('01', '001', '1', '0', '01', 'UM');"
         "INSERT INTO LayOut (CodigoEmp, CodigoBanco, CodigoServico, CodigoLinha, Codigo, Nome) "
         "VALUES ('01', '001', '1', '0', '02', 'DOIS');"
         "INSERT INTO LayOut (CodigoEmp, CodigoBanco, CodigoServico, CodigoLinha, Codigo, Nome) "
         "VALUES ('01', '002', '1', '0', '01', 'OUTRO BANCO');"
         "INSERT INTO LayOut (CodigoEmp, CodigoBanco, CodigoServico, CodigoLinha, Codigo, Nome) "
         "VALUES ('02', '001', '1', '0', '01', 'MEU');",
         "SELECT CodigoEmp, CodigoBanco, Codigo, Nome FROM LayOut WHERE CodigoEmp <> '01' ORDER BY 1, 2, 3",
         "02|001|01|MEU\n02|001|02|DOIS"},
        {"LAYOUTEX",
         "INSERT INTO LayoutEx (CodigoEmp, CodigoBanco, CodigoLinha, Codigo, Nome) VALUES ('01', '001', '1', '01', 'UM');"
         "INSERT INTO LayoutEx (CodigoEmp, CodigoBanco, CodigoLinha, Codigo, Nome) VALUES ('01', '001', '1', '02', 'DOIS');"
         "INSERT INTO LayoutEx (CodigoEmp, CodigoBanco, CodigoLinha, Codigo, Nome) VALUES ('01', '002', '1', '01', 'X');"
         "INSERT INTO LayoutEx (CodigoEmp, CodigoBanco, CodigoLinha, Codigo, Nome) VALUES ('02', '001', '1', '01', 'MEU');",
         "SELECT CodigoEmp, CodigoBanco, Codigo, Nome FROM LayoutEx WHERE CodigoEmp <> '01' ORDER BY 1, 2, 3",
         "02|001|01|MEU\n02|001|02|DOIS"},
        {"LAYOUTDDA",
         "INSERT INTO LayoutDDA (CodigoEmp, CodigoBanco, CodigoLinha, Codigo, Nome) VALUES ('01', '001', '1', '01', 'UM');"
         "INSERT INTO LayoutDDA (CodigoEmp, CodigoBanco, CodigoLinha, Codigo, Nome) VALUES ('01', '001', '1', '02', 'DOIS');"
         "INSERT INTO LayoutDDA (CodigoEmp, CodigoBanco, CodigoLinha, Codigo, Nome) VALUES ('02', '001', '1', '01', 'MEU');",
         "SELECT CodigoEmp, CodigoBanco, Codigo, Nome FROM LayoutDDA WHERE CodigoEmp <> '01' ORDER BY 1, 2, 3",
         "02|001|01|MEU\n02|001|02|DOIS"},
        {"LAYOUTNFS",
         "INSERT INTO LayoutNFS (CodigoEmp, CodigoLY, CodigoServico, CodigoLinha, Codigo, Nome) "
         "VALUES ('01', '01', '1', '0', '01', 'UM');"
         "INSERT INTO LayoutNFS (CodigoEmp, CodigoLY, CodigoServico, CodigoLinha, Codigo, Nome) "
         "VALUES ('01', '01', '1', '0', '02', 'DOIS');"
         "INSERT INTO LayoutNFS (CodigoEmp, CodigoLY, CodigoServico, CodigoLinha, Codigo, Nome) "
         "VALUES ('02', '01', '1', '0', '01', 'MEU');",
         "SELECT CodigoEmp, Codigo, Nome FROM LayoutNFS WHERE CodigoEmp <> '01' ORDER BY 1, 2",
         "02|01|MEU\n02|02|DOIS\n03|01|UM\n03|02|DOIS"},
        {"CARTEIRADDA",
         "INSERT INTO CarteiraDDA (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('01', '001', '1', 'UM');"
         "INSERT INTO CarteiraDDA (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('01', '001', '2', 'DOIS');"
         "INSERT INTO CarteiraDDA (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('02', '001', '1', 'MEU');",
         "SELECT CodigoEmp, Codigo, Descricao, CodigoMatricula FROM CarteiraDDA WHERE CodigoEmp <> '01' ORDER BY 1, 2",
         "02|1|MEU|\n02|2|DOIS|USR"},
        {"CODMOVDDA",
         "INSERT INTO CODMOVDDA (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('01', '001', '01', 'UM');"
         "INSERT INTO CODMOVDDA (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('01', '002', '01', 'X');"
         "INSERT INTO CODMOVDDA (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('02', '001', '02', 'MEU');",
         "SELECT CodigoEmp, CodigoBanco, Codigo, Descricao FROM CODMOVDDA WHERE CodigoEmp <> '01' ORDER BY 1, 2, 3",
         "02|001|01|UM\n02|001|02|MEU"},
        {"CODSITDDA",
         "INSERT INTO CODSITDDA (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('01', '001', '01', 'UM');"
         "INSERT INTO CODSITDDA (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('02', '001', '01', 'MEU');",
         "SELECT CodigoEmp, CodigoBanco, Codigo, Descricao FROM CODSITDDA WHERE CodigoEmp <> '01' ORDER BY 1, 2, 3",
         "02|001|01|MEU"},
        {"DOCUMENTO",
         "INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '001', 'HIST UM');"
         "INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '002', 'HIST DOIS');"
         "INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '003', 'SEM DOCUMENTO');"
         "INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('02', '001', 'MEU');"
         "INSERT INTO AplicacaoCatDoc (CodigoEmp, CodigoDocumento, CodigoAplicacao, CodigoCategoria) "
         "VALUES ('01', 'NF', 'APL', 'C1');"
         "INSERT INTO AplicacaoCatDoc (CodigoEmp, CodigoDocumento, CodigoAplicacao, CodigoCategoria) "
         "VALUES ('01', 'DP', 'APL', 'C2');",
         "SELECT 'H', CodigoEmp, Codigo, Nome FROM HISTORICO WHERE CodigoEmp <> '01' UNION ALL "
         "SELECT 'D', CodigoEmp, Codigo, Nome FROM Documento WHERE CodigoEmp <> '01' UNION ALL "
         "SELECT 'A', CodigoEmp, CodigoDocumento, CodigoCategoria FROM AplicacaoCatDoc WHERE CodigoEmp <> '01' "
         "ORDER BY 1, 2, 3",
         "A|02|DP|C2\nA|02|NF|C1\nA|03|DP|C2\nA|03|NF|C1\nD|02|DP|DUPLICATA\nD|02|NF|NOTA PROPRIA\nD|03|DP|DUPLICATA\n"
         "D|03|NF|NOTA\nH|02|001|MEU\nH|02|002|HIST DOIS\nH|03|001|HIST UM\nH|03|002|HIST DOIS"},
        {"HISTORICO",
         "INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '001', 'HIST UM');"
         "INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '003', 'SEM DOCUMENTO');"
         "INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('02', '001', 'MEU');",
         "SELECT CodigoEmp, Codigo, Nome FROM HISTORICO WHERE CodigoEmp <> '01' ORDER BY 1, 2",
         "02|001|MEU\n02|003|SEM DOCUMENTO\n03|001|HIST UM\n03|003|SEM DOCUMENTO"},
        {"TEMPRESACATEGORIA",
         "INSERT INTO TEMPRESACategoria (CodigoEmp, TipoEmpresa, CodigoCategoria, Observacao) VALUES ('01', 'C', '01', 'UM');"
         "INSERT INTO TEMPRESACategoria (CodigoEmp, TipoEmpresa, CodigoCategoria, Observacao) VALUES ('01', 'F', '01', 'F');"
         "INSERT INTO TEMPRESACategoria (CodigoEmp, TipoEmpresa, CodigoCategoria, Observacao) VALUES ('02', 'C', '01', 'MEU');",
         "SELECT CodigoEmp, TipoEmpresa, Observacao, Matricula FROM TEMPRESACategoria WHERE CodigoEmp <> '01' "
         "ORDER BY 1, 2",
         "02|C|MEU|\n02|F|F|USR\n03|C|UM|USR\n03|F|F|USR"},
        {"APLICACAOCATEGORIA",
         "INSERT INTO AplicacaoCategoria (CodigoEmp, CodigoAplicacao, CodigoCategoria, Observacao) "
         "VALUES ('01', 'APL', '01', 'UM');"
         "INSERT INTO AplicacaoCategoria (CodigoEmp, CodigoAplicacao, CodigoCategoria, Observacao) "
         "VALUES ('02', 'APL', '01', 'MEU');",
         "SELECT CodigoEmp, CodigoCategoria, Observacao FROM AplicacaoCategoria WHERE CodigoEmp <> '01' ORDER BY 1",
         "02|01|MEU\n03|01|UM"},
        // Only type C is open to the user; 02 lacks account 99999; 03 has no account.
        {"INFOCOBCFT",
         "INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa, CodigoBanco, CodigoAgencia, CodigoConta, "
         "CodigoCarteira) VALUES ('01', 'C', '00001', '001', '0001', '12345', '01');"
         "INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa, CodigoBanco, CodigoAgencia, CodigoConta, "
         "CodigoCarteira) VALUES ('01', 'C', '00002', '001', '0001', '99999', '01');"
         "INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa, CodigoBanco, CodigoAgencia, CodigoConta, "
         "CodigoCarteira) VALUES ('01', 'C', '00003', '001', '0001', '12345', '02');"
         "INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa, CodigoBanco, CodigoAgencia, CodigoConta, "
         "CodigoCarteira) VALUES ('01', 'F', '00001', '001', '0001', '12345', '01');"
         "INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa, CodigoBanco, CodigoAgencia, CodigoConta, "
         "CodigoCarteira) VALUES ('02', 'C', '00005', '001', '0001', '12345', '01');",
         "SELECT CodigoEmp, TipoEmpresa, CodigoEmpresa FROM InfoCobCFT WHERE CodigoEmp <> '01' ORDER BY 1, 2, 3",
         "02|C|00001\n02|C|00005"},
        {"PARAMDIRFEMP",
         "INSERT INTO PARAMDIRFEMP (CodigoEmp, TipoEmpresa, CodigoEmpresa, CRIRRF) VALUES ('01', 'C', '00001', '1708');"
         "INSERT INTO PARAMDIRFEMP (CodigoEmp, TipoEmpresa, CodigoEmpresa, CRIRRF) VALUES ('01', 'C', '00002', '3208');"
         "INSERT INTO PARAMDIRFEMP (CodigoEmp, TipoEmpresa, CodigoEmpresa, CRIRRF) VALUES ('01', 'F', '00001', '1708');"
         "INSERT INTO PARAMDIRFEMP (CodigoEmp, TipoEmpresa, CodigoEmpresa, CRIRRF) VALUES ('02', 'C', '00001', '5952');",
         "SELECT CodigoEmp, TipoEmpresa, CodigoEmpresa, CRIRRF FROM PARAMDIRFEMP WHERE CodigoEmp <> '01' ORDER BY 1, 2, 3",
         "02|C|00001|5952\n02|C|00002|3208\n03|C|00001|1708\n03|C|00002|3208"},
        // The first pass reaches both targets; the per-unit ones only 02, whose
        // unit X gets what the source's default unit A holds.
        {"TIPONOTAF",
         "INSERT INTO PARAMCRB (CodigoEmp, PREIMPRESSO) VALUES ('01', 'AB');"
         "INSERT INTO PARAMCRB (CodigoEmp, PREIMPRESSO) VALUES ('02', 'ZZ');"
         "INSERT INTO TipoNotaF (CodigoEmp, CodigoDocumento, CodigoFiscal) VALUES ('01', 'NF', '5933');"
         "INSERT INTO TipoNotaF (CodigoEmp, CodigoDocumento, CodigoFiscal) VALUES ('01', 'DP', '1111');"
         "INSERT INTO ParamCRBObs (CodigoEmp, CodigoUnidade, Observacao1) VALUES ('01', 'B', 'OBS B');"
         "INSERT INTO ParamCRBObs (CodigoEmp, CodigoUnidade, Observacao1) VALUES ('01', 'A', 'OBS A');"
         "INSERT INTO ParamEmailNFS (CodigoEmp, CodigoUnidade, LocalAnexo) VALUES ('01', 'A', 'ANEXOS');"
         "INSERT INTO ParamCRBXML (CodigoEmp, CodigoUnidade, LOCALXML) VALUES ('01', 'A', 'XML');"
         "INSERT INTO ParamCRBAPI (CodigoEmp, CodigoUnidade, ApiKey, Token) VALUES ('01', 'A', 'URL', 'T0K');",
         "SELECT 'P', CodigoEmp, PREIMPRESSO, CodigoMatricula FROM PARAMCRB WHERE CodigoEmp <> '01' UNION ALL "
         "SELECT 'T', CodigoEmp, CodigoDocumento, CodigoFiscal FROM TipoNotaF WHERE CodigoEmp <> '01' UNION ALL "
         "SELECT 'O', CodigoEmp, CodigoUnidade, Observacao1 FROM ParamCRBObs WHERE CodigoEmp <> '01' UNION ALL "
         "SELECT 'E', CodigoEmp, CodigoUnidade, LocalAnexo FROM ParamEmailNFS WHERE CodigoEmp <> '01' UNION ALL "
         "SELECT 'X', CodigoEmp, CodigoUnidade, LOCALXML FROM ParamCRBXML WHERE CodigoEmp <> '01' UNION ALL "
         "SELECT 'K', CodigoEmp, ApiKey, Token FROM ParamCRBAPI WHERE CodigoEmp <> '01' ORDER BY 1, 2, 3",
         "E|02|X|ANEXOS\nK|02|URL|T0K\nO|02|X|OBS A\nP|02|ZZ|\nP|03|AB|USR\nT|02|NF|5933\nX|02|X|XML"},
        {"PARAMCRBIMP",
         "INSERT INTO PARAMCRBIMP (CodigoEmp, PeriodIRRF) VALUES ('01', 'M');"
         "INSERT INTO PARAMCRBIMP (CodigoEmp, PeriodIRRF) VALUES ('02', 'A');",
         "SELECT CodigoEmp, PeriodIRRF FROM PARAMCRBIMP WHERE CodigoEmp <> '01' ORDER BY 1", "02|A\n03|M"},
        {"PARAMCRBREC",
         "INSERT INTO PARAMCRBREC (CodigoEmp, OBSPADRAO) VALUES ('01', 'RECEBI');"
         "INSERT INTO PARAMCRBREC (CodigoEmp, OBSPADRAO) VALUES ('02', 'MEU');",
         "SELECT CodigoEmp, OBSPADRAO FROM PARAMCRBREC WHERE CodigoEmp <> '01' ORDER BY 1", "02|MEU\n03|RECEBI"},
        {"PARAMRECR",
         "INSERT INTO PARAMRECR (CodigoEmp, PermEmissaoFut) VALUES ('01', 'S');"
         "INSERT INTO PARAMRECR (CodigoEmp, PermEmissaoFut) VALUES ('02', 'N');",
         "SELECT CodigoEmp, PermEmissaoFut FROM PARAMRECR WHERE CodigoEmp <> '01' ORDER BY 1", "02|N\n03|S"},
        // Unit A's taxes go to unit X tax by tax; unit B's stay.
        {"PARAMPAGIMP",
         "INSERT INTO PARAMPAGIMP (CodigoEmp, CodigoUnidade, CodigoImposto, CodigoAplicacao) VALUES ('01', 'A', 'IR', 'A1');"
         "INSERT INTO PARAMPAGIMP (CodigoEmp, CodigoUnidade, CodigoImposto, CodigoAplicacao) VALUES ('01', 'A', 'CS', 'A2');"
         "INSERT INTO PARAMPAGIMP (CodigoEmp, CodigoUnidade, CodigoImposto, CodigoAplicacao) VALUES ('01', 'B', 'PI', 'B1');"
         "INSERT INTO PARAMPAGIMP (CodigoEmp, CodigoUnidade, CodigoImposto, CodigoAplicacao) VALUES ('02', 'X', 'IR', 'MEU');",
         "SELECT CodigoEmp, CodigoUnidade, CodigoImposto, CodigoAplicacao FROM PARAMPAGIMP WHERE CodigoEmp <> '01' "
         "ORDER BY 1, 2, 3",
         "02|X|CS|A2\n02|X|IR|MEU"},
        {"PARAMPAGP",
         "INSERT INTO PARAMPAGP (CodigoEmp, CRITINCLVENC) VALUES ('01', 'S');"
         "INSERT INTO PARAMPAGP (CodigoEmp, CRITINCLVENC) VALUES ('02', 'N');",
         "SELECT CodigoEmp, CRITINCLVENC FROM PARAMPAGP WHERE CodigoEmp <> '01' ORDER BY 1", "02|N\n03|S"},
        // A target that blocks one status gets none of the source's.
        {"PARAMPAGPAUT",
         "INSERT INTO PARAMPAGPAUT (CodigoEmp, CodigoSTATUS) VALUES ('01', 'S1');"
         "INSERT INTO PARAMPAGPAUT (CodigoEmp, CodigoSTATUS) VALUES ('01', 'S2');"
         "INSERT INTO PARAMPAGPAUT (CodigoEmp, CodigoSTATUS) VALUES ('02', 'S9');",
         "SELECT CodigoEmp, CodigoSTATUS FROM PARAMPAGPAUT WHERE CodigoEmp <> '01' ORDER BY 1, 2", "02|S9\n03|S1\n03|S2"},
        {"PARAMGEC",
         "INSERT INTO PARAMGEC (CodigoEmp, PermVencNUtil) VALUES ('01', 'S');"
         "INSERT INTO PARAMGEC (CodigoEmp, PermVencNUtil) VALUES ('02', 'N');",
         "SELECT CodigoEmp, PermVencNUtil FROM PARAMGEC WHERE CodigoEmp <> '01' ORDER BY 1", "02|N\n03|S"},
        {"TABELAIR",
         "INSERT INTO TABELAIR (CodigoEmp, TipoComissao, Faixa, Percentual) VALUES ('01', '1', '01', 15);"
         "INSERT INTO TABELAIR (CodigoEmp, TipoComissao, Faixa, Percentual) VALUES ('01', '1', '02', 27);"
         "INSERT INTO TABELAIR (CodigoEmp, TipoComissao, Faixa, Percentual) VALUES ('02', '1', '01', 10);",
         "SELECT CodigoEmp, Faixa, CASE WHEN Percentual = 10 THEN 'MEU' ELSE 'COPIADA' END FROM TABELAIR "
         "WHERE CodigoEmp <> '01' ORDER BY 1, 2",
         "02|01|MEU\n02|02|COPIADA\n03|01|COPIADA\n03|02|COPIADA"},
        {"TRANSCOMIS",
         "INSERT INTO TransComis (CodigoEmp, Codigo, Nome) VALUES ('01', 'T1', 'UM');"
         "INSERT INTO TransComis (CodigoEmp, Codigo, Nome) VALUES ('02', 'T1', 'MEU');",
         "SELECT CodigoEmp, Codigo, Nome FROM TransComis WHERE CodigoEmp <> '01' ORDER BY 1, 2", "02|T1|MEU\n03|T1|UM"},
    };
    std::set<QString> vistas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        vistas.insert(c.chave);
        db::Database& db = banco();
        db::Transaction caso(db); // each case on the base rows alone
        db.executeScript(u(c.dados));
        copia(c.chave);
        EXPECT_EQ(linhas(db, u(c.consulta)), u(c.esperado));
    }
    EXPECT_EQ(vistas.size(), ChavesCopia().size());
}

// A copied account starts over: no sequences, no ledger account, the copy's
// stamps; an account the target has keeps its own.
TEST_F(CopiaEmpresas, ContaCopiadaSemSequenciasNemContaContabil) {
    db::Database& db = banco();
    db.execute("INSERT INTO Conta (CodigoEmp, CodigoBanco, CodigoAgencia, Codigo, Descricao, SeqRemessa, SeqRetorno, "
               "ContaContabil, SeqRemessaCPA, SeqRetornoCPA, SeqBolBancar, Inativa, CodigoMatricula) "
               "VALUES ('01', ?, '0001', ?, 'CORRENTE', 41, 42, '1120300001', 43, 44, '0000000777', 'N', 'OUTRO')",
               {"001", "12345"});
    db.execute("INSERT INTO Conta (CodigoEmp, CodigoBanco, CodigoAgencia, Codigo, Descricao, SeqRemessa, SeqRetorno, "
               "ContaContabil, SeqRemessaCPA, SeqRetornoCPA, SeqBolBancar, Inativa) "
               "VALUES ('01', ?, '0001', ?, 'POUPANCA', 1, 2, '1120300002', 3, 4, '0000000005', 'S')",
               {"001", "777"});
    copia("BANCO");
    EXPECT_EQ(linhas(db, "SELECT CodigoEmp, Codigo, Descricao, SeqRemessa, SeqRetorno, ContaContabil, SeqRemessaCPA, "
                         "SeqRetornoCPA, SeqBolBancar, Inativa, CodigoMatricula FROM Conta WHERE CodigoEmp <> '01' "
                         "ORDER BY 1, 2"),
              "02|12345|CONTA||||||||\n02|777|POUPANCA|0|0||0|0|0000000000|S|USR\n"
              "03|12345|CORRENTE|0|0||0|0|0000000000|N|USR\n03|777|POUPANCA|0|0||0|0|0000000000|S|USR");
    EXPECT_EQ(linhas(db, "SELECT TO_CHAR(DataAtual, 'DDMMYYYY') FROM Conta WHERE CodigoEmp = '03'"), "14122026\n14122026");
}

// A failure in the accounts of the second target leaves it untouched and stops
// the copy; the first keeps its rows. Pressing again resumes, and a third time
// adds nothing.
TEST_F(CopiaEmpresas, FalhaNumAlvoNaoDeixaNadaDele) {
    db::Database& db = banco();
    db.executeScript("INSERT INTO Agencia (CodigoEmp, CodigoBanco, Codigo, Nome) VALUES ('01', '001', '0001', 'AG');"
                     "INSERT INTO Conta (CodigoEmp, CodigoBanco, CodigoAgencia, Codigo) VALUES ('01', '001', '0001', '9');"
                     "INSERT INTO Carteira (CodigoEmp, CodigoBanco, Codigo) VALUES ('01', '001', '01');");
    const QString contagem = "SELECT CodigoEmp, COUNT(*) FROM %1 WHERE CodigoEmp <> '01' GROUP BY CodigoEmp ORDER BY 1";
    auto conta = [&] {
        QStringList r;
        for (const char* t : {"Banco", "Agencia", "Conta", "Carteira"}) r << t + (":" + linhas(db, contagem.arg(t)));
        return r.join(' ').replace('\n', ',');
    };
    EXPECT_THROW(copia("BANCO",
                       [](const QString& alvo, const PassoCopia& passo) {
                           if (alvo == "03" && QString(passo.tabela) == "Conta") throw std::runtime_error("falha");
                       }),
                 std::runtime_error);
    EXPECT_EQ(conta(), "Banco:02|2 Agencia:02|1 Conta:02|2 Carteira:02|1");
    const auto segunda = copia("BANCO");
    EXPECT_EQ(conta(), "Banco:02|2,03|2 Agencia:02|1,03|1 Conta:02|2,03|1 Carteira:02|1,03|1");
    ASSERT_EQ(segunda.size(), 2);
    EXPECT_EQ(segunda[0].second, 0);
    EXPECT_GT(segunda[1].second, 0);
    for (const auto& [alvo, n] : copia("BANCO")) EXPECT_EQ(n, 0) << alvo.toStdString();
}

// Keys are compared exactly; an unknown one names nothing to copy.
TEST_F(CopiaEmpresas, ChaveDesconhecida) {
    for (const char* k : {"banco", "BANCO ", " BANCO", "", "CADASTRO"}) EXPECT_EQ(ProcuraChaveCopia(k), nullptr) << k;
    for (const ChaveCopia& c : ChavesCopia()) EXPECT_EQ(ProcuraChaveCopia(c.chave), &c);
    EXPECT_EQ(ChavesCopia().size(), 25u);
}

// Every step's statement runs on the schema as it stands (its tables and
// columns exist), and the steps that carry a whole row name every column.
TEST_F(CopiaEmpresas, PassosConferemComOEsquema) {
    db::Database& db = banco();
    ValoresCopia v = v_;
    v.alvo = "02";
    v.unidadeOrigem = "A";
    v.unidadeAlvo = "X";
    for (const ChaveCopia& c : ChavesCopia())
        for (const PassagemCopia& p : c.passagens)
            for (const PassoCopia& passo : p.passos) {
                SCOPED_TRACE(std::string(c.chave) + " " + passo.tabela);
                const ComandoCopia cmd = MontaComandoCopia(passo, p.porUnidade, v);
                EXPECT_NO_THROW(db.execute(cmd.sql, cmd.valores));
            }
    for (const char* tabela : {"Conta", "PARAMCHEQUE"}) {
        const PassoCopia* passo = nullptr;
        for (const PassoCopia& p : ProcuraChaveCopia("BANCO")->passagens[0].passos)
            if (QString(p.tabela) == tabela) passo = &p;
        ASSERT_NE(passo, nullptr);
        QStringList nomeadas{"CODIGOEMP"};
        for (const char* col : passo->colunas) nomeadas << QString(col).toUpper();
        for (const ValorFixo& f : passo->fixos) nomeadas << QString(f.coluna).toUpper();
        for (const char* col : {passo->colunaData, passo->colunaUsuario})
            if (col) nomeadas << QString(col).toUpper();
        QStringList daTabela;
        const db::Recordset rs = db.snapshot(QString("SELECT * FROM %1 WHERE 1 = 0").arg(tabela));
        for (const QString& n : rs.fieldNames()) daTabela << n.toUpper();
        nomeadas.sort();
        daTabela.sort();
        EXPECT_EQ(nomeadas, daTabela) << tabela;
    }
}
