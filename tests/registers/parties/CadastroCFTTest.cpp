#include "registers/parties/CadastroCFT.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"
#include "common/Textos.h"

#include <functional>
#include <tuple>
#include <gtest/gtest.h>
#include <vector>

namespace zeko::registers {
namespace {

// Status 01 active and 02 inactive, Brazil and the USA, SP with its capital, one
// postal code, an analytic asset account of plan 001, representatives 00001
// (active) and 00002 (inactive).
void Cadastros(db::Database& d) {
    sessao().EmpresaCodigo = "01";
    for (const char* s :
         {"INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES ('01', 'ATIVO', 'N')",
          "INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES ('02', 'INATIVO', 'S')",
          "INSERT INTO GRLAPAIS (PAIS, DESCRICAO_PAIS) VALUES ('BR', 'BRASIL')",
          "INSERT INTO GRLAPAIS (PAIS, DESCRICAO_PAIS) VALUES ('US', 'ESTADOS UNIDOS')",
          "INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, DESCRICAO_UF) VALUES ('SP', 'SAO PAULO')",
          "INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO) VALUES ('SP', 'SAO PAULO                     ')",
          "INSERT INTO CEP (CEP, Endereco, Cidade, Bairro, UF) VALUES ('01001000', 'PRACA DA SE', 'SAO PAULO', 'SE', "
          "'SP')",
          "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, INATIVA, GRUPO) "
          "VALUES ('01', '001', '1101      ', 'CLIENTES', '5', 'N', 'Ativo     ')",
          "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_STATUS) VALUES ('R', '00001', "
          "'ANA', '01')",
          "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_STATUS) VALUES ('R', '00002', "
          "'BIA', '02')"})
        d.execute(u(s));
}

EmpresaCFT Cliente() {
    EmpresaCFT e;
    e.tipo = "C";
    e.codigo = "7";
    e.status = "01";
    e.razaoSocial = "COMERCIO D'OESTE LTDA";
    e.nomeAbrev = "OESTE";
    e.pais = "BR";
    e.cep = "1001000";
    e.nro = "10";
    e.rua = "PRACA DA SE";
    e.estado = "SP";
    e.cidade = "SAO PAULO";
    e.cgc = "11222333000181";
    e.inscEst = "110.042.490.114";
    e.conta = "1101";
    e.repr = "1";
    e.dtCadastro = e.dtUltAtual = "20261214";
    return e;
}

// A typed document keeps only what makes a CNPJ or CPF, padded and never cut;
// the check digits refuse a wrong length or a stray character instead of throwing.
TEST(CadastroCFT, TypedDocumentsAndTheirCheckDigits) {
    // What is typed, the document's width, what it gives.
    const std::tuple<const char*, int, const char*> casos[] = {{"11.222.333/0001-81", 14, "11222333000181"},
                                                               {" 1'2 ", 11, "00000000012"},
                                                               {"ab.c12", 14, "000000000ABC12"},
                                                               {"123456789012345", 14, "123456789012345"}};
    for (const auto& [digitado, largura, documento] : casos)
        EXPECT_EQ(DocumentoDigitadoCFT(u(digitado), largura), u(documento)) << digitado;
    EXPECT_TRUE(CnpjConfereCFT("11222333000181"));
    EXPECT_FALSE(CnpjConfereCFT("11222333000182"));
    EXPECT_FALSE(CnpjConfereCFT("1122233300018"));
    EXPECT_FALSE(CnpjConfereCFT(u("11222333000\u00e981")));
    EXPECT_TRUE(CpfConfereCFT("11144477735"));
    EXPECT_FALSE(CpfConfereCFT("11144477736"));
    EXPECT_FALSE(CpfConfereCFT("111444777350"));
}

TEST(CadastroCFT, EachPartyIsRefusedAtItsStep) {
    test::TestDb t;
    t.installAsSession();
    Cadastros(t.db());
    t.db().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CGC, AEMPR_CGC_CPF) VALUES ('C', '00008', "
                   "'011444777000161', ' ')");
    const struct {
        std::function<void(EmpresaCFT&)> muda;
        const char* campo;
        const char* mensagem;
    } casos[] = {
        {[](EmpresaCFT& e) { e.tipo = " "; }, "txtTipoEmpresa", "Tipo da Empresa inválido, não pode estar em branco"},
        {[](EmpresaCFT& e) { e.tipo = "c"; }, "txtTipoEmpresa",
         "Tipo da Empresa inválido, deve ser C-Cliente, F-Fornecedor, T-Transportadora, R-Representante ou O-Outros"},
        {[](EmpresaCFT& e) { e.codigo = "1.5"; }, "txtCódigoEmpresa",
         "Código inválido, deve ser numérico e entre 1 e 99999, inclusive."},
        {[](EmpresaCFT& e) { e.codigo = "00000"; }, "txtCódigoEmpresa",
         "Código inválido, deve ser numérico e entre 1 e 99999, inclusive."},
        {[](EmpresaCFT& e) { e.codigo = "100000"; }, "txtCódigoEmpresa",
         "Código inválido, deve ser numérico e entre 1 e 99999, inclusive."},
        {[](EmpresaCFT& e) { e.status = "9"; }, "txtStatus", "Status inválido, verifique e corija"},
        {[](EmpresaCFT& e) { e.razaoSocial = "   "; }, "txtRazaoSocial",
         "Razao Social inválida, não pode estar em branco"},
        {[](EmpresaCFT& e) { e.nomeAbrev = ""; }, "txtNomeAbrev", "Nome Fantasia inválido, não pode estar em branco"},
        {[](EmpresaCFT& e) { e.pais = "XX"; }, "txtPais", "País inválido, verifique e corrija"},
        {[](EmpresaCFT& e) { e.cep = "2001000"; }, "txtCEP", "CEP inválido, verifique"},
        {[](EmpresaCFT& e) { e.cep = "101001000"; }, "txtCEP", "CEP inválido, verifique"}, // not cut to its end
        {[](EmpresaCFT& e) { e.nro = "123456"; }, "txtNro", "Número no endereço da Empresa inválido"},
        {[](EmpresaCFT& e) { e.nro = "1A"; }, "txtNro", "Número no endereço da Empresa inválido"},
        {[](EmpresaCFT& e) { e.estado = "XX"; }, "txtEstado", "Estado inválido, verifique e corrija"},
        {[](EmpresaCFT& e) { e.cidade = "CAMPINAS"; }, "txtCidade", "Cidade inválida, verifique e corrija."},
        {[](EmpresaCFT& e) { e.cgc = QString(14, '0'); }, "txtCGC",
         "CNPJ ou CPF deverá ser informado para a Empresa Nacional."},
        {[](EmpresaCFT& e) { e.cpf = "12345678909"; }, "txtCGC",
         "Só CNPJ ou CPF deverá ser informado para a Empresa Nacional, não ambos."},
        {[](EmpresaCFT& e) { e.cgc = "11222333000182"; }, "txtCGC", "CNPJ inválido"},
        {[](EmpresaCFT& e) { e.cgc = "11444777000161"; }, "txtCGC",
         "CNPJ cadastrado para outra empresa, verifique e corrija."},
        {[](EmpresaCFT& e) {
             e.cgc = QString(14, '0');
             e.cpf = "12345678900";
         },
         "txtCPF", "CPF inválido"},
        {[](EmpresaCFT& e) { e.conta = " "; }, "txtContaContabil",
         "Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições."},
        {[](EmpresaCFT& e) { e.conta = "1102"; }, "txtContaContabil",
         "Conta Contábil não existe, grau inválido ou foi desativada. Verifique e corrija."},
        {[](EmpresaCFT& e) { e.repr = "00000"; }, "txtCódigoRep", "Representante inválido, verifique e corrija"},
        {[](EmpresaCFT& e) { e.repr = "2"; }, "txtCódigoRep", "Representante Inativo, verifique e corrija"},
    };
    for (const auto& c : casos) {
        EmpresaCFT e = Cliente();
        c.muda(e);
        const FalhaCFT f = ValidaCadastroCFT(e, "BR", "001");
        EXPECT_EQ(f.campo, u(c.campo)) << c.mensagem;
        EXPECT_EQ(f.mensagem, u(c.mensagem)) << c.campo;
    }

