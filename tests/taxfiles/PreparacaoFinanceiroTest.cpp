// The staged payables and receivables operations, their parties and the IN86
// files Forn, Clie, PJPF and PlaF written from them: each pass's rows computed
// by hand, a negative net refused with the earlier rows kept, the records of
// each kind, and a whole set with its listings read back by the checker.
#include "taxfiles/In86.h"
#include "taxfiles/PreparacaoFinanceiro.h"
#include "taxfiles/Registros.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/EmpresaPlanoTeste.h"
#include "support/EstacaoNoMomento.h"
#include "support/TestDb.h"
#include "support/VerificadorArquivosFiscais.h"
#include "common/Textos.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zeko::taxfiles {
namespace {

class Financeiro : public test::EmpresaPlanoTeste {
protected:
    void SetUp() override {
        EmpresaPlanoTeste::SetUp();
        for (const char* sql : {
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO) "
                 "VALUES ('01', '001', '1', 'ATIVO', '1', 'Ativo', 'N'), ('01', '001', '11', 'CIRCULANTE', '2', "
                 "'Ativo', 'N'), ('01', '001', '112', 'CLIENTES', '3', 'Ativo', 'N'), ('01', '001', '1120001', "
                 "'CLIENTES NACIONAIS', '4', 'Ativo', 'N'), ('01', '001', '1120001001', 'CLIENTE DOIS', '5', 'Ativo', "
                 "'N'), ('01', '001', '2', 'PASSIVO', '1', 'Passivo', 'N'), ('01', '001', '21', 'CIRCULANTE', '2', "
                 "'Passivo', 'N'), ('01', '001', '211', 'FORNECEDORES', '3', 'Passivo', 'N'), ('01', '001', "
                 "'2110001', 'FORNECEDORES NACIONAIS', '4', 'Passivo', 'N'), ('01', '001', '2110001001', "
                 "'FORNECEDOR UM', '5', 'Passivo', 'N'), ('01', '001', '2110001002', 'FORNECEDOR TRES', '5', "
                 "'Passivo', 'N')",
                 "INSERT INTO GRLAPAIS (PAIS, DESCRICAO_PAIS, ABREVIADA_PAIS) VALUES ('BR', 'BRASIL', 'BRASIL'), "
                 "('AR', 'ARGENTINA', 'ARGENTINA')",
                 "INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES ('US$', "
                 "'20200101', 5), ('R$', '20200101', 1)",
                 "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CGC, AEMPR_CPF, AEMPR_RAZAO_SOCIAL, AEMPR_CONTA, "
                 "AEMPR_CGC_CPF, AEMPR_INSC_EST, AEMPR_INSC_MUN, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_COMPL, "
                 "AEMPR_BAIRRO_DIST, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO, AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, "
                 "AEMPR_DT_ULT_ATUAL, AEMPR_CEP_POSTAL, AEMPR_CAIXA_POSTAL, AEMPR_PAIS) VALUES "
                 "('F', '00001', '012345678000195', NULL, 'FORNECEDOR UM LTDA', '2110001001', ' ', '1234567890', "
                 "'998877', 'RUA DAS FLORES', 100, 'SALA 1', 'CENTRO', 123, 'CURITIBA', 'PR', 'JOAO', '4133334444', "
                 "'20190301', 80001, 'CP 10', 'BR'), "
                 "('C', '00002', NULL, '12345678909', 'MARIA DA SILVA', '1120001001', 'F', 'ISENTO', NULL, 'RUA B', "
                 "0, 'CASA', 'BATEL', 80420000, 'BUENOS AIRES', 'EX', NULL, NULL, '', NULL, NULL, 'AR'), "
                 "('F', '00003', '011222333000181', NULL, 'FORNECEDOR TRES SA', '2110001002', ' ', NULL, NULL, "
                 "'AV C', NULL, NULL, NULL, NULL, NULL, 'SP', NULL, NULL, '20191301', NULL, NULL, 'XX')",
                 // Registered and paid on one day, two instalments at two hours of it;
                 // the same document in another unit; a dollar document; a party
                 // missing from the register; a document before the period.
                 "INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, "
                 "Serie, Numero, Emissao, Chegada, ValorTotal, Moeda, Historico) VALUES "
                 "('01', 'U1', 'F', '00001', 'NF', '1', '100', '2020-01-09 00:00:00', '2020-01-10 08:00:00', 1000, "
                 "'R$', '  COMPRA DE MATERIAL  '), "
                 "('01', 'U2', 'F', '00001', 'NF', '1', '100', '2020-01-09 00:00:00', '2020-01-10 00:00:00', 200, "
                 "'R$', 'COMPRA FILIAL'), "
                 "('01', 'U1', 'F', '00001', 'DUP', '', '7', '2020-01-15 00:00:00', '2020-01-15 00:00:00', 100.01, "
                 "'US$', 'IMPORTACAO'), "
                 "('01', 'U1', 'F', '00009', 'NF', '1', '555', '2020-01-12 00:00:00', '2020-01-12 00:00:00', 10, "
                 "'R$', 'SEM CADASTRO'), "
                 "('01', 'U1', 'F', '00003', 'NF', '1', '1', '2019-12-01 00:00:00', '2019-12-01 00:00:00', 10, "
                 "'R$', 'ANTIGA')",
                 "INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
                 "Numero, Parcela, Vencimento, Recebimento, Valor, ValorMulta, ValorIRRF, ValorDesconto) VALUES "
                 "('01', 'U1', 'F', '00001', 'NF', '1', '100', '01', '2020-02-10 00:00:00', '2020-01-10 10:00:00', "
                 "500, 0, 15, 0), "
                 "('01', 'U1', 'F', '00001', 'NF', '1', '100', '02', '2020-03-10 00:00:00', '2020-01-10 15:00:00', "
                 "500, 10, 0, 5), "
                 "('01', 'U1', 'F', '00001', 'DUP', '', '7', '01', '2020-02-15 00:00:00', '2020-01-20 00:00:00', "
                 "100.01, NULL, NULL, NULL), "
                 "('01', 'U1', 'F', '00009', 'NF', '1', '555', '01', '2020-01-12 00:00:00', '2020-01-12 00:00:00', "
                 "10, 0, 0, 0)",
                 // Received on two days; a receivable of the supplier with the
                 // payable's code, number and day.
                 "INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, "
                 "Serie, Numero, Emissao, ValorTotal, Moeda, Historico) VALUES "
                 "('01', 'U1', 'C', '00002', 'NF', '1', '100', '2020-01-10 00:00:00', 300, 'R$', 'VENDA'), "
                 "('01', 'U1', 'F', '00001', 'NF', '2', '100', '2020-01-10 00:00:00', 50, NULL, 'SUCATA')",
                 "INSERT INTO ParcelaR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, "
                 "Vencimento, Recebimento, Valor, ValorJuros, ValorISS) VALUES "
                 "('01', 'U1', 'NF', '1', '100', '01', '2020-01-20 00:00:00', '2020-01-20 11:00:00', 150, 2, 0), "
                 "('01', 'U1', 'NF', '1', '100', '02', '2020-02-20 00:00:00', '2020-01-25 09:00:00', 150, 0, 3)",
             })
            db_.db().execute(u(sql));
        sessao().EmpresaMoeda = "R$";
    }

