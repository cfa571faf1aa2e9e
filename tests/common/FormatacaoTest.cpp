#include "common/Erro.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "support/TestDb.h"
#include "common/MostraErro.h"

#include <gtest/gtest.h>

using namespace zeko;

TEST(Formatacao, AccountCodesThroughTheCompanyMask) {
    struct Case {
        const char* mascara;
        const char* conta;
        const char* esperado;
    };
    const Case cases[] = {
        {"9.9.99.999", "1101001   ", "1.1.01.001     "},
        {"9.9.99.999", "11", "1.1            "},
        {"9.9.99.999", "", "               "},
        {" 9.9.99.999 ", "1101001", "1.1.01.001     "},
        // No mask recorded: the code as stored, never blank.
        {"", "1101001", "1101001        "},
        {"", "1110000001", "1110000001     "},
        // Positions the mask has no "9" for follow unformatted, never cut.
        {"9.9.99.999", "110100123", "1.1.01.00123   "},
        {"99.999.999.999.999", "12345", "12.345            "},
    };
    for (const Case& c : cases) {
        sessao().EmpresaMascaraConta = c.mascara;
        EXPECT_EQ(FormataContaMascara(c.conta), QString(c.esperado)) << c.mascara << " / " << c.conta;
    }
    sessao().EmpresaMascaraConta.clear();
}

TEST(Formatacao, TaxIdsAndAddress) {
    EXPECT_EQ(FormataCPF("12345678909"), "123.456.789-09");
    EXPECT_EQ(FormataCPF("1234"), "123.4.-");
    EXPECT_EQ(FormataCNPJ("011222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(FormataCNPJSemPontos("011222333000181"), "11222333/0001-81");
    const QString rua = QString("Rua das Flores").leftJustified(40);
    const QString bairro = QString("Centro").leftJustified(30);
    EXPECT_EQ(FormataEndereco(rua + "123  " + QString("Apto 4").leftJustified(10) + bairro),
              "Rua das Flores,123   Apto 4 - " + bairro);
    // An all-blank street or complement stays whole.
    EXPECT_EQ(FormataEndereco(QString(40, ' ') + "123  " + QString(10, ' ') + bairro),
              QString(40, ' ') + ",123   " + QString(10, ' ') + " - " + bairro);
}

TEST(Formatacao, CheckDigits) {
    struct Case {
        bool cnpj;
        const char* numero;
        bool valido;
    };
    const Case cases[] = {
        {false, "12345678909", true}, // first remainder 1 gives 0, not 10
        {false, "70499962206", true},
        {false, "12345678900", false},
        {false, "12345678919", false},
        {false, "00000000000", true},
        {true, "011222333000181", true},
        {true, "911222333000181", true}, // the first character is not part of the number
        {true, "011222333000182", false},
        {true, "011222333000171", false},
        // Alphanumeric: letters worth their code minus 48; sums 459 (3) and 424 (5).
        {true, "012ABC34501DE35", true},
        {true, "012ABC34501DE36", false},
        {true, "012ABD34501DE35", false},
        // Lower-case letters a program sets are read as capitals.
        {true, "012abc34501de35", true},
        {true, "012abd34501de35", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cnpj ? ValidaCNPJ(c.numero) : ValidaCPF(c.numero), c.valido) << c.numero;
    for (const char* ruim : {"1234567890", "123456789 9", "1234567890a"})
        EXPECT_THROW(ValidaCPF(ruim), ErroExecucao) << ruim;
    EXPECT_THROW(ValidaCNPJ("0112223330001"), ErroExecucao);
    for (const char* ruim : {"012ABC34501DE3A", "012AB-34501DE35", "012abc34501de3a"})
        EXPECT_THROW(ValidaCNPJ(ruim), ErroExecucao) << ruim;
}

TEST(Formatacao, PartyTypePermissionOfTheUser) {
    test::TestDb t;
    t.installAsSession();
    banco().execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_EMPRESA_C, AMATR_EMPRESA_F, AMATR_EMPRESA_R, "
                    "AMATR_EMPRESA_T, AMATR_EMPRESA_O) VALUES ('ANA', '1', '0', '1', NULL, '1')");
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    struct Case {
        const char* matricula;
        const char* tipo;
        bool permite;
    };
    const Case cases[] = {
        {"ANA", "C", true},
        {"ANA", "F", false},
        {"ANA", "R", true},
        {"ANA", "T", false},
        {"ANA", "O", true},
        {"BIA", "C", false},
        {"ANA' OR '1'='1", "C", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Mostrado(PermiteTipoEmpresa(c.matricula, c.tipo)), c.permite) << c.tipo;
    EXPECT_TRUE(msgs.shown.isEmpty());

    EXPECT_FALSE(Mostrado(PermiteTipoEmpresa("ANA", "X")));
    ui::setMessageService(nullptr);
    sessao().reset();
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(msgs.shown[0].text.startsWith("Error #  3146\r"));
    EXPECT_TRUE(msgs.shown[0].text.endsWith(
        QString::fromUtf8("  Erro na verificação de permissão ao Tipo de Empresa da matrícula do usuário \r")));
}
