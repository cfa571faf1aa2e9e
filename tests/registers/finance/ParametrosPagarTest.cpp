// The payables rules as the checks read them, the category permissions, the
// day limit as typed, the blocked statuses written whole or not at all, and the
// withheld-tax documents that protect their parameters.
#include "registers/finance/ParametrosPagar.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/SessaoTeste.h"
#include "support/Linhas.h"
#include "common/MostraErro.h"

#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::registers;

namespace {

class ParametrosPagar : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
    }
    void sql(const QString& s) { banco().execute(s); }
    // Each row's columns without their filling blanks, joined by "|".
    QStringList linhas(const QString& s) { return test::Linhas(banco(), s, {}, test::Brancos::SemFinais); }
};

// One company per stored form of the switches: 'S', 'N', a blank, NULL, no row.
TEST_F(ParametrosPagar, ChavesLigadasSoComS) {
    sql("INSERT INTO PARAMPAGP (CodigoEmp, CRITINCLVENC, CRITALTBAIXA, CRITPERAPLCAT, CRITPERTEMPCAT, CritMatrAut, "
        "CRITDIASVENC) VALUES ('01', 'S', 'S', 'S', 'S', 'S', 1234)");
    sql("INSERT INTO PARAMPAGP (CodigoEmp, CRITINCLVENC, CRITALTBAIXA, CRITPERAPLCAT, CRITPERTEMPCAT, CritMatrAut, "
        "CRITDIASVENC) VALUES ('02', 'N', 'N', 'N', 'N', 'N', 0)");
    sql("INSERT INTO PARAMPAGP (CodigoEmp, CRITINCLVENC, CRITALTBAIXA, CRITPERAPLCAT, CRITPERTEMPCAT, CritMatrAut) "
        "VALUES ('03', ' ', ' ', ' ', ' ', ' ')");
    sql("INSERT INTO PARAMPAGP (CodigoEmp) VALUES ('04')");
    const struct {
        const char* empresa;
        Resposta esperada;
        int dias;
    } casos[] = {{"01", Resposta::Sim, 1234}, {"02", Resposta::Nao, 0}, {"03", Resposta::Nao, 0}, {"04", Resposta::Nao, 0}, {"09", Resposta::Nao, 0}};
    for (const auto& c : casos) {
        sessao().EmpresaCodigo = c.empresa;
        for (Resposta r : {Mostrado(CriticaAplicacaoCategoria()), Mostrado(CriticaTipoEmpresaCategoria()), Mostrado(CriticaInclusaoVencidos()),
                           Mostrado(CriticaAlteracaoBaixa()), Mostrado(CriticaMatriculaAutorizacao())})
            EXPECT_EQ(r, c.esperada) << c.empresa;
        EXPECT_EQ(Mostrado(ObtemDiasCriticaVencimento(c.empresa)), c.dias) << c.empresa;
    }
    EXPECT_TRUE(textos().isEmpty());
}