    PeriodoFinanceiro Janeiro() const {
        return {"01", "001", "R$", QDate(2020, 1, 1), QDate(2020, 1, 31), QDate(2024, 6, 5)};
    }

    QStringList Titulos() {
        QStringList r;
        for (db::Recordset rs = db_.db().snapshot(
                 "SELECT TIPO, CODPARTICIPANTE, DATAOPERACAO, TIPOOPERACAO, TIPODOCUMENTO, NUMERODOCUMENTO, "
                 "CODIGOUNIDADE, VALOROPERACAO, VALORORIGINAL, DATAEMISSAO, DATAVENCIMENTO, CODIGOCONTA, HISTORICO "
                 "FROM TFFinTitulo ORDER BY TIPO, CODPARTICIPANTE, DATAOPERACAO, TIPOOPERACAO, CODIGOUNIDADE, "
                 "TIPODOCUMENTO");
             !rs.eof(); rs.moveNext()) {
            QStringList c;
            for (int i = 0; i < 7; ++i) c << rs.field(i).toString().trimmed();
            c << rs.field(7).toMoney().toPlain() << rs.field(8).toMoney().toPlain() << rs.field(9).toString()
              << rs.field(10).toString() << rs.field(11).toString().trimmed() << rs.field(12).toString().trimmed();
            r << c.join('|');
        }
        return r;
    }

