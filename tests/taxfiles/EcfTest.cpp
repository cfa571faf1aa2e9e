// The fiscal bookkeeping file on a small company: its registers, two signers
// (one of them not signing) and cost lines of a year, of March and of other
// months. Every whole file written here goes through the record-table checker.
#include "taxfiles/Ecf.h"

#include "taxfiles/LinhasResultado.h"
#include "taxfiles/RecalculoPeriodo.h"
#include "apps/cenario/runner/ScenarioRunner.h"
#include "taxfiles/ValidaParametrosEcf.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/money/Money.h"
#include "platform/ui/FormRegistry.h"
#include "support/SessaoTeste.h"
#include "support/ModoArquivo.h"
#include "support/VerificadorLeiaute.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace zeko::taxfiles {
namespace {

// Sixteen characters repeated three times make 48, cut to 40. WholeAnnualFile pads it to 41 with a
// blank and expects the 40 in the file, so the writer has to trim the receipt.
const QString Hash = QString("0123456789ABCDEF").repeated(3).left(40);
// Lists compared as readable text.
std::string j(const QStringList& l) { return l.join('\n').toStdString(); }

// Fixture of the tests that call the writer directly. SetUp fills the registers and p_. A test
// then changes one thing, in the database or in p_, and calls gera(), which writes, checks and
// returns the lines. JanelaEcfTest derives from it to use the same registers through the windows.
class Ecf : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        sessao().UsuarioMatricula = "ADMIN";
        // The rows carry values the writer has to tidy. Blanks around names are trimmed and a bar
        // inside a text becomes a slash, so ' EMPRESA|TESTE ' is written EMPRESA/TESTE. The postal
        // code kept as the number 1310100 regains its leading zero, and the cost code '01 ' loses
        // its blank. Period 202400 is the year's own line, beside the months. The last UPDATE
        // moves OUTRO PLANO to plan 002, so its presence in a file of plan 001 would show a filter
        // on the plan gone wrong.
        for (const char* sql : {
                 "INSERT INTO Empresa (Codigo, Nome, NomeAbrev, CGC, TipoEmpresa, CodigoEmpresa, Telefone1, Email)"
                 " VALUES ('01', ' EMPRESA|TESTE ', 'TESTE', '11222333000181', 'E', '00001', '1133334444',"
                 " 'fiscal@empresa.com')",
                 "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_COMPL,"
                 " AEMPR_BAIRRO_DIST, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO) VALUES ('E', '00001', 'RUA DAS FLORES',"
                 " 120, 'SALA 2', 'CENTRO', 1310100, 'SAO PAULO', 'SP')",
                 "INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, DESCRICAO_UF) VALUES ('SP', 'SAO PAULO')",
                 "INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, DESC_MUNICIPIO, COD_MUNIC_IBGE) VALUES"
                 " ('SP', 'SAO PAULO', 'SAO PAULO', '3550308')",
                 "INSERT INTO QUALASSINANTE (Codigo, Descricao, ABREVIADA) VALUES ('900', 'Contador', 'CONT'),"
                 " ('203', 'Diretor', 'DIR')",
                 "INSERT INTO PARAMCONTABIL (CodigoEmp, NomeContador, CRCContador, CPFContador, QUALASSINANTE,"
                 " EmailContador, TelContador, PLANOATUAL) VALUES ('01', ' JOSE CONTADOR ', 'SP1234', '11144477735',"
                 " '900', 'c@x.com', '1133335555', '001')",
                 "INSERT INTO TITULAR (CodigoEmp, SEQUENCIATITULAR, NomeTITULAR, CPFTITULAR, QUALASSINANTE, EMAIL,"
                 " SIGNATARIO, TELEFONE) VALUES ('01', '01', 'MARIA DIRETORA', '52998224725', '203', ' m@x.com ', 'S',"
                 " '(11)99998-8888'), ('01', '02', 'ANA SOCIA', '39053344705', '203', NULL, 'N', NULL),"
                 " ('01', '03', 'CARLOS DIRETOR', '15350946056', '203', 'carlos@x.com', 'S', ' 1188887777 ')",
                 "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'GERAL', 'R$')",
                 "INSERT INTO TFRegEspCusto (CODIGOEMP, CodigoPlano, Arquivo, Registro, Periodo, CodigoCusto,"
                 " Descricao, Valor) VALUES"
                 " ('01', '001', 'SPEDF', 'L210', '202400', '01 ', 'CONSUMO', 100),"
                 " ('01', '001', 'SPEDF', 'L210', '202400', '02 ', 'FRETE|SEGURO', -12.5),"
                 " ('01', '001', 'SPEDF', 'L210', '202403', '01 ', 'CONSUMO MARCO', 30.25),"
                 " ('01', '001', 'SPEDF', 'L210', '202402', '01 ', 'CONSUMO FEV', 10),"
                 " ('01', '001', 'SPEDF', 'L210', '202408', '01 ', 'CONSUMO AGO', 5),"
                 " ('01', '001', 'SPEDF', 'L210', '202411', '02 ', 'FRETE NOV', 0),"
                 " ('01', '001', 'SPEDF', 'L210', '202403', '02 ', 'OUTRO PLANO', 1)",
                 "UPDATE TFRegEspCusto SET CodigoPlano = '002' WHERE Descricao = 'OUTRO PLANO'",
             })
            db_.db().execute(u(sql));
        // p_.leiaute is left as ParametrosEcf starts it. The 0009 expected by WholeAnnualFile
        // shows that to be layout 9, which is why the values below are taken from LeiauteEcf9().
        p_.empresa = "01";
        p_.plano = "001";
        p_.inicio = QDate(2024, 1, 1);
        p_.fim = QDate(2024, 12, 31);
        // The values are worked out here once and do not follow later changes. A test that changes
        // an option or p_.leiaute has to assign p_.valores again, or the file mixes one layout's
        // records with another's values.
        p_.valores = ValoresEcf(LeiauteEcf9(), escolhas({}));
        p_.natJuridica = "2062";
        p_.cnae = "4711302";
        // Method 1 is what the |L200|1| lines carry. With 0, block L is written without data, as
        // BlockLWithoutData expects.
        p_.metodoEstoque = 1;
    }

    // The options chosen at opening of a layout's window, with some changed.
    static EscolhasEcf escolhas(const EscolhasEcf& mudadas, const LeiauteEcf& l = LeiauteEcf9()) {
        // Each group of the layout starts at its own default and the changes are laid over it, so
        // the order of the two loops matters. The second loop does not ask whether the layout has
        // the group: layout 1 with OptIndAliqCSLL at -1 keeps that entry, which
        // GroupChecksOfTheOlderLayouts needs in order to show that it is ignored.
        EscolhasEcf e;
        for (const GrupoEcf& g : l.grupos) e[u(g.nome)] = g.padrao;
        for (auto it = mudadas.constBegin(); it != mudadas.constEnd(); ++it) e[it.key()] = it.value();
        return e;
    }

    // Writes the file with the present p_ and returns its lines without their line ends. It
    // overwrites a file of the same name, so a test may call it again after each change. Its
    // checks are EXPECTs, so a file that fails the checker still comes back for the caller to
    // compare.
    QStringList gera(const QString& nome = "ecf.txt") {
        const QString caminho = dir_.filePath(nome);
        GeraArquivoEcf(db_.db(), p_, caminho);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The checker is built for the layout number in p_, so a test that goes through the
        // layouts has each file held against its own table. A file without faults gives an empty
        // list, which joins to "", and otherwise the faults appear in the failure message.
        EXPECT_EQ(j(test::VerificadorLeiaute::Ecf(QString::number(p_.leiaute->numero)).verifica(bytes)), "");
        QStringList linhas = QString::fromLatin1(bytes).split("\r\n");
        // Text that ends in CRLF splits with an empty piece at the end. Taking it off proves that
        // the last record is terminated and leaves as many entries as the file has lines, the
        // figure record 9999 states.
        EXPECT_EQ(linhas.takeLast(), "");
        return linhas;
    }

    // Keeps the file's order. The prefix may be a record with both bars, "|0020|", a whole block,
    // "|L", or a record with the start of its next field, "|0930|MARIA". When nothing matches the
    // list is empty, and the callers' value(0) then gives an empty text that fails the comparison
    // instead of reading past the end.
    static QStringList doRegistro(const QStringList& linhas, const QString& prefixo) {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(prefixo)) r << l;
        return r;
    }

    // The directory and its files go away with the fixture. Google Test builds a new fixture for
    // each test, so tests can share the name ecf.txt without meeting each other's files.
    QTemporaryDir dir_;
    // The writer's input. Tests that loop over cases keep using this one object, so each pass has
    // to set again whatever the pass before it changed.
    ParametrosEcf p_;
};

// Each layout's record codes (block 9's list), fields of 0020 after the code,
// and window name.
TEST_F(Ecf, LayoutListsItsRecordCodes) {
    // campos0020 leaves the record code out, while r0020() further down counts it as field 1: 29
    // here is 30 there, and 32 is 33. The window's suffix is not the layout number for the three
    // oldest: frmArqFSpdCF2 is layout 3, frmArqFSpdCF1 is layout 2 and frmArqFSpdCF is layout 1.
    struct Caso {
        const LeiauteEcf* leiaute;
        int codigos, campos0020;
        const char* janela;
        const char* estao;
        const char* faltam;
    } casos[] = {
        {&LeiauteEcf9(), 170, 29, "frmArqFSpdCF9", "Y750 X305 V001", "Y540 P020"},
        {&LeiauteEcf8(), 169, 29, "frmArqFSpdCF8", "X305", "Y750"},
        {&LeiauteEcf7(), 169, 29, "frmArqFSpdCF7", "X325", "Y750"},
        {&LeiauteEcf6(), 173, 32, "frmArqFSpdCF6", "Y540 Y550 Y560 Y580 Y671 Y690", "X305 X325"},
        {&LeiauteEcf3(), 159, 31, "frmArqFSpdCF2", "P020 Y665 Y710", "K915 Q001 V001 W990 X357"},
        {&LeiauteEcf2(), 159, 30, "frmArqFSpdCF1", "P020 Y665 Y710", "K915 Q001 V001 W990 X357"},
        {&LeiauteEcf1(), 156, 30, "frmArqFSpdCF", "Y611 Y690 Y800", "P020 Y700 Y710 Y720"},
    };
    for (const Caso& c : casos) {
        const LeiauteEcf& l = *c.leiaute;
        EXPECT_EQ(l.registros.size(), c.codigos) << l.numero;
        EXPECT_EQ(l.r0020.size(), c.campos0020) << l.numero;
        // This compares addresses, so each LeiauteEcfN() has to return the same object on each
        // call. The search by pointer in OlderLayoutsDifferOnlyWhereTheyChanged rests on that too.
        EXPECT_EQ(LeiauteEcfDaJanela(u(c.janela)), &l);
        for (const QString& codigo : u(c.estao).split(' ')) EXPECT_TRUE(l.registros.contains(codigo)) << l.numero << " " << codigo.toStdString();
        for (const QString& codigo : u(c.faltam).split(' ')) EXPECT_FALSE(l.registros.contains(codigo)) << l.numero << " " << codigo.toStdString();
        EXPECT_EQ(l.registros.first(), "0000");
        EXPECT_EQ(l.registros.last(), "Y990");
    }
    EXPECT_EQ(LeiauteEcf3().estoques.size(), 8);
    EXPECT_EQ(LeiauteEcf1().estoques.size(), 8);
    // A group the layout lacks gives no value at all.
    EXPECT_FALSE(ValoresEcf(LeiauteEcf2(), escolhas({}, LeiauteEcf2())).contains("RegimeLucroPresumido"));
    // contains() is asked because value() could not tell the difference: for a key that is absent
    // it returns a null QString, which compares equal to "".
    EXPECT_FALSE(ValoresEcf(LeiauteEcf1(), escolhas({}, LeiauteEcf1())).contains("AliquotaCsll"));
}

