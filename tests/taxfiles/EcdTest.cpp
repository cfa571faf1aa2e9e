// The accounting book file on a small company: a chart of five grades, two
// batches over two dates and months, a closing batch at the year end. Every file
// made here is read by the record-table checker besides the lines compared.
#include "taxfiles/Ecd.h"

#include "taxfiles/CamposSped.h"
#include "taxfiles/LeiautesEcd.h"
#include "taxfiles/Registros.h"
#include "registers/initial/BancoInicial.h"

#include "apps/cenario/runner/ScenarioRunner.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/sys/ArquivoInteiro.h"
#include "support/EmpresaSpedTeste.h"
#include "support/ProcessoFilho.h"
#include "support/ModoArquivo.h"
#include "support/VerificadorLeiaute.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace zeko::taxfiles {
namespace {

class Ecd : public test::EmpresaSpedTeste {
protected:
    void SetUp() override {
        abreEmpresa();
        signatarios();
        planoCincoGraus();
        termoELotes();
        termosVinculados();
        executaSql({
            "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO)"
            " VALUES ('01', '001', '1110100002', 'BANCO', '5', 'Ativo', 'N')",
            "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
            " DATALANCAMENTO, VALOR, SINAL) VALUES"
            " ('01', '001', 'L1', '00001', '1110100001', 'NF1', '2024-01-10 00:00:00', 100, 'D'),"
            " ('01', '001', 'L1', '00002', '3110100001', 'NF1', '2024-01-10 00:00:00', 100, 'C'),"
            " ('01', '001', 'L1', '00003', '1110100002', 'TR1', '2024-01-11 00:00:00', 50, 'D'),"
            " ('01', '001', 'L1', '00004', '1110100001', 'TR1', '2024-01-11 00:00:00', 50, 'C'),"
            " ('01', '001', 'L2', '00001', '1110100001', 'C1', '2024-02-05 00:00:00', 30.5, 'D'),"
            " ('01', '001', 'L2', '00002', '2110100001', 'C1', '2024-02-05 00:00:00', 30.5, 'C'),"
            " ('01', '001', 'LE', '00001', '3110100001', '', '2024-12-31 00:00:00', 100, 'D'),"
            " ('01', '001', 'LE', '00002', '2110100001', '', '2024-12-31 00:00:00', 100, 'C')",
            "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO)"
            " VALUES ('01', '001', 'L1', '00001', '001', 'VENDA A VISTA'),"
            " ('01', '001', 'L1', '00003', '001', 'ABC'),"
            " ('01', '001', 'L1', '00003', '002', '12345678901234567890123456789012345678901234567890'),"
            " ('01', '001', 'L2', '00001', '001', '   ')",
        });
        // The balances as the effectuation and the closing leave them.
        saldosPeloFechamento();
    }

    ParametrosEcd parametros(LivroEcd livro = LivroEcd::G) {
        ParametrosEcd p = parametrosEcd(livro);
        p.validadeCrc = QDate(2025, 6, 30);
        return p;
    }

    // A substitute book with its verification term (an RTF with a bar and a line break).
    void substituto(ParametrosEcd& p, int finalidade = 1) {
        p.indFinalidade = finalidade;
        p.hashSubstituido = QString(40, 'A');
        p.motivoSubstituicao = "002";
        p.termoVerificacao = dir_.filePath("termo.rtf");
        QFile f(p.termoVerificacao);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi Termo|A\r\n B}");
    }

    // The book is refused with a message that holds `falta`, and no file is left.
    void recusado(const ParametrosEcd& p, const QString& falta) {
        const QString caminho = dir_.filePath("recusado.txt");
        try {
            GeraArquivoEcd(db_.db(), p, caminho);
            ADD_FAILURE() << falta.toStdString() << ": not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().contains(falta)) << e.texto().toStdString();
        }
        EXPECT_FALSE(QFile::exists(caminho));
    }

    // The file's lines without their CR LF; checked against the record tables.
    QStringList gera(const ParametrosEcd& p) {
        const QString caminho = dir_.filePath("ecd.txt");
        GeraArquivoEcd(db_.db(), p, caminho);
        return linhasVerificadas(caminho, test::VerificadorLeiaute::Ecd(QString::number(p.leiaute)));
    }
};

using test::LinhasDoRegistro;

TEST_F(Ecd, TheJournalBookGWritesEachRecordAsTheTablesAsk) {
    const QStringList l = gera(parametros());
    const QString total = QString::number(l.size());
    struct Caso {
        const char* registro;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"0000", {"|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|1|0||0|0||N|N|0|0||"}},
        {"0007", {"|0007|00||"}},
        {"C001", {"|C001|1|"}},
        {"I010", {"|I010|G|9.00|"}},
        {"I030", {"|I030|TERMO DE ABERTURA|7|" + u("Livro Diário (Completo, sem escrituração auxiliar)").leftJustified(80) + "|" + total + "|EMPRESA TESTE|35300000001|11222333000181|10012020||SAO PAULO|31122024|"}},
        // Every month, those without movement too.
        {"I150", {"|I150|01012024|31012024|", "|I150|01022024|29022024|", "|I150|01032024|31032024|", "|I150|01042024|30042024|", "|I150|01052024|31052024|", "|I150|01062024|30062024|", "|I150|01072024|31072024|", "|I150|01082024|31082024|", "|I150|01092024|30092024|", "|I150|01102024|31102024|", "|I150|01112024|30112024|", "|I150|01122024|31122024|"}},
        {"I200", {"|I200|L1|10012024|100|N||", "|I200|L1 1|11012024|50|N||", "|I200|L2|05022024|30,5|N||", "|I200|LE|31122024|100|E||"}},
        {"I350", {"|I350|31122024|"}},
        {"I355", {"|I355|3.1.1.01.00001 ||100|C|"}},
        {"J005", {"|J005|01012024|31122024|1||"}},
        {"J900", {"|J900|TERMO DE ENCERRAMENTO|7|" + u("Livro Diário (Completo, sem escrituração auxiliar)").leftJustified(80) + "|EMPRESA TESTE|" + total + "|01012024|31122024|"}},
        {"J930", {"|J930|JOSE CONTADOR|11144477735|Contador|900|SP123456|c@x.com|1133334444|SP|SP/2024/001|30062025|N|", "|J930|MARIA DIRETORA|52998224725|Diretor|203||m@x.com|||||S|"}},
        {"9999", {"|9999|" + total + "|"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(LinhasDoRegistro(l, c.registro), c.esperado) << c.registro;

    // Entries: lines grouped by sign then account; histories joined, the empty one written plainly.
    const QStringList i250 = LinhasDoRegistro(l, "I250");
    ASSERT_EQ(i250.size(), 8);
    EXPECT_EQ(i250[0], "|I250|3.1.1.01.00001 ||100|C|L1        00002||SEM HISTORICO||");
    EXPECT_EQ(i250[1], "|I250|1.1.1.01.00001 ||100|D|L1        00001||VENDA A VISTA ||");
    EXPECT_EQ(i250[3], "|I250|1.1.1.01.00002 ||50|D|L1        00003||ABC 12345678901234567890123456789012345678901234567890||");
    EXPECT_EQ(i250[5], "|I250|1.1.1.01.00001 ||30,5|D|L2        00001||SEM HISTORICO||");
    // The chart: grade by grade, each account's parent by the grade lengths, I052 for analytic ones.
    const QStringList i050 = LinhasDoRegistro(l, "I050");
    ASSERT_EQ(i050.size(), 16);
    EXPECT_EQ(i050[0], "|I050|31122024|01|S|1|1              ||" + QString("ATIVO").leftJustified(50) + "|");
    EXPECT_EQ(i050[12], "|I050|31122024|01|A|5|1.1.1.01.00001 |1.1.1.01       |" + QString("CAIXA").leftJustified(50) + "|");
    EXPECT_EQ(LinhasDoRegistro(l, "I052").value(0), "|I052||1.1.1.01       |");
    // Balance sheet over the period: the cash account from 0 to 80,50 debit.
    EXPECT_TRUE(LinhasDoRegistro(l, "J100").contains("|J100|1.1.1.01       |D|4|1.1.1          |A|CAIXA E BANCOS|0|D|130,5|D||"))
        << LinhasDoRegistro(l, "J100").join('\n').toStdString();
}

// Each book kind carries its own records; every file passes the tables.
TEST_F(Ecd, EachBookKindWritesItsRecordsOnly) {
    struct Caso {
        LivroEcd livro;
        QStringList tem, naoTem;
    };
    const Caso casos[] = {
        {LivroEcd::G, {"C001", "I200", "I250", "I350", "J100"}, {"I012", "I015", "I300", "I550"}},
        {LivroEcd::R, {"C001", "I012", "I015", "I200", "I350"}, {"I300", "I550"}},
        {LivroEcd::A, {"I015", "I200"}, {"C001", "C990", "I350", "J005", "I052"}},
        // The year-end book B carries the result before closing and the statements.
        {LivroEcd::B, {"C001", "I015", "I300", "I310", "I350", "I355", "J005", "J100", "J150"}, {"I200"}},
        {LivroEcd::Z, {"I012", "I015", "I500", "I510", "I550", "I555"}, {"C001", "C990", "I200", "I300", "I052"}},
    };
    // The terms of the books each kind refers to.
    db_.db().execute("INSERT INTO TERMOABERTURA (CodigoEmp, TipoArquivo, Numero, Inicio, Termino, NomeArquivo, EnviadoSped)"
                     " VALUES ('01', '1', '1', '2024-01-01 00:00:00', '2024-12-31 00:00:00', ?, 'S'),"
                     " ('01', '2', '2', '2024-01-01 00:00:00', '2024-12-31 00:00:00', ?, 'N'),"
                     " ('01', '3', '3', '2024-01-01 00:00:00', '2024-12-31 00:00:00', ?, 'S'),"
                     " ('01', '4', '4', '2024-01-01 00:00:00', '2024-12-31 00:00:00', ?, 'N')",
                     {QString(40, 'A'), QString(40, 'B'), QString(40, 'C'), QString(40, 'D')});
    for (const Caso& c : casos) {
        SCOPED_TRACE(LetraLivroEcd(c.livro).toLatin1());
        const QStringList l = gera(parametros(c.livro));
        for (const QString& r : c.tem) EXPECT_FALSE(LinhasDoRegistro(l, r).isEmpty()) << r.toStdString();
        for (const QString& r : c.naoTem) EXPECT_TRUE(LinhasDoRegistro(l, r).isEmpty()) << r.toStdString();
    }
}

TEST_F(Ecd, WhatIsMissingRefusesTheFileBeforeWriting) {
    struct Caso {
        const char* sql;
        const char* falta;
    };
    const Caso casos[] = {
        {"DELETE FROM GRLAMUNI", "Código IBGE do município"},
        {"UPDATE GRLAMUNI SET COD_MUNIC_IBGE = NULL", "Código IBGE do município"},
        {"DELETE FROM PARAMCONTABIL", "Parâmetros contábeis"},
        {"UPDATE PARAMCONTABIL SET QUALASSINANTE = '999'", "Qualificação do contador"},
        // The accountant's J930 without its e-mail, which the authority's validation requires.
        {"UPDATE PARAMCONTABIL SET EMAILCONTADOR = NULL", "E-mail do contador JOSE CONTADOR"},
        {"UPDATE PARAMCONTABIL SET EMAILCONTADOR = '   '", "E-mail do contador JOSE CONTADOR"},
        {"UPDATE LOTEHISTORICO SET HISTORICO = 'PAGO \xe2\x82\xac 10' WHERE CODIGOLOTE = 'L2'", "I250 (lote L2, linha 00001)"},
        // The period's batches all open (left out, or undone since the window's
        // check): a book without entries.
        {"UPDATE LOTECONTABIL SET PROCESSADO = 'N'",
         "Não existem lançamentos contábeis para o período informado. Verifique e corrija."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        db::Transaction t(db_.db());
        db_.db().execute(u(c.sql));
        recusado(parametros(), u(c.falta));
    }
}

// A failure while writing leaves no file and the term unmarked; marking comes after.
TEST_F(Ecd, AFailedWriteLeavesNoFileAndTheTermUnmarked) {
    const QString caminho = dir_.filePath("nao/existe/ecd.txt");
    EXPECT_THROW(GeraArquivoEcd(db_.db(), parametros(), caminho), ErroRegistro);
    EXPECT_FALSE(QFile::exists(caminho));
    auto marca = [&] {
        db::Cursor c = db_.db().cursor("SELECT ENVIADOSPED, MATRICULAGER FROM TERMOABERTURA WHERE CODIGOEMP = '01'");
        c.next();
        return c.field(0).toString().trimmed() + "/" + c.field(1).toString().trimmed();
    };
    EXPECT_EQ(marca(), "N/");
    MarcaTermoEcd(db_.db(), parametros(), "ANA", QDate(2025, 3, 1));
    EXPECT_EQ(marca(), "S/ANA");
}

// A disk full before the book or filling while it is written: the failure
// names the disk and the file, and the earlier book stays whole.
TEST_F(Ecd, AFullDiskKeepsTheEarlierBookAndSaysSo) {
    if (!test::ConfereDiscoCheio({"ecd.txt"}, {0, 4}, [&](const QString& pasta) {
            GeraArquivoEcd(db_.db(), parametros(), pasta + "/ecd.txt");
        }))
        GTEST_SKIP() << "no small file system can be mounted here (root only)";
}

// The temporary folder full while the book is written: the failure names that
// folder (the user chose neither it nor the working file in it), and the
// earlier book stays whole.
TEST_F(Ecd, AFullTemporaryFolderIsNamed) {
    QTemporaryDir temporaria;
    test::DiscoPequeno disco(temporaria.path(), 1024);
    if (!disco.ok()) GTEST_SKIP() << "no small file system can be mounted here (root only)";
    const QString caminho = dir_.filePath("ecd.txt");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("antigo\r\n") > 0);
    }
    const QByteArray antes = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
    disco.enche(0);
    QString falha;
    try {
        GeraArquivoEcd(db_.db(), parametros(), caminho);
    } catch (const ErroRegistro& e) {
        falha = e.texto();
    }
    disco.esvazia();
    if (antes.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", antes);
    EXPECT_EQ(falha, QString::fromUtf8("O disco está cheio: a pasta temporária %1 não tem espaço para o arquivo de "
                                       "trabalho. Libere espaço nessa pasta e tente de novo.")
                         .arg(QDir::toNativeSeparators(temporaria.path())));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "antigo\r\n");
}

// Across a year end: a book holds one calendar year, so the ledger's and the
// balance sheet's periods across two are refused before writing, every book kind.
TEST_F(Ecd, APeriodAcrossAYearEndIsRefused) {
    db_.db().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA,"
                     " DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'L2', '00003', '1110100001', '2025-01-20 00:00:00', 7, 'D'),"
                     " ('01', '001', 'L2', '00004', '2110100001', '2025-01-20 00:00:00', 7, 'C')");
    for (LivroEcd livro : {LivroEcd::Z, LivroEcd::G}) {
        ParametrosEcd p = parametros(livro);
        p.inicio = livro == LivroEcd::Z ? QDate(2024, 7, 1) : QDate(2024, 2, 1);
        p.fim = livro == LivroEcd::Z ? QDate(2025, 6, 30) : QDate(2025, 1, 31);
        recusado(p, u("Data inicial e data final deverão ser do mesmo ano: o arquivo é de um só ano-calendário "
                      "(2024 a 2025). Verifique e corrija."));
    }
}