    int Conta(const char* tabela) {
        return db_.db().snapshot(QString("SELECT COUNT(*) FROM %1").arg(tabela)).field(0).toString().toInt();
    }
};

TEST_F(Financeiro, StagesEveryOperationOfThePeriodNetAndInTheCompanyCurrency) {
    const ContagemFinanceiro n = PreparaFinanceiro(db_.db(), Janeiro());
    EXPECT_EQ(n.cadastrosPagar, 3);
    EXPECT_EQ(n.pagamentos, 2);
    EXPECT_EQ(n.cadastrosReceber, 2);
    EXPECT_EQ(n.recebimentos, 2);
    EXPECT_EQ(n.pessoas, 3); // F00003's documents lie before the period
    EXPECT_EQ(n.contas, 11);
    const QString conta = "2110001001", cliente = "1120001001";
    EXPECT_EQ(Titulos(),
              (QStringList{
                  // Registered: the total; due: the earliest of all instalments.
                  "P|F00001|20200110|C|NF|100|U1|1000.00|1000.00|20200109|20200210|" + conta + "|COMPRA DE MATERIAL",
                  // The same document in another unit is kept; no instalment, no due date.
                  "P|F00001|20200110|C|NF|100|U2|200.00|200.00|20200109|00000000|" + conta + "|COMPRA FILIAL",
                  // Two instalments paid that day: 500 - 15 + 500 + 10 - 5; the total once.
                  "P|F00001|20200110|P|NF|100|U1|990.00|1000.00|20200109|20200210|" + conta + "|COMPRA DE MATERIAL",
                  // Dollars quoted 5 against 1: 100.01 × 5.
                  "P|F00001|20200115|C|DUP|7|U1|500.05|500.05|20200115|20200215|" + conta + "|IMPORTACAO",
                  "P|F00001|20200120|P|DUP|7|U1|500.05|500.05|20200115|20200215|" + conta + "|IMPORTACAO",
                  "R|C00002|20200110|C|NF|100|U1|300.00|300.00|20200110|20200120|" + cliente + "|VENDA",
                  // Each receipt with the due date of the instalment received then.
                  "R|C00002|20200120|R|NF|100|U1|152.00|300.00|20200110|20200120|" + cliente + "|VENDA",
                  "R|C00002|20200125|R|NF|100|U1|147.00|300.00|20200110|20200220|" + cliente + "|VENDA",
                  // The supplier's receivable of the payable's code, number and day is kept too.
                  "R|F00001|20200110|C|NF|100|U1|50.00|50.00|20200110|00000000|" + conta + "|SUCATA",
              }));
}

TEST_F(Financeiro, StagesThePartiesOfTheCompanysDocuments) {
    PreparaFinanceiro(db_.db(), Janeiro());
    auto linha = [&](const char* participante) {
        db::Recordset rs = db_.db().snapshot(
            "SELECT DATAATUALIZACAO, CNPJCPF, INSCESTADUAL, RAZAOSOCIAL, ENDERECO, BAIRRO, MUNICIPIO, UF, PAIS, CEP, "
            "CONTATO, TELEFONE, CEPPOSTAL, CAIXAPOSTAL, CARGO, EMAIL FROM TFCadastroPJPF WHERE RTRIM(CODPARTICIPANTE) "
            "= ?",
            {QString(participante)});
        QStringList c;
        if (rs.eof()) return c;
        for (int i = 0; i < rs.fieldCount(); ++i) c << rs.field(i).toString().trimmed();
        return c;
    };
    // A legal person: the CNPJ without the register's leading zero; a postal code
    // zero-filled to 8.
    EXPECT_EQ(linha("F00001"), (QStringList{"20190301", "12345678000195", "1234567890", "FORNECEDOR UM LTDA",
                                            "RUA DAS FLORES 100 SALA 1", "CENTRO", "CURITIBA", "PR", "BRASIL",
                                            "00000123", "JOAO", "4133334444", "00080001", "CP 10", "", ""}));
    // A natural person: the CPF; number 0 leaves it out; no change date: today.
    EXPECT_EQ(linha("C00002"), (QStringList{"20240605", "12345678909", "ISENTO", "MARIA DA SILVA", "RUA B CASA",
                                            "BATEL", "BUENOS AIRES", "EX", "ARGENTINA", "80420000", "", "",
                                            "00000000", "", "", ""}));
    // Documents only before the period still stage the party; an unknown country
    // and an impossible change date.
    const QStringList tres = linha("F00003");
    ASSERT_FALSE(tres.isEmpty());
    EXPECT_EQ(tres[0], "20240605");
    EXPECT_EQ(tres[8], "");
    EXPECT_TRUE(linha("F00009").isEmpty());
    // Fixed widths come back whole (the server gives a fixed-width column without its filling blanks).
    EXPECT_EQ(db_.db().snapshot("SELECT EMAIL FROM TFCadastroPJPF WHERE RTRIM(CODPARTICIPANTE) = 'F00001'").field(0).toString(),
              test::ComoDevolvido(db_.db(), QString(80, ' ')));
}