// Off lets every category through without reading the rules; on needs the
// row; a failed read refuses after the box.
TEST_F(ParametrosPagar, PermissoesDeCategoria) {
    sql("INSERT INTO PARAMPAGP (CodigoEmp, CRITPERAPLCAT, CRITPERTEMPCAT) VALUES ('01', 'S', 'S')");
    sql("INSERT INTO PARAMPAGP (CodigoEmp, CRITPERAPLCAT, CRITPERTEMPCAT) VALUES ('02', 'N', 'N')");
    sql("INSERT INTO AplicacaoCategoria (CodigoEmp, CodigoAplicacao, CodigoCategoria) VALUES ('01', 'OBRA1', '5 ')");
    sql("INSERT INTO TEMPRESACategoria (CodigoEmp, TipoEmpresa, CodigoCategoria) VALUES ('01', 'F', '5 ')");
    const struct {
        const char* empresa;
        const char* aplicacao;
        const char* tipo;
        const char* categoria;
        Resposta esperada;
    } casos[] = {
        {"01", "OBRA1", "F", "5", Resposta::Sim},            // padded to the columns
        {"01", "OBRA1          ", "F", "5 ", Resposta::Sim}, // as stored
        {"01", "OBRA2", "C", "5", Resposta::Nao},            // rule on, no row
        {"01", "OBRA1", "F", "6", Resposta::Nao},
        {"01", "OBRA1XXXXXXXXXXX", "FF", "5", Resposta::Nao}, // too long: never cut into another code
        {"02", "OBRA2", "C", "9", Resposta::Sim},             // rule off
        {"09", "OBRA2", "C", "9", Resposta::Sim},             // no rules at all
    };
    for (const auto& c : casos) {
        sessao().EmpresaCodigo = c.empresa;
        EXPECT_EQ(Mostrado(PermiteCategoriaAplicacao(c.empresa, c.aplicacao, c.categoria)), c.esperada) << c.aplicacao;
        EXPECT_EQ(Mostrado(PermiteCategoriaTipoEmpresa(c.empresa, c.tipo, c.categoria)), c.esperada) << c.tipo;
    }
    EXPECT_TRUE(textos().isEmpty());

    sql("DROP TABLE AplicacaoCategoria");
    sql("DROP TABLE TEMPRESACategoria");
    sessao().EmpresaCodigo = "02";
    EXPECT_EQ(Mostrado(PermiteCategoriaAplicacao("02", "OBRA1", "5")), Resposta::Sim); // off reads no rule
    sessao().EmpresaCodigo = "01";
    EXPECT_EQ(Mostrado(PermiteCategoriaAplicacao("01", "OBRA1", "5")), Resposta::Falha);
    EXPECT_EQ(Mostrado(PermiteCategoriaTipoEmpresa("01", "F", "5")), Resposta::Falha);
    const QStringList t = textos();
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[0].contains(QString::fromUtf8("Erro na critica de permissão por Aplicação/Categoria")));
    EXPECT_TRUE(t[1].contains(QString::fromUtf8("Erro na critica de permissão por Tipo de Empresa/Categoria")));

    sql("DROP TABLE PARAMPAGP");
    EXPECT_EQ(Mostrado(CriticaAplicacaoCategoria()), Resposta::Falha);
    EXPECT_EQ(Mostrado(PermiteCategoriaAplicacao("01", "OBRA1", "5")), Resposta::Falha);
    EXPECT_EQ(Mostrado(ObtemDiasCriticaVencimento("01")), std::nullopt);
}

TEST_F(ParametrosPagar, DatasLimite) {
    sql("INSERT INTO PARAMPAGP (CodigoEmp, CRITVENCCONS, VENCCONS, CRITDATABAIXA, DATABAIXA) "
        "VALUES ('01', 'S', '2030-05-10 00:00:00', 'N', '2030-06-10 00:00:00')");
    sql("INSERT INTO PARAMPAGP (CodigoEmp, CRITVENCCONS, VENCCONS, CRITDATABAIXA, DATABAIXA) "
        "VALUES ('02', 'S', NULL, 'S', '2031-01-02 00:00:00')");
    DataLimiteVencCons = DataLimiteBaixa = QDate(2000, 1, 1);
    EXPECT_EQ(Mostrado(ObtemVencimentoLimite()), Resposta::Sim);
    EXPECT_EQ(DataLimiteVencCons, QDate(2030, 5, 10));
    EXPECT_EQ(Mostrado(ObtemDataBaixaLimite()), Resposta::Nao); // switch off: the date stays unread
    EXPECT_EQ(DataLimiteBaixa, QDate(2000, 1, 1));
    sessao().EmpresaCodigo = "02";
    EXPECT_EQ(Mostrado(ObtemVencimentoLimite()), Resposta::Nao); // on without a date
    EXPECT_EQ(DataLimiteVencCons, QDate(2030, 5, 10));
    EXPECT_EQ(Mostrado(ObtemDataBaixaLimite()), Resposta::Sim);
    EXPECT_EQ(DataLimiteBaixa, QDate(2031, 1, 2));
}