// Each layout names its records' fields as its manual does.
TEST(LeiautesEcd, EachRecordsFieldsAreTheManualsFields) {
    for (int n : LeiautesEcd()) {
        SCOPED_TRACE(n);
        const LeiauteEcd& l = LeiauteEcdNumero(n);
        const test::VerificadorLeiaute v = test::VerificadorLeiaute::Ecd(QString::number(n));
        ASSERT_TRUE(v.carregado()) << v.erro().toStdString();
        EXPECT_EQ(l.versao, QString("%1.00").arg(n));
        for (auto i = l.campos.cbegin(); i != l.campos.cend(); ++i) {
            const test::RegistroLeiaute* r = v.registro(i.key());
            ASSERT_NE(r, nullptr) << i.key().toStdString();
            QStringList nomes;
            for (size_t k = 1; k < r->campos.size(); ++k) nomes << r->campos[k].nome;
            EXPECT_EQ(i.value(), nomes) << i.key().toStdString();
            EXPECT_TRUE(l.registros.contains(i.key())) << i.key().toStdString();
        }
    }
    EXPECT_THROW(LeiauteEcdNumero(0), std::out_of_range);
}

// The signers' fields asked for before writing, one table per layout: every
// J930 field its record table requires that the registers fill (not the code,
// the qualification's code nor the legal-responsible mark, which the program
// writes), the CPF of layouts 1 to 4 (whose table leaves the mark blank), and
// the accountant's CRC, its state, e-mail and telephone wherever J930 has them.
TEST(LeiautesEcd, TheSignersFieldsAskedForAreThoseTheirRecordRequires) {
    const QStringList doPrograma = {"REG", "COD_ASSIN", "IND_RESP_LEGAL"},
                      doContador = {"IND_CRC", "EMAIL", "FONE", "UF_CRC"};
    for (int n : LeiautesEcd()) {
        SCOPED_TRACE(n);
        const test::VerificadorLeiaute v = test::VerificadorLeiaute::Ecd(QString::number(n));
        const test::RegistroLeiaute* j930 = v.registro("J930");
        ASSERT_NE(j930, nullptr);
        QStringList esperados;
        for (const test::CampoLeiaute& c : j930->campos)
            if ((c.obrigatorio && !doPrograma.contains(c.nome)) || c.nome == "IDENT_CPF" || doContador.contains(c.nome))
                esperados << c.nome;
        QStringList pedidos;
        for (const CampoSignatarioEcd& c : CamposExigidosSignatariosEcd(n)) {
            pedidos << c.campo;
            EXPECT_EQ(c.soContador, doContador.contains(c.campo)) << c.campo;
        }
        EXPECT_EQ(pedidos, esperados);
    }
}

// Block 9's list of layouts 6 and 5: J200 between J150 and J210, no J932;
// layout 7's the other way round.
TEST(LeiautesEcd, TheOlderLayoutsListJ200AndNoJ932) {
    const QStringList seis = QString("0000 0001 0007 0020 0035 0150 0180 0990 I001 I010 I012 I015 I020 I030 I050 I051 "
                                     "I052 I075 I100 I150 I151 I155 I157 I200 I250 I300 I310 I350 I355 I500 I510 I550 "
                                     "I555 I990 J001 J005 J100 J150 J200 J210 J215 J800 J801 J900 J930 J935 J990 K001 "
                                     "K030 K100 K110 K115 K200 K210 K300 K310 K315 K990 9001 9900 9990 9999")
                                 .split(' ');
    ASSERT_EQ(seis.size(), 62);
    EXPECT_EQ(LeiauteEcdNumero(6).registros, seis);
    EXPECT_EQ(LeiauteEcdNumero(5).registros, seis);
    QStringList sete = seis;
    sete.replace(sete.indexOf("J200"), "J932");
    sete.move(sete.indexOf("J932"), sete.indexOf("J935") - 1);
    EXPECT_EQ(LeiauteEcdNumero(7).registros, sete);
}

// One ledger in layouts 8 and 9, book by book: the files differ in the version only.
TEST_F(Ecd, LayoutEightDiffersFromNineInItsVersionOnly) {
    db_.db().execute("INSERT INTO TERMOABERTURA (CodigoEmp, TipoArquivo, Numero, Inicio, Termino, NomeArquivo, EnviadoSped)"
                     " VALUES ('01', '1', '1', '2024-01-01 00:00:00', '2024-12-31 00:00:00', ?, 'S'),"
                     " ('01', '2', '2', '2024-01-01 00:00:00', '2024-12-31 00:00:00', ?, 'N'),"
                     " ('01', '3', '3', '2024-01-01 00:00:00', '2024-12-31 00:00:00', ?, 'S'),"
                     " ('01', '4', '4', '2024-01-01 00:00:00', '2024-12-31 00:00:00', ?, 'N')",
                     {QString(40, 'A'), QString(40, 'B'), QString(40, 'C'), QString(40, 'D')});
    for (LivroEcd livro : {LivroEcd::G, LivroEcd::R, LivroEcd::A, LivroEcd::B, LivroEcd::Z}) {
        SCOPED_TRACE(LetraLivroEcd(livro).toLatin1());
        ParametrosEcd p = parametros(livro);
        p.auditorNome = "AUDITORES SA";
        p.auditorDocumento = "11222333000181";
        const QStringList nove = gera(p);
        p.leiaute = 8;
        const QStringList oito = gera(p);
        ASSERT_EQ(oito.size(), nove.size());
        for (int i = 0; i < oito.size(); ++i) {
            if (nove[i].startsWith("|I010|")) {
                EXPECT_EQ(oito[i], "|I010|" + QString(LetraLivroEcd(livro)) + "|8.00|");
            } else EXPECT_EQ(oito[i], nove[i]);
        }
    }
}

// Layout 7 is layout 8 without block C and 0000's last three fields: every
// book kind passes its manual, and the other lines are layout 8's.
TEST_F(Ecd, LayoutSevenDropsBlockCAndTheNewOpeningFields) {
    for (LivroEcd livro : {LivroEcd::G, LivroEcd::R, LivroEcd::A, LivroEcd::B, LivroEcd::Z}) {
        SCOPED_TRACE(LetraLivroEcd(livro).toLatin1());
        ParametrosEcd p = parametros(livro);
        p.auditorNome = "AUDITORES SA";
        p.auditorDocumento = "11222333000181";
        p.leiaute = 8;
        const QStringList oito = gera(p);
        p.leiaute = 7;
        const QStringList sete = gera(p);
        EXPECT_EQ(LinhasDoRegistro(sete, "0000"),
                  QStringList{"|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|1|0||0|0||N|N|"});
        EXPECT_EQ(LinhasDoRegistro(sete, "I010"), QStringList{"|I010|" + QString(LetraLivroEcd(livro)) + "|7.00|"});
        EXPECT_TRUE(sete.filter(QRegularExpression("^\\|(9900\\|)?C")).isEmpty());
        // Books G, R and B: two lines fewer (C001, C990) and their two 9900 lines.
        ASSERT_EQ(sete.size(), oito.size() - (QString("GRB").contains(LetraLivroEcd(livro)) ? 4 : 0));
        // J150 of layout 7 carries the period's value alone.
        const QRegularExpression total("^\\|(I030|J900|J150|9900\\|9900|9990|9999)\\|");
        for (const QString& linha : sete)
            if (!linha.startsWith("|0000|") && !linha.startsWith("|I010|") && !total.match(linha).hasMatch()) {
                EXPECT_TRUE(oito.contains(linha)) << linha.toStdString();
            }
    }
}

// Layouts 6 and 5: the older forms of I200, J100, J150, J930 and J935, no
// J932 for a substitute book; layout 5 is layout 6 with its version and
// without the note fields.
TEST_F(Ecd, LayoutsSixAndFiveWriteTheOlderRecordForms) {
    db_.db().execute("INSERT INTO TFRegEspecifico (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo,"
                     " Sequencia, CodigoContaAgl, Total, Grau, Descricao, Valor, TipoValor, Sinal, ValorAnt,"
                     " TipoValorAnt) VALUES"
                     " ('01', '001', 'SPEDC', '00', 'J150', '202412', '0001', '3.01', 'N', '1', 'RECEITAS', 100, 'R',"
                     " 'C', 80, 'D'),"
                     " ('01', '001', 'SPEDC', '00', 'J150', '202412', '0002', '3.02', 'N', '1', 'CUSTOS', 100, 'D',"
                     " 'C', 0, NULL)");
    db_.db().execute("INSERT INTO TFRegEspecificoD (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo,"
                     " Sequencia, CodigoConta) VALUES ('01', '001', 'SPEDC', '00', 'J150', '202412', '0001', '3110100001')");
    db_.db().execute("UPDATE PARAMCONTABIL SET SEQCRCCONTADOR = 'SP/123456/O' WHERE CODIGOEMP = '01'");
    // A group column that disagrees with the code (the liability branch filed
    // as assets, each account as its superior): these layouts' balance sheet
    // goes by the code's first digit.
    db_.db().execute("UPDATE PLANODETALHE SET GRUPO = 'Ativo' WHERE CODIGOCONTA LIKE '2%'");
    ParametrosEcd p = parametros();
    substituto(p);
    p.auditorNome = "AUDITORES SA";
    p.auditorRegistro = "CVM123";
    p.leiaute = 6;
    const QStringList seis = gera(p);
    p.leiaute = 5;
    const QStringList cinco = gera(p);
    for (const QStringList* l : {&seis, &cinco}) {
        const bool nota = l == &seis;
        SCOPED_TRACE(nota ? "6" : "5");
        EXPECT_EQ(LinhasDoRegistro(*l, "I200"), (QStringList{"|I200|L1|10012024|100|N|", "|I200|L1 1|11012024|50|N|",
                                                             "|I200|L2|05022024|30,5|N|", "|I200|LE|31122024|100|E|"}));
        const QString fim = nota ? "|" : "";
        for (const QString& j100 : {"|J100|1.1.1.01       |4|A|CAIXA E BANCOS|130,5|D|0|D|" + fim,
                                    "|J100|2              |1|P|PASSIVO|130,5|C|0|D|" + fim,
                                    "|J100|2.1.1.01       |4|P|NACIONAIS|130,5|C|0|D|" + fim})
            EXPECT_TRUE(LinhasDoRegistro(*l, "J100").contains(j100)) << j100.toStdString() << "\n"
                                                                     << LinhasDoRegistro(*l, "J100").join('\n').toStdString();
        EXPECT_EQ(LinhasDoRegistro(*l, "J150"),
                  (QStringList{"|J150|3.01|1|RECEITAS|100|R|80|D|" + fim, "|J150|3.02|1|CUSTOS|100|D|||" + fim}));
        // The accountant's line without the CRC date, though the sequence is filled.
        EXPECT_EQ(LinhasDoRegistro(*l, "J930").value(0),
                  "|J930|JOSE CONTADOR|11144477735|Contador|900|SP123456|c@x.com|1133334444|SP|SP/123456/O||N|");
        EXPECT_TRUE(LinhasDoRegistro(*l, "J932").isEmpty());
        EXPECT_EQ(LinhasDoRegistro(*l, "J935"), QStringList{"|J935|AUDITORES SA|CVM123|"});
    }
    // Layout 7 takes the group from the column, where an account's group is
    // its superior's (the check refuses any other): the chart's own again. Its
    // statement has one line of level 1 (layouts 7 to 9), a total: the costs
    // go under the result.
    db_.db().execute("UPDATE PLANODETALHE SET GRUPO = 'Passivo' WHERE CODIGOCONTA LIKE '2%'");
    // The sales under the costs' line, each line their balance.
    db_.db().execute("UPDATE TFRegEspecifico SET Grau = '2', CodigoContaAglSup = '3.01', Valor = 100, Sinal = 'C', "
                     "TipoValor = 'R' WHERE Sequencia = '0002'");
    db_.db().execute("UPDATE TFRegEspecifico SET Total = 'S' WHERE Sequencia = '0001'");
    db_.db().execute("UPDATE TFRegEspecificoD SET Sequencia = '0002'");
    p.leiaute = 7;
    p.auditorNome = "AUDITORES SA";
    p.auditorDocumento = "11222333000181";
    EXPECT_TRUE(LinhasDoRegistro(gera(p), "J100").contains("|J100|2.1.1.01       |D|4|2.1.1          |P|NACIONAIS|0|D|130,5|C||"));
    ASSERT_EQ(cinco.size(), seis.size());
    for (int i = 0; i < seis.size(); ++i) {
        if (seis[i].startsWith("|I010|")) {
            EXPECT_EQ(cinco[i], "|I010|G|5.00|");
        } else if (seis[i].startsWith("|J801|")) {
            // Layout 5's verification term gives no reason.
            EXPECT_EQ(cinco[i], QString(seis[i]).replace("|002|", "|"));
        } else if (!seis[i].startsWith("|J100|") && !seis[i].startsWith("|J150|")) {
            EXPECT_EQ(cinco[i], seis[i]);
        }
    }
}

