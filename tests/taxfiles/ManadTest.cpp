// The MANAD file from the staged ledger: block 0 from the company, its
// accounting parameters and the two parties; block I line by line; block 9
// with the count of each record written; the refusals of a company that lacks
// what block 0 needs; a whole file read back by the checker.
#include "taxfiles/Manad.h"
#include "taxfiles/CamposSped.h"
#include "taxfiles/PreparacaoRazao.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/EstacaoNoMomento.h"
#include "support/SessaoTeste.h"
#include "support/ModoArquivo.h"
#include "support/VerificadorArquivosFiscais.h"
#include "common/Textos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zeko::taxfiles {
namespace {

class ArquivoManad : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        for (const char* sql : {
                 "INSERT INTO Empresa (Codigo, Nome, NomeAbrev, Cidade, Estado, CGC, IES, INSCMUNI) VALUES ('01', "
                 "'EMPRESA | TESTE', 'TESTE', 'CURITIBA', 'PR', '12345678000195', '1234567890', '998877')",
                 "INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, DESC_MUNICIPIO, COD_MUNIC_IBGE) VALUES ('PR', "
                 "'CURITIBA', 'CURITIBA', '4106902')",
                 "INSERT INTO QUALASSINANTE (Codigo, Descricao) VALUES ('900', 'Contador')",
                 "INSERT INTO PARAMCONTABIL (CodigoEmp, PLANOATUAL, NomeContador, CRCContador, CPFContador, "
                 "QUALASSINANTE) VALUES ('01', '001', 'JOSE CONTADOR', 'PR012345', '12345678909', '900')",
                 "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CGC, AEMPR_CPF, "
                 "AEMPR_RUA_AV, AEMPR_NRO, AEMPR_COMPL, AEMPR_BAIRRO_DIST, AEMPR_CEP, AEMPR_ESTADO, "
                 "AEMPR_CAIXA_POSTAL, AEMPR_CEP_POSTAL, AEMPR_FONE_CONT1, AEMPR_FAX_CONT1) VALUES "
                 "('O', '00002', 'ESCRITORIO CONTABIL', '000000000000000', '98765432100', 'RUA A', 10, 'SALA 2', "
                 "'CENTRO', 80010000, 'PR', '123', 80010999, '4133334444', ''), "
                 "('O', '00003', 'SISTEMAS LTDA', '011222333000181', '', 'RUA B', 20, '', 'BATEL', 80420000, "
                 "'PR', '', NULL, '4122223333', '4122223334')",
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO) "
                 "VALUES ('01', '001', '1', 'ATIVO', '1', 'Ativo', 'N'), ('01', '001', '11', 'CIRCULANTE', '2', "
                 "'Ativo', 'N'), ('01', '001', '1100000001', 'CAIXA', '5', 'Ativo', 'N'), ('01', '001', '2', "
                 "'PATRIMONIO', '1', 'Passivo PL', 'N'), ('01', '001', '3', 'RECEITAS', '1', 'Receita', 'S'), "
                 "('01', '001', '3100000001', 'VENDAS', '5', 'Receita', 'S'), ('01', '001', '9', 'COMPENSACAO', "
                 "'1', 'Outros', 'N')",
                 "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_DATA_CAD) VALUES ('OBRA1', 'OBRA UM', "
                 "'20190510')",
                 "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES "
                 "('01', '001', 'L1', 'S', 'N')",
                 "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, APLICACAO, "
                 "DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'L1', '00001', '1100000001', 'OBRA1', "
                 "'2020-01-10 00:00:00', 1234.56, 'D'), ('01', '001', 'L1', '00002', '3100000001', NULL, "
                 "'2020-01-10 00:00:00', 1234.56, 'C')",
                 "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, "
                 "HISTORICO) VALUES ('01', '001', 'L1', '00001', '001', 'VENDA A|VISTA')",
                 "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, "
                 "CREDITO) VALUES ('01', '001', '1100000001', '2020-01-01 00:00:00', 0.1, 1234.56, 0), "
                 "('01', '001', '3100000001', '2020-01-01 00:00:00', -100, 0, 1234.56)",
             })
            db_.db().execute(u(sql));
    }

    ParametrosManad Janeiro() const {
        ParametrosManad p;
        p.empresa = "01";
        p.plano = "001";
        p.inicio = QDate(2020, 1, 1);
        p.fim = QDate(2020, 1, 31);
        p.cei = "000000000123";
        p.nit = "00000000000";
        p.finalidade = 61;
        p.centralizacao = 0;
        p.contador = {"O", "00002", QDate(2019, 1, 1), QDate()};
        p.tecnico = {"O", "00003", QDate(2018, 5, 2), QDate(2020, 12, 31)};
        return p;
    }

    QStringList Linhas(const ParametrosManad& p) {
        PreparaRazao(db_.db(), {p.empresa, "001", p.inicio, p.fim, QDate(2024, 6, 5)});
        return Gravadas(*MontaManad(db_.db(), p));
    }

    QStringList Gravadas(ArquivoRegistros& a) {
        const QString caminho = db_.folder() + "/manad.txt";
        a.grava(caminho);
        EXPECT_EQ(test::VerificaManad(caminho), QStringList());
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }
};