// The document follows the register's person mark: only "F" is a natural
// person; no document at all (zeros) is an empty field, never a row of zeros.
TEST_F(Financeiro, TheDocumentFollowsThePersonMarkAndZerosAreNoDocument) {
    struct Caso {
        const char *marca, *cgc, *cpf, *esperado;
    };
    for (const Caso& c : {Caso{"J", "011222333000181", "00000000000", "11222333000181"},
                          Caso{" ", "011222333000181", nullptr, "11222333000181"},
                          Caso{" ", "000000000000000", "00000000000", ""},
                          Caso{"F", "000000000000000", "00000000000", ""},
                          Caso{"F", nullptr, "12345678909", "12345678909"}}) {
        const auto ou = [](const char* v) { return v ? db::Param(v) : db::Param(nullptr); };
        db_.db().execute("UPDATE SUPAEMPR SET AEMPR_CGC_CPF = ?, AEMPR_CGC = ?, AEMPR_CPF = ? WHERE AEMPR_CODIGO = '00003'",
                         {c.marca, ou(c.cgc), ou(c.cpf)});
        PreparaFinanceiro(db_.db(), Janeiro());
        EXPECT_EQ(db_.db().snapshot("SELECT CNPJCPF FROM TFCadastroPJPF WHERE RTRIM(CODPARTICIPANTE) = 'F00003'").field(0).toString().trimmed(),
                  c.esperado)
            << c.marca << " " << (c.cgc ? c.cgc : "null");
    }
}

TEST_F(Financeiro, ANegativeNetRefusesTheRunAndKeepsTheEarlierRows) {
    PreparaFinanceiro(db_.db(), Janeiro());
    db_.db().execute("INSERT INTO ParcelaR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, "
                     "Vencimento, Recebimento, Valor, ValorIRRF, ValorDesconto) VALUES ('01', 'U1', 'NF', '2', '100', "
                     "'01', '2020-01-30 00:00:00', '2020-01-30 00:00:00', 50, 40, 20)");
    db_.db().execute("DELETE FROM SUPAEMPR WHERE AEMPR_CODIGO = '00003'");
    try {
        PreparaFinanceiro(db_.db(), Janeiro());
        FAIL() << "accepted a negative net";
    } catch (const ErroRegistro& e) {
        EXPECT_TRUE(e.texto().contains(u("R F00001 NF 100/2 U1 em 30/01/2020: -10,00"))) << e.texto().toStdString();
    }
    EXPECT_EQ(Conta("TFFinTitulo"), 9);
    EXPECT_EQ(Conta("TFCadastroPJPF"), 3);
}

TEST_F(Financeiro, ACodeWiderThanItsFieldRefusesTheRun) {
    db_.db().execute("UPDATE DocumentoR SET CodigoDocumento = 'FATURA' WHERE Serie = '2'");
    try {
        PreparaFinanceiro(db_.db(), Janeiro());
        FAIL() << "cut a document code";
    } catch (const ErroRegistro& e) {
        EXPECT_TRUE(e.texto().contains(u("Tipo de documento \"FATURA\" não cabe nas 3 posições")))
            << e.texto().toStdString();
    }
    EXPECT_EQ(Conta("TFFinTitulo"), 0);
}