// The balance sheet is the accounts of its groups: an asset or liability
// account coded otherwise (memorandum accounts under 6 and 7, their groups
// chosen in the chart) is aggregated (I052) and shown in J100 on its side, as
// its I050 nature says; the book passes the check.
TEST_F(Ecd, TheBalanceSheetTakesTheAccountsOfItsGroupsWhateverTheirCodes) {
    executaSql({"INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO) VALUES"
                " ('01', '001', '6', 'BENS DE TERCEIROS', '1', 'Ativo', 'N'), ('01', '001', '61', 'EM PODER', '2', 'Ativo', 'N'),"
                " ('01', '001', '611', 'CONSIGNADOS', '3', 'Ativo', 'N'), ('01', '001', '61101', 'MERCADORIAS', '4', 'Ativo', 'N'),"
                " ('01', '001', '6110100001', 'CONSIGNACAO A', '5', 'Ativo', 'N'),"
                " ('01', '001', '7', 'TERCEIROS', '1', 'Passivo', 'N'), ('01', '001', '71', 'CONSIGNANTES', '2', 'Passivo', 'N'),"
                " ('01', '001', '711', 'A DEVOLVER', '3', 'Passivo', 'N'), ('01', '001', '71101', 'MERCADORIAS', '4', 'Passivo', 'N'),"
                " ('01', '001', '7110100001', 'CONSIGNANTE A', '5', 'Passivo', 'N')",
                "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                " ('01', '001', 'G1', 'S', 'N')",
                "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
                " DATALANCAMENTO, VALOR, SINAL) VALUES"
                " ('01', '001', 'G1', '00001', '6110100001', 'RM1', '2024-12-10 00:00:00', 20, 'D'),"
                " ('01', '001', 'G1', '00002', '7110100001', 'RM1', '2024-12-10 00:00:00', 20, 'C')",
                "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO)"
                " VALUES ('01', '001', 'G1', '00001', '001', 'CONSIGNACAO'), ('01', '001', 'G1', '00002', '001', 'CONSIGNACAO')",
                // What the batch's effectuation writes: its month's rows.
                "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) VALUES"
                " ('01', '001', '6110100001', '2024-12-01 00:00:00', 0, 20, 0),"
                " ('01', '001', '7110100001', '2024-12-01 00:00:00', 0, 0, 20)"});
    for (int leiaute : {9, 8, 7}) {
        SCOPED_TRACE(leiaute);
        ParametrosEcd p = parametros();
        p.leiaute = leiaute;
        const QStringList l = gera(p);
        // Each memorandum account's I050 with its nature, and its I052 right under it.
        const auto i050 = [&](const char* inicio) {
            for (qsizetype i = 0; i < l.size(); ++i)
                if (l[i].startsWith(QString::fromLatin1(inicio))) return i;
            return qsizetype(-1);
        };
        const qsizetype ativo = i050("|I050|31122024|01|A|5|6.1.1.01.00001 |"), passivo = i050("|I050|31122024|02|A|5|7.1.1.01.00001 |");
        ASSERT_GE(ativo, 0);
        ASSERT_GE(passivo, 0);
        EXPECT_EQ(l.value(ativo + 1), "|I052||6.1.1.01       |");
        EXPECT_EQ(l.value(passivo + 1), "|I052||7.1.1.01       |");
        const QStringList j100 = LinhasDoRegistro(l, "J100");
        for (const char* linha : {"|J100|6              |T|1||A|BENS DE TERCEIROS|0|D|20|D|", "|J100|7              |T|1||P|TERCEIROS|0|D|20|C|",
                                  "|J100|6.1.1.01       |D|4|6.1.1          |A|MERCADORIAS|0|D|20|D|"})
            EXPECT_EQ(j100.filter(QString::fromLatin1(linha)).size(), 1) << linha << "\n"
                                                                         << j100.join('\n').toStdString();
    }
}

// A substitute book's substitution term is signed by the accountant responsible
// for the verification term, code 910 whatever the accountant's own code is:
// the checker refuses any other.
TEST_F(Ecd, ASubstituteBookSignsItsSubstitutionTermAs910) {
    for (int leiaute : {9, 8, 7}) {
        SCOPED_TRACE(leiaute);
        ParametrosEcd p = parametros();
        p.leiaute = leiaute;
        substituto(p, 2);
        const QStringList l = gera(p);
        const QStringList j932 = LinhasDoRegistro(l, "J932");
        EXPECT_EQ(j932, QStringList{"|J932|JOSE CONTADOR|11144477735|Contador|910|SP123456|c@x.com|1133334444|SP|"
                                    "SP/2024/001|30062025|"});
        EXPECT_EQ(LinhasDoRegistro(l, "J930").value(0).section('|', 5, 5), "900");
        QStringList outra = l;
        outra.replaceInStrings("|Contador|910|", "|Contador|900|");
        const QStringList faltas =
            test::VerificadorLeiaute::Ecd(QString::number(leiaute)).verifica((outra.join("\r\n") + "\r\n").toLatin1());
        EXPECT_EQ(faltas.filter("COD_ASSIN_T").size(), 1) << faltas.join('\n').toStdString();
    }
}

// One ledger written in layouts 8, 7, 6 and 5, each file against the next newer
// one's: the lines that differ are those its descriptor changes ("-" the newer
// layout's line, "+" the older's), in file order. The lines that carry counts
// differ with them and are left to the checker, which reads every file.
TEST_F(Ecd, EachOlderLayoutDiffersFromTheNextNewerWhereItsDescriptorSays) {
    db_.db().execute("INSERT INTO TFRegEspecifico (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo,"
                     " Sequencia, CodigoContaAgl, Total, Grau, CodigoContaAglSup, Descricao, Valor, TipoValor, Sinal,"
                     " ValorAnt, SinalAnt, TipoValorAnt, NotaRef) VALUES"
                     " ('01', '001', 'SPEDC', '00', 'J150', '202412', '0001', '3.01', 'S', '1', '', 'RECEITAS', 100,"
                     " 'R', 'C', 80, 'C', 'D', 'N1'),"
                     " ('01', '001', 'SPEDC', '00', 'J150', '202412', '0002', '3.01.1', 'N', '2', '3.01', 'VENDAS',"
                     " 100, 'R', 'C', 0, NULL, NULL, NULL)");
    // The sales account is aggregated in its detail line, as every result account must be.
    db_.db().execute("INSERT INTO TFRegEspecificoD (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo,"
                     " Sequencia, CodigoConta) VALUES ('01', '001', 'SPEDC', '00', 'J150', '202412', '0002', '3110100001')");
    db_.db().execute("INSERT INTO Unidade (CodigoEmp, Codigo, Nome, Cidade, Estado, CGC) VALUES"
                     " ('01', 'U1', 'MATRIZ', 'SAO PAULO', 'SP', '11222333000181'),"
                     " ('01', 'U2', 'FILIAL', 'SAO PAULO', 'SP', '11222333000262')");
    ParametrosEcd p = parametros();
    substituto(p);
    p.auditorNome = "AUDITORES SA";
    p.auditorDocumento = "11222333000181";
    p.auditorRegistro = "CVM123";
    p.descentralizada = true;
    p.mudancaPlano = true;
    const QRegularExpression conta("^\\|(I030|J900|.990|9900|9999)\\|");
    auto difere = [&](const QStringList& novo, const QStringList& antigo) {
        QStringList d, resto = antigo;
        for (const QString& l : novo)
            if (!conta.match(l).hasMatch() && !resto.removeOne(l)) d << "-" + l;
        for (const QString& l : resto)
            if (!conta.match(l).hasMatch()) d << "+" + l;
        return d;
    };
    struct Caso {
        int leiaute;
        QStringList diferencas;
    };
    const Caso casos[] = {
        {7,
         {"-|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|1|1|AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA|0|0||N|N|1|1||",
          "-|0020|0|11222333000262|SP||3550308|||",
          "-|C001|1|",
          "-|I010|G|8.00|",
          "-|J150|0001|3.01|T|1||RECEITAS|80|C|100|C|R|N1|",
          "-|J150|0002|3.01.1|D|2|3.01|VENDAS|0||100|C|R||",
          "+|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|1|1|AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA|0|0||N|N|",
          "+|I010|G|7.00|",
          "+|J150|3.01|T|1||RECEITAS|100|C|R|N1|",
          "+|J150|3.01.1|D|2|3.01|VENDAS|100|C|R||"}},
        {6,
         {"-|I010|G|7.00|",
          "-|I200|L1|10012024|100|N||",
          "-|I200|L1 1|11012024|50|N||",
          "-|I200|L2|05022024|30,5|N||",
          "-|I200|LE|31122024|100|E||",
          "-|J100|1              |T|1||A|ATIVO|0|D|130,5|D||",
          "-|J100|1.1            |T|2|1              |A|CIRCULANTE|0|D|130,5|D||",
          "-|J100|1.1.1          |T|3|1.1            |A|DISPONIVEL|0|D|130,5|D||",
          "-|J100|1.1.1.01       |D|4|1.1.1          |A|CAIXA E BANCOS|0|D|130,5|D||",
          "-|J100|2              |T|1||P|PASSIVO|0|D|130,5|C||",
          "-|J100|2.1            |T|2|2              |P|CIRCULANTE|0|D|130,5|C||",
          "-|J100|2.1.1          |T|3|2.1            |P|FORNECEDORES|0|D|130,5|C||",
          "-|J100|2.1.1.01       |D|4|2.1.1          |P|NACIONAIS|0|D|130,5|C||",
          "-|J150|3.01|T|1||RECEITAS|100|C|R|N1|",
          "-|J150|3.01.1|D|2|3.01|VENDAS|100|C|R||",
          "-|J930|JOSE CONTADOR|11144477735|Contador|900|SP123456|c@x.com|1133334444|SP|SP/2024/001|30062025|N|",
          "-|J932|JOSE CONTADOR|11144477735|Contador|910|SP123456|c@x.com|1133334444|SP|SP/2024/001|30062025|",
          "-|J935|11222333000181|AUDITORES SA|CVM123|",
          "+|I010|G|6.00|",
          "+|I200|L1|10012024|100|N|",
          "+|I200|L1 1|11012024|50|N|",
          "+|I200|L2|05022024|30,5|N|",
          "+|I200|LE|31122024|100|E|",
          "+|J100|1              |1|A|ATIVO|130,5|D|0|D||",
          "+|J100|1.1            |2|A|CIRCULANTE|130,5|D|0|D||",
          "+|J100|1.1.1          |3|A|DISPONIVEL|130,5|D|0|D||",
          "+|J100|1.1.1.01       |4|A|CAIXA E BANCOS|130,5|D|0|D||",
          "+|J100|2              |1|P|PASSIVO|130,5|C|0|D||",
          "+|J100|2.1            |2|P|CIRCULANTE|130,5|C|0|D||",
          "+|J100|2.1.1          |3|P|FORNECEDORES|130,5|C|0|D||",
          "+|J100|2.1.1.01       |4|P|NACIONAIS|130,5|C|0|D||",
          "+|J150|3.01|1|RECEITAS|100|R|80|D|N1|",
          "+|J150|3.01.1|2|VENDAS|100|R||||",
          "+|J930|JOSE CONTADOR|11144477735|Contador|900|SP123456|c@x.com|1133334444|SP|SP/2024/001||N|",
          "+|J935|AUDITORES SA|CVM123|"}},
        {5,
         {"-|I010|G|6.00|",
          "-|J100|1              |1|A|ATIVO|130,5|D|0|D||",
          "-|J100|1.1            |2|A|CIRCULANTE|130,5|D|0|D||",
          "-|J100|1.1.1          |3|A|DISPONIVEL|130,5|D|0|D||",
          "-|J100|1.1.1.01       |4|A|CAIXA E BANCOS|130,5|D|0|D||",
          "-|J100|2              |1|P|PASSIVO|130,5|C|0|D||",
          "-|J100|2.1            |2|P|CIRCULANTE|130,5|C|0|D||",
          "-|J100|2.1.1          |3|P|FORNECEDORES|130,5|C|0|D||",
          "-|J100|2.1.1.01       |4|P|NACIONAIS|130,5|C|0|D||",
          "-|J150|3.01|1|RECEITAS|100|R|80|D|N1|",
          "-|J150|3.01.1|2|VENDAS|100|R||||",
          u("-|J801|001|Termo de Verificação para Fins de Substituição|002||{\\rtf1\\ansi Termo\\'7cA B}|J801FIM|"),
          "+|I010|G|5.00|",
          "+|J100|1              |1|A|ATIVO|130,5|D|0|D|",
          "+|J100|1.1            |2|A|CIRCULANTE|130,5|D|0|D|",
          "+|J100|1.1.1          |3|A|DISPONIVEL|130,5|D|0|D|",
          "+|J100|1.1.1.01       |4|A|CAIXA E BANCOS|130,5|D|0|D|",
          "+|J100|2              |1|P|PASSIVO|130,5|C|0|D|",
          "+|J100|2.1            |2|P|CIRCULANTE|130,5|C|0|D|",
          "+|J100|2.1.1          |3|P|FORNECEDORES|130,5|C|0|D|",
          "+|J100|2.1.1.01       |4|P|NACIONAIS|130,5|C|0|D|",
          "+|J150|3.01|1|RECEITAS|100|R|80|D|",
          "+|J150|3.01.1|2|VENDAS|100|R|||",
          u("+|J801|001|Termo de Verificação para Fins de Substituição||{\\rtf1\\ansi Termo\\'7cA B}|J801FIM|")}},
    };
    p.leiaute = 8;
    QStringList novo = gera(p);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute);
        p.leiaute = c.leiaute;
        const QStringList antigo = gera(p);
        EXPECT_EQ(difere(novo, antigo).join("\n").toStdString(), c.diferencas.join("\n").toStdString());
        novo = antigo;
    }
}