// A whole annual file: block 0 from the registers, the year's lines and
// March's each under their own L030, block 9 listing the codes written.
TEST_F(Ecf, WholeAnnualFile) {
    p_.reciboAnterior = Hash.leftJustified(41);
    // Between them the three boxes give the "S" in field 3 of 0010 and in fields 6 and 30 of 0020.
    // The other flags stay "N".
    p_.marcadas = {"ChkRefis", "Chk206", "Chk2033"};
    QStringList linhas = gera();
    // The marker stands for exactly the 40 characters. Had the padding blank been written too, the
    // line would read "@HASH@ |" and the comparison below would fail.
    linhas.replaceInStrings(Hash, "@HASH@");
    // In an annual file a month gets its L030 and L200 when it has a cost line, so January is
    // absent, while November appears for a line of value 0. February ends on the 29th because 2024
    // is a leap year. The totals add up: block 0 has 9 lines, block L has 1 + 5 + 5 + 6 + 1 = 18,
    // and block 9 has 19, namely 9001, sixteen 9900, 9990 and 9999. Together they are the 46 of
    // 9999.
    EXPECT_EQ(j(linhas),
              j({
                  "|0000|LECF|0009|11222333000181|EMPRESA/TESTE|0|0|||01012024|31122024|N||0||",
                  "|0001|0|",
                  "|0010|@HASH@|S|1|A|01|0000|000000000000||||||",
                  "|0020|1|0|N|N|S|N|N|N|N|N|N|N|N|N|N|N|N|N|N|N|N|N|N|N|N|N|N|N|S|",
                  "|0030|2062|4711302|RUA DAS FLORES|120|SALA 2|CENTRO|SP|3550308|01310100|1133334444|"
                  "fiscal@empresa.com|",
                  "|0930|JOSE CONTADOR|11144477735|900|SP1234     |c@x.com|1133335555|",
                  "|0930|CARLOS DIRETOR|15350946056|203||carlos@x.com|1188887777|",
                  "|0930|MARIA DIRETORA|52998224725|203||m@x.com|(11)99998-8888|",
                  "|0990|9|",
                  "|L001|0|",
                  "|L030|01012024|31122024|A00|",
                  "|L200|1|",
                  "|L210|01|CONSUMO|100|",
                  "|L210|02|FRETE/SEGURO|-12,5|",
                  "|L030|01022024|29022024|A02|",
                  "|L200|1|",
                  "|L210|01|CONSUMO FEV|10|",
                  "|L030|01032024|31032024|A03|",
                  "|L200|1|",
                  "|L210|01|CONSUMO MARCO|30,25|",
                  "|L030|01082024|31082024|A08|",
                  "|L200|1|",
                  "|L210|01|CONSUMO AGO|5|",
                  "|L030|01112024|30112024|A11|",
                  "|L200|1|",
                  "|L210|02|FRETE NOV|0|",
                  "|L990|18|",
                  "|9001|0|",
                  "|9900|0000|1|||",
                  "|9900|0001|1|||",
                  "|9900|0010|1|||",
                  "|9900|0020|1|||",
                  "|9900|0030|1|||",
                  "|9900|0930|3|||",
                  "|9900|0990|1|||",
                  "|9900|L001|1|||",
                  "|9900|L030|5|||",
                  "|9900|L200|5|||",
                  "|9900|L210|6|||",
                  "|9900|L990|1|||",
                  "|9900|9001|1|||",
                  "|9900|9900|16|||",
                  "|9900|9990|1|||",
                  "|9900|9999|1|||",
                  "|9990|19|",
                  "|9999|46|",
              }));
#ifdef Q_OS_UNIX
    // The mask keeps the read bits of the group and of others, and both have to be off. The file
    // holds names, CPF numbers and telephones, so a change in how it is created or moved into
    // place must not open it to other accounts.
    EXPECT_EQ(QFile::permissions(dir_.filePath("ecf.txt")) & (QFile::ReadGroup | QFile::ReadOther), 0);
#endif
}

// The window values as the records read them: the options' values, the
// presumed-profit groups empty outside those forms, repeated per period.
// A tab or a C1 character stored in a register's text (the company's name,
// a cost line's description) goes as a blank: the file passes its checker.
TEST_F(Ecf, ControlCharactersOfStoredTextsGoAsBlanks) {
    // The name is asserted below. The cost line's description is covered by the layout check
    // inside gera(), which would report a character it does not accept.
    db_.db().execute("UPDATE Empresa SET Nome = ? WHERE Codigo = '01'", {u("EMPRESA\tTESTE\u0085")});
    db_.db().execute("UPDATE TFRegEspCusto SET Descricao = ? WHERE Descricao = 'CONSUMO MARCO'", {u("CONSUMO\u0085MARCO")});
    const QString todo = gera().join('\n');
    EXPECT_TRUE(todo.contains("|EMPRESA TESTE|")) << todo.toStdString();
}

// The writer goes through the program's check: a company register without a
// name gives a 0000 the layout refuses, and the earlier file stays.
TEST_F(Ecf, AFileTheCheckRefusesIsNotWritten) {
    const QString caminho = dir_.filePath("ecf.txt");
    // gera() writes to the same ecf.txt, so there is a good file in place for the refused run to
    // spoil.
    gera();
    QFile antes(caminho);
    ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
    const QByteArray bytes = antes.readAll();
    antes.close();
    // A lone blank is trimmed to nothing. FaltasEcf does not ask for the company's name, so this
    // run gets past that first check and is refused at the later one, on the text already
    // generated.
    db_.db().execute("UPDATE Empresa SET Nome = ' ' WHERE Codigo = '01'");
    try {
        GeraArquivoEcf(db_.db(), p_, caminho);
        ADD_FAILURE() << "gravado";
    } catch (const ErroRegistro& e) {
        EXPECT_TRUE(e.texto().startsWith(u("O arquivo gerado não passa na conferência"))) << e.texto().toStdString();
        // The message has to name the record and the field, here 0000 and NOME, so that the user
        // can find the entry to correct.
        EXPECT_TRUE(e.texto().contains("(0000): NOME")) << e.texto().toStdString();
    }
    QFile depois(caminho);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), bytes);
}

TEST_F(Ecf, OptionsReachRecords0010And0020) {
    // r0010 is compared as a whole line, r0020 just by its first fields. In the third case form 5
    // is written with period option 2 as "P" for each of the four quarters, bookkeeping type 0 as
    // "C" and regime 1 as "2". In the fourth, option 4 gives "EEEE", monthly option 1 gives twelve
    // "E", type 1 gives "L" and the untouched regime 0 gives "1". The defaults are four and twelve
    // zeros.
    struct Caso {
        EscolhasEcf mudadas;
        const char* r0010;
        const char* r0020;
    } casos[] = {
        {{}, "|0010||N|1|A|01|0000|000000000000||||||", "|0020|1|0|N|"},
        // Bookkeeping type and regime are read only in the presumed-profit forms.
        {{{"OptTipoEsc", 1}, {"OptIndRegLucroP", 1}}, "|0010||N|1|A|01|0000|000000000000||||||", "|0020|1|0|N|"},
        {{{"OptTipoRel", 5}, {"OptIndRegLucroP", 1}, {"OptTipoPJ", 2}, {"OptIndPerApur", 1}, {"OptTipoTribPer", 2}, {"OptApurMensal", 3}, {"OptIndAliqCSLL", 3}},
         "|0010||N|5|T|02|PPPP||C||||2|",
         "|0020|3|0|N|"},
        {{{"OptTipoRel", 7}, {"OptTipoEsc", 1}, {"OptApurMensal", 1}, {"OptTipoTribPer", 4}},
         "|0010||N|7|A|01|EEEE|EEEEEEEEEEEE|L||||1|",
         "|0020|1|0|N|"},
    };
    for (const Caso& c : casos) {
        // The choices are rebuilt from the defaults for each case, so nothing chosen in one case
        // reaches the next.
        p_.valores = ValoresEcf(LeiauteEcf9(), escolhas(c.mudadas));
        const QStringList linhas = gera();
        EXPECT_EQ(doRegistro(linhas, "|0010|").value(0).toStdString(), c.r0020 ? c.r0010 : "");
        EXPECT_TRUE(doRegistro(linhas, "|0020|").value(0).startsWith(c.r0020)) << doRegistro(linhas, "|0020|").value(0).toStdString();
    }
    // The situations and the purpose reach record 0000; Chk2028 stays "N" in this layout.
    p_.valores = ValoresEcf(LeiauteEcf9(), escolhas({{"OptTipoSit", 7}, {"OptTipoInicio", 3}, {"OptFinalidade", 1}}));
    // The padded receipt is expected trimmed, as HASH1, after the "S" that purpose 1 gives. Start
    // option 3 and situation option 7 appear as the 3 and the 7 after the company's name.
    p_.reciboRetifica = QString("HASH1").leftJustified(41);
    p_.marcadas = {"Chk2028"};
    const QStringList linhas = gera();
    EXPECT_EQ(linhas.value(0).toStdString(), "|0000|LECF|0009|11222333000181|EMPRESA/TESTE|3|7|||01012024|31122024|S|HASH1|0||");
    // A line begins with a bar, so split() puts an empty piece at index 0 and index n is field n,
    // with the record code as field 1. Field 25 is the one Chk2028 turns to "S" in layouts 7 and
    // 8.
    EXPECT_EQ(doRegistro(linhas, "|0020|").value(0).split('|').value(25).toStdString(), "N");
}

