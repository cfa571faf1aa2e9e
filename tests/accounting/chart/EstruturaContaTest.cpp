#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/EstruturaConta.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

using EstruturaContaTest = ContabilFixture;

namespace {
const QString MsgNumerico = QString::fromUtf8("Código inválido, não pode estar em branco e deve ser numérico.");
const QString MsgInvalido = QString::fromUtf8("Código da conta inválido. Verifique e corrija.");
const QString MsgSemSuperior = QString::fromUtf8("Conta sem nível superior. Não pode ser incluída.");
} // namespace

TEST_F(EstruturaContaTest, FirstAccountOfEachGradeFixesItsLength) {
    EstruturaConta e("001");
    EXPECT_EQ(e.ValidaCodigoConta("12"), Verificacao::Recusado);
    EXPECT_EQ(e.ValidaCodigoConta("1"), Verificacao::Aceito);
    EXPECT_EQ(e.grau(), 1);
    EXPECT_FALSE(e.existe());
    EXPECT_EQ(e.dataServidor().size(), 8);
    conta("1", "1", "000001");
    EXPECT_EQ(e.ValidaCodigoConta("11"), Verificacao::Aceito);
    EXPECT_EQ(e.grau(), 2);
    EXPECT_EQ(e.nivelSuperior(), "1         ");
    conta("11", "2", "000002");
    EXPECT_EQ(e.ValidaCodigoConta("111"), Verificacao::Aceito);
    EXPECT_EQ(e.grau(), 3);
    EXPECT_EQ(e.ValidaCodigoConta("1A"), Verificacao::Recusado);
    EXPECT_EQ(e.ValidaCodigoConta("000"), Verificacao::Recusado);
    EXPECT_EQ(e.ValidaCodigoConta(""), Verificacao::Recusado);
    EXPECT_EQ(textos(), (QStringList{MsgInvalido, MsgNumerico, MsgNumerico, MsgNumerico}));
    EXPECT_TRUE(e.falhaCodigo);
}

TEST_F(EstruturaContaTest, CodesClassifiedByTheLearnedLengths) {
    conta("1", "1", "000001");
    conta("11", "2", "000002");
    conta("110", "3", "000003");
    struct Caso {
        const char* codigo;
        Verificacao r;
        int grau;
        const char* superior;
        const char* msg;
    };
    // Grade 4 has no account yet: a 10-character code opens it.
    const Caso antes[] = {{"1100000001", Verificacao::Aceito, 4, "110", nullptr},
                          {"1200000001", Verificacao::Recusado, 4, "120", "sem"}};
    for (const Caso& c : antes) {
        EstruturaConta e("001");
        EXPECT_EQ(e.ValidaCodigoConta(c.codigo), c.r) << c.codigo;
        EXPECT_EQ(e.grau(), c.grau) << c.codigo;
    }
    {
        EstruturaConta e("001");
        ASSERT_EQ(e.ValidaCodigoConta("1100000001"), Verificacao::Aceito);
        EXPECT_EQ(e.ValidaGrau("4"), Verificacao::Aceito);
        EXPECT_EQ(e.ValidaGrau("5"), Verificacao::Aceito);
        EXPECT_EQ(e.ValidaGrau("3"), Verificacao::Recusado);
        EXPECT_EQ(e.ValidaGrau("6"), Verificacao::Recusado);
    }
    conta("11010", "4", "000004");
    const Caso depois[] = {
        {"1101", Verificacao::Recusado, 0, "", "inv"},
        {"11020", Verificacao::Aceito, 4, "110", nullptr},
        {"1101000001", Verificacao::Aceito, 5, "11010", nullptr},
        {"1102000001", Verificacao::Recusado, 5, "11020", "sem"},
        {"11010", Verificacao::Aceito, 4, "110", nullptr},
        {"12345678901", Verificacao::Recusado, 0, "", "inv"},
    };
    for (const Caso& c : depois) {
        msgs.shown.clear();
        EstruturaConta e("001");
        EXPECT_EQ(e.ValidaCodigoConta(c.codigo), c.r) << c.codigo;
        if (c.r == Verificacao::Aceito) {
            EXPECT_EQ(e.grau(), c.grau) << c.codigo;
            EXPECT_EQ(e.nivelSuperior().trimmed(), c.superior) << c.codigo;
        } else {
            ASSERT_EQ(msgs.shown.size(), 1) << c.codigo;
            EXPECT_EQ(msgs.shown[0].text, QString(c.msg) == "sem" ? MsgSemSuperior : MsgInvalido) << c.codigo;
        }
    }
    EstruturaConta e("001");
    ASSERT_EQ(e.ValidaCodigoConta("11010"), Verificacao::Aceito);
    EXPECT_TRUE(e.existe());
    EXPECT_EQ(e.reduzidoArmazenado(), "000004");
    EXPECT_EQ(e.conta()["DESCRICAO"].toString().trimmed(), "CONTA");
}