// A whole auxiliary ledger (book Z) of layout 7: the chart without I052, the
// balances, the declared columns and the lines per account and month, the
// journal's records absent.
TEST_F(Ecd, TheAuxiliaryLedgerZOfLayoutSevenWhole) {
    db_.db().execute("INSERT INTO TERMOABERTURA (CodigoEmp, TipoArquivo, Numero, Inicio, Termino, Autenticado,"
                     " EnviadoSped) VALUES ('01', '4', '9', '2024-01-01 00:00:00', '2024-12-31 00:00:00', 'N', 'N')");
    ParametrosEcd p = parametros(LivroEcd::Z);
    p.leiaute = 7;
    p.numeroTermo = "9";
    const QStringList l = gera(p);
    QStringList esperado = {
        "|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|1|0||0|0||N|N|",
        "|0001|0|",
        "|0007|00||",
        "|0990|4|",
        "|I001|0|",
        "|I010|Z|7.00|",
        // The book of balance sheets it refers to, with the accounts it carries.
        "|I012|83|Livro Balancetes Diários e Balanços                                             |1||",
        "|I015|1.1.1.01.00001 |",
        "|I015|1.1.1.01.00002 |",
        "|I015|2.1.1.01.00001 |",
        "|I015|3.1.1.01.00001 |",
        "|I030|TERMO DE ABERTURA|9|Razão Auxiliar                                                                  |148|EMPRESA TESTE|35300000001|11222333000181|10012020||SAO PAULO|31122024|",
        "|I050|31122024|01|S|1|1              ||ATIVO                                             |",
        "|I050|31122024|02|S|1|2              ||PASSIVO                                           |",
        "|I050|31122024|04|S|1|3              ||RESULTADO                                         |",
        "|I050|31122024|01|S|2|1.1            |1              |CIRCULANTE                                        |",
        "|I050|31122024|02|S|2|2.1            |2              |CIRCULANTE                                        |",
        "|I050|31122024|04|S|2|3.1            |3              |RECEITAS                                          |",
        "|I050|31122024|01|S|3|1.1.1          |1.1            |DISPONIVEL                                        |",
        "|I050|31122024|02|S|3|2.1.1          |2.1            |FORNECEDORES                                      |",
        "|I050|31122024|04|S|3|3.1.1          |3.1            |VENDAS                                            |",
        "|I050|31122024|01|S|4|1.1.1.01       |1.1.1          |CAIXA E BANCOS                                    |",
        "|I050|31122024|02|S|4|2.1.1.01       |2.1.1          |NACIONAIS                                         |",
        "|I050|31122024|04|S|4|3.1.1.01       |3.1.1          |MERCADORIAS                                       |",
        "|I050|31122024|01|A|5|1.1.1.01.00001 |1.1.1.01       |CAIXA                                             |",
        "|I050|31122024|01|A|5|1.1.1.01.00002 |1.1.1.01       |BANCO                                             |",
        "|I050|31122024|02|A|5|2.1.1.01.00001 |2.1.1.01       |FORNECEDOR A                                      |",
        "|I050|31122024|04|A|5|3.1.1.01.00001 |3.1.1.01       |VENDAS A VISTA                                    |",
        "|I150|01012024|31012024|",
        "|I155|1.1.1.01.00001 ||0|D|100|50|50|D|",
        "|I155|1.1.1.01.00002 ||0|D|50|0|50|D|",
        "|I155|3.1.1.01.00001 ||0|D|0|100|100|C|",
        "|I150|01022024|29022024|",
        "|I155|1.1.1.01.00001 ||50|D|30,5|0|80,5|D|",
        "|I155|1.1.1.01.00002 ||50|D|0|0|50|D|",
        "|I155|2.1.1.01.00001 ||0|D|0|30,5|30,5|C|",
        "|I155|3.1.1.01.00001 ||100|C|0|0|100|C|",
    };
    // March to November without movement: February's closings.
    for (int mes = 3; mes <= 11; ++mes) {
        const QDate m(2024, mes, 1);
        esperado << "|I150|" + m.toString("ddMMyyyy") + "|" + m.addMonths(1).addDays(-1).toString("ddMMyyyy") + "|"
                 << "|I155|1.1.1.01.00001 ||80,5|D|0|0|80,5|D|"
                 << "|I155|1.1.1.01.00002 ||50|D|0|0|50|D|"
                 << "|I155|2.1.1.01.00001 ||30,5|C|0|0|30,5|C|"
                 << "|I155|3.1.1.01.00001 ||100|C|0|0|100|C|";
    }
    esperado += {
        "|I150|01122024|31122024|",
        "|I155|1.1.1.01.00001 ||80,5|D|0|0|80,5|D|",
        "|I155|1.1.1.01.00002 ||50|D|0|0|50|D|",
        "|I155|2.1.1.01.00001 ||30,5|C|0|100|130,5|C|",
        "|I155|3.1.1.01.00001 ||100|C|100|0|0|D|",
        "|I500|6|",
        "|I510|Conta|Conta Sintética|C|14||15|",
        "|I510|SubConta|Conta Analítica|C|15||16|",
        "|I510|Data|Data do lançamento|C|10||11|",
        "|I510|Documento|Documento|C|10||11|",
        "|I510|Lote|Lote Contábil|C|10||11|",
        "|I510|Historico|Histórico do lançamento|C|50||51|",
        "|I510|SaldoAnterior|Saldo Anterior ao mês da data de lançamento|C|21|2|22|",
        "|I510|Debito|Valor de Débito|C|21|2|22|",
        "|I510|Credito|Valor de Crédito|C|21|2|22|",
        "|I510|SaldoAtual|Saldo|C|21|2|22|",
        "|I550|1.1.1.01      |1.1.1.01.00001 |10/01/2024|NF1       |L1        |VENDA A VISTA                                     |                 0,00|               100,00|                 0,00|               100,00|",
        "|I550|1.1.1.01      |1.1.1.01.00001 |11/01/2024|TR1       |L1        |SEM HISTORICO                                     |                 0,00|                 0,00|                50,00|                50,00|",
        "|I555|1.1.1.01      |1.1.1.01.00001 |Jan/2024  ||||                 0,00|               100,00|                50,00|                50,00|",
        "|I550|1.1.1.01      |1.1.1.01.00001 |05/02/2024|C1        |L2        |                                                  |                50,00|                30,50|                 0,00|                80,50|",
        "|I555|1.1.1.01      |1.1.1.01.00001 |Fev/2024  ||||                50,00|                30,50|                 0,00|                80,50|",
        "|I550|1.1.1.01      |1.1.1.01.00002 |11/01/2024|TR1       |L1        |ABC                                               |                 0,00|                50,00|                 0,00|                50,00|",
        "|I550|1.1.1.01      |1.1.1.01.00002 ||||12345678901234567890123456789012345678901234567890|                     |                     |                     |                     |",
        "|I555|1.1.1.01      |1.1.1.01.00002 |Jan/2024  ||||                 0,00|                50,00|                 0,00|                50,00|",
        "|I550|2.1.1.01      |2.1.1.01.00001 |05/02/2024|C1        |L2        |SEM HISTORICO                                     |                 0,00|                 0,00|                30,50|               -30,50|",
        "|I555|2.1.1.01      |2.1.1.01.00001 |Fev/2024  ||||                 0,00|                 0,00|                30,50|               -30,50|",
        "|I550|2.1.1.01      |2.1.1.01.00001 |31/12/2024|          |LE        |SEM HISTORICO                                     |               -30,50|                 0,00|               100,00|              -130,50|",
        "|I555|2.1.1.01      |2.1.1.01.00001 |Dez/2024  ||||               -30,50|                 0,00|               100,00|              -130,50|",
        "|I550|3.1.1.01      |3.1.1.01.00001 |10/01/2024|NF1       |L1        |SEM HISTORICO                                     |                 0,00|                 0,00|               100,00|              -100,00|",
        "|I555|3.1.1.01      |3.1.1.01.00001 |Jan/2024  ||||                 0,00|                 0,00|               100,00|              -100,00|",
        "|I550|3.1.1.01      |3.1.1.01.00001 |31/12/2024|          |LE        |SEM HISTORICO                                     |              -100,00|               100,00|                 0,00|                 0,00|",
        "|I555|3.1.1.01      |3.1.1.01.00001 |Dez/2024  ||||              -100,00|               100,00|                 0,00|                 0,00|",
        "|I990|111|",
        "|J001|0|",
        "|J900|TERMO DE ENCERRAMENTO|9|Razão Auxiliar                                                                  |EMPRESA TESTE|148|01012024|31122024|",
        "|J930|JOSE CONTADOR|11144477735|Contador|900|SP123456|c@x.com|1133334444|SP|SP/2024/001|30062025|N|",
        "|J930|MARIA DIRETORA|52998224725|Diretor|203||m@x.com|||||S|",
        "|J990|5|",
        "|9001|0|",
        "|9900|0000|1|",
        "|9900|0001|1|",
        "|9900|0007|1|",
        "|9900|0990|1|",
        "|9900|I001|1|",
        "|9900|I010|1|",
        "|9900|I012|1|",
        "|9900|I015|4|",
        "|9900|I030|1|",
        "|9900|I050|16|",
        "|9900|I150|12|",
        "|9900|I155|47|",
        "|9900|I500|1|",
        "|9900|I510|10|",
        "|9900|I550|9|",
        "|9900|I555|7|",
        "|9900|I990|1|",
        "|9900|J001|1|",
        "|9900|J900|1|",
        "|9900|J930|2|",
        "|9900|J990|1|",
        "|9900|9001|1|",
        "|9900|9900|25|",
        "|9900|9990|1|",
        "|9900|9999|1|",
        "|9990|28|",
        "|9999|148|",
    };
    EXPECT_EQ(l.join("\n").toStdString(), esperado.join("\n").toStdString());
}

// Decentralised books: the head office's own line, or one line per unit whose
// city has a municipality code.
TEST_F(Ecd, DecentralisedBooksListTheirEstablishments) {
    db_.db().execute("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, DESC_MUNICIPIO, COD_MUNIC_IBGE) VALUES"
                     " ('SP', 'CAMPINAS', 'CAMPINAS', '3509502')");
    db_.db().execute("INSERT INTO Unidade (CodigoEmp, Codigo, Nome, Cidade, Estado, CGC, IES, InscMuni) VALUES"
                     " ('01', 'U1', 'MATRIZ', 'SAO PAULO', 'SP', '11222333000181', '123', '456'),"
                     " ('01', 'U2', 'CAMPINAS', 'CAMPINAS', 'SP', '11222333000262', ' 777 ', '888'),"
                     " ('01', 'U3', 'LONGE', 'NENHURES', 'SP', '11222333000343', '', '')");
    ParametrosEcd p = parametros();
    p.leiaute = 8;
    EXPECT_TRUE(LinhasDoRegistro(gera(p), "0020").isEmpty());
    p.descentralizada = true;
    // The head office's book lists its branches, never its own CNPJ (0000's).
    QStringList l = gera(p);
    EXPECT_EQ(LinhasDoRegistro(l, "0020"), QStringList{"|0020|0|11222333000262|SP|777|3509502|888||"});
    EXPECT_TRUE(l[0].endsWith("|N|N|1|0||")) << l[0].toStdString();
    p.filial = true;
    l = gera(p);
    EXPECT_EQ(LinhasDoRegistro(l, "0020"), QStringList{"|0020|1|11222333000262|SP|777|3509502|888||"});
    EXPECT_EQ(LinhasDoRegistro(l, "0007"), (QStringList{"|0007|SP|11222333000262|", "|0007|SP|11222333000343|"}));

    // Without another establishment whose city has its code the book is refused, not written without 0020.
    db_.db().execute("DELETE FROM GRLAMUNI WHERE MUNICIPIO = 'CAMPINAS'");
    for (bool filial : {false, true}) {
        p.filial = filial;
        recusado(p, u("Escrituração descentralizada sem outro estabelecimento"));
    }
}