// Record 0020 of `campos` fields: fields 2 to 4 as given, then "N" but for
// the fields numbered in `sim`.
QString r0020(const char* inicio, int campos, const QSet<int>& sim = {}) {
    // The code counts as field 1, so r0020("1|0|N", 30, {30}) has an "S" at its very end. Numbers
    // in `sim` below 5 or above `campos` have no effect: an "S" in field 2, as layout 1 has for
    // Chk202, must come in `inicio`.
    QString r = "|0020|" + u(inicio) + "|";
    for (int campo = 5; campo <= campos; ++campo) r += sim.contains(campo) ? "S|" : "N|";
    return r;
}

// Every layout from one fixture and one set of choices (each window's options
// at opening, FINOR and the special regime ticked), each file against the next
// newer layout's: the lines that differ, "-" the newer one, "+" the older.
// Block 9 lists only the codes written, so its counts never differ.
TEST_F(Ecf, OlderLayoutsDifferOnlyWhereTheyChanged) {
    // The %1 takes the four-digit version. Layout 1 has a 0000 of another shape, and its line is
    // spelled out in its case.
    const QString p0000 = "|0000|LECF|%1|11222333000181|EMPRESA/TESTE|0|0|||01012024|31122024|N||0||";
    // The 0930 lines, the qualification's description in place of "#".
    const auto contador = [](const char* d) { return QString("|0930|JOSE CONTADOR|11144477735|#900|SP1234     |c@x.com|1133335555|").replace("#", d); };
    const auto carlos = [](const char* d) { return QString("|0930|CARLOS DIRETOR|15350946056|#203||carlos@x.com|1188887777|").replace("#", d); };
    const auto maria = [](const char* d) { return QString("|0930|MARIA DIRETORA|52998224725|#203||m@x.com|(11)99998-8888|").replace("#", d); };
    const QString r0010 = "|0010||N|1|A|01|0000|000000000000||||||";
    const QString r0010de6 = "|0010||N|N|1|A|01|0000|000000000000||||||";
    // The differences come in pairs, newer line first, in the order of the lines in the file. Each
    // case compares with the layout just above it, and layout 9, the starting point, has no case.
    struct Caso {
        const LeiauteEcf* leiaute;
        QStringList diferencas;
    } casos[] = {
        {&LeiauteEcf8(), {"-" + p0000.arg("0009"), "+" + p0000.arg("0008"), "-" + r0020("1|0|N", 30, {13}), "+" + r0020("1|0|N", 30, {13, 25})}},
        {&LeiauteEcf7(), {"-" + p0000.arg("0008"), "+" + p0000.arg("0007")}},
        // The added boxes unticked: "N" in 0010 field 4 and 0020 fields 14, 16 and 19.
        {&LeiauteEcf6(), {"-" + p0000.arg("0007"), "+" + p0000.arg("0006"), "-" + r0010, "+" + r0010de6, "-" + r0020("1|0|N", 30, {13, 25}), "+" + r0020("1|0|N", 33, {13, 28})}},
        // The DEREX indicator, field 33, is gone.
        {&LeiauteEcf3(), {"-" + p0000.arg("0006"), "+" + p0000.arg("0003"), "-" + r0020("1|0|N", 33, {13, 28}), "+" + r0020("1|0|N", 32, {13, 28})}},
        // Each period indicator once, the bookkeeping type in the real-profit
        // form, the RTT and FCONT flags; 0020 field 3 "N" and no field 32; the
        // qualification's description in every 0930.
        {&LeiauteEcf2(),
         {"-" + p0000.arg("0003"), "+" + p0000.arg("0002"), "-" + r0010de6, "+|0010||N|N|1|A|01|0|0|C||||N|N|",
          "-" + r0020("1|0|N", 32, {13, 28}), "+" + r0020("1|N|N", 31, {13, 28}), "-" + contador(""),
          "+" + contador("Contador|"), "-" + carlos(""), "+" + carlos("Diretor|"), "-" + maria(""),
          "+" + maria("Diretor|")}},
        // Four more empty fields in 0000; the 15% box, unticked, in place of the CSLL rate.
        {&LeiauteEcf1(),
         {"-" + p0000.arg("0002"), "+|0000|LECF|0001|11222333000181|EMPRESA/TESTE|0|0|||||01012024|31122024|N||0|||",
          "-" + r0020("1|N|N", 31, {13, 28}), "+" + r0020("N|N|N", 31, {13, 28})}},
    };
    // Chk2013 is field 13 in each layout. Chk2028 moves: "N" in layout 9, field 25 in layouts 8
    // and 7, and field 28 from layout 6 down, where the three boxes at fields 14, 16 and 19 push
    // it 3 places on.
    p_.marcadas = {"Chk2013", "Chk2028"};
    QStringList novo;
    // LeiautesEcf() has to give the layouts from the newest to the oldest, since each file is
    // compared with the one written just before it. Layout 9 comes first and merely fills `novo`.
    for (const LeiauteEcf* l : LeiautesEcf()) {
        // The layout and its values change together. The boxes in p_.marcadas stay the same for
        // all seven, so a difference between two files comes from the layout.
        p_.leiaute = l;
        p_.valores = ValoresEcf(*l, escolhas({}, *l));
        const QStringList velho = gera(QString("ecf%1.txt").arg(l->numero));
        if (l->numero < 9) {
            QStringList diferencas;
            // Lines are compared by position, which works because the layouts write the same
            // number of lines for this data. If one file were longer, value() would give an empty
            // text for the other and the extra line would show beside a bare "-" or "+".
            for (qsizetype i = 0; i < std::max(novo.size(), velho.size()); ++i)
                if (novo.value(i) != velho.value(i)) diferencas << "-" + novo.value(i) << "+" + velho.value(i);
            const auto caso = std::find_if(std::begin(casos), std::end(casos), [l](const Caso& c) { return c.leiaute == l; });
            // Stops before the iterator is dereferenced. A layout added to LeiautesEcf() without a
            // case here fails at this line with its number.
            ASSERT_NE(caso, std::end(casos)) << l->numero;
            EXPECT_EQ(j(diferencas), j(caso->diferencas)) << l->numero;
        }
        // The older file becomes the newer one of the next pass. After the loop `novo` holds
        // layout 1's lines, which the check below uses.
        novo = velho;
    }
    // The checker tells the versions apart: layout 1's file is not layout 2's.
    const QByteArray um = (novo.join("\r\n") + "\r\n").toLatin1();
    // Layout 1's 0000 has 18 fields and layout 2's has 15: two more empty ones before the start
    // date and one more at the end. Field 2 of its 0020 is the unticked box, "N", where layout 2
    // expects a CSLL rate code.
    const QStringList faltas = test::VerificadorLeiaute::Ecf("2").verifica(um);
    EXPECT_TRUE(faltas.contains("linha 1 (0000): 18 campos, o registro tem 15")) << j(faltas);
    EXPECT_TRUE(faltas.contains("linha 4 (0020): IND_ALIQ_CSLL \"N\": valor fora da lista")) << j(faltas);
}

// Record 0000, 0010, 0020 and the accountant's 0930 of each layout, with the
// box that layout added (or its last one) ticked and some options chosen.
TEST_F(Ecf, BlockZeroOfEachLayout) {
    // These are the lines of layouts 2 to 9 with the default options. contador2 has the
    // qualification's description before its code, as layouts 2 and 1 write it.
    const QString p0000 = "|0000|LECF|%1|11222333000181|EMPRESA/TESTE|0|0|||01012024|31122024|N||0||";
    const QString r0010 = "|0010||N|1|A|01|0000|000000000000||||||";
    const QString contador = "|0930|JOSE CONTADOR|11144477735|900|SP1234     |c@x.com|1133335555|";
    const QString contador2 = "|0930|JOSE CONTADOR|11144477735|Contador|900|SP1234     |c@x.com|1133335555|";
    // Where a box is ticked, the case shows where it lands. In layout 2, ChkRTT is field 14 of
    // 0010 and ChkDifFCONT is field 15. Its period options appear once each: option 1 gives "R",
    // monthly option 2 gives "B" and monthly option 3 gives an empty field.
    struct Caso {
        const LeiauteEcf* leiaute;
        QSet<QString> marcadas;
        EscolhasEcf mudadas;
        QStringList linhas; // 0000, 0010, 0020, 0930
    } casos[] = {
        {&LeiauteEcf9(), {"Chk2033"}, {}, {p0000.arg("0009"), r0010, r0020("1|0|N", 30, {30}), contador}},
        {&LeiauteEcf8(), {"Chk2028"}, {}, {p0000.arg("0008"), r0010, r0020("1|0|N", 30, {25}), contador}},
        {&LeiauteEcf7(), {"Chk2028"}, {}, {p0000.arg("0007"), r0010, r0020("1|0|N", 30, {25}), contador}},
        {&LeiauteEcf6(), {"ChkPaes"}, {}, {p0000.arg("0006"), "|0010||N|S|1|A|01|0000|000000000000||||||", r0020("1|0|N", 33), contador}},
        {&LeiauteEcf3(), {"Chk2032"}, {}, {p0000.arg("0003"), "|0010||N|N|1|A|01|0000|000000000000||||||", r0020("1|0|N", 32, {32}), contador}},
        {&LeiauteEcf2(), {"ChkRTT"}, {}, {p0000.arg("0002"), "|0010||N|N|1|A|01|0|0|C||||S|N|", r0020("1|N|N", 31), contador2}},
        // The bookkeeping type in a real-profit form; each period indicator once.
        {&LeiauteEcf2(),
         {"ChkDifFCONT"},
         {{"OptTipoEsc", 1}, {"OptTipoTribPer", 1}, {"OptApurMensal", 2}, {"OptIndAliqCSLL", 3}},
         {p0000.arg("0002"), "|0010||N|N|1|A|01|R|B|L||||N|S|", r0020("3|N|N", 31), contador2}},
        {&LeiauteEcf2(), {}, {{"OptApurMensal", 3}}, {p0000.arg("0002"), "|0010||N|N|1|A|01|0||C||||N|N|", r0020("1|N|N", 31), contador2}},
        // The "Transformação" options.
        {&LeiauteEcf1(),
         {"Chk202"},
         {{"OptTipoInicio", 3}, {"OptTipoSit", 7}},
         {"|0000|LECF|0001|11222333000181|EMPRESA/TESTE|3|7|||||01012024|31122024|N||0|||",
          "|0010||N|N|1|A|01|0|0|C||||N|N|", r0020("S|N|N", 31), contador2}},
    };
    for (const Caso& c : casos) {
        // The three assignments cover what a case can change, so no case inherits from the one
        // before. The layout has to be the same one given to ValoresEcf and escolhas.
        p_.leiaute = c.leiaute;
        p_.marcadas = c.marcadas;
        p_.valores = ValoresEcf(*c.leiaute, escolhas(c.mudadas, *c.leiaute));
        const QStringList linhas = gera();
        // The lines sit at fixed places: 0 is 0000, 1 is 0001, 2 is 0010 and 3 is 0020. The
        // accountant's 0930 comes before the signers', so the first one found is his.
        EXPECT_EQ(j({linhas.value(0), linhas.value(2), linhas.value(3), doRegistro(linhas, "|0930|").value(0)}), j(c.linhas))
            << c.leiaute->numero;
    }
}