TEST(CotacaoFinanceiro, ConvertsToTheCentavoHalfAwayFromZero) {
    struct Caso {
        const char *valor, *documento, *empresa, *esperado;
    };
    for (const Caso& c : {Caso{"100.01", "5", "1", "500.05"}, Caso{"10", "1", "3", "3.33"},
                          Caso{"20", "1", "3", "6.67"}, Caso{"0.05", "0.5", "1", "0.03"},
                          Caso{"-0.05", "0.5", "1", "-0.03"}, Caso{"1", "5.1234", "1.0001", "5.12"}})
        EXPECT_EQ(ConverteCotacao(*Money::parse(c.valor), *Money::parse(c.documento), *Money::parse(c.empresa)),
                  *Money::parse(c.esperado))
            << c.valor << " " << c.documento << " " << c.empresa;
}

TEST_F(Financeiro, WritesTheRecordsOfEachKind) {
    PreparaFinanceiro(db_.db(), Janeiro());
    const auto arquivos = MontaArquivosFinanceiro(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31));
    ASSERT_EQ(arquivos.size(), 4u);
    EXPECT_EQ(arquivos[0].tipo, "Forn");
    const QStringList& forn = arquivos[0].amostra.primeiros;
    ASSERT_EQ(forn.size(), 5);
    EXPECT_EQ(forn[0], QString("2110001001").leftJustified(28) + QString("F00001").leftJustified(14) + "10012020" +
                           QString("COMPRA DE MATERIAL").leftJustified(50) + "00000000000100000" + "C" + "NF " +
                           QString("100").leftJustified(12) + "00000000000100000" + "09012020" + "10022020" +
                           QString(12, ' '));
    EXPECT_EQ(forn[1].mid(150, 16), "0901202000000000"); // no due date stays zeros
    EXPECT_EQ(forn[2].mid(100, 18), "00000000000099000P");

    const QStringList& clie = arquivos[1].amostra.primeiros;
    ASSERT_EQ(clie.size(), 4);
    EXPECT_EQ(clie[1].mid(28, 22), QString("C00002").leftJustified(14) + "20012020");
    EXPECT_EQ(clie[1].mid(100, 18), "00000000000015200R");

    // Parties of the period's operations only; the home country left blank.
    const QStringList& pjpf = arquivos[2].amostra.primeiros;
    ASSERT_EQ(pjpf.size(), 2);
    EXPECT_EQ(pjpf[1], "01032019" + QString("F00001").leftJustified(14) + "12345678000195" +
                           QString("1234567890").leftJustified(14) + QString("998877").leftJustified(14) +
                           QString("FORNECEDOR UM LTDA").leftJustified(70) +
                           QString("RUA DAS FLORES 100 SALA 1").leftJustified(60) + QString("CENTRO").leftJustified(20) +
                           QString("CURITIBA").leftJustified(20) + "PR" + QString(20, ' ') + "00000123");
    EXPECT_EQ(pjpf[0].mid(236, 20), QString("ARGENTINA").leftJustified(20));

    // The accounts used and their parents, then every higher ancestor once.
    QStringList plaf;
    for (const QString& l : arquivos[3].amostra.primeiros) plaf << l.mid(8, 28).trimmed() + l.mid(36, 1);
    EXPECT_EQ(plaf, (QStringList{"1120001S", "1120001001A", "2110001S", "2110001001A", "1S", "2S", "11S", "21S",
                                 "112S", "211S"}));
    EXPECT_EQ(arquivos[3].amostra.primeiros[4], "05062024" + QString("1").leftJustified(28) + "S" + QString(28, ' ') +
                                                    QString("ATIVO").leftJustified(45));
}