// "Only used accounts": an account of any grade stays when an entry or a
// balance of the period falls under it.
TEST_F(Ecd, OnlyUsedAccountsKeepsWhatThePeriodTouches) {
    db_.db().execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO)"
                     " VALUES ('01', '001', '4', 'COMPENSACAO', '1', 'Ativo', 'N'), ('01', '001', '41', 'X', '2', 'Ativo', 'N'),"
                     " ('01', '001', '411', 'X', '3', 'Ativo', 'N'), ('01', '001', '41101', 'X', '4', 'Ativo', 'N'),"
                     " ('01', '001', '4110100001', 'X', '5', 'Ativo', 'N'), ('01', '001', '112', 'NADA', '3', 'Ativo', 'N'),"
                     " ('01', '001', '11102', 'NADA', '4', 'Ativo', 'N'), ('01', '001', '1110100003', 'NADA', '5', 'Ativo', 'N')");
    // A balance outside the period uses nothing: an entry of January 2025.
    executaSql({"INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                " ('01', '001', 'L9', 'S', 'N')",
                "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO,"
                " VALOR, SINAL) VALUES ('01', '001', 'L9', '00001', '4110100001', '2025-01-15 00:00:00', 1, 'D'),"
                " ('01', '001', 'L9', '00002', '2110100001', '2025-01-15 00:00:00', 1, 'C')"});
    saldosPeloFechamento(QDate(2025, 1, 1), QDate(2025, 1, 1));
    ParametrosEcd p = parametros();
    p.leiaute = 8;
    const int todas = int(LinhasDoRegistro(gera(p), "I050").size());
    EXPECT_EQ(todas, 24);
    p.soContasUsadas = true;
    QStringList contas;
    for (const QString& l : LinhasDoRegistro(gera(p), "I050")) contas << l.section('|', 6, 6).trimmed();
    EXPECT_EQ(contas, (QStringList{"1", "2", "3", "1.1", "2.1", "3.1", "1.1.1", "2.1.1", "3.1.1", "1.1.1.01",
                                   "2.1.1.01", "3.1.1.01", "1.1.1.01.00001", "1.1.1.01.00002", "2.1.1.01.00001",
                                   "3.1.1.01.00001"}));
    // A balance inside the period brings its whole branch in: the entry made
    // in December 2023, its balance carried into every month of 2024.
    executaSql({"UPDATE LOTEDETALHE SET DATALANCAMENTO = '2023-12-15 00:00:00' WHERE CODIGOLOTE = 'L9'",
                "DELETE FROM SALDOCONTABIL WHERE MES >= '2025-01-01 00:00:00'"});
    saldosPeloFechamento(QDate(2023, 12, 1));
    contas.clear();
    for (const QString& l : LinhasDoRegistro(gera(p), "I050")) contas << l.section('|', 6, 6).trimmed();
    EXPECT_EQ(contas.filter(QRegularExpression("^4")), (QStringList{"4", "4.1", "4.1.1", "4.1.1.01", "4.1.1.01.00001"}));
}

// A batch marked neither 'S' nor 'N' is ordinary; a grade outside 1 to 5 refuses the file.
TEST_F(Ecd, OddBatchMarksAndGrades) {
    db_.db().execute("UPDATE LOTECONTABIL SET LOTEENCANUAL = 'X' WHERE CODIGOLOTE = 'L2'");
    ParametrosEcd p = parametros();
    p.leiaute = 8;
    const QStringList l = gera(p);
    EXPECT_TRUE(LinhasDoRegistro(l, "I200").contains("|I200|L2|05022024|30,5|N||"));
    EXPECT_EQ(LinhasDoRegistro(l, "I250").filter("L2 ").size(), 2);

    db_.db().execute("UPDATE PLANODETALHE SET GRAU = '6' WHERE CODIGOCONTA = '1110100002'");
    const QString caminho = dir_.filePath("grau.txt");
    try {
        GeraArquivoEcd(db_.db(), p, caminho);
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        EXPECT_TRUE(e.texto().contains("1110100002")) << e.texto().toStdString();
    }
    EXPECT_FALSE(QFile::exists(caminho));
}

// The legal responsible is the one signing holder the register marks; the
// accountant never is. None, two, or a qualification J930 does not take refuse
// the book (the FCONT file refuses the qualification too).
TEST_F(Ecd, ExactlyOneMarkedSignerIsTheLegalResponsible) {
    for (int leiaute : {9, 8, 7, 6, 5}) {
        SCOPED_TRACE(leiaute);
        ParametrosEcd p = parametros();
        p.leiaute = leiaute;
        const QStringList j930 = LinhasDoRegistro(gera(p), "J930");
        ASSERT_EQ(j930.size(), 2);
        EXPECT_TRUE(j930[0].startsWith("|J930|JOSE CONTADOR|") && j930[0].endsWith("|N|")) << j930[0].toStdString();
        EXPECT_TRUE(j930[1].startsWith("|J930|MARIA DIRETORA|") && j930[1].endsWith("|S|")) << j930[1].toStdString();
    }
    struct Caso {
        QStringList sql;
        const char* falta;
    };
    const Caso casos[] = {
        {{"UPDATE TITULAR SET RESPLEGAL = 'N'"}, "Nenhum signatário marcado como responsável legal"},
        {{"UPDATE TITULAR SET RESPLEGAL = NULL"}, "Nenhum signatário marcado como responsável legal"},
        {{"INSERT INTO TITULAR (CodigoEmp, SEQUENCIATITULAR, NomeTITULAR, CPFTITULAR, QUALASSINANTE, SIGNATARIO,"
          " RESPLEGAL) VALUES ('01', '02', 'JOAO SOCIO', '11144477735', '203', 'S', 'S')"},
         "Mais de um signatário marcado como responsável legal"},
        {{"INSERT INTO QUALASSINANTE (Codigo, Descricao) VALUES ('910', 'Contador do termo')",
          "UPDATE TITULAR SET QUALASSINANTE = '910'"},
         "Qualificação 910 do signatário MARIA DIRETORA não é aceita"},
        {{"INSERT INTO QUALASSINANTE (Codigo, Descricao) VALUES ('920', 'Auditor do termo')",
          "UPDATE PARAMCONTABIL SET QUALASSINANTE = '920'"},
         "Qualificação 920 do signatário JOSE CONTADOR não é aceita"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql.join("; ").toStdString());
        db::Transaction t(db_.db());
        for (const QString& sql : c.sql) db_.db().execute(sql);
        recusado(parametros(), u(c.falta));
    }
    // Layout 4's J930 has no mark: no responsible is asked for.
    db_.db().execute("UPDATE TITULAR SET RESPLEGAL = 'N'");
    ParametrosEcd p = parametros();
    p.leiaute = 4;
    EXPECT_EQ(LinhasDoRegistro(gera(p), "J930").size(), 2);
}

// Only effectuated batches go into any book: an open batch (here unbalanced)
// is neither an entry, a daily total nor a ledger line, and it is named.
TEST_F(Ecd, OpenBatchesStayOutOfEveryBook) {
    executaSql({"INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                " ('01', '001', '0000008888', 'N', 'N')",
                "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
                " DATALANCAMENTO, VALOR, SINAL) VALUES"
                " ('01', '001', '0000008888', '00001', '1110100001', 'AB', '2024-03-10 00:00:00', 1234.56, 'D'),"
                " ('01', '001', '0000008888', '00002', '3110100001', 'AB', '2024-03-10 00:00:00', 1000, 'C'),"
                // A line whose batch has no header is no effectuated batch either.
                " ('01', '001', 'SEMCAB', '00001', '1110100001', 'CD', '2024-04-10 00:00:00', 77, 'D')"});
    EXPECT_EQ(LotesNaoEfetivados(db_.db(), "01", "001", QDate(2024, 1, 1), QDate(2024, 12, 31)),
              (QStringList{"0000008888", "SEMCAB"}));
    EXPECT_EQ(LotesNaoEfetivados(db_.db(), "01", "001", QDate(2024, 1, 1), QDate(2024, 3, 9)), QStringList());
    for (LivroEcd livro : {LivroEcd::G, LivroEcd::R, LivroEcd::A, LivroEcd::B, LivroEcd::Z}) {
        SCOPED_TRACE(LetraLivroEcd(livro).toLatin1());
        const QString texto = gera(parametros(livro)).join('\n');
        for (const char* rastro : {"1234,56", "1.234,56", "8888", "SEMCAB", "10032024", "10/03/2024", "|77|", "77,00"})
            EXPECT_FALSE(texto.contains(rastro)) << rastro;
    }
}

// Each entry line takes its own batch's state and histories: open batches
// first and between two effectuated ones, a batch whose lines fall outside the
// period, a batch code stored with a trailing blank, a null history line and
// one for a line the batch has not.
TEST_F(Ecd, EachEntryTakesItsOwnBatchsStateAndHistories) {
    executaSql({"INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                " ('01', '001', 'A0', 'N', 'N'), ('01', '001', 'L15', 'N', 'N'), ('01', '001', 'L3', 'S', 'N')",
                "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
                " DATALANCAMENTO, VALOR, SINAL) VALUES"
                " ('01', '001', 'A0', '00001', '1110100001', 'AB', '2024-01-20 00:00:00', 10, 'D'),"
                " ('01', '001', 'A0', '00002', '3110100001', 'AB', '2024-01-20 00:00:00', 10, 'C'),"
                " ('01', '001', 'L15', '00001', '1110100001', 'AB', '2024-01-20 00:00:00', 10, 'D'),"
                " ('01', '001', 'L15', '00002', '3110100001', 'AB', '2024-01-20 00:00:00', 10, 'C'),"
                " ('01', '001', 'L3', '00001', '1110100001', 'CD', '2025-01-05 00:00:00', 20, 'D')",
                "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO)"
                " VALUES ('01', '001', 'A0', '00001', '001', 'ABERTO'), ('01', '001', 'L15', '00001', '001', 'ABERTO'), ('01', '001', 'L15', '00002', '001', 'ABERTO'),"
                " ('01', '001', 'L3', '00001', '001', 'FORA'), ('01', '001', 'L1', '00001', '002', NULL),"
                " ('01', '001', 'L1', '00001', '003', 'PARTE 2'), ('01', '001', 'L1', '00009', '001', 'SEM LINHA'),"
                " ('01', '001', 'L2 ', '00002', '001', '  PAGTO')"});
    const QStringList l = gera(parametros());
    EXPECT_EQ(LinhasDoRegistro(l, "I200"), (QStringList{"|I200|L1|10012024|100|N||", "|I200|L1 1|11012024|50|N||",
                                                        "|I200|L2|05022024|30,5|N||", "|I200|LE|31122024|100|E||"}));
    EXPECT_EQ(LinhasDoRegistro(l, "I250"),
              (QStringList{"|I250|3.1.1.01.00001 ||100|C|L1        00002||SEM HISTORICO||",
                           "|I250|1.1.1.01.00001 ||100|D|L1        00001||VENDA A VISTA PARTE 2 ||",
                           "|I250|1.1.1.01.00001 ||50|C|L1        00004||SEM HISTORICO||",
                           "|I250|1.1.1.01.00002 ||50|D|L1        00003||ABC 12345678901234567890123456789012345678901234567890||",
                           "|I250|2.1.1.01.00001 ||30,5|C|L2        00002||PAGTO ||",
                           "|I250|1.1.1.01.00001 ||30,5|D|L2        00001||SEM HISTORICO||",
                           "|I250|2.1.1.01.00001 ||100|C|LE        00002||SEM HISTORICO||",
                           "|I250|3.1.1.01.00001 ||100|D|LE        00001||SEM HISTORICO||"}));
}