// A period's code comes from the calendar quarter, not from its position in the run: 10 to 20 May
// alone is T02. Quarters outside the dates are left out, and the first and last ones take the
// run's own start and end.
TEST_F(Ecf, QuartersMeetThePeriodEachCutToIt) {
    struct Caso {
        QDate inicio, fim;
        QStringList esperado; // code, first and last day
    } casos[] = {
        {{2024, 1, 1}, {2024, 12, 31}, {"T01 01012024 31032024", "T02 01042024 30062024", "T03 01072024 30092024", "T04 01102024 31122024"}},
        // A last quarter cut by the end date keeps its months.
        {{2024, 1, 1}, {2024, 8, 31}, {"T01 01012024 31032024", "T02 01042024 30062024", "T03 01072024 31082024"}},
        {{2024, 2, 15}, {2024, 12, 31}, {"T01 15022024 31032024", "T02 01042024 30062024", "T03 01072024 30092024", "T04 01102024 31122024"}},
        {{2024, 5, 10}, {2024, 5, 20}, {"T02 10052024 20052024"}},
    };
    for (const Caso& c : casos) {
        QStringList r;
        // Each quarter is flattened to one text, so that a wrong code or date shows up as a
        // differing line in the failure message.
        for (const PeriodoEcf& t : TrimestresEcf(c.inicio, c.fim))
            r << t.codigo + " " + t.inicio.toString("ddMMyyyy") + " " + t.fim.toString("ddMMyyyy");
        EXPECT_EQ(j(r), j(c.esperado));
    }
}

// Quarterly: each code once per quarter, summed over its months with the
// description of its latest month.
TEST_F(Ecf, QuarterlyBlockL) {
    // T01 sums February's 10 and March's 30,25 to 40,25 and takes March's description. The year's
    // own line, period 202400, is not added. T02 has no cost lines and still gets its L030 and
    // L200, unlike an empty month in the annual form. The ten lines of L990 are L001, three L030,
    // three L200, two L210 and L990 itself.
    p_.valores = ValoresEcf(LeiauteEcf9(), escolhas({{"OptIndPerApur", 1}}));
    p_.fim = QDate(2024, 8, 31);
    QStringList linhas = gera();
    QStringList blocoL;
    for (const QString& l : linhas)
        if (l.startsWith("|L")) blocoL << l;
    EXPECT_EQ(j(blocoL), j({"|L001|0|", "|L030|01012024|31032024|T01|", "|L200|1|",
                            "|L210|01|CONSUMO MARCO|40,25|", "|L030|01042024|30062024|T02|", "|L200|1|",
                            "|L030|01072024|31082024|T03|", "|L200|1|", "|L210|01|CONSUMO AGO|5|",
                            "|L990|10|"}));
    // Starting on 15 February cuts the date in T01's L030 but not the sum: February's line belongs
    // to the whole month, so T01 is still 40,25. November's zero line is written under T04.
    p_.inicio = QDate(2024, 2, 15);
    p_.fim = QDate(2024, 12, 31);
    linhas = gera();
    EXPECT_EQ(j(doRegistro(linhas, "|L030|")),
              j({"|L030|15022024|31032024|T01|", "|L030|01042024|30062024|T02|",
                 "|L030|01072024|30092024|T03|", "|L030|01102024|31122024|T04|"}));
    EXPECT_EQ(j(doRegistro(linhas, "|L210|")),
              j({"|L210|01|CONSUMO MARCO|40,25|", "|L210|01|CONSUMO AGO|5|", "|L210|02|FRETE NOV|0|"}));
}

// Cost lines changed at another station while the file is written stay out
// of it: every figure is of the moment the run began (on the server too).
TEST_F(Ecf, CostLinesChangedWhileTheFileIsWrittenStayOutOfIt) {
    // Both ways of writing block L are tried, because the annual one lists the lines as stored and
    // the quarterly one sums them.
    for (int trimestral : {0, 1}) {
        SCOPED_TRACE(trimestral);
        p_.valores = ValoresEcf(LeiauteEcf9(), escolhas({{"OptIndPerApur", trimestral}}));
        // Sets a known figure at the start of each pass. Without it the second pass would begin
        // with the 999 the first one left, and the change during the run would alter nothing.
        db_.db().execute("UPDATE TFRegEspCusto SET VALOR = 7 WHERE CODIGOEMP = '01'");
        const QStringList antes = gera();
        // A second connection to the same database plays the other station. An update through db_
        // itself would belong to the writer's own connection and prove nothing about isolation.
        const std::unique_ptr<db::Database> outra = db_.openAnother(5000);
        const QString caminho = dir_.filePath("durante.txt");
        bool mudou = false;
        // The progress callback is the way into the middle of the run. At the first message of
        // block L the run has begun and block L is about to be written, so this is where a late
        // read of the cost lines would pick up the 999. `mudou` keeps the update to one time.
        GeraArquivoEcf(db_.db(), p_, caminho, [&](const QString& t) {
            if (mudou || !t.startsWith(u("Gerando Bloco L "))) return;
            outra->execute("UPDATE TFRegEspCusto SET VALOR = 999 WHERE CODIGOEMP = '01'");
            mudou = true;
        });
        // If the progress text changed, the callback would do nothing and the files would be equal
        // for the wrong reason. This line makes that fail.
        EXPECT_TRUE(mudou);
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList linhas = QString::fromLatin1(f.readAll()).split("\r\n");
        linhas.removeLast();
        EXPECT_EQ(j(linhas), j(antes));
        // A new run has to differ, which proves that the other connection's update really took
        // effect and was merely kept out of the run under way.
        EXPECT_NE(j(gera()), j(antes));
    }
}

// Block L opens without data outside the real-profit forms or without a stock method.
TEST_F(Ecf, BlockLWithoutData) {
    // Forms 5 and 6 keep stock method 1, so the form alone empties the block. Form 1 is a
    // real-profit form, so there it is method 0 that does it. The two lines left are the opening,
    // with 1 for no data, and the closing that counts 2.
    for (int forma : {5, 6, 1}) {
        p_.valores = ValoresEcf(LeiauteEcf9(), escolhas({{"OptTipoRel", forma}}));
        p_.metodoEstoque = forma == 1 ? 0 : 1;
        const QStringList linhas = gera();
        EXPECT_EQ(j(doRegistro(linhas, "|L")), "|L001|1|\n|L990|2|") << forma;
    }
}