    // Passing parties: the person kind and the stored forms.
    EmpresaCFT e = Cliente();
    QString aviso;
    EXPECT_FALSE(ValidaCadastroCFT(e, "BR", "001", &aviso));
    EXPECT_TRUE(aviso.isEmpty());
    EXPECT_EQ(e.codigo, "00007");
    EXPECT_EQ(e.cgcCpf, " ");
    EXPECT_EQ(e.repr, "00001");
    EXPECT_EQ(e.cep, "01001000");
    EXPECT_EQ(e.razaoSocial, QString("COMERCIO D OESTE LTDA").leftJustified(55));

    e = Cliente(); // the alphanumeric CNPJ; a registration its state refuses only warns
    e.cgc = "12ABC34501DE35";
    e.inscEst = "110042490115";
    EXPECT_FALSE(ValidaCadastroCFT(e, "BR", "001", &aviso));
    EXPECT_EQ(aviso, u("Inscrição Estadual inválida para SP."));

    e = Cliente(); // a CPF alone
    e.cgc = QString(14, '0');
    e.cpf = "12345678909";
    EXPECT_FALSE(ValidaCadastroCFT(e, "BR", "001"));
    EXPECT_EQ(e.cgcCpf, "F");

    e = Cliente(); // foreign: no document needed, no postal code looked up, left-aligned identifiers
    e.pais = "US";
    e.cep = "99999999";
    e.cgc = "123";
    e.cpf = "";
    e.tipo = "F";
    e.repr = "";
    EXPECT_FALSE(ValidaCadastroCFT(e, "BR", "001"));
    EXPECT_EQ(e.cgc, "12300000000000");
    EXPECT_EQ(e.cpf, "00000000000");
    EXPECT_EQ(e.cgcCpf, " ");
    EXPECT_EQ(e.repr, "00000");
}

TEST(CadastroCFT, InsertWritesTheColumnsAndUpdateKeepsTheRegistration) {
    test::TestDb t;
    t.installAsSession();
    Cadastros(t.db());
    ASSERT_EQ(ColunasCFT().size(), 37);
    db::Recordset cols = t.db().snapshot("SELECT * FROM SUPAEMPR WHERE 1 = 0");
    EmpresaCFT e = Cliente();
    e.contato[0] = "JOAO";
    e.fax[1] = "1133334444";
    e.celular[2] = "11999998888";
    e.cepPostal = "1002";
    ASSERT_FALSE(ValidaCadastroCFT(e, "BR", "001"));
    IncluiEmpresaCFT(e);
    // The fields joined here: each as the database gives it back.
    auto campos = [&](const QString& colunas) {
        db::Recordset r = t.db().snapshot("SELECT " + colunas +
                                          " FROM SUPAEMPR WHERE AEMPR_TIPO = 'C' AND AEMPR_CODIGO = '00007'");
        QStringList l;
        for (int i = 0; !r.eof() && i < r.fieldCount(); ++i) l << r.field(i).toString();
        return l.join('|');
    };
    EXPECT_EQ(campos("AEMPR_CGC, AEMPR_CPF, AEMPR_DILI, AEMPR_CONTA, AEMPR_CGC_CPF, AEMPR_NRO, AEMPR_CEP, "
                     "AEMPR_CEP_POSTAL, AEMPR_INSC_EST, AEMPR_FAX_CONT2, AEMPR_TELEX_CONT3, AEMPR_DT_CADASTRO, "
                     "AEMPR_PAIS"),
              test::ComoDevolvido(t.db(), "011222333000181|00000000000|  |1101       | |10|1001000|1002|110.042.490.114|" +
                                              QString("1133334444").leftJustified(20) + "|" +
                                              QString("11999998888").leftJustified(20) + "|20261214|BR"));

    EmpresaCFT lida;
    ASSERT_TRUE(LeEmpresaCFT("C", "00007", lida));
    EXPECT_EQ(lida.cgc, "11222333000181");
    EXPECT_EQ(lida.cep, "01001000");
    EXPECT_EQ(lida.contato[0], "JOAO");
    lida.dtUltAtual = "20261215";
    lida.dtCadastro = "20990101";
    lida.nomeAbrev = "NOVO";
    ASSERT_FALSE(ValidaCadastroCFT(lida, "BR", "001"));
    AlteraEmpresaCFT(lida);
    EXPECT_EQ(campos("RTRIM(AEMPR_NOME_ABREV), LENGTH(AEMPR_NOME_ABREV), AEMPR_DT_CADASTRO, AEMPR_DT_ULT_ATUAL, "
                     "AEMPR_DILI"),
              test::ComoDevolvido(t.db(), "NOVO|20|20261214|20261215|  "));
}

int Conta(db::Database& d, const QString& sql) { return static_cast<int>(d.snapshot(sql)["N"].toInt()); }

// Every satellite row of the party, and one of another party that stays.
void Satelites(db::Database& d) {
    for (const char* s :
         {"INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO) VALUES ('C', '00007')",
          "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO) VALUES ('F', '00007')",
          "INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER) VALUES ('C', '00007', '01')",
          "INSERT INTO SUPAMAIL (AMAIL_TIPO, AMAIL_CODIGO, AMAIL_ACESSO, AMAIL_IDENTIFICA) VALUES ('C', '00007', ' ', "
          "'NFE')",
          "INSERT INTO SUPADREP (ADREP_TIPO, ADREP_CODIGO) VALUES ('C', '00007')",
          "INSERT INTO CPAAEMDF (AEMDF_EMPRESA, AEMDF_UNIDADE, AEMDF_TIPO, AEMDF_CODIGO) VALUES ('01', 'U', 'C', '00007')",
          "INSERT INTO CPAAEMDF (AEMDF_EMPRESA, AEMDF_UNIDADE, AEMDF_TIPO, AEMDF_CODIGO) VALUES ('02', 'U', 'C', '00007')",
          "INSERT INTO CREAEMDF (AEMDF_EMPRESA, AEMDF_UNIDADE, AEMDF_TIPO, AEMDF_CODIGO) VALUES ('01', 'U', 'C', '00007')",
          "INSERT INTO VNDAEMFD (AEMFD_TIPO, AEMFD_CODIGO) VALUES ('C', '00007')",
          "INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO) VALUES ('C', '00007')",
          "INSERT INTO HISTCOBRANCA (TipoEmpresa, CodigoEmpresa, REGISTRO, HORA) VALUES ('C', '00007', '2026-01-01', "
          "'1000')",
          "INSERT INTO PARAMDIRFEMP (CodigoEmp, TipoEmpresa, CodigoEmpresa) VALUES ('01', 'C', '00007')",
          "INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa) VALUES ('01', 'C', '00007')",
          "INSERT INTO InfoCredCFT (TipoEmpresa, CodigoEmpresa) VALUES ('C', '00007')",
          "INSERT INTO InfoExtCFT (TipoEmpresa, CodigoEmpresa) VALUES ('C', '00007')",
          "INSERT INTO InfoSocioCFT (TipoEmpresa, CodigoEmpresa, CNPJCPF) VALUES ('C', '00007', '12345678901')",
          "INSERT INTO InfoCategoriaCFT (TipoEmpresa, CodigoEmpresa, CodigoCategoria) VALUES ('C', '00007', '01')",
          "INSERT INTO AuxEmailGEmpr (TipoEmpresa, CodigoEmpresa, CodigoMatricula) VALUES ('C', '00007', 'ANA')"})
        d.execute(u(s));
}

const char* const TodasLinhas =
    "SELECT (SELECT COUNT(*) FROM SUPAEMPR) + (SELECT COUNT(*) FROM SUPAENDR) + (SELECT COUNT(*) FROM SUPAMAIL) + "
    "(SELECT COUNT(*) FROM SUPADREP) + (SELECT COUNT(*) FROM CPAAEMDF) + (SELECT COUNT(*) FROM CREAEMDF) + "
    "(SELECT COUNT(*) FROM VNDAEMFD) + (SELECT COUNT(*) FROM VNDAEMDF) + (SELECT COUNT(*) FROM HISTCOBRANCA) + "
    "(SELECT COUNT(*) FROM PARAMDIRFEMP) + (SELECT COUNT(*) FROM InfoCobCFT) + (SELECT COUNT(*) FROM InfoCredCFT) + "
    "(SELECT COUNT(*) FROM InfoExtCFT) + (SELECT COUNT(*) FROM InfoSocioCFT) + (SELECT COUNT(*) FROM InfoCategoriaCFT) + "
    "(SELECT COUNT(*) FROM AuxEmailGEmpr) AS N FROM DUAL";

TEST(CadastroCFT, DeletionClearsTheSatellitesOrNothing) {
    {
        test::TestDb t;
        t.installAsSession();
        Satelites(t.db());
        ASSERT_EQ(Conta(t.db(), u(TodasLinhas)), 18);
        EXPECT_TRUE(ExcluiEmpresaCFT("C", "00007"));
        EXPECT_EQ(Conta(t.db(), u(TodasLinhas)), 1); // the supplier 00007
    }
    // Each source that still names the party refuses the deletion; nothing is deleted.
    for (const char* fonte :
         {"INSERT INTO CTBALCON (NRO_LANC_CONTABIL, CODIGOEMP, CODIGOUNIDADE, TIPO_EMPRESA, COD_EMPRESA) VALUES "
          "('1', '01', 'U', 'C', '00007')",
          "INSERT INTO CCTIPOEMPRESAVM (CODIGOEMP, TipoEmpresa, CodigoEmpresa) VALUES ('01', 'C', '00007')",
          "INSERT INTO CADTITULAR (TipoEmpresa, CodigoEmpresa, Sequencia) VALUES ('C', '00007', 1)",
          "INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero) "
          "VALUES ('01', 'U', 'C', '00007', 'NF', '1', '1')",
          "INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero) "
          "VALUES ('01', 'U', 'C', '00007', 'NF', '1', '1')",
          "INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, TipoEmpresa, CodigoEmpresa) "
          "VALUES ('01', '001', '1', '1', 'C', '00007')"}) {
        test::TestDb t;
        t.installAsSession();
        Satelites(t.db());
        t.db().execute(u(fonte));
        EXPECT_GT(ExisteMovimentoCFT("C", "00007"), QString(fonte).contains("CADTITULAR") ? -1 : 0) << fonte;
        EXPECT_FALSE(ExcluiEmpresaCFT("C", "00007")) << fonte;
        EXPECT_EQ(Conta(t.db(), u(TodasLinhas)), 18) << fonte;
        EXPECT_TRUE(ExcluiEmpresaCFT("F", "00007")) << fonte; // another type is not named
    }
    // Any other record that names the party keeps it as well: a company's or an
    // application's own party, the other modules' instalments and cheques.
    for (const char* fonte :
         {"INSERT INTO Empresa (Codigo, Nome, TipoEmpresa, CodigoEmpresa) VALUES ('09', 'NOVE', 'C', '00007')",
          "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_TIPO_EMPR, AAPLC_COD_EMPR) VALUES ('OBRA1', 'C', '00007')",
          "INSERT INTO ParcelaR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, "
          "Parcela) VALUES ('01', 'U', 'C', '00007', 'NF', '1', '1', '01')",
          "INSERT INTO CHEQUE (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, "
          "Parcela) VALUES ('01', 'U', 'C', '00007', 'NF', '1', '1', '01')"}) {
        test::TestDb t;
        t.installAsSession();
        Satelites(t.db());
        t.db().execute(u(fonte));
        EXPECT_FALSE(ExcluiEmpresaCFT("C", "00007")) << fonte;
        EXPECT_EQ(Conta(t.db(), u(TodasLinhas)), 18) << fonte;
    }
    // A failure halfway undoes the deletes already made.
    test::TestDb t;
    t.installAsSession();
    Satelites(t.db());
    t.db().executeScript("CREATE TRIGGER FALHA_TESTE BEFORE DELETE ON InfoExtCFT BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_ANY_THROW(ExcluiEmpresaCFT("C", "00007"));
    EXPECT_EQ(Conta(t.db(), u(TodasLinhas)), 18);
}

TEST(CadastroCFT, NewCodes) {
    test::TestDb t;
    t.installAsSession();
    QString tipo = "x";
    EXPECT_EQ(ProximoCodigoCFT(tipo), "00001");
    EXPECT_EQ(tipo, "C");
    {
        db::Transaction tr(t.db());
        for (int i = 1; i <= 41; ++i)
            t.db().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO) VALUES ('F', ?)",
                           {QString::number(i).rightJustified(5, '0')});
        tr.commit();
    }
    tipo = "F";
    EXPECT_EQ(ProximoCodigoCFT(tipo), "42");
    {
        db::Transaction tr(t.db());
        for (int i = 50001; i <= 99999; ++i)
            t.db().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO) VALUES ('F', ?)", {QString::number(i)});
        tr.commit();
    }
    EXPECT_EQ(ProximoCodigoCFT(tipo), "50000");
    t.db().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO) VALUES ('F', '50000')");
    EXPECT_EQ(ProximoCodigoCFT(tipo), "49999");
}

} // namespace
} // namespace zeko::registers