// The auxiliary ledger writes every amount its columns hold whole, in columns
// declared as wide as it writes them; one that does not fit refuses the file.
TEST_F(Ecd, TheAuxiliaryLedgerWritesTheWidestAmountsWhole) {
    // An account that ends 2023 at the widest credit balance, then takes a
    // wide debit in March.
    executaSql({"INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO)"
                " VALUES ('01', '001', '1110100003', 'APLICACAO', '5', 'Ativo', 'N'),"
                " ('01', '001', '1110100004', 'CAUCAO', '5', 'Ativo', 'N'),"
                " ('01', '001', '1110100005', 'DEPOSITO', '5', 'Ativo', 'N')",
                "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                " ('01', '001', 'L6', 'S', 'N'), ('01', '001', 'L7', 'S', 'N')",
                "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
                " DATALANCAMENTO, VALOR, SINAL) VALUES"
                " ('01', '001', 'L6', '00001', '1110100003', 'GR', '2023-12-10 00:00:00', 9999999999999.99, 'C'),"
                " ('01', '001', 'L6', '00002', '1110100004', 'GR', '2023-12-10 00:00:00', 9999999999999.99, 'D'),"
                " ('01', '001', 'L7', '00001', '1110100003', 'GR', '2024-03-10 00:00:00', 100000000000.01, 'D'),"
                " ('01', '001', 'L7', '00002', '2110100001', 'GR', '2024-03-10 00:00:00', 100000000000.01, 'C')"});
    saldosPeloFechamento(QDate(2023, 12, 1));
    const QString caminho = dir_.filePath("razao.txt");
    GeraArquivoEcd(db_.db(), parametros(LivroEcd::Z), caminho);
    const QStringList l = linhasVerificadas(caminho, test::VerificadorLeiaute::Ecd());
    EXPECT_TRUE(LinhasDoRegistro(l, "I510").contains(u("|I510|SaldoAnterior|Saldo Anterior ao mês da data de lançamento|C|21|2|22|")));
    const QStringList banco = LinhasDoRegistro(l, "I550").filter("1.1.1.01.00003 |10/03/2024");
    ASSERT_EQ(banco.size(), 1) << l.join('\n').toStdString();
    EXPECT_TRUE(banco[0].endsWith("|-9.999.999.999.999,99|   100.000.000.000,01|                 0,00|-9.899.999.999.999,98|"))
        << banco[0].toStdString();
    EXPECT_TRUE(LinhasDoRegistro(l, "I555").filter("2.1.1.01.00001").join('\n').contains("|   100.000.000.000,01|"));
    // The checker holds each column to its declaration.
    QStringList largo = l;
    largo.replaceInStrings("|-9.999.999.999.999,99|", "|-99.999.999.999.999,99|");
    const QStringList faltas =
        test::VerificadorLeiaute::Ecd().verifica((largo.join("\r\n") + "\r\n").toLatin1());
    EXPECT_FALSE(faltas.filter(u("coluna 7 com 22 posições, declarada com 21")).isEmpty()) << faltas.join('\n').toStdString();
    // A running balance past what the columns hold is refused, naming where:
    // the supplier opens March at the widest credit and takes L7's. Its months
    // after March are not closed (their openings would not fit the column).
    executaSql({"INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                " ('01', '001', 'L8', 'S', 'N')",
                "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
                " DATALANCAMENTO, VALOR, SINAL) VALUES"
                " ('01', '001', 'L8', '00001', '2110100001', 'GR', '2023-12-11 00:00:00', 9999999999969.49, 'C'),"
                " ('01', '001', 'L8', '00002', '1110100005', 'GR', '2023-12-11 00:00:00', 9999999999969.49, 'D')"});
    saldosPeloFechamento(QDate(2023, 12, 1), QDate(2024, 3, 1));
    ParametrosEcd marco = parametros(LivroEcd::Z);
    marco.fim = QDate(2024, 3, 31);
    termosVinculados(marco.inicio, marco.fim);
    try {
        GeraArquivoEcd(db_.db(), marco, dir_.filePath("largo.txt"));
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        EXPECT_TRUE(e.texto().contains("lote L7, linha 00002")) << e.texto().toStdString();
        EXPECT_TRUE(e.texto().contains("-10.100.000.000.000,00")) << e.texto().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir_.filePath("largo.txt")));
}

// An amount the layout cannot carry (three decimals, which the embedded
// database keeps as another program stored them; a server's column rounds
// them) refuses the book naming its batch, and its line where it is one.
TEST_F(Ecd, AnAmountThatDoesNotFitNamesItsBatchAndLine) {
    if (!db_.db().embedded()) GTEST_SKIP() << "the server's NUMERIC(15,2) keeps no third decimal";
    struct Caso {
        const char* sql;
        const char* falta;
    };
    const Caso casos[] = {
        {"UPDATE LOTEDETALHE SET VALOR = 100.125 WHERE CODIGOLOTE = 'L1' AND LINHALOTE IN ('00001', '00002')",
         "Registro I200 (lote L1): valor 100.125 não cabe no campo"},
        {"UPDATE LOTEDETALHE SET VALOR = 30.505 WHERE CODIGOLOTE = 'L2' AND LINHALOTE = '00001'",
         "Registro I250 (lote L2, linha 00001): valor 30.505 não cabe no campo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        db_.db().execute("UPDATE LOTEDETALHE SET VALOR = 100 WHERE CODIGOLOTE = 'L1' AND LINHALOTE IN ('00001', '00002')");
        db_.db().execute("UPDATE LOTEDETALHE SET VALOR = 30.5 WHERE CODIGOLOTE = 'L2' AND LINHALOTE = '00001'");
        db_.db().execute(c.sql);
        recusado(parametros(), u(c.falta));
    }
}

// Typographic punctuation pasted into a text goes plain; a character with no
// plain form refuses the book, every place named at once, batch and line apart.
TEST_F(Ecd, TextsAreWrittenInPlainIso88591) {
    db_.db().execute("UPDATE LOTEHISTORICO SET HISTORICO = ? WHERE CODIGOLOTE = 'L1' AND LINHALOTE = '00001'",
                     {u("VENDA \u2013 \u201cÀ VISTA\u201d\u2026 n\u2019ja\u00a0ok")});
    db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = ? WHERE CODIGOCONTA = '11'", {u("CIRCULANTE \u2014 CURTO")});
    QStringList l = gera(parametros());
    EXPECT_TRUE(LinhasDoRegistro(l, "I250").contains(u("|I250|1.1.1.01.00001 ||100|D|L1        00001||VENDA - \"À VISTA\"... n'ja ok ||")))
        << LinhasDoRegistro(l, "I250").join('\n').toStdString();
    EXPECT_FALSE(LinhasDoRegistro(l, "I050").filter(u("CIRCULANTE - CURTO")).isEmpty());

    db_.db().execute("UPDATE LOTEHISTORICO SET HISTORICO = ? WHERE CODIGOLOTE = 'L1' AND LINHALOTE = '00003'", {u("PAGO \u20ac 10")});
    db_.db().execute("UPDATE LOTEHISTORICO SET HISTORICO = ? WHERE CODIGOLOTE = 'L2' AND LINHALOTE = '00001'", {u("NEVE \u2603")});
    db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = ? WHERE CODIGOCONTA = '21'", {u("BOLO \U0001F382")});
    const QString caminho = dir_.filePath("recusado.txt");
    try {
        GeraArquivoEcd(db_.db(), parametros(), caminho);
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        EXPECT_TRUE(e.texto().contains(u("Registro I250 (lote L1, linha 00003): caractere \"\u20ac\" (U+20AC) fora do ISO 8859-1")))
            << e.texto().toStdString();
        EXPECT_TRUE(e.texto().contains(u("Registro I250 (lote L2, linha 00001): caractere \"\u2603\""))) << e.texto().toStdString();
        // An emoji whole, with its code point, never half of it.
        EXPECT_TRUE(e.texto().contains(u("Registro I050 (21): caractere \"\U0001F382\" (U+1F382) fora do ISO 8859-1")))
            << e.texto().toStdString();
    }
    EXPECT_FALSE(QFile::exists(caminho));
}

// The shipped qualification table is plain ISO 8859-1, and a signer of any
// of its J930 qualifications gets a book.
TEST_F(Ecd, EveryShippedQualificationGivesABook) {
    executaSql({"DELETE FROM QUALASSINANTE"});
    for (const QStringList& q : registers::LinhasDados("qualificacoes.txt")) {
        const QString descricao = q.value(1);
        EXPECT_EQ(PontuacaoPlana(descricao), descricao) << descricao.toStdString();
        EXPECT_TRUE(ForaDoLatin1(descricao).isNull()) << descricao.toStdString();
        db_.db().execute("INSERT INTO QUALASSINANTE (Codigo, Descricao) VALUES (?, ?)", {q.value(0), descricao});
    }
    for (const char* c : {"220", "222", "401", "205"}) {
        const QString codigo = c;
        SCOPED_TRACE(c);
        db_.db().execute("UPDATE TITULAR SET QUALASSINANTE = ?", {codigo});
        EXPECT_EQ(LinhasDoRegistro(gera(parametros()), "J930").filter("|" + codigo + "|").size(), 1);
    }
}

// A year-end book without prepared statement lines (no referential chart, or
// none prepared) carries the chart's own income statement, aggregated at grade 4.
TEST_F(Ecd, AYearEndBookWithoutPreparedLinesCarriesTheChartsIncomeStatement) {
    for (LivroEcd livro : {LivroEcd::G, LivroEcd::B}) {
        SCOPED_TRACE(LetraLivroEcd(livro).toLatin1());
        const QStringList l = gera(parametros(livro));
        EXPECT_EQ(LinhasDoRegistro(l, "J150"),
                  (QStringList{"|J150|1|3              |T|1||RESULTADO|||100|C|R||",
                               "|J150|2|3.1            |T|2|3              |RECEITAS|||100|C|R||",
                               "|J150|3|3.1.1          |T|3|3.1            |VENDAS|||100|C|R||",
                               "|J150|4|3.1.1.01       |D|4|3.1.1          |MERCADORIAS|||100|C|R||"}));
        EXPECT_TRUE(LinhasDoRegistro(l, "I052").contains("|I052||3.1.1.01       |"));
    }
    // Older layouts name the same lines their way.
    ParametrosEcd p = parametros();
    p.leiaute = 6;
    EXPECT_EQ(LinhasDoRegistro(gera(p), "J150").value(3), "|J150|3.1.1.01       |4|MERCADORIAS|100|R||||");
}

// A chart with results of two accounts of grade 1 (revenues and expenses):
// the statement has one line of level 1, the period's result above them, as
// layouts 7 to 9 accept it; the checker holds every book to that.
TEST_F(Ecd, TheChartsIncomeStatementHasOneRoot) {
    executaSql({"INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO)"
                " VALUES ('01', '001', '4', 'DESPESAS', '1', 'Despesa', 'S'), ('01', '001', '41', 'OPERACIONAIS', '2',"
                " 'Despesa', 'S'), ('01', '001', '411', 'ADMINISTRATIVAS', '3', 'Despesa', 'S'), ('01', '001', '41101',"
                " 'PESSOAL', '4', 'Despesa', 'S'), ('01', '001', '4110100001', 'SALARIOS', '5', 'Despesa', 'S')",
                // December's salaries; the year's closing takes the expense to zero too.
                "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                " ('01', '001', 'L5', 'S', 'N')",
                "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
                " DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'L5', '00001', '4110100001', 'FP', '2024-12-05 00:00:00',"
                " 40, 'D'), ('01', '001', 'L5', '00002', '1110100001', 'FP', '2024-12-05 00:00:00', 40, 'C'),"
                " ('01', '001', 'LE', '00003', '4110100001', '', '2024-12-31 00:00:00',"
                " 40, 'C'), ('01', '001', 'LE', '00004', '2110100001', '', '2024-12-31 00:00:00', 40, 'D')"});
    saldosPeloFechamento();
    const QStringList j150 = LinhasDoRegistro(gera(parametros()), "J150");
    EXPECT_EQ(j150, (QStringList{u("|J150|1|RESULTADO|T|1||RESULTADO DO PERÍODO|||60|C|R||"),
                                 "|J150|2|3              |T|2|RESULTADO|RESULTADO|||100|C|R||",
                                 "|J150|3|3.1            |T|3|3              |RECEITAS|||100|C|R||",
                                 "|J150|4|3.1.1          |T|4|3.1            |VENDAS|||100|C|R||",
                                 "|J150|5|3.1.1.01       |D|5|3.1.1          |MERCADORIAS|||100|C|R||",
                                 "|J150|6|4              |T|2|RESULTADO|DESPESAS|||40|D|D||",
                                 "|J150|7|4.1            |T|3|4              |OPERACIONAIS|||40|D|D||",
                                 "|J150|8|4.1.1          |T|4|4.1            |ADMINISTRATIVAS|||40|D|D||",
                                 "|J150|9|4.1.1.01       |D|5|4.1.1          |PESSOAL|||40|D|D||"}));
    // Layouts 8 and 7 go through their checkers too.
    for (int leiaute : {8, 7}) {
        ParametrosEcd p = parametros();
        p.leiaute = leiaute;
        EXPECT_EQ(LinhasDoRegistro(gera(p), "J150").size(), 9) << leiaute;
    }
}

// Another station undoes a batch's effectuation while the book is being
// written: every read of the book sees the moment it began, so the book is
// the one written without the other station (on the server too, where each
// statement would otherwise see its own moment).
TEST_F(Ecd, ABatchUndoneWhileTheBookIsWrittenLeavesTheBookOfItsStart) {
    const QStringList antes = gera(parametros());
    const std::unique_ptr<db::Database> outra = db_.openAnother(5000);
    const QString caminho = dir_.filePath("durante.txt");
    bool desfeito = false;
    GeraArquivoEcd(db_.db(), parametros(), caminho,
                   test::NaOutraEstacao(
                       *outra, u("Gerando Bloco I "),
                       {"UPDATE LOTECONTABIL SET PROCESSADO = 'N' WHERE CODIGOEMP = '01' AND CODIGOLOTE = 'L2'",
                        "UPDATE SALDOCONTABIL SET DEBITO = 0, CREDITO = 0 WHERE CODIGOEMP = '01' AND MES = "
                        "'2024-02-01 00:00:00'"},
                       desfeito));
    EXPECT_TRUE(desfeito);
    EXPECT_EQ(linhasVerificadas(caminho, test::VerificadorLeiaute::Ecd()), antes);
    // The next book is of the batches as they are now, the months closed again.
    saldosPeloFechamento();
    EXPECT_TRUE(LinhasDoRegistro(gera(parametros()), "I250").filter("L2        ").isEmpty());
}

// A write killed half-way (another process, SIGKILL) keeps the earlier book;
// the hidden working file it left goes with the next book of that name, while
// the working file of a write still alive stays.
TEST_F(Ecd, AWriteKilledHalfWayLeavesNothingAfterTheNextBook) {
    const QString pasta = dir_.filePath("morto");
    QDir().mkpath(pasta);
    const QString caminho = pasta + "/ecd.txt";
    GeraArquivoEcd(db_.db(), parametros(), caminho);
    auto bytes = [&] {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray antes = bytes();
    const test::Filho filho = test::executaFilho({"grava-interrompido", caminho});
    ASSERT_TRUE(filho.terminou);
    ASSERT_FALSE(filho.normal) << filho.saida.toStdString();
    EXPECT_EQ(bytes(), antes);
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), 2);
    {
        sys::ArquivoInteiro vivo(caminho);
        vivo.escreve("vivo");
        GeraArquivoEcd(db_.db(), parametros(), caminho);
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), 2); // the book and the live write's
        EXPECT_EQ(bytes(), antes);
    }
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{"ecd.txt"});
}