TEST_F(ArquivoManad, WritesEachRecordOfTheLedger) {
    const QStringList l = Linhas(Janeiro());
    for (const char* esperada : {
             "0000|EMPRESA / TESTE|12345678000195||000000000123||PR|1234567890|4106902|998877||0|01012020|31012020|003|61|1",
             "0001|0",
             "0050|ESCRITORIO CONTABIL||98765432100|PR012345   |01012019||RUA A|10|SALA 2|CENTRO|80010000|PR|123|80010999|"
             "4133334444||",
             "0100|SISTEMAS LTDA||02052018|31122020|11222333000181||4122223333|4122223334|",
             "0990|5",
             "I001|0",
             "I005|G|",
             "I050|31012020|1|S|1|1||ATIVO",
             "I050|31012020|1|A|5|1100000001||CAIXA", // no grade-4 account: no prefix to total into
             "I050|31012020|3|S|1|2||PATRIMONIO",
             "I050|31012020|9|S|1|9||COMPENSACAO",
             "I100|31012020|OBRA1|OBRA UM",
             "I150|1100000001|012020|0,1|D|1234,56|0|1234,66|D",
             "I150|3100000001|012020|100|C|0|1234,56|1334,56|C",
             "I200|10012020|1100000001|OBRA1||1234,56|D|L1|00001|N|VENDA A/VISTA",
             "I200|10012020|3100000001|||1234,56|C|L1|00002|N|",
             // The end month's balance with its movement (100 C opening, 1234,56 credited).
             "I250|31012020|3100000001|1334,56|C",
             "I990|16",
             "K001|1",
             "K990|2",
             "9001|0",
             "9900|I200|2",
             "9900|9900|19",
         })
        EXPECT_TRUE(l.contains(u(esperada))) << esperada;
    EXPECT_FALSE(l.contains("9900|K050|0")); // the manual lists only records written
    EXPECT_EQ(l.last(), QString("9999|%1").arg(l.size()));
}