// A month's cost line with accounts stands on their balances: once they
// change (a batch effectuated after the last recalculation) the file is
// refused naming the line and the window that recalculates it, the older file
// kept; recalculated, the month is written with the balances' value.
TEST_F(Ecf, ACostLineTheBalancesNoLongerGiveIsRefusedNamingItsWindow) {
    db_.db().execute("INSERT INTO TFRegEspCustoD (CODIGOEMP, CodigoPlano, Arquivo, Registro, Periodo, CodigoCusto,"
                     " CodigoConta) VALUES ('01', '001', 'SPEDF', 'L210', '202403', '01 ', '4110100001')");
    db_.db().execute("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO,"
                     " CREDITO) VALUES ('01', '001', '4110100001', '2024-03-01 00:00:00', 0, 30.25, 0)");
    const QStringList antes = gera();
    EXPECT_TRUE(antes.contains("|L210|01|CONSUMO MARCO|30,25|"));
    // The balance now gives 40 while the line still holds 30.25, the state left by postings made
    // after the last recalculation.
    db_.db().execute("UPDATE SALDOCONTABIL SET DEBITO = 40 WHERE CODIGOCONTA = '4110100001'");
    try {
        GeraArquivoEcf(db_.db(), p_, dir_.filePath("ecf.txt"));
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        EXPECT_EQ(e.texto(), u("A Composição dos Custos (L210) não confere com os saldos das suas contas: a linha 01 "
                               "(CONSUMO MARCO) de 03/2024 guarda 30,25 e as suas contas somam 40,00 (40,00 sem o lote "
                               "de encerramento). Recalcule o mês em \"Recalcula Período\" (botão \"Calcula "
                               "Período\" de \"7.6.2.1.6- Informativo da Composição de Custos (L210) - ECF\") e gere "
                               "o arquivo de novo."));
    }
    QFile f(dir_.filePath("ecf.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The split of the file on disk has one empty piece more than `antes`, from the last CRLF.
    // mid() cuts to the same length before the two are compared.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).split("\r\n").mid(0, int(antes.size())), antes);
    // The recalculation is limited to plan 001 and period 202403, and the 1 returned is checked
    // before the file is written again. The line then reads "40", without the decimals of the
    // message's "40,00", because the file's amounts drop trailing zeros.
    EXPECT_EQ(RecalculaPeriodo(db_.db(), {&DemonstrativoCustos, "01", "001", QString(), "202403"}, false, false), 1);
    EXPECT_TRUE(gera().contains("|L210|01|CONSUMO MARCO|40|"));
}

// A comma is the decimal mark, there is no thousands separator, and zeros at the end of the
// decimals are dropped: 1234.50 becomes 1234,5 and 100 stays 100. The cases -12.5 and -0.01 hold
// the minus sign, the second with a whole part of zero.
TEST_F(Ecf, AmountsKeepTheirSign) {
    const std::pair<const char*, const char*> casos[] = {
        {"-12.5", "-12,5"}, {"100", "100"}, {"0", "0"}, {"0.05", "0,05"}, {"1234.50", "1234,5"}, {"-0.01", "-0,01"}};
    for (const auto& [valor, esperado] : casos) EXPECT_EQ(ValorEcf(*Money::parse(valor)), esperado) << valor;
}

// What block 0 needs is named before anything is written; no file is left.
// A disk full before the file: the first write fails (its small file fits in
// the few KB the other writers fill mid-way).
TEST_F(Ecf, AFullDiskKeepsTheEarlierFileAndSaysSo) {
    // The writer gets the folder handed over by the helper, not dir_, since the full file system
    // is the one mounted there. Where the helper returns false nothing was tested, and the skip
    // says so instead of counting as a pass.
    if (!test::ConfereDiscoCheio({"ecf.txt"}, {0},
                                 [&](const QString& pasta) { GeraArquivoEcf(db_.db(), p_, pasta + "/ecf.txt"); }))
        GTEST_SKIP() << "no small file system can be mounted here (root only)";
}

TEST_F(Ecf, RefusedNamingWhatIsMissing) {
    // `falta` is the complete message, one fault to a line and in the order of the check. A
    // missing register gives one line of its own: without PARAMCONTABIL the accountant's separate
    // fields are not listed as well.
    struct Caso {
        const char* sql;
        const char* falta;
    } casos[] = {
        {"DELETE FROM PARAMCONTABIL", "Parâmetros contábeis da empresa (contador) não cadastrados"},
        {"UPDATE PARAMCONTABIL SET QUALASSINANTE = '999'",
         "Qualificação do contador \"999\" não cadastrada em Qualificação do Assinante"},
        {"DELETE FROM SUPAEMPR",
         "Empresa sem cadastro próprio de participante (tipo \"E\", código \"00001\"): sem endereço"},
        {"DELETE FROM GRLAUFED", "Estado \"SP\" da empresa não cadastrado"},
        {"UPDATE SUPAEMPR SET AEMPR_CIDADE = 'SANTOS'", "Município \"SANTOS\" (SP) da empresa não cadastrado"},
        // Fields the layout requires, named where they are kept, all at once.
        {"UPDATE Empresa SET Email = '  '", "E-mail da empresa não informado no cadastro da empresa"},
        {"UPDATE PARAMCONTABIL SET EmailContador = NULL, TelContador = ''",
         "E-mail do contador não informado nos parâmetros contábeis\n"
         "Telefone do contador não informado nos parâmetros contábeis"},
        // The accountant's CRC blank, as an earlier build or an import leaves it.
        {"UPDATE PARAMCONTABIL SET CRCContador = '  ', TelContador = NULL",
         "CRC do contador não informado nos parâmetros contábeis\n"
         "Telefone do contador não informado nos parâmetros contábeis"},
        {"UPDATE PARAMCONTABIL SET CRCContador = NULL", "CRC do contador não informado nos parâmetros contábeis"},
        // Ana signs nothing: her missing e-mail and telephone are not asked for.
        {"UPDATE TITULAR SET TELEFONE = NULL WHERE SEQUENCIATITULAR <> '01'",
         "Telefone do signatário CARLOS DIRETOR não informado em Titulares da Empresa"},
        {"UPDATE TITULAR SET EMAIL = ' ', TELEFONE = ' '",
         "E-mail do signatário CARLOS DIRETOR não informado em Titulares da Empresa\n"
         "Telefone do signatário CARLOS DIRETOR não informado em Titulares da Empresa\n"
         "E-mail do signatário MARIA DIRETORA não informado em Titulares da Empresa\n"
         "Telefone do signatário MARIA DIRETORA não informado em Titulares da Empresa"},
        {"UPDATE SUPAEMPR SET AEMPR_NRO = NULL, AEMPR_BAIRRO_DIST = ''",
         "Número do endereço da empresa não informado no seu cadastro de participante\n"
         "Bairro do endereço da empresa não informado no seu cadastro de participante"},
    };
    for (const Caso& c : casos) {
        // Each case damages the registers inside a transaction that is rolled back at the end, so
        // the cases do not add up. The check and the writer use this same connection and therefore
        // see the uncommitted change.
        db_.db().beginTrans();
        db_.db().execute(u(c.sql));
        // The same text is expected from FaltasEcf here and from the exception below, so what can
        // be asked beforehand and what refuses the run cannot drift apart.
        EXPECT_EQ(j(FaltasEcf(db_.db(), "01")), c.falta);
        const QString caminho = dir_.filePath("recusado.txt");
        try {
            GeraArquivoEcf(db_.db(), p_, caminho);
            ADD_FAILURE() << c.sql;
        } catch (const ErroRegistro& e) {
            EXPECT_EQ(e.texto(), u(c.falta));
        }
        // The name recusado.txt is not written by any other step of this test, so finding it would
        // mean that a refused run left a file.
        EXPECT_FALSE(QFile::exists(caminho));
        db_.db().rollback();
    }
    // With the last rollback done the registers are complete again. This also shows that the
    // fixture's own data has no fault, without which the cases above would prove little.
    EXPECT_EQ(j(FaltasEcf(db_.db(), "01")), "");
}

// Every text outside ISO 8859-1 is named at once, each with its code point;
// no file is left.
TEST_F(Ecf, EveryCharacterOutsideLatin1IsNamedAtOnce) {
    // U+2603 takes one UTF-16 unit, while U+1F4BC below takes two. The second has to be named as
    // one code point, U+1F4BC, and not as two halves, which a loop over the QChars of the text
    // would give.
    db_.db().execute(u("UPDATE TITULAR SET NOMETITULAR = 'MARIA \u2603' WHERE NOMETITULAR = 'MARIA DIRETORA'"));
    db_.db().execute(u("UPDATE TITULAR SET NOMETITULAR = 'CARLOS \U0001F4BC' WHERE NOMETITULAR = 'CARLOS DIRETOR'"));
    const QString caminho = dir_.filePath("recusado.txt");
    try {
        GeraArquivoEcf(db_.db(), p_, caminho);
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        EXPECT_TRUE(e.texto().contains(u("caractere \"\u2603\" (U+2603) fora do ISO 8859-1"))) << e.texto().toStdString();
        EXPECT_TRUE(e.texto().contains(u("caractere \"\U0001F4BC\" (U+1F4BC) fora do ISO 8859-1"))) << e.texto().toStdString();
    }
    EXPECT_FALSE(QFile::exists(caminho));
}

// The checker holds every field the layout requires: the number of joint
// ventures of 0020 and each signer's e-mail and telephone in 0930.
TEST_F(Ecf, TheCheckerAsksForTheRequiredFieldsOfBlockZero) {
    // Layout 2 joins layout 9 because its 0930 has one field more, the qualification's
    // description, so the required fields are tried at two different positions.
    for (const LeiauteEcf* l : {&LeiauteEcf9(), &LeiauteEcf2()}) {
        p_.leiaute = l;
        p_.valores = ValoresEcf(*l, escolhas({}, *l));
        QStringList linhas = gera(QString("ecf%1.txt").arg(l->numero));
        const qsizetype i0020 = linhas.indexOf(doRegistro(linhas, "|0020|").value(0));
        QStringList campos = linhas[i0020].split('|');
        // Index 3 is field 3, since index 0 is the empty piece before the first bar.
        campos[3].clear();
        linhas[i0020] = campos.join('|');
        const qsizetype iMaria = linhas.indexOf(doRegistro(linhas, "|0930|MARIA").value(0));
        campos = linhas[iMaria].split('|');
        // Counted from the end, because the description in layout 2 shifts the fields from the
        // front. The last piece is the empty one after the closing bar, so size() - 2 is the
        // telephone and size() - 3 the e-mail.
        campos[campos.size() - 2].clear();
        campos[campos.size() - 3].clear();
        linhas[iMaria] = campos.join('|');
        const QStringList faltas = test::VerificadorLeiaute::Ecf(QString::number(l->numero)).verifica((linhas.join("\r\n") + "\r\n").toLatin1());
        // The checker numbers lines from 1 and the list from 0, hence the + 1. The comparison
        // covers the whole list, so a fault reported elsewhere in the file would fail as well.
        EXPECT_EQ(j(faltas), j({QString("linha %1 (0020): IND_QTE_SCP \"\": obrigatório e vazio").arg(i0020 + 1),
                                QString("linha %1 (0930): EMAIL \"\": obrigatório e vazio").arg(iMaria + 1),
                                QString("linha %1 (0930): FONE \"\": obrigatório e vazio").arg(iMaria + 1)}))
            << l->numero;
    }
}

TEST_F(Ecf, GroupChecksByTheOptionChosenNow) {
    const LeiauteEcf& l = LeiauteEcf9();
    // -1 stands for a group with no option marked. `campo` names the option button the fault
    // points to, and the window puts the focus there. Regime 1 is refused together with type 1 and
    // passes once either of them is 0. OptTipoRel is checked against its valid options, so 8 is
    // refused.
    struct Caso {
        EscolhasEcf mudadas;
        const char* grupo;
        const char* mensagem; // "" passes
        const char* campo;
    } casos[] = {
        {{{"OptTipoRel", 5}, {"OptTipoEsc", 1}, {"OptIndRegLucroP", 1}}, "OptIndRegLucroP", "Tipo de Regime inválido para o tipo de Escrituração", "OptIndRegLucroP(0)"},
        {{{"OptTipoRel", 5}, {"OptTipoEsc", 0}, {"OptIndRegLucroP", 1}}, "OptIndRegLucroP", "", ""},
        {{{"OptTipoRel", 5}, {"OptTipoEsc", 1}, {"OptIndRegLucroP", 0}}, "OptIndRegLucroP", "", ""},
        // Outside the presumed-profit forms neither group is read.
        {{{"OptTipoRel", 1}, {"OptTipoEsc", 1}, {"OptIndRegLucroP", 1}}, "OptIndRegLucroP", "", ""},
        {{{"OptTipoRel", 5}, {"OptTipoEsc", -1}}, "OptTipoEsc", "Selecione um Tipo de Escrituração", "OptTipoEsc(0)"},
        {{{"OptTipoRel", 3}, {"OptIndRegLucroP", -1}}, "OptIndRegLucroP", "Selecione o tipo de Regime para Lucro Presumido", "OptIndRegLucroP(0)"},
        {{{"OptTipoRel", 8}}, "OptTipoRel", "Um dos tipos de Forma de Tributação deverá ser escolhido", "OptTipoRel(1)"},
        {{{"OptIndAliqCSLL", -1}}, "OptIndAliqCSLL", "Selecione uma aliquota de CSLL", "OptIndAliqCSLL(1)"},
        {{}, "OptTipoSit", "", ""},
    };
    for (const Caso& c : casos) {
        // No fault is an empty optional, turned here into empty texts, so "" in the table means
        // that the group passes.
        const std::optional<FalhaEcf> f = ConfereGrupoEcf(l, escolhas(c.mudadas), u(c.grupo));
        EXPECT_EQ(f ? f->mensagem : QString(), u(c.mensagem)) << c.grupo;
        EXPECT_EQ(f ? f->campo : QString(), u(c.campo)) << c.grupo;
    }
    // The switch of taxation form: the bookkeeping type is the one shown now.
    EXPECT_EQ(ValoresEcf(l, escolhas({{"OptTipoEsc", 1}})).value("TipoEscrituracao"), "");
    // Type 1 gives "L" in form 5, while the same choice under the default form 1 gives an empty
    // value, as the line above expects. The choice is kept and the form decides whether it is
    // read.
    EXPECT_EQ(ValoresEcf(l, escolhas({{"OptTipoEsc", 1}, {"OptTipoRel", 5}})).value("TipoEscrituracao"), "L");
}

// Layout 2 reads the bookkeeping type in every taxation form and has no
// regime; layout 1 has no CSLL rate: a group a layout lacks is never asked for.
TEST_F(Ecf, GroupChecksOfTheOlderLayouts) {
    // The same unmarked bookkeeping type is a fault in layout 2 and passes in layout 3, where the
    // default form 1 does not read it. The options 7 and 3 of the last case exist in layout 1.
    struct Caso {
        const LeiauteEcf* leiaute;
        EscolhasEcf mudadas;
        const char* grupo;
        const char* mensagem; // "" passes
    } casos[] = {
        {&LeiauteEcf2(), {{"OptTipoEsc", -1}}, "OptTipoEsc", "Selecione um Tipo de Escrituração"},
        {&LeiauteEcf2(), {{"OptTipoRel", 6}, {"OptTipoEsc", -1}}, "OptTipoEsc", "Selecione um Tipo de Escrituração"},
        {&LeiauteEcf3(), {{"OptTipoEsc", -1}}, "OptTipoEsc", ""},
        {&LeiauteEcf2(), {{"OptTipoRel", 5}, {"OptTipoEsc", 1}, {"OptIndRegLucroP", -1}}, "OptIndRegLucroP", ""},
        {&LeiauteEcf2(), {{"OptIndAliqCSLL", -1}}, "OptIndAliqCSLL", "Selecione uma aliquota de CSLL"},
        {&LeiauteEcf1(), {{"OptIndAliqCSLL", -1}}, "OptIndAliqCSLL", ""},
        {&LeiauteEcf1(), {{"OptTipoSit", 7}, {"OptTipoInicio", 3}}, "OptTipoSit", ""},
    };
    for (const Caso& c : casos) {
        const std::optional<FalhaEcf> f = ConfereGrupoEcf(*c.leiaute, escolhas(c.mudadas, *c.leiaute), u(c.grupo));
        EXPECT_EQ(f ? f->mensagem : QString(), u(c.mensagem)) << c.leiaute->numero << " " << c.grupo;
    }
    // The layout is passed to escolhas as well, or the untouched groups would start from layout
    // 9's defaults. Type 1 gives "L" here with the default form 1, where layout 9 gives an empty
    // value.
    const QHash<QString, QString> v = ValoresEcf(LeiauteEcf1(), escolhas({{"OptTipoEsc", 1}, {"OptTipoSit", 7}, {"OptTipoInicio", 3}}, LeiauteEcf1()));
    EXPECT_EQ(v.value("TipoEscrituracao"), "L");
    EXPECT_EQ(v.value("SituacaoEspecial"), "7");
    EXPECT_EQ(v.value("SituacaoInicio"), "3");
}

TEST_F(Ecf, TypedCodes) {
    // Blanks around the digits are dropped and zeros are added on the left up to the width. Zero
    // itself is accepted here, and it is the window that refuses an activity code made of zeros.
    // Text that is too long, such as 20620 for 4 places, is refused and not cut.
    EXPECT_EQ(CodigoEcf("206", 4), "0206");
    EXPECT_EQ(CodigoEcf(" 2062 ", 4), "2062");
    EXPECT_EQ(CodigoEcf("0", 7), "0000000");
    for (const char* ruim : {"", "  ", "20a", "20620", "-1", "2,5"}) EXPECT_FALSE(CodigoEcf(u(ruim), 4)) << ruim;
}

// The window: every check as the run meets it, then the file.
class JanelaEcfTest : public Ecf {
protected:
    // The registers go in before the window is created, so it opens on a company and a plan that
    // exist. The tests for other layouts call abre() again.
    void SetUp() override {
        Ecf::SetUp();
        abre("frmArqFSpdCF9");
    }
    // A layout's window with a whole set of entries.
    void abre(const char* nome) {
        // Replacing the pointer deletes the window that was open. The entries below are a set that
        // passes, so a test that spoils one field gets that field's message. txtArqLog is the path
        // of the file to be written.
        janela_.reset(ui::FormRegistry::create(u(nome)));
        ASSERT_TRUE(janela_);
        texto("txtCódigoPlano")->setText("001");
        texto("txtInicial")->setText("01012024");
        texto("txtFinal")->setText("31122024");
        texto("txtNatJuridica")->setText("2062");
        texto("txtCNAE")->setText("4711302");
        texto("txtArqLog")->setText(dir_.filePath("janela.txt"));
        janela_->findChild<QComboBox*>("txtMetodoEstq")->setCurrentIndex(1);
    }
    QLineEdit* texto(const char* nome) { return janela_->findChild<QLineEdit*>(u(nome)); }
    // These options are in exclusive groups, so checking one unchecks the one marked before. The
    // names carry the index in brackets, as in OptTipoRel(5).
    void escolhe(const QString& opcao) { janela_->findChild<QAbstractButton*>(opcao)->setChecked(true); }
    // The boxes the run showed.
    QStringList gera() {
        // The first textos() takes away the messages left by earlier steps, so that the one
        // returned belongs to this click. This gera() hides the fixture's: it returns messages,
        // not the lines of the file.
        textos();
        auto* b = janela_->findChild<QPushButton*>("cmdIncluir");
        // The button is disabled after a run and after "Limpar", and click() on a disabled button
        // does nothing. Enabling it here lets a test run again without going through the path
        // field.
        b->setEnabled(true);
        b->click();
        return textos();
    }

    // Owns the window. As a member of the derived class it is destroyed before the fixture's p_
    // and dir_.
    std::unique_ptr<QWidget> janela_;
};

TEST_F(JanelaEcfTest, ChecksInTheirOrder) {
    // Taken from today's date, so the case stays in the future whenever the test runs.
    const QString amanha = QDate::currentDate().addDays(1).toString("ddMMyyyy");
    // A two-digit year of 89 counts as 2089 and is refused as a future date, while 90 is accepted
    // further down as 1990. The wrong entries stop the run with one message each, so a later check
    // must not add its own.
    struct Caso {
        const char* campo;
        QString valor;
        const char* mensagem;
    } casos[] = {
        {"txtInicial", "010189", "Data não pode ser a futuro. Verifique e corrija."},
        {"txtInicial", "29022023", "Data inválida. Verifique e corrija."},
        {"txtInicial", amanha, "Data não pode ser a futuro. Verifique e corrija."},
        {"txtFinal", "", "Informe a data final dos lançamentos."},
        {"txtFinal", "31122023", "Data inicial não pode ser maior a final. Verifique e corrija."},
        {"txtCódigoPlano", "9", "Plano de Contas não cadastrado, verifique e corrija"},
        {"txtNatJuridica", "", "Código da natureza jurídica inválido, registro deverá ser númerico"},
        {"txtNatJuridica", "2x", "Código da natureza jurídica inválido, registro deverá ser númerico"},
        {"txtCNAE", "0", "Código da atividade econômica deverá ser informado, verifique e corrija"},
        {"txtCNAE", "0000000", "Código da atividade econômica deverá ser informado, verifique e corrija"},
        {"txtArqLog", "/pasta/que/nao/existe/ecf.txt", "Diretório ou Arquivo inválido"},
    };
    for (const Caso& c : casos) {
        QLineEdit* campo = texto(c.campo);
        // The field is put back after its case, so each case starts from the complete set and its
        // message can come from that field alone.
        const QString antes = campo->text();
        campo->setText(c.valor);
        EXPECT_EQ(j(gera()), c.mensagem) << c.campo << " " << c.valor.toStdString();
        EXPECT_FALSE(QFile::exists(dir_.filePath("janela.txt")));
        campo->setText(antes);
    }
    // Year 90 is 1990; legal nature 206 becomes 0206.
    texto("txtInicial")->setText("010190");
    texto("txtNatJuridica")->setText("206");
    // From here on each step corrects one fault and meets the next: the receipt that purpose 1
    // requires, the regime against the bookkeeping type, then the stock method. The run without a
    // message comes last.
    escolhe("OptFinalidade(1)");
    EXPECT_EQ(j(gera()), "Número do Recibo da Escrituração inválido, deverá ser informado");
    texto("txtReciboRetifica")->setText("HASH");
    escolhe("OptTipoRel(5)");
    escolhe("OptTipoEsc(1)");
    escolhe("OptIndRegLucroP(1)");
    EXPECT_EQ(j(gera()), "Tipo de Regime inválido para o tipo de Escrituração");
    escolhe("OptIndRegLucroP(0)");
    janela_->findChild<QComboBox*>("txtMetodoEstq")->setEditText("X");
    EXPECT_EQ(j(gera()), "Metodo de Estoque inválido, verifique e corrija");
    janela_->findChild<QComboBox*>("txtMetodoEstq")->setCurrentIndex(0);
    EXPECT_EQ(j(gera()), "");
    EXPECT_EQ(janela_->findChild<QLabel*>(u("lblComentárioProc"))->text(), u("Processamento Efetuado."));
    // The field shows the date with slashes, which are removed for the comparison. The run writes
    // the expanded year and the padded legal nature back into the window.
    EXPECT_EQ(texto("txtInicial")->text().remove('/'), "01011990");
    EXPECT_EQ(texto("txtNatJuridica")->text(), "0206");
    EXPECT_EQ(texto("txtCódigoPlano")->text(), "001");
    QFile f(dir_.filePath("janela.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(j(test::VerificadorLeiaute::Ecf().verifica(bytes)), "");
    EXPECT_TRUE(bytes.startsWith("|0000|LECF|0009|11222333000181|EMPRESA/TESTE|0|0|||01011990|31122024|S|HASH|0||\r\n"));
    // Form 5 brings the two values of the presumed-profit forms: type 1 as "L" and regime 0 as
    // "1". The twelve zeros before them are the monthly option left at its default.
    EXPECT_TRUE(bytes.contains("\r\n|0010||N|5|A|01|0000|000000000000|L||||1|\r\n"));
}

TEST_F(JanelaEcfTest, RefusalLeavesNoFileAndTheWindowOpen) {
    // Taking away the state makes the check of the registers refuse the run. The box opens with a
    // fixed sentence and goes on with the same text FaltasEcf gives.
    db_.db().execute("DELETE FROM GRLAUFED");
    EXPECT_EQ(j(gera()), "Nenhum arquivo foi gerado.\nEstado \"SP\" da empresa não cadastrado");
    EXPECT_FALSE(QFile::exists(dir_.filePath("janela.txt")));
    EXPECT_EQ(janela_->findChild<QLabel*>(u("lblComentárioProc"))->text(), u("Arquivo não gerado."));
    EXPECT_TRUE(janela_->findChild<QPushButton*>("cmdFim")->isEnabled());
}

// A layout's window shows only its own options and boxes.
TEST_F(JanelaEcfTest, EachLayoutShowsItsOwnControls) {
    // `tem` lists controls that must exist and be enabled. Those in `naoTem` must not exist at
    // all, which is stricter than being hidden, because findChild() also finds hidden widgets.
    struct Caso {
        const char* janela;
        const char* tem;
        const char* naoTem;
    } casos[] = {
        {"frmArqFSpdCF9", "OptTipoInicio(3) OptTipoSit(7) OptIndRegLucroP(0) OptIndAliqCSLL(1) Chk2032 Chk2033",
         "ChkPaes Chk2014 Chk2016 Chk2019 ChkRTT ChkDifFCONT Chk202"},
        {"frmArqFSpdCF6", "ChkPaes Chk2014 Chk2016 Chk2019 Chk2033", "OptTipoInicio(3) OptTipoSit(7)"},
        {"frmArqFSpdCF2", "Chk2032 OptIndRegLucroP(1)", "Chk2033"},
        {"frmArqFSpdCF1", "ChkRTT ChkDifFCONT ChkPaes OptIndAliqCSLL(3)", "OptIndRegLucroP(0) OptIndRegLucroP(1) Frame12 Chk2032"},
        {"frmArqFSpdCF", "Chk202 OptTipoInicio(3) OptTipoSit(7) ChkRTT ChkDifFCONT", "OptIndAliqCSLL(1) Frame11 OptIndRegLucroP(0) Chk2032"},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<QWidget> w(ui::FormRegistry::create(u(c.janela)));
        ASSERT_TRUE(w) << c.janela;
        for (const QString& n : u(c.tem).split(' ')) {
            auto* controle = w->findChild<QWidget*>(n);
            EXPECT_TRUE(controle && controle->isEnabled()) << c.janela << " " << n.toStdString();
        }
        for (const QString& n : u(c.naoTem).split(' ')) EXPECT_FALSE(w->findChild<QWidget*>(n)) << c.janela << " " << n.toStdString();
        // Chk2028 is in each of these windows and is disabled in layout 9, whose 0020 keeps "N"
        // for it even when it is passed to the writer as ticked.
        EXPECT_EQ(w->findChild<QCheckBox*>("Chk2028")->isEnabled(), QString(c.janela) != "frmArqFSpdCF9") << c.janela;
    }
    std::unique_ptr<QWidget> um(ui::FormRegistry::create("frmArqFSpdCF"));
    EXPECT_EQ(um->findChild<QAbstractButton*>("OptTipoSit(7)")->text(), u("7 - Transformação"));
    EXPECT_EQ(um->findChild<QAbstractButton*>("OptTipoInicio(3)")->text(), u("3 - Resultante de Transformação"));
    EXPECT_TRUE(um->windowTitle().startsWith(u("Gerador de Arquivo Digital Sped-Contábil Fiscal - Layout 1 - ")));
}

TEST_F(JanelaEcfTest, ClearResetsTheOptions) {
    EXPECT_TRUE(janela_->windowTitle().startsWith(
        u("Gerador de Arquivo Digital Sped-Contábil Fiscal - Layout 9 (em validação) - ADMIN (")));
    // One option and one box are moved away from their opening state, so that the checks after
    // "Limpar" can tell a reset from a control that was not touched.
    escolhe("OptTipoRel(5)");
    janela_->findChild<QCheckBox*>("Chk205")->setChecked(true);
    janela_->findChild<QPushButton*>("cmdLimpar")->click();
    EXPECT_TRUE(janela_->findChild<QAbstractButton*>("OptTipoRel(1)")->isChecked());
    EXPECT_FALSE(janela_->findChild<QCheckBox*>("Chk205")->isChecked());
    EXPECT_EQ(texto("txtCNAE")->text(), "0000000");
    EXPECT_EQ(texto("txtArqLog")->text(), "");
    EXPECT_EQ(texto("txtCódigoPlano")->text(), "001");
    // With the path emptied there is nowhere to write, so the button is off until a path is
    // entered again. The scenario script expects it enabled after Enter in txtArqLog.
    EXPECT_FALSE(janela_->findChild<QPushButton*>("cmdIncluir")->isEnabled());
    EXPECT_FALSE(janela_->findChild<QCheckBox*>("Chk2028")->isEnabled());
}

// Layouts 2 and 1: the boxes of their own untick and the situations go back to
// option 0 on "Limpar"; layout 2 asks for the bookkeeping type in a
// real-profit form, layout 1 never for a CSLL rate.
TEST_F(JanelaEcfTest, OlderLayoutsClearCheckAndWrite) {
    const auto clica = [this](const char* nome) { janela_->findChild<QAbstractButton*>(u(nome))->setChecked(true); };
    abre("frmArqFSpdCF1");
    for (const char* caixa : {"ChkRTT", "ChkDifFCONT", "ChkPaes"}) clica(caixa);
    janela_->findChild<QPushButton*>("cmdLimpar")->click();
    for (const char* caixa : {"ChkRTT", "ChkDifFCONT", "ChkPaes"}) EXPECT_FALSE(janela_->findChild<QCheckBox*>(caixa)->isChecked()) << caixa;
    // "Limpar" empties these entries, so they are typed again. The plan, the legal nature and the
    // stock method are not, and the run further down passes with what "Limpar" leaves in them.
    texto("txtInicial")->setText("01012024");
    texto("txtFinal")->setText("31122024");
    texto("txtCNAE")->setText("4711302");
    texto("txtArqLog")->setText(dir_.filePath("janela.txt"));
    auto* tipo = janela_->findChild<QButtonGroup*>("OptTipoEsc");
    // An exclusive QButtonGroup does not let its checked button be unchecked, so the exclusivity
    // is lifted for a moment to reach the state with nothing marked.
    tipo->setExclusive(false);
    tipo->checkedButton()->setChecked(false);
    tipo->setExclusive(true);
    EXPECT_EQ(j(gera()), "Selecione um Tipo de Escrituração");
    // The refusal also moves the focus to the first option of the group, the control named by the
    // fault's `campo`.
    EXPECT_EQ(janela_->focusWidget(), janela_->findChild<QWidget*>("OptTipoEsc(0)"));
    clica("OptTipoEsc(1)");
    clica("ChkDifFCONT");
    EXPECT_EQ(j(gera()), "");
    QFile dois(dir_.filePath("janela.txt"));
    ASSERT_TRUE(dois.open(QIODevice::ReadOnly));
    // Layout 2 writes the bookkeeping type in a real-profit form too, hence the "L" with form 1.
    // ChkDifFCONT is the "S" in field 15, after the "N" of the unticked ChkRTT.
    EXPECT_TRUE(dois.readAll().contains("\r\n|0010||N|N|1|A|01|0|0|L||||N|S|\r\n"));
    // The next window writes to the same path. With the old file gone, what is read below can only
    // come from layout 1's run.
    QFile::remove(dir_.filePath("janela.txt"));

    abre("frmArqFSpdCF");
    for (const char* opcao : {"Chk202", "OptTipoSit(7)", "OptTipoInicio(3)"}) clica(opcao);
    janela_->findChild<QPushButton*>("cmdLimpar")->click();
    EXPECT_FALSE(janela_->findChild<QCheckBox*>("Chk202")->isChecked());
    EXPECT_TRUE(janela_->findChild<QAbstractButton*>("OptTipoSit(0)")->isChecked());
    EXPECT_TRUE(janela_->findChild<QAbstractButton*>("OptTipoInicio(0)")->isChecked());
    // "Limpar" emptied the dates and the path, so the window is opened anew, which fills in the
    // whole set again before the three choices are made.
    abre("frmArqFSpdCF");
    for (const char* opcao : {"Chk202", "OptTipoSit(7)", "OptTipoInicio(3)"}) clica(opcao);
    EXPECT_EQ(j(gera()), "");
    QFile um(dir_.filePath("janela.txt"));
    ASSERT_TRUE(um.open(QIODevice::ReadOnly));
    const QByteArray bytes = um.readAll();
    EXPECT_EQ(j(test::VerificadorLeiaute::Ecf("1").verifica(bytes)), "");
    EXPECT_TRUE(bytes.startsWith("|0000|LECF|0001|11222333000181|EMPRESA/TESTE|3|7|||||01012024|31122024|N||0|||\r\n"));
    // Chk202 is field 2 of 0020 in layout 1, the place where the later layouts have the CSLL rate.
    EXPECT_TRUE(bytes.contains("\r\n|0020|S|N|N|"));
}

// On a database fresh from its creation: the company's own party has no
// address yet, which refuses the run; with it the file is written.
const char* const Roteiro = R"(
initial-data
session EmpresaCodigo=01 UsuarioMatricula=ADMIN "EmpresaNome=EMPRESA 01" "EmpresaNomeAbrev=EMPRESA 01"
sql UPDATE Empresa SET CGC = '12345678000195', Telefone1 = '4133334444', Email = 'fiscal@empresa.com' WHERE Codigo = '01'
sql UPDATE PARAMCONTABIL SET PLANOATUAL = '001', QUALASSINANTE = '900', NomeContador = 'JOSE', CRCContador = 'PR012345', CPFContador = '12345678909', EmailContador = 'jose@x.com', TelContador = '4133335555' WHERE CodigoEmp = '01'
sql INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO', 'R$')
sql INSERT INTO TFRegEspCusto (CODIGOEMP, CodigoPlano, Arquivo, Registro, Periodo, CodigoCusto, Descricao, Valor) VALUES ('01', '001', 'SPEDF', 'L210', '202400', '01', 'CONSUMO', 1500.5), ('01', '001', 'SPEDF', 'L210', '202400', '02', 'FRETES', -20)
open frmArqFSpdCF9
type txtInicial 01012024
type txtFinal 31122024
type txtNatJuridica 2062
type txtCNAE 4711302
type txtMetodoEstq 1-Custo Médio Ponderado
file-answer @PASTA@/ecf.txt
key Enter txtArqLog
expect-enabled cmdIncluir yes
click cmdIncluir
expect-message-start "Nenhum arquivo foi gerado."
expect-text lblComentárioProc "Arquivo não gerado."
expect-no-file @PASTA@/ecf.txt
sql UPDATE SUPAEMPR SET AEMPR_RUA_AV = 'RUA XV', AEMPR_NRO = 100, AEMPR_BAIRRO_DIST = 'CENTRO', AEMPR_CEP = 80020000, AEMPR_CIDADE = 'CURITIBA', AEMPR_ESTADO = 'PR' WHERE AEMPR_CODIGO = '00001'
click cmdIncluir
expect-no-message
expect-text lblComentárioProc "Processamento Efetuado."
expect-enabled cmdIncluir no
)";

// Each layout's window from its menu item: the controls it shows, its own
// boxes ticked, the file written in its version with each box's "S" where it
// belongs (line of block 0, field).
TEST(EcfCenario, EveryLayoutFromItsMenuItem) {
    // `linha` counts the file's lines from 0, so 2 is record 0010 and 3 is 0020. `campo` counts
    // the record code as field 1: {"ChkPaes", 2, 4} is field 4 of 0010.
    struct Marca {
        const char* caixa;
        int linha, campo;
    };
    // `versao` is what record 0000 carries, and it does not follow the names for the oldest
    // layouts: mnuArqSpdCF2 opens the window that writes 0003. `mostra` lists controls that must
    // be visible, and the boxes in `marcas` are checked as visible before they are ticked.
    struct Caso {
        const char* item;
        const char* janela;
        const char* versao;
        bool chk2028;
        const char* mostra;
        std::vector<Marca> marcas;
    } casos[] = {
        {"mnuArqSpdCF9", "frmArqFSpdCF9", "0009", false, "OptIndRegLucroP(1) OptIndAliqCSLL(3) Chk2032", {{"Chk2033", 3, 30}}},
        {"mnuArqSpdCF8", "frmArqFSpdCF8", "0008", true, "OptIndRegLucroP(1) OptIndAliqCSLL(3) Chk2033", {{"Chk2028", 3, 25}}},
        {"mnuArqSpdCF7", "frmArqFSpdCF7", "0007", true, "OptIndRegLucroP(1) OptIndAliqCSLL(3) Chk2033", {{"Chk2028", 3, 25}}},
        {"mnuArqSpdCF6", "frmArqFSpdCF6", "0006", true, "Chk2014 Chk2016 Chk2019 Chk2033", {{"ChkPaes", 2, 4}, {"Chk2028", 3, 28}}},
        {"mnuArqSpdCF2", "frmArqFSpdCF2", "0003", true, "OptIndRegLucroP(1) Chk2019 Chk2032", {{"Chk2032", 3, 32}}},
        {"mnuArqSpdCF1", "frmArqFSpdCF1", "0002", true, "OptIndAliqCSLL(3) ChkPaes", {{"ChkRTT", 2, 14}, {"ChkDifFCONT", 2, 15}}},
        {"mnuArqSpdCF", "frmArqFSpdCF", "0001", true, "OptTipoInicio(3) OptTipoSit(7) ChkRTT ChkDifFCONT", {{"Chk202", 3, 2}}},
    };
    for (const Caso& c : casos) {
        QTemporaryDir pasta;
        QString roteiro = QString::fromUtf8(Roteiro);
        // Keeps the script's registers and drops its run in the layout 9 window, since here the
        // program is started and the window opened from the menu. The cut also loses the UPDATE
        // with the company's address, which comes later in the script, so it is added again below.
        roteiro = roteiro.left(roteiro.indexOf("open frmArqFSpdCF9"));
        roteiro += "sql UPDATE SUPAEMPR SET AEMPR_RUA_AV = 'RUA XV', AEMPR_NRO = 100, AEMPR_BAIRRO_DIST = 'CENTRO', "
                   "AEMPR_CEP = 80020000, AEMPR_CIDADE = 'CURITIBA', AEMPR_ESTADO = 'PR' WHERE AEMPR_CODIGO = '00001'\n"
                   "sql INSERT INTO Permissao VALUES ('01', 'USR01', '5')\n"
                   "connection-file $DIR/CTB.INI \"Servidor de Dados SQL=SQLITE\" \"String de Conexão=DATABASE=zeko.db;\"\n"
                   "start-program ZekoCtb \"CTB.INI             01        USR01\"\n";
        // The menu item is checked while its window is open. The last lines of the script close
        // the window and expect the check mark to be gone.
        roteiro += QString("click %1\nexpect-window %2 open\nexpect-checked %1 yes\n").arg(c.item, c.janela);
        // Two things change together in layout 9: Chk2028 is disabled and the text of Chk2013
        // loses FUNRES.
        roteiro += QString("expect-enabled %1.Chk2028 %2\nexpect-text %1.Chk2013 %3\n")
                       .arg(c.janela, c.chk2028 ? "yes" : "no", c.chk2028 ? "FINOR/FINAM/FUNRES" : "FINOR/FINAM");
        for (const QString& controle : u(c.mostra).split(' ')) roteiro += QString("expect-visible %1.%2 yes\n").arg(c.janela, controle);
        for (const Marca& m : c.marcas) roteiro += QString("expect-visible %1.%2 yes\nset %1.%2 yes\n").arg(c.janela, m.caixa);
        roteiro += QString("type %1.txtInicial 01012024\ntype %1.txtFinal 31122024\ntype %1.txtNatJuridica 2062\n"
                           "type %1.txtCNAE 4711302\ntype %1.txtMetodoEstq 1-Custo Médio Ponderado\n"
                           "file-answer @PASTA@/ecf.txt\nkey Enter %1.txtArqLog\nclick %1.cmdIncluir\n"
                           "expect-no-message\nexpect-text %1.lblComentárioProc \"Processamento Efetuado.\"\n"
                           "click %1.cmdFim\nexpect-window %1 closed\nexpect-checked %2 no\n")
                       .arg(c.janela, c.item);
        const cenario::Result r = cenario::runScenarioText(roteiro.replace("@PASTA@", pasta.path()));
        // A fatal check, because a script that stopped halfway leaves no file worth reading. The
        // message gives the line of the script that failed.
        ASSERT_TRUE(r.ok) << c.janela << " " << r.line << ": " << r.message.toStdString();
        QFile f(pasta.path() + "/ecf.txt");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The checker takes the plain number, so the last digit of the version is enough: "0009"
        // gives "9".
        EXPECT_EQ(j(test::VerificadorLeiaute::Ecf(QString(c.versao).right(1)).verifica(bytes)), "") << c.janela;
        EXPECT_TRUE(bytes.startsWith(QByteArray("|0000|LECF|") + c.versao + "|")) << c.janela;
        const QStringList linhas = QString::fromLatin1(bytes).split("\r\n");
        QStringList sim;
        // Each ticked box is read where its layout puts it. A missing line or field gives an empty
        // text, not a crash, and the list then differs from the expected one. Layout 6, with two
        // boxes, expects "S,S".
        for (const Marca& m : c.marcas) sim << linhas.value(m.linha).split('|').value(m.campo);
        EXPECT_EQ(sim.join(',').toStdString(), QStringList(qsizetype(c.marcas.size()), "S").join(',').toStdString()) << c.janela;
    }
}

TEST(EcfCenario, FreshDatabaseWritesAFileThatPassesTheChecker) {
    QTemporaryDir pasta;
    // The whole script runs here: a first click is refused for lack of an address and leaves no
    // file, then the address is stored and the second click writes it. The file read below is
    // therefore the second run's.
    const cenario::Result r = cenario::runScenarioText(QString::fromUtf8(Roteiro).replace("@PASTA@", pasta.path()));
    ASSERT_TRUE(r.ok) << r.line << ": " << r.message.toStdString();
    EXPECT_EQ(j(test::VerificaArquivoEcf(pasta.path() + "/ecf.txt")), "");
    QFile f(pasta.path() + "/ecf.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    // The script inserts no state or municipality, so 4106902 for CURITIBA has to come from the
    // tables the new database is filled with. The empty field after 100 is the address complement,
    // which the script does not fill in and the check does not ask for.
    EXPECT_TRUE(texto.contains("|0030|2062|4711302|RUA XV|100||CENTRO|PR|4106902|80020000|4133334444|fiscal@empresa.com|\r\n"));
    // The two lines are matched as one piece, which also fixes their order and shows that nothing
    // was written between them.
    EXPECT_TRUE(texto.contains("|L210|01|CONSUMO|1500,5|\r\n|L210|02|FRETES|-20|\r\n"));
}

} // namespace
} // namespace zeko::taxfiles