// A substitute book carries its verification term (J801) from the window's RTF
// file; without a valid term or reason it is refused.
TEST_F(Ecd, ASubstituteBookCarriesItsVerificationTerm) {
    for (int leiaute : {9, 8, 7, 6, 5}) {
        SCOPED_TRACE(leiaute);
        ParametrosEcd p = parametros();
        p.leiaute = leiaute;
        substituto(p);
        const QString motivo = leiaute >= 6 ? "|002" : "";
        EXPECT_EQ(LinhasDoRegistro(gera(p), "J801"),
                  QStringList{u("|J801|001|Termo de Verificação para Fins de Substituição") + motivo +
                              "||{\\rtf1\\ansi Termo\\'7cA B}|J801FIM|"});
    }
    ParametrosEcd original = parametros();
    EXPECT_TRUE(LinhasDoRegistro(gera(original), "J801").isEmpty());
    struct Caso {
        std::function<void(ParametrosEcd&)> muda;
        const char* falta;
    };
    const Caso casos[] = {
        {[](ParametrosEcd& p) { p.motivoSubstituicao = "007"; }, "Motivo da substituição inválido"},
        {[](ParametrosEcd& p) { p.termoVerificacao.clear(); }, "Informe o arquivo RTF do Termo de Verificação"},
        {[this](ParametrosEcd& p) { p.termoVerificacao = dir_.filePath("nao-existe.rtf"); }, "não pode ser lido"},
        {[this](ParametrosEcd& p) {
             p.termoVerificacao = dir_.filePath("texto.rtf");
             QFile f(p.termoVerificacao);
             f.open(QIODevice::WriteOnly);
             f.write("texto simples");
         },
         "não é um arquivo RTF"},
    };
    for (const Caso& c : casos) {
        ParametrosEcd p = parametros();
        substituto(p);
        c.muda(p);
        recusado(p, u(c.falta));
    }
}