// December holds an ordinary batch and the effectuated annual closing: the
// closing's lines are closing entries ("E"), and I250 gives each result
// account's balance after the month's movement and before the closing, the
// amount the closing entry carries.
TEST_F(ArquivoManad, TheClosingBatchIsMarkedAndI250PrecedesIt) {
    for (const char* sql : {
             "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES ('01', "
             "'001', 'L2', 'S', 'N'), ('01', '001', 'FECHAM2020', 'S', 'S')",
             "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, "
             "VALOR, SINAL) VALUES ('01', '001', 'L2', '00001', '1100000001', '2020-12-10 00:00:00', 500, 'D'), "
             "('01', '001', 'L2', '00002', '3100000001', '2020-12-10 00:00:00', 500, 'C'), ('01', '001', "
             "'FECHAM2020', '00001', '3100000001', '2020-12-31 00:00:00', 1834.5, 'D'), ('01', '001', "
             "'FECHAM2020', '00002', '2', '2020-12-31 00:00:00', 1834.5, 'C')",
             "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
             "VALUES ('01', '001', '1100000001', '2020-12-01 00:00:00', 1234.66, 500, 0), ('01', '001', "
             "'3100000001', '2020-12-01 00:00:00', -1334.5, 1834.5, 500), ('01', '001', '2', "
             "'2020-12-01 00:00:00', 0, 0, 1834.5)",
         })
        db_.db().execute(u(sql));
    ParametrosManad p = Janeiro();
    p.inicio = QDate(2020, 12, 1);
    p.fim = QDate(2020, 12, 31);
    const QStringList l = Linhas(p);
    EXPECT_EQ(l.filter(QRegularExpression("^I2[05]0\\|")).join('\n').toStdString(),
              QStringList({"I200|10122020|1100000001|||500|D|L2|00001|N|",
                           "I200|10122020|3100000001|||500|C|L2|00002|N|",
                           "I200|31122020|2|||1834,5|C|FECHAM2020|00002|E|",
                           "I200|31122020|3100000001|||1834,5|D|FECHAM2020|00001|E|",
                           "I250|31122020|3100000001|1834,5|C"})
                  .join('\n')
                  .toStdString());
    // The closing brings the account to zero in December's I150.
    EXPECT_TRUE(l.contains("I150|3100000001|122020|1334,5|C|1834,5|500|0|D"));
}

TEST_F(ArquivoManad, APartyMissingFromTheRegisterTakesTheParametersOrBlanks) {
    ParametrosManad p = Janeiro();
    p.contador.codigo = "00099";
    p.tecnico.codigo = "00098";
    p.cei = "000000000000";
    const QStringList l = Linhas(p);
    EXPECT_TRUE(l.contains("0050|JOSE CONTADOR||12345678909|PR012345   |||||||||||||"))
        << l.filter("0050").join('\n').toStdString();
    EXPECT_TRUE(l.contains("0100|||||||||"));
    EXPECT_TRUE(l[0].startsWith("0000|EMPRESA / TESTE|12345678000195|||"));
}

TEST_F(ArquivoManad, AmountsTakeTheirShortestText) {
    struct Caso {
        int64_t centavos;
        const char* texto;
    };
    for (const Caso& c : {Caso{10000, "100"}, Caso{123456, "1234,56"}, Caso{123450, "1234,5"}, Caso{10, "0,1"},
                          Caso{5, "0,05"}, Caso{0, "0"}})
        EXPECT_EQ(ValorManad(Money::fromUnits(c.centavos * 100)), c.texto);
}

TEST_F(ArquivoManad, RefusesACompanyThatLacksWhatBlockZeroNeeds) {
    struct Caso {
        const char* sql;
        const char* mensagem;
    };
    for (const Caso& c : {
             Caso{"UPDATE PARAMCONTABIL SET QUALASSINANTE = '999'",
                  "Qualificação do assinante \"999\" dos parâmetros contábeis não cadastrada."},
             Caso{"UPDATE Empresa SET Cidade = 'LONDRINA'", "Município LONDRINA - PR da empresa não cadastrado."},
             Caso{"DELETE FROM PARAMCONTABIL", "Parâmetros contábeis da empresa 01 não cadastrados."},
         }) {
        db_.db().execute(u(c.sql));
        EXPECT_EQ(FaltaParaManad(db_.db(), "01"), u(c.mensagem));
        EXPECT_THROW(MontaManad(db_.db(), Janeiro()), ErroRegistro) << c.sql;
    }
    EXPECT_EQ(FaltaParaManad(db_.db(), "02"), u("Empresa 02 não cadastrada."));
}