TEST_F(EstruturaContaTest, ReducedCodeIsSixDigitsAndUniqueInThePlan) {
    conta("1", "1", "000041");
    conta("2", "1", "000007");
    EstruturaConta e("001");
    const QString msg = QString::fromUtf8("Código Reduzido já cadastrado, Conta não pode ser incluída.");
    struct Caso {
        const char* digitado;
        bool incluindo;
        bool alterando;
        Verificacao r;
        const char* fica;
    };
    const Caso casos[] = {
        {"8", true, false, Verificacao::Aceito, "000008"},
        {"000000", true, false, Verificacao::Aceito, "000042"},
        {"", true, false, Verificacao::Aceito, "000042"},
        {"X1", true, false, Verificacao::Aceito, "000042"},
        {"7", true, false, Verificacao::Recusado, "000007"},
        {"41", false, true, Verificacao::Aceito, "000041"},  // the account keeps its own code
        {"7", false, true, Verificacao::Recusado, "000007"}, // another account's code
    };
    ASSERT_EQ(e.ValidaCodigoConta("1"), Verificacao::Aceito);
    for (const Caso& c : casos) {
        msgs.shown.clear();
        QString r = c.digitado;
        EXPECT_EQ(e.ValidaCodigoReduzido(r, c.incluindo, c.alterando), c.r) << c.digitado;
        EXPECT_EQ(r, c.fica) << c.digitado;
        EXPECT_EQ(msgs.shown.size(), c.r == Verificacao::Recusado ? 1 : 0) << c.digitado;
        if (!msgs.shown.isEmpty()) {
            EXPECT_EQ(msgs.shown[0].text, msg);
        }
    }
    EXPECT_TRUE(e.falhaReduzido);
}

TEST_F(EstruturaContaTest, ResultAccountDescriptionAndGroup) {
    conta("3", "1", "000001");
    conta("3100000001", "5", "000002");
    EstruturaConta e("001");
    QString r = "3";
    EXPECT_EQ(e.ValidaContaResultado(r), Verificacao::Recusado); // synthetic
    r = "3100000001";
    EXPECT_EQ(e.ValidaContaResultado(r), Verificacao::Aceito);
    r = "  ";
    EXPECT_EQ(e.ValidaContaResultado(r), Verificacao::Aceito);
    EXPECT_EQ(r, QString(10, ' '));

    QString d = "Caixa | Banco d'Agua";
    EXPECT_EQ(e.ValidaDescricao(d), Verificacao::Aceito);
    EXPECT_EQ(d, QString("Caixa / Banco d Agua").leftJustified(50));
    d = "   ";
    EXPECT_EQ(e.ValidaDescricao(d), Verificacao::Recusado);
    QString g = "";
    EXPECT_EQ(e.ValidaGrupo(g), Verificacao::Recusado);
    g = "Passivo PL";
    EXPECT_EQ(e.ValidaGrupo(g), Verificacao::Aceito);
    EXPECT_EQ(textos(), (QStringList{QString::fromUtf8("Conta Analítica não cadastrada no Plano. Não pode ser incluída."),
                                     QString::fromUtf8("Descrição inválida, não pode estar em branco"),
                                     QString::fromUtf8("Grupo de Classificação inválido, selecione uma opção.")}));
}