TEST_F(ParametrosPagar, AplicacoesDaParcelaEDocumentoEmOutraUnidade) {
    sql("INSERT INTO Categoria (Codigo, Nome, Grupo, Inativa, PermAdiant) VALUES ('AD', 'ADIANTAMENTO', 'D', '0', 'S')");
    sql("INSERT INTO Categoria (Codigo, Nome, Grupo, Inativa, PermAdiant) VALUES ('01', 'MATERIAL', 'D', '0', 'N')");
    const char* parcela = "INSERT INTO APLICACAOP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, "
                          "Serie, Numero, Parcela, CodigoAplicacao, CodigoCategoria) VALUES ('01', 'U1', 'F', '00001', "
                          "'NF', '1', '%1', '01', '%2', '%3')";
    sql(QString(parcela).arg("10", "OBRA1", "01"));
    sql(QString(parcela).arg("20", "OBRA1", "01"));
    sql(QString(parcela).arg("20", "OBRA2", "AD"));
    EXPECT_EQ(Mostrado(ContaAplicacoesParcela("CP", "U1", "F", "00001", "NF", "1", "10", "01")), Resposta::Nao);
    EXPECT_EQ(Mostrado(ContaAplicacoesParcela("CP", "U1", "F", "00001", "NF", "1", "20", "01")), Resposta::Sim);
    EXPECT_EQ(Mostrado(ContaAplicacoesParcela("CP", "U1", "F", "00002", "NF", "1", "20", "01")), Resposta::Nao);
    EXPECT_EQ(Mostrado(ContaAplicacoesParcela("CR", "U1", "F", "00001", "NF", "1", "20", "01")), Resposta::Nao);
    EXPECT_EQ(Mostrado(ContaAplicacoesAdiantamento("CP", "U1", "F", "00001", "NF", "1", "20", "01", "01", "S")), Resposta::Sim);
    EXPECT_EQ(Mostrado(ContaAplicacoesAdiantamento("CP", "U1", "F", "00001", "NF", "1", "20", "01", "AD", "S")), Resposta::Nao);
    EXPECT_EQ(Mostrado(ContaAplicacoesAdiantamento("CP", "U1", "F", "00001", "NF", "1", "20", "01", "AD", "X")), Resposta::Sim);

    sql("INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero) "
        "VALUES ('07', 'FILIAL', 'F', '00001', 'NF', '1', '55')");
    const Descricao achado = Mostrado(DescreveDocumentoPagar("F", "00001", "NF", "1", "55"));
    ASSERT_TRUE(achado);
    EXPECT_EQ(SemBrancosFinais(*achado), "Empresa: 07 Unidade: FILIAL");
    EXPECT_EQ(Mostrado(DescreveDocumentoPagar("F", "00001", "NF", "1", "56")), QString());
}

TEST(ParametrosPagarDias, LimiteDigitado) {
    const struct {
        const char* texto;
        DiasLimite::Estado estado;
        int dias;
    } casos[] = {{"1234", DiasLimite::Valido, 1234}, {"1.234", DiasLimite::Valido, 1234}, {"0", DiasLimite::Valido, 0}, {" 9999 ", DiasLimite::Valido, 9999}, {"12,5", DiasLimite::Invalido, 0}, {"007", DiasLimite::Valido, 7}, {"10000", DiasLimite::Invalido, 0}, {"-1", DiasLimite::Invalido, 0}, {"12.5", DiasLimite::Invalido, 0}, {"1.23", DiasLimite::Invalido, 0}, {"", DiasLimite::Invalido, 0}, {"1a", DiasLimite::Invalido, 0}, {"+5", DiasLimite::Invalido, 0}, {"40000", DiasLimite::Excede, 0}, {"99.999.999", DiasLimite::Excede, 0}};
    for (const auto& c : casos) {
        const DiasLimite d = LeDiasLimite(c.texto);
        EXPECT_EQ(d.estado, c.estado) << c.texto;
        if (c.estado == DiasLimite::Valido) {
            EXPECT_EQ(d.dias, c.dias) << c.texto;
        }
    }
    EXPECT_EQ(FormataDias(1234), "1.234");
    EXPECT_EQ(FormataDias(0), "0");
    EXPECT_EQ(LeDiasLimite(FormataDias(1234)).dias, 1234);
}

TEST(ParametrosPagarDatas, LimiteDigitado) {
    const QDate hoje(2024, 5, 10);
    const struct {
        const char* digitos;
        QDate data;
        const char* erro;
    } casos[] = {{"10052024", hoje, ""},
                 {"100524", hoje, ""},
                 {"31122099", QDate(2099, 12, 31), ""},
                 {"09052024", {}, "Data limite informada no passado. Verifique e corrija."},
                 {"090524", {}, "Data limite informada no passado. Verifique e corrija."},
                 {"30022024", {}, "Data limite para o vencimento inválida. Verifique e corrija."},
                 {"1005", {}, "Data limite para o vencimento inválida. Verifique e corrija."},
                 {"", {}, "Informe a data limite para o vencimento."}};
    for (const auto& c : casos) {
        const DataLimiteDigitada d = LeDataLimite(c.digitos, hoje);
        EXPECT_EQ(d.data, c.data) << c.digitos;
        EXPECT_EQ(d.erro, QString::fromUtf8(c.erro)) << c.digitos;
    }
}