// Another station undoes the month's batch while the run reads its one
// moment: once in the staging (the entries read, the balances not yet) and
// once as it begins its last read (the result accounts' balances). There the
// other connection saves at once and a program starts and leaves; the file is
// all of the moment the run began (I200, I150 and I250 of the batch), and the
// next run is of the batches as they are then.
TEST_F(ArquivoManad, ABatchUndoneWhileTheFileIsWrittenLeavesTheFileOfItsStart) {
    if (!db_.db().embedded()) GTEST_SKIP() << "the run is held through the embedded database's statement watch";
    const QStringList antes = Linhas(Janeiro());
    std::unique_ptr<ArquivoRegistros> a;
    {
        test::EstacaoNoMomento outra(db_, *caixa_, {"INSERT INTO TFCtbSaldo", "FROM VIEWSALDOANTENC"},
                                     {"UPDATE LOTECONTABIL SET PROCESSADO = 'N' WHERE CODIGOEMP = '01'",
                                      "UPDATE SALDOCONTABIL SET DEBITO = 0, CREDITO = 0 WHERE CODIGOEMP = '01'"});
        a = GeraManad(banco(), Janeiro(), QDate(2024, 6, 5));
        EXPECT_EQ(outra.vistos(), (QStringList{"INSERT INTO TFCtbSaldo", "FROM VIEWSALDOANTENC"}));
        EXPECT_EQ(outra.falhas(), "");
    }
    EXPECT_EQ(Gravadas(*a), antes);
    const QStringList depois = Linhas(Janeiro());
    EXPECT_TRUE(depois.filter(QRegularExpression("^I200\\|")).isEmpty());
    EXPECT_TRUE(depois.contains("I250|31012020|3100000001|100|C")) << depois.join('\n').toStdString();
}