// An auditor is named and identified: a registration alone refuses the book.
TEST_F(Ecd, AnAuditorWithoutNameOrDocumentIsRefused) {
    struct Caso {
        int leiaute;
        const char *nome, *documento, *falta;
    };
    const Caso casos[] = {
        {9, "", "11222333000181", "Nome do auditor independente deverá ser informado."},
        {7, "AUDITORES SA", "00000000000000", "CPF/CNPJ do auditor independente deverá ser informado."},
        {6, "", "", "Nome do auditor independente deverá ser informado."},
        {2, "", "", "Nome do auditor independente deverá ser informado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute);
        ParametrosEcd p = parametros();
        p.leiaute = c.leiaute;
        p.auditorRegistro = "CVM123";
        p.auditorNome = c.nome;
        p.auditorDocumento = c.documento;
        recusado(p, u(c.falta));
    }
}

// The lines of a scenario beside this file, its books written in `pasta`
// (the program's own folder, where a started program finds its connection
// file, stays the runner's).
QString roteiro(const QString& nome, const QString& pasta) {
    QFile f(QStringLiteral(ZEKO_TESTES_DIR "/taxfiles/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return QString::fromUtf8(f.readAll()).replace("$DIR/ecd", pasta + "/ecd");
}

// The layout windows' scenarios, run again here so that each book goes through
// its layout's checker. The book carries the signers' CPFs: its user's alone.
TEST(GeradorEcdCenarios, EachScenariosBookPassesItsLayoutsChecker) {
    const test::UmaskComum umask;
    for (const char* leiaute : {"8", "7", "6", "5"}) {
        SCOPED_TRACE(leiaute);
        QTemporaryDir pasta;
        const cenario::Result r =
            cenario::runScenarioText(roteiro(QString("frmArqFSpdR%1.cen").arg(leiaute), pasta.path()));
        ASSERT_TRUE(r.ok) << r.line << ": " << r.message.toStdString();
        QFile ecd(pasta.filePath("ecd.txt"));
        ASSERT_TRUE(ecd.open(QIODevice::ReadOnly));
        EXPECT_EQ(test::VerificadorLeiaute::Ecd(leiaute).verifica(ecd.readAll()), QStringList());
        EXPECT_TRUE(test::SoDoDono(pasta.filePath("ecd.txt")));
    }
}

// The window's refusals, each through "Gera Arquivo" on the layout-7
// scenario's data: its message, no file, the window still open. The checks of
// the inputs layout 6 lacks never refuse there.
TEST(GeradorEcdJanela, RefusesEachMissingOrWrongInputWithItsMessage) {
    struct Caso {
        int leiaute;
        const char* sql;    // the data changed before the window opens
        const char* passos; // after plan, dates, CRC date and chart are filled
        const char* mensagem;
        bool escreve = false;
        bool planoRef = true;        // the chart chosen
        const char* comentario = ""; // the progress label of a book not written
    };
    // A year-end book of a chart whose results are revenues and expenses
    // apart: its income statement has one line of level 1 (the checker's rule).
    const QByteArray encerrado =
        "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO) VALUES ('01', '001', '4', 'DESPESAS', '1', 'Despesa', 'S'), ('01', '001', '41', 'OPERACIONAIS', '2', 'Despesa', 'S'), ('01', '001', '411', 'GERAIS', '3', 'Despesa', 'S'), ('01', '001', '41101', 'PESSOAL', '4', 'Despesa', 'S'), ('01', '001', '4110100001', 'SALARIOS', '5', 'Despesa', 'S'), ('01', '001', '2', 'PASSIVO', '1', 'Passivo', 'N'), ('01', '001', '21', 'PATRIMONIO LIQUIDO', '2', 'Passivo PL', 'N'), ('01', '001', '211', 'RESERVAS', '3', 'Passivo PL', 'N'), ('01', '001', '21101', 'LUCROS', '4', 'Passivo PL', 'N'), ('01', '001', '2110100001', 'LUCROS ACUMULADOS', '5', 'Passivo PL', 'N')\n"
        "sql INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, EFETIVADO, LOTEENCANUAL) VALUES ('01', '001', 'D1', 'S', '2024-12-10 10:00:00', 'N'), ('01', '001', 'EN', 'S', '2024-12-31 10:00:00', 'S')\n"
        "sql INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'D1', '00001', '4110100001', '2024-12-05 00:00:00', 40, 'D'), ('01', '001', 'D1', '00002', '1110100001', '2024-12-05 00:00:00', 40, 'C'), ('01', '001', 'EN', '00001', '3110100001', '2024-12-31 00:00:00', 250.75, 'D'), ('01', '001', 'EN', '00002', '4110100001', '2024-12-31 00:00:00', 40, 'C'), ('01', '001', 'EN', '00003', '2110100001', '2024-12-31 00:00:00', 210.75, 'C')\n"
        // The months April to December as their closings carry March's balances,
        // December with its batches' effectuation.
        "sql INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) " +
        [] {
            QStringList meses;
            for (int m = 4; m <= 11; ++m)
                for (const char* c : {"('01', '001', '1110100001', '%1', 250.75, 0, 0)", "('01', '001', '3110100001', '%1', -250.75, 0, 0)"})
                    meses << QString(c).arg(QDate(2024, m, 1).toString("yyyy-MM-dd 00:00:00"));
            return "VALUES " + meses.join(", ").toLatin1() + ", ";
        }() +
        "('01', '001', '3110100001', '2024-12-01 00:00:00', -250.75, 250.75, 0), ('01', '001', '4110100001', '2024-12-01 00:00:00', 0, 40, 40), ('01', '001', '1110100001', '2024-12-01 00:00:00', 250.75, 0, 40), ('01', '001', '2110100001', '2024-12-01 00:00:00', 0, 0, 210.75)";
    const QByteArray depois =
        encerrado +
        "\nsql INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, EFETIVADO, LOTEENCANUAL) VALUES ('01', '001', 'X2', 'S', '2025-01-05 10:00:00', 'N')"
        "\nsql INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'X2', '00001', '4110100001', '2024-12-20 00:00:00', 10, 'D'), ('01', '001', 'X2', '00002', '3110100001', '2024-12-20 00:00:00', 10, 'C')"
        "\nsql UPDATE SALDOCONTABIL SET CREDITO = CREDITO + 10 WHERE CODIGOCONTA = '3110100001' AND MES = '2024-12-01 00:00:00'"
        "\nsql UPDATE SALDOCONTABIL SET DEBITO = DEBITO + 10 WHERE CODIGOCONTA = '4110100001' AND MES = '2024-12-01 00:00:00'";
    // Two lines of the effectuated closing made a cent larger by SQL, behind the balances.
    const QByteArray alterado = encerrado +
                                "\nsql UPDATE LOTEDETALHE SET VALOR = 250.76 WHERE CODIGOLOTE = 'EN' AND LINHALOTE = '00001'"
                                "\nsql UPDATE LOTEDETALHE SET VALOR = 210.76 WHERE CODIGOLOTE = 'EN' AND LINHALOTE = '00003'";
    const Caso casos[] = {
        {7, "DELETE FROM LOTEDETALHE", "",
         "Não existem lançamentos contábeis para o período informado. Verifique e corrija."},
        // The period's only batch open: nothing would go into the book.
        {7, "UPDATE LOTECONTABIL SET PROCESSADO = 'N'", "",
         "Não existem lançamentos contábeis para o período informado. Verifique e corrija."},
        // What the signers' record must carry, every gap named in one box.
        {7, "UPDATE PARAMCONTABIL SET TelContador = NULL, EmailContador = '  '", "",
         R"(E-mail do contador JOSE CONTADOR não informado nos parâmetros contábeis (exigido no J930).\nTelefone do contador JOSE CONTADOR não informado nos parâmetros contábeis (exigido no J930).)",
         false, true, "Arquivo não gerado."},
        {7, "UPDATE PARAMCONTABIL SET CRCContador = NULL, CRCUF = NULL, EmailContador = '  '", "",
         R"(CRC do contador JOSE CONTADOR não informado nos parâmetros contábeis (exigido no J930).\nE-mail do contador JOSE CONTADOR não informado nos parâmetros contábeis (exigido no J930).\nEstado do CRC do contador JOSE CONTADOR não informado nos parâmetros contábeis (exigido no J930).)",
         false, true, "Arquivo não gerado."},
        {7, "DELETE FROM TERMOABERTURA", "",
         "Não existe Termo de Abertura cadastrado para o período informado. Verifique e corrija."},
        {7, "UPDATE TERMOABERTURA SET Autenticado = 'S'", "",
         "Termo de Abertura já foi autenticado para o período informado. Verifique e corrija."},
        {7, "UPDATE TERMOABERTURA SET EnviadoSped = 'S'", "answer No",
         R"(Arquivo já foi gerado para o período informado.\nDeseja regerar o arquivo? )"},
        {7, "UPDATE TERMOABERTURA SET EnviadoSped = 'S'", "answer Yes",
         R"(Arquivo já foi gerado para o período informado.\nDeseja regerar o arquivo? )", true},
        {7, "UPDATE PARAMCONTABIL SET NIRE = NULL", "set OptFinalidade(1) yes",
         "Opção só é permitida para empresa com NIRE"},
        {7, "UPDATE PARAMCONTABIL SET NIRE = NULL", "set OptFinalidade(3) yes",
         "Opção só é permitida para empresa com NIRE"},
        {6, "UPDATE PARAMCONTABIL SET NIRE = NULL", "set OptFinalidade(1) yes",
         "Opção só é permitida para empresa com NIRE"},
        {7, "", "set OptFinalidade(2) yes", "Número do Recibo da Escrituração inválido, deverá ser informado"},
        {7, "", "", "Plano de Contas referêncial inválido, verifique e corrija", false, false},
        {7, "", "set txtDataValCRC \"\"", "Data de validade inválida. Verifique e corrija."},
        {6, "", "set txtDataValCRC \"\"", nullptr, true},
        {7, "", "type txtCGCCPF 11222333000182", "CNPJ inválido"},
        {7, "", "set optClass(0) yes\ntype txtCGCCPF 11144477736", "CPF inválido"},
        {7, "", "type txtCGCCPF 00000000000000", nullptr, true},
        {7, "", "set optClass(0) yes\ntype txtCGCCPF 00000000000", nullptr, true},
        // The book carries effectuated batches only; the open ones are named first.
        {7, "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'X9', '00001', '1110100001', '2024-05-02 00:00:00', 10, 'D')",
         "answer No", R"(Lotes não efetivados no período ficam fora do arquivo:\nX9\nDeseja gerar o arquivo?)", false, true},
        {7, "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'X9', '00001', '1110100001', '2024-05-02 00:00:00', 10, 'D')",
         "answer Yes", R"(Lotes não efetivados no período ficam fora do arquivo:\nX9\nDeseja gerar o arquivo?)", true, true},
        {7, encerrado.constData(), "", nullptr, true, true},
        // A December batch effectuated after the year's closing: the result
        // accounts no longer end at zero; the book is refused naming the
        // closing to redo, and the term is not marked.
        {7, depois.constData(), "", R"(O arquivo gerado não passa na conferência das regras do leiaute e não foi gravado (o arquivo anterior foi mantido):\nlinha 68 (I155): REGRA_VALIDACAO_CONTA_RESULTADO: a conta de resultado \"3.1.1.01.00001 \" termina 31/12/2024 com saldo 10 C depois do encerramento (I350 da linha 83), e outras 1 contas de resultado\nAs contas de resultado não terminam zeradas após o encerramento do exercício de 31/12/2024 (lote EN): o lote X2 foi efetivado depois dele (linha 00002, conta 3.1.1.01.00001); o lote X2 foi efetivado depois dele (linha 00001, conta 4.1.1.01.00001). Refaça o encerramento do exercício e gere o arquivo de novo.)", false, true, "Arquivo não gerado."},
        // The entries of the altered closing against the stored balances: the
        // book is refused naming both rules, nothing is written or marked.
        {7, alterado.constData(), "",
         R"(O arquivo gerado não passa na conferência das regras do leiaute e não foi gravado (o arquivo anterior foi mantido):\nlinha 67 (I155): REGRA_VALIDACAO_VALOR_CRED: conta \"2.1.1.01.00001 \", 01/12/2024 a 31/12/2024: os lançamentos creditam 210,76, o saldo diz 210,75\nlinha 68 (I155): REGRA_VALIDACAO_VALOR_DEB: conta \"3.1.1.01.00001 \", 01/12/2024 a 31/12/2024: os lançamentos debitam 250,76, o saldo diz 250,75)",
         false, true, "Arquivo não gerado."},
        // An entry line stored a cent short: the layout's check refuses the
        // book naming its rule; no file, the term not marked.
        {7, "UPDATE LOTEDETALHE SET VALOR = 250.74 WHERE CODIGOLOTE = 'A1' AND LINHALOTE = '00002'", "",
         R"(O arquivo gerado não passa na conferência das regras do leiaute e não foi gravado (o arquivo anterior foi mantido):\nlinha 53 (I200): LANCAMENTO_DESBALANCEADO: lançamento A1: débitos 250,75, créditos 250,74\nlinha 53 (I200): REGRA_VALIDACAO_VL_LCTO_DEB: lançamento A1 de 250,74 com débitos 250,75\nlinha 28 (I155): REGRA_VALIDACAO_VALOR_CRED: conta \"3.1.1.01.00001 \", 01/03/2024 a 31/03/2024: os lançamentos creditam 250,74, o saldo diz 250,75)",
         false, true, "Arquivo não gerado."},
        // An auditor is named and identified.
        {7, "", "type txtAuditorRegistro CVM1", "Nome do auditor independente deverá ser informado.", false, true},
        {7, "", "type txtAuditorNome \"AUDITORES SA\"", "CPF/CNPJ do auditor independente deverá ser informado.", false, true},
        {6, "", "type txtAuditorRegistro CVM1", "Nome do auditor independente deverá ser informado.", false, true},
        {6, "", "type txtAuditorNome \"AUDITORES SA\"\ntype txtAuditorRegistro CVM1", nullptr, true, true},
        // A substitute book's verification term: its reason, then its RTF file.
        {7, "", "set OptFinalidade(2) yes\ntype txtReciboRetifica AAAA", "Motivo da substituição inválido, informe 001 a 005 ou 099.", false, true},
        {7, "", "set OptFinalidade(2) yes\ntype txtReciboRetifica AAAA\ntype txtMotivoSubst 002",
         "Informe o arquivo RTF do Termo de Verificação para fins de substituição.", false, true},
        {7, "", "set OptFinalidade(2) yes\ntype txtReciboRetifica AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\ntype txtMotivoSubst 002\ntype txtArqRTF $RTF", nullptr, true, true},
        {5, "", "set OptFinalidade(2) yes\ntype txtReciboRetifica AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\ntype txtArqRTF $RTF", nullptr, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1: %2 %3").arg(c.leiaute).arg(u(c.sql), u(c.passos)).toStdString());
        QTemporaryDir pasta;
        const QString janela = QString("frmArqFSpdR%1").arg(c.leiaute);
        QString r = roteiro("frmArqFSpdR7.cen", pasta.path());
        r = r.left(r.indexOf("open frmArqFSpdR7"));
        if (*c.sql) r += "sql " + u(c.sql) + "\n";
        // The scenario's book ends before the fiscal year; the case with the
        // year's closing writes the year.
        const bool ano = QString(c.sql).contains("LOTEENCANUAL");
        if (ano) r += "sql UPDATE TERMOABERTURA SET TERMINO = '2024-12-31 00:00:00'\n";
        r += "open " + janela + "\ntype txtCódigoPlano 001\ntype txtInicial 01012024\ntype txtFinal " +
             (ano ? "31122024" : "30112024") + "\n";
        if (c.leiaute == 7) r += "type txtDataValCRC 30062025\n";
        if (c.planoRef) r += u("set txtPlanoRef \"0-Não informar Plano Referêncial \"\n");
        QString passos = u(c.passos);
        if (passos.contains("$RTF")) {
            QFile rtf(pasta.filePath("termo.rtf"));
            ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
            rtf.write("{\\rtf1 Termo}");
            passos.replace("$RTF", rtf.fileName());
        }
        r += passos + "\nfile-answer " + pasta.path() + "/ecd.txt\nkey Enter txtArqLog\nclick cmdIncluir\n";
        if (c.mensagem) r += "expect-message \"" + u(c.mensagem) + "\"\n";
        r += "expect-no-message\nexpect-window " + janela + " open\nexpect-enabled cmdFim yes\n";
        r += c.escreve ? u("expect-text lblComentárioProc \"Processamento Efetuado.\"\n")
                       : u("expect-text lblComentárioProc \"%1\"\n").arg(u(c.comentario));
        // The opening term is marked sent only with its book written.
        if (!QString(c.sql).contains("TERMOABERTURA"))
            r += QString("expect-sql \"SELECT RTRIM(ENVIADOSPED) FROM TERMOABERTURA\" \"%1\"\n").arg(c.escreve ? "S" : "N");
        const cenario::Result res = cenario::runScenarioText(r);
        ASSERT_TRUE(res.ok) << res.line << ": " << res.message.toStdString() << "\n"
                            << r.toStdString();
        EXPECT_EQ(QFile::exists(pasta.filePath("ecd.txt")), c.escreve);
        if (c.escreve) {
            QFile f(pasta.filePath("ecd.txt"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(test::VerificadorLeiaute::Ecd(QString::number(c.leiaute)).verifica(f.readAll()), QStringList());
        }
    }
}

// A period the layout rejects is refused at its field's Enter, the focus left
// on the field to mend: a start inside a month (unless a start situation was
// chosen first), two calendar years, and layout 1's end inside a month, told
// where the situations it lacks are.
TEST(GeradorEcdJanela, RefusesAPeriodTheLayoutRejectsAtItsField) {
    struct Caso {
        int leiaute;
        const char* passos;
        const char* mensagem; // null: none
        const char* foco;
    };
    const Caso casos[] = {
        {9, "type txtInicial 15012024\nkey Enter txtInicial",
         "Data inicial deverá ser o primeiro dia do mês (01/01/2024), exceto em situação no início do período de "
         "abertura, cisão, fusão, incorporação ou início de obrigatoriedade. Verifique e corrija.",
         "txtInicial"},
        {9, "set OptTipoInicio(1) yes\ntype txtInicial 15012024\nkey Enter txtInicial", nullptr, "txtFinal"},
        // Typed and left without Enter, the start is refused at the end's Enter, at its own field.
        {9, "type txtInicial 15012024\ntype txtFinal 30112024\nkey Enter txtFinal",
         "Data inicial deverá ser o primeiro dia do mês (01/01/2024), exceto em situação no início do período de "
         "abertura, cisão, fusão, incorporação ou início de obrigatoriedade. Verifique e corrija.",
         "txtInicial"},
        {9, "type txtInicial 01072023\ntype txtFinal 30062024\nkey Enter txtFinal",
         "Data inicial e data final deverão ser do mesmo ano: o arquivo é de um só ano-calendário (2023 a 2024). "
         "Verifique e corrija.",
         "txtFinal"},
        {1, "type txtInicial 15012024\nkey Enter txtInicial",
         "Data inicial deverá ser o primeiro dia do mês (01/01/2024): este leiaute não tem situação no início do "
         "período; em abertura, cisão, fusão, incorporação ou início de obrigatoriedade gere o arquivo num leiaute a "
         "partir do 2. Verifique e corrija.",
         "txtInicial"},
        {1, "type txtInicial 01012024\ntype txtFinal 15112024\nkey Enter txtFinal",
         "Data final deverá ser o último dia do mês (30/11/2024): este leiaute não tem situação especial; em cisão, "
         "fusão, incorporação ou extinção gere o arquivo num leiaute a partir do 2. Verifique e corrija.",
         "txtFinal"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1: %2").arg(c.leiaute).arg(u(c.passos)).toStdString());
        QTemporaryDir pasta;
        const QString janela = c.leiaute == 1 ? QString("frmArqFSpdR") : QString("frmArqFSpdR%1").arg(c.leiaute);
        QString r = roteiro("frmArqFSpdR7.cen", pasta.path());
        r = r.left(r.indexOf("open frmArqFSpdR7"));
        r += "open " + janela + u("\ntype txtCódigoPlano 001\nkey Enter txtCódigoPlano\n") + u(c.passos) + "\n";
        r += c.mensagem ? "expect-message \"" + u(c.mensagem) + "\"\n" : QString("expect-no-message\n");
        r += QString("expect-focus %1\n").arg(c.foco);
        const cenario::Result res = cenario::runScenarioText(r);
        EXPECT_TRUE(res.ok) << res.line << ": " << res.message.toStdString() << "\n"
                            << r.toStdString();
    }
}

// A name with a wildcard is no file's: typed in the field (or let through by a
// dialog) it is refused at "Gera Arquivo", nothing written, the term not marked.
TEST(GeradorEcdJanela, RefusesAFileNameWithAWildcard) {
    for (const char* nome : {"*", "ecd?.txt"}) {
        SCOPED_TRACE(nome);
        QTemporaryDir pasta;
        QString r = roteiro("frmArqFSpdR7.cen", pasta.path());
        r = r.left(r.indexOf("open frmArqFSpdR7"));
        r += u("open frmArqFSpdR7\ntype txtCódigoPlano 001\ntype txtInicial 01012024\ntype txtFinal 30112024\n"
               "type txtDataValCRC 30062025\nset txtPlanoRef \"0-Não informar Plano Referêncial \"\n");
        r += "file-answer " + pasta.path() + "/" + nome + "\nkey Enter txtArqLog\nclick cmdIncluir\n";
        r += u("expect-message \"Nome do Arquivo inválido, não pode conter * ou ?: %1. Verifique e corrija.\"\n").arg(nome);
        r += "expect-focus txtArqLog\nexpect-sql \"SELECT RTRIM(ENVIADOSPED) FROM TERMOABERTURA\" \"N\"\n";
        const cenario::Result res = cenario::runScenarioText(r);
        EXPECT_TRUE(res.ok) << res.line << ": " << res.message.toStdString() << "\n"
                            << r.toStdString();
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList());
    }
}

// A folder that does not exist is refused and not proposed next time; the one
// the file was written in is.
TEST(GeradorEcdJanela, RemembersTheFolderOnlyOnceItIsValid) {
    QTemporaryDir pasta;
    QString r = roteiro("frmArqFSpdR7.cen", pasta.path());
    r = r.left(r.indexOf("open frmArqFSpdR7"));
    r += u("open frmArqFSpdR7\ntype txtCódigoPlano 001\ntype txtInicial 01012024\ntype txtFinal 30112024\n"
           "type txtDataValCRC 30062025\nset txtPlanoRef \"0-Não informar Plano Referêncial \"\n");
    const QString opcao = "SELECT RTRIM(LOCALANEXO) FROM PARAMIMPINT WHERE RTRIM(OPCAO) = 'ARQFISSPR'";
    r += "file-answer " + pasta.path() + "/falta/ecd.txt\nkey Enter txtArqLog\nclick cmdIncluir\n";
    r += u("expect-message \"Diretório ou Arquivo inválido\"\n");
    r += "expect-sql \"" + opcao + "\" \"\"\n";
    r += "file-answer " + pasta.path() + "/ecd.txt\nkey Enter txtArqLog\nclick cmdIncluir\n";
    r += u("expect-text lblComentárioProc \"Processamento Efetuado.\"\n");
    r += "expect-sql \"" + opcao + "\" \"" + QDir::toNativeSeparators(pasta.path()) + "\"\n";
    const cenario::Result res = cenario::runScenarioText(r);
    ASSERT_TRUE(res.ok) << res.line << ": " << res.message.toStdString() << "\n"
                        << r.toStdString();
    EXPECT_FALSE(QFile::exists(pasta.filePath("falta/ecd.txt")));
}

} // namespace
} // namespace zeko::taxfiles