TEST_F(EstruturaContaTest, DateAgainstUpperLevelClosedPeriodAndSubAccounts) {
    conta("1", "1", "000001", {2024, 1, 1});
    conta("11", "2", "000002", {2024, 1, 1});
    conta("110", "3", "000003", {2024, 1, 1});
    conta("11010", "4", "000004", {2024, 5, 1});
    conta("1101000001", "5", "000005", {2024, 2, 1});
    sql("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, MESfechamentoImp) VALUES ('01', ?, ?)",
        {QDate(2024, 3, 1), QDate(2024, 2, 29)});
    EstruturaConta e("001");

    // A grade-5 account is compared with its parent of the learned length (11010).
    ASSERT_EQ(e.ValidaCodigoConta("1101000002"), Verificacao::Aceito);
    QString d = "01/04/2024";
    EXPECT_EQ(e.ValidaData(d, "5", true), Verificacao::Recusado);
    EXPECT_EQ(d, "01042024");
    EXPECT_EQ(msgs.shown.last().text,
              QString::fromUtf8("Data informada é inferior a data em conta de nível superior, verifique e corrija."));

    // A new account inside the closed period asks; No refuses, Yes goes on.
    msgs.shown.clear();
    ASSERT_EQ(e.ValidaCodigoConta("11020"), Verificacao::Aceito);
    d = "150224";
    msgs.answers.enqueue(ui::MsgResult::No);
    EXPECT_EQ(e.ValidaData(d, "4", true), Verificacao::Recusado);
    EXPECT_EQ(d, "15022024");
    msgs.answers.enqueue(ui::MsgResult::Yes);
    EXPECT_EQ(e.ValidaData(d, "4", true), Verificacao::Aceito);
    ASSERT_EQ(msgs.shown.size(), 2);
    EXPECT_EQ(msgs.shown[0].title, QString::fromUtf8("ATENÇÃO!!!"));
    EXPECT_EQ(msgs.shown[0].text,
              QString::fromUtf8("Data informada é anterior a ultimo Período Fechado.\n\rDeseja prosseguir? "));
    // An existing account is never asked about the closed period.
    msgs.shown.clear();
    EXPECT_EQ(e.ValidaData(d, "4", false), Verificacao::Aceito);
    EXPECT_TRUE(msgs.shown.isEmpty());

    // Raising an account's date above its sub-accounts' asks before they are raised too.
    ASSERT_EQ(e.ValidaCodigoConta("110"), Verificacao::Aceito);
    d = "01062024";
    msgs.answers.enqueue(ui::MsgResult::Yes);
    EXPECT_EQ(e.ValidaData(d, "3", false), Verificacao::Aceito);
    EXPECT_TRUE(e.elevaSubContas());
    EXPECT_TRUE(msgs.shown.last().text.startsWith(QString::fromUtf8("Existem sub-contas com data inferior a informada.\n\r")));

    struct Caso {
        const char* data;
        const char* msg;
    };
    const Caso ruins[] = {{"", "Data inválida, não pode estar em branco"},
                          {"  /  /    ", "Data inválida, não pode estar em branco"},
                          {"31022024", "Data inválida, formato incorreto"},
                          {"0102", "Data inválida, formato incorreto"}};
    for (const Caso& c : ruins) {
        QString t = c.data;
        EXPECT_EQ(e.ValidaData(t, "3", false), Verificacao::Recusado) << c.data;
        EXPECT_EQ(msgs.shown.last().text, QString::fromUtf8(c.msg)) << c.data;
    }
    QString t = "010199";
    e.ValidaData(t, "1", false);
    EXPECT_EQ(t, "01011999");
}

// Only a recorded closing date closes a period: without the company's parameters,
// or with a date left empty, a new account of any date asks nothing.
TEST_F(EstruturaContaTest, OnlyARecordedClosingDateAsksAboutAClosedPeriod) {
    conta("1", "1", "000001", {1980, 1, 1});
    const QString pergunta = QString::fromUtf8("Data informada é anterior a ultimo Período Fechado.\n\rDeseja prosseguir? ");
    struct Caso {
        const char* parametros; // the PARAMCONTABIL row, none when empty
        const char* data;
        bool pergunta;
    };
    const Caso casos[] = {
        {"", "01011990", false},
        {"NULL, NULL", "01011990", false},
        {"'2024-03-01', NULL", "29022024", true},
        {"'2024-03-01', NULL", "01032024", false},
        {"NULL, '2024-02-29'", "29022024", true},
        {"NULL, '2024-02-29'", "01032024", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.parametros) + " " + c.data);
        sql("DELETE FROM PARAMCONTABIL");
        if (*c.parametros)
            sql(QString("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, MESfechamentoImp) VALUES ('01', %1)")
                    .arg(c.parametros));
        msgs.shown.clear();
        msgs.answers.enqueue(ui::MsgResult::No);
        EstruturaConta e("001");
        ASSERT_EQ(e.ValidaCodigoConta("11"), Verificacao::Aceito);
        QString d = c.data;
        EXPECT_EQ(e.ValidaData(d, "2", true), c.pergunta ? Verificacao::Recusado : Verificacao::Aceito);
        EXPECT_EQ(textos(), c.pergunta ? QStringList{pergunta} : QStringList{});
        msgs.answers.clear();
    }
}

TEST_F(EstruturaContaTest, FullValidationStopsAtTheFirstFailedField) {
    conta("1", "1", "000009");
    EstruturaConta e("001");
    CamposConta c{"11", "Ativo circulante", "2", "000000", "ALT'1", "", "Ativo", "01012024"};
    EXPECT_EQ(e.ValidacaoCompleta(c, true, false), EstruturaConta::Campo::Nenhum);
    EXPECT_EQ(c.codigo, "11        ");
    EXPECT_EQ(c.reduzido, "000010");
    EXPECT_EQ(c.alterna, QString("ALT 1").leftJustified(20));
    EXPECT_EQ(c.grupo, "Ativo     ");
    CamposConta semGrau = c;
    semGrau.grau = "3";
    EXPECT_EQ(e.ValidacaoCompleta(semGrau, true, false), EstruturaConta::Campo::Grau);
    CamposConta semGrupo = c;
    semGrupo.grupo = "";
    EXPECT_EQ(e.ValidacaoCompleta(semGrupo, true, false), EstruturaConta::Campo::Grupo);
}