// The stored set becomes the ticked one; rows kept keep their date and user,
// rows of other statuses stay; a failure on the fourth status keeps the old set.
TEST_F(ParametrosPagar, BloqueiosGravadosPorInteiro) {
    sql("INSERT INTO PARAMPAGPAUT VALUES ('01', 'A ', '2020-01-01 00:00:00', 'ANTIGO')");
    sql("INSERT INTO PARAMPAGPAUT VALUES ('01', 'B ', '2020-01-01 00:00:00', 'ANTIGO')");
    sql("INSERT INTO PARAMPAGPAUT VALUES ('01', 'X ', '2020-01-01 00:00:00', 'ANTIGO')");
    sql("INSERT INTO PARAMPAGPAUT VALUES ('02', 'A ', '2020-01-01 00:00:00', 'ANTIGO')");
    const QString lista = "SELECT CodigoEmp, CodigoSTATUS, CodigoMatricula FROM PARAMPAGPAUT "
                          "ORDER BY CodigoEmp, CodigoSTATUS";
    GravaBloqueios("01", {"B ", "C ", "Q "}, "NOVO", QDate(2024, 5, 1));
    EXPECT_EQ(linhas(lista), QStringList({"01|B|ANTIGO", "01|C|NOVO", "01|Q|NOVO", "01|X|ANTIGO", "02|A|ANTIGO"}));

    banco().executeScript("CREATE TRIGGER FALHA_D BEFORE INSERT ON PARAMPAGPAUT WHEN NEW.CodigoSTATUS = 'D ' "
                          "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
    EXPECT_THROW(GravaBloqueios("01", {"A ", "D ", "P "}, "OUTRO", QDate(2024, 6, 1)), std::exception);
    EXPECT_EQ(linhas(lista), QStringList({"01|B|ANTIGO", "01|C|NOVO", "01|Q|NOVO", "01|X|ANTIGO", "02|A|ANTIGO"}));

    GravaBloqueios("01", {}, "OUTRO", QDate(2024, 6, 1));
    EXPECT_EQ(linhas(lista), QStringList({"01|X|ANTIGO", "02|A|ANTIGO"}));
}

TEST(ParametrosPagarImpostos, TextosECodigos) {
    const std::pair<const char*, const char*> casos[] = {
        {"IRRF", "IRRF"}, {"PIS/PASEP", "PIS "}, {"COFINS", "COFI"}, {"ISS", "ISS "}, {"PIS/COFINS", "PC  "}, {"PIS/COFINS/CSLL", "PCC "}, {"FUNRURAL", "RURA"}, {"RAT", "RAT "}, {"SENAR", "SENA"}};
    for (const auto& [texto, codigo] : casos) {
        const ImpostoRetido* i = ImpostoDoTexto(texto);
        ASSERT_NE(i, nullptr) << texto;
        EXPECT_EQ(QString::fromUtf8(i->codigo), codigo);
        EXPECT_EQ(ImpostoDoCodigo(QString(codigo).trimmed()), i) << codigo;
    }
    for (const char* recusado : {"", "irrf", "PIS", "PCC ", "OUTRO"}) EXPECT_EQ(ImpostoDoTexto(recusado), nullptr);
    EXPECT_EQ(ImpostosRetidos.size(), 11);
}

// "PC  " is protected by pending documents of its single taxes, for the payee
// and unit on the screen only.
TEST_F(ParametrosPagar, DocumentosPendentesDoImposto) {
    const char* doc = "INSERT INTO DOCIMPOSTOP (CodigoEmp, CodigoUnidadeR, TipoEmpresaR, CodigoEmpresaR, CodigoImposto, "
                      "EFETIVACAO) VALUES ('01', 'U1', 'F', '%1', '%2', %3)";
    sql(QString(doc).arg("00001", "PIS ", "NULL"));
    sql(QString(doc).arg("00002", "COFI", "NULL"));
    sql(QString(doc).arg("00003", "CSLL", "'2024-01-01 00:00:00'"));
    const struct {
        const char* empresa;
        const char* unidade;
        const char* codigo;
        const char* imposto;
        Resposta esperada;
    } casos[] = {
        {"01", "U1      ", "00001", "PC  ", Resposta::Sim},
        {"01", "U1", "00002", "PC  ", Resposta::Sim},
        {"01", "U1", "00003", "PC  ", Resposta::Nao},
        {"01", "U1", "00003", "PCC ", Resposta::Nao},
        {"01", "U1", "00003", "CSLL", Resposta::Nao},
        {"01", "U1", "00001", "PCC ", Resposta::Sim},
        {"01", "U1", "00001", "COFI", Resposta::Nao},
        {"01", "U2", "00001", "PC  ", Resposta::Nao},
        {"02", "U1", "00001", "PC  ", Resposta::Nao},
        {"01", "U1", "00001", "PIS ", Resposta::Sim},
    };
    for (const auto& c : casos) {
        const ImpostoRetido* i = ImpostoDoCodigo(c.imposto);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(Mostrado(ExistemDocumentosImposto(c.empresa, c.unidade, "F", c.codigo, *i)), c.esperada)
            << c.unidade << c.codigo << c.imposto;
    }
    EXPECT_TRUE(textos().isEmpty());
}

} // namespace