// The program's check of the file before it takes its name: the good file
// made wrong on purpose, one rule at a time, is refused naming the line, the
// record and the rule, and the older file stays.
TEST_F(ArquivoManad, EachRuleOfTheCheckRefusesAFileMadeWrongAndKeepsTheOlderFile) {
    const QStringList boas = Linhas(Janeiro());
    const QString caminho = db_.folder() + "/verificado.txt";
    auto troca = [&](const QString& inicio, int campo, const QString& valor) {
        QStringList l = boas;
        for (QString& linha : l)
            if (linha.startsWith(inicio)) {
                QStringList c = linha.split('|');
                c[campo] = valor;
                linha = c.join('|');
                break;
            }
        return l;
    };
    struct Caso {
        const char* regra;
        QStringList linhas;
        const char* falta;
    };
    QStringList semZero = boas, semFim = boas, comDesconhecido = boas;
    semZero.move(0, 1);
    semFim.removeLast();
    comDesconhecido.insert(2, "Z999|1");
    const Caso casos[] = {
        {"unknown record", comDesconhecido, "linha 3 (registro Z999): registro desconhecido no leiaute"},
        {"field count", troca("0001|", 1, "0|X"), "linha 2 (registro 0001): 3 campos, o leiaute tem 2"},
        {"required", troca("I200|", 6, ""), "(registro I200): campo IND_DEB_CRED \"\": obrigatório e vazio"},
        {"valid values", troca("I005|", 1, "X"), "(registro I005): campo IND_ESC \"X\": fora dos valores válidos (G, A)"},
        {"number", troca("I150|", 5, "12a"), "(registro I150): campo VL_DEB \"12a\": não numérico"},
        {"size", troca("0000|", 14, "0003"), "linha 1 (registro 0000): campo COD_VER \"0003\": 4 posições, devem ser 3"},
        {"date", troca("0000|", 12, "32012020"), "linha 1 (registro 0000): campo DT_INI \"32012020\": data inválida"},
        {"CNPJ", troca("0000|", 2, "12345678000199"), "linha 1 (registro 0000): campo CNPJ \"12345678000199\": CNPJ inválido"},
        {"CPF", troca("0050|", 3, "98765432101"), "linha 3 (registro 0050): campo CPF \"98765432101\": CPF inválido"},
        {"municipality", troca("0000|", 8, "4106903"),
         "linha 1 (registro 0000): campo COD_MUN \"4106903\": código de município fora da tabela do IBGE"},
        {"federation unit", troca("0000|", 6, "XX"), "linha 1 (registro 0000): campo UF \"XX\": unidade da federação inválida"},
        {"balanced entry", troca("I200|", 5, "1234,55"), "o lançamento do lote L1 de 10012020 não fecha: diferença de 0,01"},
        {"block count", troca("0990|", 1, "6"), "linha 5 (registro 0990): quantidade de linhas 6, o arquivo tem 5"},
        {"block 9 count", troca("9900|I200|", 2, "3"), "registro 9900 do registro I200: 3 linhas, o arquivo tem 2"},
        {"first record", semZero, "linha 1 (registro 0001): o arquivo não começa pelo registro 0000"},
        {"last record", semFim, "o arquivo não termina pelo registro 9999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        ASSERT_NE(c.linhas, boas);
        ArquivoRegistros a(Barras::Separadoras, Destino::ArquivoTrabalho);
        for (const QString& l : c.linhas) a.registro(l.section('|', 0, 0), l.split('|').mid(1));
        {
            QFile antigo(caminho);
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly) && antigo.write("ANTIGO") == 6);
        }
        try {
            GravaManad(a, caminho);
            ADD_FAILURE() << "not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().startsWith(u("O arquivo %1 não passa na conferência do leiaute e não foi gravado (o "
                                               "arquivo anterior foi mantido):\n")
                                                 .arg(caminho)))
                << e.texto().toStdString();
            EXPECT_TRUE(e.texto().contains(u(c.falta))) << e.texto().toStdString();
        }
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "ANTIGO");
        EXPECT_EQ(QDir(db_.folder()).entryList({".verificado*"}, QDir::Files | QDir::Hidden), QStringList());
    }
    // The good file passes and takes the name.
    ArquivoRegistros a(Barras::Separadoras, Destino::ArquivoTrabalho);
    for (const QString& l : boas) a.registro(l.section('|', 0, 0), l.split('|').mid(1));
    GravaManad(a, caminho);
    EXPECT_EQ(test::VerificaManad(caminho), QStringList());
}

// What another program stored by SQL, which the registers would refuse: a
// municipality code outside the IBGE list, a party's CNPJ without its check
// digits, an entry out of balance. The run is refused naming it, the older
// file kept.
TEST_F(ArquivoManad, StoredDataTheLayoutRejectsRefusesTheRun) {
    const struct {
        const char* sql;
        const char* desfaz;
        const char* falta;
    } casos[] = {
        {"UPDATE GRLAMUNI SET COD_MUNIC_IBGE = '4106903'", "UPDATE GRLAMUNI SET COD_MUNIC_IBGE = '4106902'",
         "Município CURITIBA - PR da empresa: código de município 4106903 fora da tabela do IBGE."},
        {"UPDATE SUPAEMPR SET AEMPR_CGC = '011222333000182' WHERE AEMPR_CODIGO = '00003'",
         "UPDATE SUPAEMPR SET AEMPR_CGC = '011222333000181' WHERE AEMPR_CODIGO = '00003'",
         "linha 4 (registro 0100): campo CNPJ \"11222333000182\": CNPJ inválido"},
        {"UPDATE LOTEDETALHE SET VALOR = 1234.50 WHERE LINHALOTE = '00002'",
         "UPDATE LOTEDETALHE SET VALOR = 1234.56 WHERE LINHALOTE = '00002'",
         "o lançamento do lote L1 de 10012020 não fecha: diferença de 0,06"},
    };
    const QString caminho = db_.folder() + "/manad.txt";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        db_.db().execute(u(c.sql));
        {
            QFile antigo(caminho);
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly) && antigo.write("ANTIGO") == 6);
        }
        try {
            GravaManad(*GeraManad(db_.db(), Janeiro(), QDate(2024, 6, 5)), caminho);
            ADD_FAILURE() << "not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().contains(u(c.falta))) << e.texto().toStdString();
        }
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "ANTIGO");
        db_.db().execute(u(c.desfaz));
    }
    GravaManad(*GeraManad(db_.db(), Janeiro(), QDate(2024, 6, 5)), caminho);
    EXPECT_EQ(test::VerificaManad(caminho), QStringList());
}