// Another station renames the accounts while the set reads its one moment:
// in the staging (the operations read, the parties not yet) and as it begins
// its last read (the chart). There the other connection saves at once and a
// program starts and leaves; every kind is of the moment the run began, the
// chart's descriptions too, and the next run has the new names.
TEST_F(Financeiro, AccountsRenamedWhileTheSetIsStagedStayOutOfIt) {
    if (!db_.db().embedded()) GTEST_SKIP() << "the run is held through the embedded database's statement watch";
    auto linhas = [&] {
        ContagemFinanceiro n;
        QStringList l;
        for (const ArquivoIn86& a : PreparaArquivosFinanceiro(banco(), Janeiro(), n)) l << a.amostra.primeiros;
        return l;
    };
    const QStringList antes = linhas();
    QStringList durante;
    {
        test::EstacaoNoMomento outra(db_, *caixa_, {"INSERT INTO TFCadastroPJPF", "INSERT INTO TFPlanoContas"},
                                     {"UPDATE PLANODETALHE SET DESCRICAO = 'RENOMEADA' WHERE CODIGOEMP = '01'"});
        durante = linhas();
        EXPECT_EQ(outra.vistos(), (QStringList{"INSERT INTO TFCadastroPJPF", "INSERT INTO TFPlanoContas"}));
        EXPECT_EQ(outra.falhas(), "");
    }
    EXPECT_EQ(durante, antes);
    EXPECT_FALSE(linhas().filter("RENOMEADA").isEmpty());
}

TEST_F(Financeiro, AWholeSetWithItsListingsPassesTheChecker) {
    PreparaFinanceiro(db_.db(), Janeiro());
    const QString pasta = db_.folder() + "/in86";
    QDir().mkpath(pasta);
    const QString escolhido = pasta + "/receita.txt";
    const auto arquivos = MontaArquivosFinanceiro(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31));
    GravaArquivosIn86(arquivos, escolhido, {"12345678000195", "EMPRESA TESTE", "CURITIBA"}, QDate(2024, 6, 5));
    for (const char* tipo : {"Forn", "Clie", "PJPF", "PlaF"}) {
        const QString nome = NomeArquivoIn86(escolhido, tipo);
        EXPECT_EQ(test::VerificaIn86(nome, tipo), QStringList()) << tipo;
    }
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 8);

    // The suppliers' listing: each 178-character record on two lines, the second
    // closed by its number, then the layout and the count.
    QFile f(pasta + "/receitaForn.lst");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lst = QString::fromLatin1(f.readAll()).split("\r\n");
    const QStringList& forn = arquivos[0].amostra.primeiros;
    const QStringList cabeca{u("ARQUIVO : FORNECEDORES"), u("                               - (30 PRIMEIROS REGISTROS)"),
                             " "};
    ASSERT_GE(lst.size(), 16);
    EXPECT_EQ(lst.mid(0, 3), cabeca);
    const QString tracos = QString(120, '-') + "    --------";
    EXPECT_EQ(lst[5], tracos);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lst[6 + 2 * i], forn[i].left(120) + QString(12, ' ')) << i;
        EXPECT_EQ(lst[7 + 2 * i], forn[i].mid(120).leftJustified(120) + QString::number(i + 1).rightJustified(12))
            << i;
    }
    EXPECT_TRUE(lst.contains(u("|  5   |Valor da Operação                 |  101|  117|       17|    N         |")));
    EXPECT_TRUE(lst.contains(u("Nome do Arquivo: FORNECEDORES      Data da Geração: 1/01/2020 até 31/01/2020")));
    EXPECT_TRUE(lst.contains(u("QUANTIDADE DE REGISTROS.........:           5")));
    QFile plaf(pasta + "/receitaPlaF.lst");
    ASSERT_TRUE(plaf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(plaf.readAll()).contains(u("PLANO DE CONTAS - FORNECEDORES E CLIENTES")));
}

TEST_F(Financeiro, AnEmptyPeriodWritesNoFile) {
    PeriodoFinanceiro marco = Janeiro();
    marco.inicio = QDate(2020, 3, 1);
    marco.fim = QDate(2020, 3, 31);
    const ContagemFinanceiro n = PreparaFinanceiro(db_.db(), marco);
    EXPECT_EQ(n.cadastrosPagar + n.pagamentos + n.cadastrosReceber + n.recebimentos, 0);
    EXPECT_EQ(n.pessoas, 3);
    EXPECT_TRUE(MontaArquivosFinanceiro(db_.db(), "01", marco.inicio, marco.fim).empty());
}

} // namespace
} // namespace zeko::taxfiles