// A quarter whose February and March had no movement and nobody closed March
// (the closing of January carried February): I150 holds every month, March
// carrying February's closings with no movement, and the file passes the
// check of the months' continuity. A file made wrong through the database (an
// opening that is not the month before's closing, an account's month left
// out) is refused, the older file kept.
TEST_F(ArquivoManad, AQuietQuarterHoldsEveryMonthsBalancesAndTheirContinuity) {
    db_.db().execute("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, "
                     "CREDITO) VALUES ('01', '001', '1100000001', '2020-02-01 00:00:00', 1234.66, 0, 0), "
                     "('01', '001', '3100000001', '2020-02-01 00:00:00', -1334.56, 0, 0)");
    ParametrosManad p = Janeiro();
    p.fim = QDate(2020, 3, 31);
    const QString caminho = db_.folder() + "/manad.txt";
    GravaManad(*GeraManad(db_.db(), p, QDate(2024, 6, 5)), caminho);
    EXPECT_EQ(test::VerificaManad(caminho), QStringList());
    QStringList i150;
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString& l : QString::fromLatin1(f.readAll()).split("\r\n"))
            if (l.startsWith("I150|")) i150 << l;
    }
    EXPECT_EQ(i150, (QStringList{"I150|1100000001|012020|0,1|D|1234,56|0|1234,66|D",
                                 "I150|3100000001|012020|100|C|0|1234,56|1334,56|C",
                                 "I150|1100000001|022020|1234,66|D|0|0|1234,66|D",
                                 "I150|3100000001|022020|1334,56|C|0|0|1334,56|C",
                                 "I150|1100000001|032020|1234,66|D|0|0|1234,66|D",
                                 "I150|3100000001|032020|1334,56|C|0|0|1334,56|C"}));

    const struct {
        const char* sql;
        const char* desfaz;
        const char* falta;
    } casos[] = {
        {"UPDATE SALDOCONTABIL SET SALDOANTERIOR = -1334.57 WHERE CODIGOCONTA = '3100000001' AND MES = '2020-02-01 "
         "00:00:00'",
         "UPDATE SALDOCONTABIL SET SALDOANTERIOR = -1334.56 WHERE CODIGOCONTA = '3100000001' AND MES = '2020-02-01 "
         "00:00:00'",
         "(registro I150): conta 3100000001 abre 02/2020 com 1.334,57 C e fechou 01/2020 com 1.334,56 C"},
        {"DELETE FROM SALDOCONTABIL WHERE CODIGOCONTA = '1100000001' AND MES = '2020-02-01 00:00:00'",
         "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) VALUES "
         "('01', '001', '1100000001', '2020-02-01 00:00:00', 1234.66, 0, 0)",
         "(registro I150): conta 1100000001 fecha 01/2020 com 1.234,66 D e não tem saldo de 02/2020"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        QByteArray antes;
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            antes = f.readAll();
        }
        db_.db().execute(u(c.sql));
        try {
            GravaManad(*GeraManad(db_.db(), p, QDate(2024, 6, 5)), caminho);
            ADD_FAILURE() << "not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().contains(u(c.falta))) << e.texto().toStdString();
        }
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
        db_.db().execute(u(c.desfaz));
    }
    GravaManad(*GeraManad(db_.db(), p, QDate(2024, 6, 5)), caminho);
}

// An open, unbalanced batch of the period is in no balance: the file leaves
// its lines out too, so that I200 and I150 tell one ledger.
// A disk full before the file: the first write fails (its small file fits in
// the few KB the other writers fill mid-way).
TEST_F(ArquivoManad, AFullDiskKeepsTheEarlierFileAndSaysSo) {
    const ParametrosManad p = Janeiro();
    PreparaRazao(db_.db(), {p.empresa, "001", p.inicio, p.fim, QDate(2024, 6, 5)});
    const auto a = MontaManad(db_.db(), p);
    if (!test::ConfereDiscoCheio({"manad.txt"}, {0}, [&](const QString& pasta) { a->grava(pasta + "/manad.txt"); }))
        GTEST_SKIP() << "no small file system can be mounted here (root only)";
}

TEST_F(ArquivoManad, AnOpenBatchIsLeftOut) {
    for (const char* sql : {
             "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES ('01', "
             "'001', 'ABERTO', 'N', 'N')",
             "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, "
             "VALOR, SINAL) VALUES ('01', '001', 'ABERTO', '00001', '1100000001', '2020-01-20 00:00:00', 500, 'D'), "
             "('01', '001', 'ABERTO', '00002', '3100000001', '2020-01-20 00:00:00', 400, 'C')",
         })
        db_.db().execute(u(sql));
    EXPECT_EQ(LotesNaoEfetivados(db_.db(), "01", "001", QDate(2020, 1, 1), QDate(2020, 1, 31)), QStringList{"ABERTO"});
    const QStringList l = Linhas(Janeiro());
    EXPECT_EQ(l.filter(QRegularExpression("^I200\\|")).size(), 2);
    EXPECT_TRUE(l.filter("ABERTO").isEmpty()) << l.join('\n').toStdString();
}

// Every text outside ISO 8859-1 is named at once, and no file is written.
TEST_F(ArquivoManad, EveryCharacterOutsideLatin1IsNamedAtOnce) {
    db_.db().execute(u("UPDATE LOTEHISTORICO SET HISTORICO = 'VENDA \u2603'"));
    db_.db().execute(u("UPDATE PLANODETALHE SET DESCRICAO = 'CAIXA \U0001F4B0' WHERE CODIGOCONTA = '1100000001'"));
    PreparaRazao(db_.db(), {"01", "001", QDate(2020, 1, 1), QDate(2020, 1, 31), QDate(2024, 6, 5)});
    try {
        MontaManad(db_.db(), Janeiro());
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        EXPECT_EQ(e.texto(), u("Registro I050 (conta 1100000001): caractere \"\U0001F4B0\" (U+1F4B0) fora do ISO 8859-1\n"
                               "Registro I200 (lote L1 linha 00001): caractere \"\u2603\" (U+2603) fora do ISO 8859-1"));
    }
}

// A tab or a C1 character stored in a history or an account's name goes as a
// blank: the file keeps to the printable characters.
TEST_F(ArquivoManad, ControlCharactersOfStoredTextsGoAsBlanks) {
    db_.db().execute("UPDATE LOTEHISTORICO SET HISTORICO = ?", {u("VENDA\tA\u0085VISTA")});
    db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = ? WHERE CODIGOCONTA = '1100000001'", {u("CAIXA\tGERAL")});
    const QString todo = Linhas(Janeiro()).join('\n');
    EXPECT_TRUE(todo.contains("VENDA A VISTA")) << todo.toStdString();
    EXPECT_TRUE(todo.contains("CAIXA GERAL")) << todo.toStdString();
}

} // namespace
} // namespace zeko::taxfiles
