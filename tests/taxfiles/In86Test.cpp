// The staged ledger and the IN86 accounting files written from it: what each
// staged row holds, a failed refill keeping the earlier rows, the line of each
// record kind, the chart's ancestors written once, the names of the files, the
// listing's samples and counts, and whole files read back by the checker.
#include "taxfiles/In86.h"
#include "taxfiles/PreparacaoRazao.h"

#include "accounting/common/ModCTB.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/sys/ArquivoInteiro.h"
#include "support/EmpresaPlanoTeste.h"
#include "support/EstacaoNoMomento.h"
#include "support/ModoArquivo.h"
#include "support/ProcessoFilho.h"
#include "support/SessaoTeste.h"
#include "support/TestDb.h"
#include "support/VerificadorArquivosFiscais.h"
#include "taxfiles/JanelaArquivoFiscal.h"
#include "taxfiles/VerificaIn86.h"
#include "common/Textos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zeko::taxfiles {
namespace {

// The names created in a folder while it is watched, told by the system as
// they happen: a file written and removed again before the run ends still
// shows here.
class CriadosNaPasta {
public:
    explicit CriadosNaPasta(const QString& pasta) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(pasta).constData(), IN_CREATE | IN_MOVED_TO) < 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~CriadosNaPasta() {
        if (fd_ >= 0) close(fd_);
    }
    CriadosNaPasta(const CriadosNaPasta&) = delete;
    CriadosNaPasta& operator=(const CriadosNaPasta&) = delete;
    bool ok() const { return fd_ >= 0; }
    // The names created since the last call.
    QStringList nomes() {
        QStringList criados;
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; fd_ >= 0 && (n = read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len) criados << QFile::decodeName(e->name);
                p += sizeof(inotify_event) + e->len;
            }
        return criados;
    }

private:
    int fd_;
};

class Razao : public test::EmpresaPlanoTeste {
protected:
    void SetUp() override {
        EmpresaPlanoTeste::SetUp();
        for (const char* sql : {
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO) "
                 "VALUES ('01', '001', '1', 'ATIVO', '1', 'Ativo', 'N'), ('01', '001', '11', 'CIRCULANTE', '2', "
                 "'Ativo', 'N'), ('01', '001', '111', 'DISPONIVEL', '3', 'Ativo', 'N'), ('01', '001', '1110001', "
                 "'CAIXAS', '4', 'Ativo', 'N'), ('01', '001', '1110001001', 'CAIXA GERAL', '5', 'Ativo', 'N'), "
                 "('01', '001', '1110001002', 'CAIXA FILIAL', '5', 'Ativo', 'N'), ('01', '001', '2', 'PASSIVO', "
                 "'1', 'Passivo PL', 'N'), ('01', '001', '21', 'CAPITAL', '2', 'Passivo PL', 'N'), ('01', '001', "
                 "'211', 'SOCIAL', '3', 'Passivo PL', 'N'), ('01', '001', '2110001', 'SUBSCRITO', '4', "
                 "'Passivo PL', 'N'), ('01', '001', '2110001001', 'CAPITAL SUBSCRITO', '5', 'Passivo PL', 'S')",
                 "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_DATA_CAD) VALUES ('OBRA1', 'OBRA UM', "
                 "'20190510'), ('OBRA2', 'OBRA DOIS', '20190511'), ('OBRA3', 'OBRA TRES', '20190512')",
                 "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES "
                 "('01', '001', 'L1', 'S', 'N'), ('01', '001', 'L2', 'S', 'N'), ('01', '001', 'L3', 'S', 'N')",
                 "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, APLICACAO, "
                 "DATALANCAMENTO, VALOR, SINAL) VALUES "
                 "('01', '001', 'L1', '00001', '1110001001', 'OBRA1', '2020-01-10 00:00:00', 1234.56, 'D'), "
                 "('01', '001', 'L1', '00002', '2110001001', NULL, '2020-01-10 00:00:00', 1234.56, 'C'), "
                 "('01', '001', 'L1', '00003', '1110001002', 'OBRA2', '2020-01-11 00:00:00', 0, 'D'), "
                 "('01', '001', 'L2', '00001', '1110001001', 'OBRA3', '2020-02-01 00:00:00', 5, 'D')",
                 "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, "
                 "HISTORICO) VALUES ('01', '001', 'L1', '00001', '002', 'BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"
                 "BBBBBBB'), ('01', '001', 'L1', '00001', '001', 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
                 "AAAA'), ('01', '001', 'L1', '00001', '003', 'CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC"
                 "CCC'), ('01', '001', 'L1', '00001', '004', 'XYZ')",
                 "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, "
                 "CREDITO) VALUES ('01', '001', '1110001001', '2020-01-01 00:00:00', 0, 1234.56, 0), "
                 "('01', '001', '2110001001', '2020-01-01 00:00:00', -100, 30, 0), "
                 "('01', '001', '1110001002', '2020-01-01 00:00:00', 0, 0, 0)",
             })
            db_.db().execute(u(sql));
    }

    PeriodoRazao Janeiro() const { return {"01", "001", QDate(2020, 1, 1), QDate(2020, 1, 31), QDate(2024, 6, 5)}; }

    QStringList Coluna(const QString& sql) {
        QStringList r;
        for (db::Recordset rs = db_.db().snapshot(sql); !rs.eof(); rs.moveNext()) {
            QStringList c;
            for (int i = 0; i < rs.fieldCount(); ++i) c << rs.field(i).toString();
            r << c.join('|');
        }
        return r;
    }
};

TEST_F(Razao, StagesTheLedgerOfThePeriodCutToTheFileWidths) {
    const ContagemPreparacao n = PreparaRazao(db_.db(), Janeiro());
    // The zero-valued line is left out, that of February is outside the period.
    EXPECT_EQ(n.lancamentos, 2);
    EXPECT_EQ(n.saldos, 3);
    EXPECT_EQ(n.contas, 11);
    EXPECT_EQ(n.centros, 2); // OBRA2's line has value 0 but lies in the period

    const QStringList lanc = Coluna("SELECT NUMEROLANC, HISTORICO, CENTROCUSTO, VALOR, SINAL, DATALANCAMENTO FROM "
                                    "TFCtbLanc ORDER BY NUMEROLANC");
    ASSERT_EQ(lanc.size(), 2);
    // Four history lines joined in line order and cut at 150.
    EXPECT_EQ(lanc[0].section('|', 1, 1), QString(50, 'A') + QString(50, 'B') + QString(47, 'C') + "CCC");
    EXPECT_EQ(lanc[0].section('|', 5, 5), "20200110");
    // No history: staged with a blank one; no application: blanks.
    EXPECT_EQ(lanc[1].section('|', 1, 1).trimmed(), "");
    EXPECT_EQ(lanc[1].section('|', 2, 2).trimmed(), "");

    const QStringList saldo = Coluna("SELECT CODIGOCONTA, VALORSALDOINI, SINALSALDOINI, VALORDEBITO, VALORSALDOFIN, "
                                     "SINALSALDOFIN FROM TFCtbSaldo ORDER BY CODIGOCONTA");
    ASSERT_EQ(saldo.size(), 3);
    const QStringList capital = saldo[2].split('|');
    EXPECT_EQ(capital[0].trimmed(), "2110001001");
    EXPECT_EQ(db::Value(capital[1]).toMoney(), Money::fromInteger(100));
    EXPECT_EQ(capital[2], "C");
    EXPECT_EQ(db::Value(capital[4]).toMoney(), Money::fromInteger(70));
    EXPECT_EQ(capital[5], "C");
    EXPECT_EQ(saldo[0].section('|', 2, 2), "D"); // opening 0 is a debit

    struct Caso {
        const char* conta;
        const char* tipo;
        const char* totaliza;
        const char* grupo;
    };
    for (const Caso& c : {Caso{"1", "S", "1", "Ativo"}, Caso{"111", "S", "11", "Ativo"},
                          Caso{"1110001001", "A", "1110001", "Ativo"}, Caso{"2", "S", "2", "Patrimonio Liquido"}}) {
        const QStringList r = Coluna(QString("SELECT TIPOCONTA, CONTATOTALIZA, GRUPO, DATAATUALIZACAO FROM "
                                             "TFPlanoContas WHERE RTRIM(CODIGOCONTA) = '%1'")
                                         .arg(c.conta));
        ASSERT_EQ(r.size(), 1) << c.conta;
        const QStringList f = r[0].split('|');
        EXPECT_EQ(f[0], c.tipo) << c.conta;
        EXPECT_EQ(f[1].trimmed(), c.totaliza) << c.conta;
        EXPECT_EQ(f[2].trimmed(), u(c.grupo)) << c.conta;
        EXPECT_EQ(f[3], "20240605");
    }
}

TEST_F(Razao, JoinsEachLinesHistoriesInTheirLineOrderNotTheirWritingOrder) {
    // Written out of order, numbered past 9, with inner blanks and an empty line;
    // the second entry line's histories must not reach the first's.
    for (const char* sql : {
             "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, APLICACAO, "
             "DATALANCAMENTO, VALOR, SINAL) VALUES "
             "('01', '001', 'L3', '00002', '2110001001', NULL, '2020-01-20 00:00:00', 7.5, 'C'), "
             "('01', '001', 'L3', '00001', '1110001002', 'OBRA2', '2020-01-20 00:00:00', 7.5, 'D')",
             "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO) "
             "VALUES ('01', '001', 'L3', '00001', '010', 'FIM'), ('01', '001', 'L3', '00002', '002', 'OUTRA'), "
             "('01', '001', 'L3', '00001', '002', 'MEIO  '), ('01', '001', 'L3', '00001', '003', NULL), "
             "('01', '001', 'L3', '00001', '001', 'INICIO '), ('01', '001', 'L3', '00002', '001', 'A ')",
         })
        db_.db().execute(u(sql));
    EXPECT_EQ(PreparaRazao(db_.db(), Janeiro()).lancamentos, 4);
    const QStringList l3 = Coluna("SELECT NUMEROLANC, HISTORICO, CODIGOCONTA, CENTROCUSTO, SINAL FROM TFCtbLanc "
                                  "WHERE RTRIM(NUMEROARQUIVO) = 'L3' ORDER BY NUMEROLANC");
    const auto larg = [](const char* t, int n) { return QString::fromUtf8(t).leftJustified(n); };
    const QStringList esperado{
        larg("00001", 12) + "|" + larg("INICIO MEIO  FIM", 150) + "|" + larg("1110001002", 28) + "|" +
            larg("OBRA2", 28) + "|D",
        larg("00002", 12) + "|" + larg("A OUTRA", 150) + "|" + larg("2110001001", 28) + "|" + QString(28, ' ') + "|C"};
    EXPECT_EQ(l3, QStringList({test::ComoDevolvido(db_.db(), esperado[0], '|'),
                               test::ComoDevolvido(db_.db(), esperado[1], '|')}));
}

TEST_F(Razao, AFailedRefillKeepsTheEarlierRows) {
    PreparaRazao(db_.db(), Janeiro());
    db_.db().execute("DROP TABLE TFCentroCusto");
    PeriodoRazao fevereiro = Janeiro();
    fevereiro.inicio = QDate(2020, 2, 1);
    fevereiro.fim = QDate(2020, 2, 29);
    EXPECT_THROW(PreparaRazao(db_.db(), fevereiro), db::DbError);
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM TFCtbLanc"), QStringList{"2"});
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM TFCtbSaldo"), QStringList{"3"});
}

TEST_F(Razao, TheLockNamesItsHolderToAnotherStation) {
    auto outra = db_.openAnother();
    outra->execute("INSERT INTO DOCBLOQUEIO (CODIGOEMP, CODIGO, PARAMETRO, CODIGOMATRICULA) VALUES (?, ?, ?, ?)",
                   {"01", ProcessoArquivosFiscais.leftJustified(20), QString(20, ' '), QString("BETO").leftJustified(15)});
    Avisos avisos;
    EXPECT_TRUE(accounting::BloqueiaProcesso("01", ProcessoArquivosFiscais, "", avisos));
    EXPECT_EQ(OcupanteArquivosFiscais(db_.db(), "01"), "BETO");
    // A release by hand is named only where a live holder cannot be told.
    EXPECT_EQ(MensagemArquivosFiscaisEmUso("BETO", "01", true),
              u("Geração de arquivos fiscais em uso por BETO, tente mais tarde.\nSe nenhuma estação está gerando "
                "arquivos fiscais (uma geração interrompida deixa o bloqueio), libere-o com: zeko-banco libera 01 "
                "ARQFISCAIS"));
    EXPECT_EQ(MensagemArquivosFiscaisEmUso("BETO", "01", false),
              u("Geração de arquivos fiscais em uso por BETO, tente mais tarde."));
    // Another company is free.
    EXPECT_FALSE(accounting::BloqueiaProcesso("02", ProcessoArquivosFiscais, "", avisos));
    EXPECT_TRUE(avisos.vazio());
}

// Staged rows the layout rejects (another program's rows, stored by SQL): the
// set is refused before any member takes its name, naming the file, the record
// and the rule, and the older set stays whole.
TEST_F(Razao, EachRuleOfTheCheckRefusesTheSetAndKeepsTheOlderFiles) {
    const struct {
        const char* sql;
        const char* falta;
    } casos[] = {
        {"UPDATE TFCtbLanc SET VALOR = 1234.50 WHERE NUMEROLANC = '00002'",
         "registro 1 (Lanc): o lançamento do lote L1 de 10/01/2020 não fecha: diferença de 0,06 entre débitos e "
         "créditos"},
        {"UPDATE TFCtbLanc SET SINAL = 'X' WHERE NUMEROLANC = '00002'",
         "registro 2 (Lanc), campo Indicador de Débito ou Crédito \"X\": indicador não é D nem C"},
        {"UPDATE TFCtbLanc SET CODIGOCONTA = ' ' WHERE NUMEROLANC = '00002'",
         "registro 1 (Lanc), campo Código da Conta Analítica \"\": obrigatório e vazio"},
        {"UPDATE TFCentroCusto SET DATAATUALIZACAO = '20201340' WHERE CENTROCUSTO = 'OBRA1'",
         "registro 1 (Cust), campo Data de Atualização \"40132020\": data inválida"},
    };
    const QString pasta = db_.folder() + "/conferido";
    QDir().mkpath(pasta);
    const QString escolhido = pasta + "/arq.txt";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        PreparaRazao(db_.db(), Janeiro());
        const std::vector<ArquivoIn86> boas = MontaArquivosIn86(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31));
        const QStringList nomes = NomesArquivosIn86(boas, escolhido);
        for (const QString& n : nomes) {
            QFile f(n);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("ANTIGO") == 6);
        }
        db_.db().execute(u(c.sql));
        try {
            GravaArquivosIn86(MontaArquivosIn86(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31)), escolhido,
                              {"12345678000195", "EMPRESA TESTE", "CURITIBA"}, QDate(2024, 6, 5));
            ADD_FAILURE() << "not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().contains(u("não passa na conferência do leiaute e não foi gravado (o arquivo anterior "
                                             "foi mantido)")))
                << e.texto().toStdString();
            EXPECT_TRUE(e.texto().contains(u(c.falta))) << e.texto().toStdString();
        }
        for (const QString& n : nomes) {
            QFile f(n);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "ANTIGO") << n.toStdString();
        }
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), nomes.size());
    }
}

// The check of each kind, on files made wrong by hand: the rules the stored
// rows cannot break through the record layer (the width of a line, a number's
// digits, a control character, a kind of account, a party's document).
TEST(VerificaIn86, EachRuleNamesTheRecordAndTheField) {
    QTemporaryDir dir;
    const QString lanc = "10012020" + QString("1110001001").leftJustified(28) + QString(28, ' ') + QString(28, ' ') +
                         "00000000000123456" + "D" + QString("L1").leftJustified(12) + QString("00001").leftJustified(12) +
                         QString("HISTORICO").leftJustified(150);
    const QString contra = QString(lanc).replace(109, 1, "C");
    const QString plan = "31012020" + QString("1").leftJustified(28) + "S" + QString(28, ' ') + QString("ATIVO").leftJustified(45);
    const QString pessoa = "01032019" + QString("F00001").leftJustified(14) + "%1" + QString(14, ' ') + QString(14, ' ') +
                           QString("NOME").leftJustified(70) + QString(60, ' ') + QString(20, ' ') + QString(20, ' ') +
                           "PR" + QString(20, ' ') + "80000000";
    const struct {
        const char* tipo;
        QStringList linhas;
        const char* falta; // "" when the file passes
    } casos[] = {
        {"Lanc", {lanc, contra}, ""},
        {"Lanc", {lanc + " ", contra}, "registro 1 (Lanc): 285 posições, o leiaute tem 284"},
        {"Lanc", {QString(lanc).replace(92, 1, "A"), contra}, "registro 1 (Lanc), campo Valor \"A0000000000123456\": não numérico"},
        {"Lanc", {QString(lanc).replace(140, 1, QChar(0x85)), contra}, "registro 1 (Lanc), campo Histórico"},
        {"Lanc", {lanc, QString(contra).replace(0, 8, "30022020")}, "registro 2 (Lanc), campo Data do Lançamento \"30022020\": data inválida"},
        {"Plan", {plan}, ""},
        {"Plan", {QString(plan).replace(36, 1, "X")}, "registro 1 (Plan), campo Tipo de Conta \"X\": tipo de conta não é A nem S"},
        {"PJPF", {pessoa.arg("12345678000195")}, ""},
        {"PJPF", {pessoa.arg(QString("12345678909").leftJustified(14))}, ""},
        {"PJPF", {pessoa.arg("12345678000199")}, "registro 1 (PJPF), campo CNPJ / CPF \"12345678000199\": CNPJ ou CPF inválido"},
        {"PJPF", {pessoa.arg("00000000000000")}, "campo CNPJ / CPF \"00000000000000\": CNPJ ou CPF inválido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falta);
        const QString caminho = dir.filePath("arquivo.txt");
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : c.linhas) f.write(l.toLatin1() + "\r\n");
        f.close();
        const QStringList faltas = taxfiles::VerificaIn86(caminho, c.tipo);
        if (!*c.falta) {
            EXPECT_EQ(faltas, QStringList());
            continue;
        }
        EXPECT_FALSE(faltas.filter(u(c.falta)).isEmpty()) << faltas.join('\n').toStdString();
    }
}

// The files' lock of a run that ended (killed, its row left behind) is taken
// over by the next run with no release by hand; while its holder lives (here
// another station's program holding it, killed later) the next run is
// refused, and a second run of this program is refused too.
TEST_F(Razao, AFilesLockWhoseHolderEndedIsTakenOverByTheNextRun) {
    if (!db_.db().embedded()) GTEST_SKIP() << "the holder here is a process on the embedded database";
    QProcess* vivo = test::iniciaFilho({"arquivos-fiscais", db_.folder(), "BETO", "IN86"});
    std::unique_ptr<QProcess> dono(vivo);
    QByteArray disse;
    ASSERT_TRUE(test::EsperaSaida(*vivo, "TOMADO", &disse)) << disse.toStdString();
    EXPECT_TRUE(BloqueioArquivos("01", "IN86").ocupado());
    EXPECT_EQ(OcupanteArquivosFiscais(db_.db(), "01"), "BETO");
    vivo->kill();
    vivo->waitForFinished();
    EXPECT_EQ(OcupanteArquivosFiscais(db_.db(), "01"), "BETO");
    {
        BloqueioArquivos b("01", "IN86");
        EXPECT_FALSE(b.ocupado());
        EXPECT_NE(OcupanteArquivosFiscais(db_.db(), "01"), "BETO");
        EXPECT_TRUE(BloqueioArquivos("01", "MANAD").ocupado());
    }
    EXPECT_EQ(OcupanteArquivosFiscais(db_.db(), "01"), "");
    EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
}

// Another station undoes the month's batch while the set reads its one
// moment: in the staging (the entries read, the balances not yet) and as it
// begins its last read (the cost centres). There the other connection saves
// at once and a program starts and leaves; every file of the set is of the
// moment the run began, and the next run is of the batches as they are then.
TEST_F(Razao, ABatchUndoneWhileTheSetIsStagedLeavesTheSetOfItsStart) {
    if (!db_.db().embedded()) GTEST_SKIP() << "the run is held through the embedded database's statement watch";
    auto linhas = [&] {
        ContagemPreparacao n;
        QStringList l;
        for (const ArquivoIn86& a : PreparaArquivosIn86(banco(), Janeiro(), n)) l << a.tipo << a.amostra.primeiros;
        return l;
    };
    const QStringList antes = linhas();
    QStringList durante;
    {
        test::EstacaoNoMomento outra(db_, *caixa_, {"INSERT INTO TFCtbSaldo", "INSERT INTO TFCentroCusto"},
                                     {"UPDATE LOTECONTABIL SET PROCESSADO = 'N' WHERE CODIGOEMP = '01'",
                                      "UPDATE SALDOCONTABIL SET DEBITO = 0, CREDITO = 0 WHERE CODIGOEMP = '01'"});
        durante = linhas();
        EXPECT_EQ(outra.vistos(), (QStringList{"INSERT INTO TFCtbSaldo", "INSERT INTO TFCentroCusto"}));
        EXPECT_EQ(outra.falhas(), "");
    }
    EXPECT_EQ(durante, antes);
    const QStringList depois = linhas();
    EXPECT_FALSE(depois.contains("Lanc")) << depois.join('\n').toStdString();
    EXPECT_FALSE(depois.contains("Cust"));
}

TEST_F(Razao, WritesOneLinePerRecordKind) {
    PreparaRazao(db_.db(), Janeiro());
    const auto arquivos = MontaArquivosIn86(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31));
    ASSERT_EQ(arquivos.size(), 4u);
    const auto& lanc = arquivos[0].amostra.primeiros;
    ASSERT_EQ(lanc.size(), 2);
    EXPECT_EQ(lanc[0].size(), 284);
    EXPECT_EQ(lanc[0].left(36), "10012020" + QString("1110001001").leftJustified(28));
    EXPECT_EQ(lanc[0].mid(36, 28).trimmed(), "OBRA1");
    EXPECT_EQ(lanc[0].mid(92, 17), "00000000000123456");
    EXPECT_EQ(lanc[0].mid(109, 1), "D");
    EXPECT_EQ(lanc[0].mid(110, 24), QString("L1").leftJustified(12) + QString("00001").leftJustified(12));
    EXPECT_EQ(lanc[1].mid(36, 28), QString(28, ' '));

    const auto& sald = arquivos[1].amostra.primeiros;
    ASSERT_EQ(sald.size(), 3);
    EXPECT_EQ(sald[2], "01012020" + QString("2110001001").leftJustified(28) + "00000000000010000C" +
                           "00000000000003000" + "00000000000000000" + "00000000000007000C");

    // The account without movement (1110001002) stays out; the others' direct
    // parents come with them in code order, the higher ancestors after, once each.
    QStringList plan;
    for (const QString& l : arquivos[2].amostra.primeiros) plan << l.mid(8, 28).trimmed() + l.mid(36, 1);
    EXPECT_EQ(plan, (QStringList{"1110001S", "1110001001A", "2110001S", "2110001001A", "1S", "2S", "11S", "21S",
                                 "111S", "211S"}));
    const QString grau1 = arquivos[2].amostra.primeiros[4];
    EXPECT_EQ(grau1, "05062024" + QString("1").leftJustified(28) + "S" + QString(28, ' ') +
                         QString("ATIVO").leftJustified(45));

    QStringList cust;
    for (const QString& l : arquivos[3].amostra.primeiros) cust << l.left(8) + l.mid(8, 28).trimmed();
    EXPECT_EQ(cust, QStringList{"10052019OBRA1"}); // OBRA2's only line has value 0
}

// The closing balance is the opening plus the debits less the credits, exact
// to the cent, unsigned beside its side: cents that sum to zero in decimal
// (not in doubles), a credit balance of cents, amounts left empty.
TEST_F(Razao, ClosingBalancesAreExactWithTheirSide) {
    db_.db().execute("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, "
                     "CREDITO) VALUES ('01', '001', '1', '2020-02-01 00:00:00', NULL, NULL, NULL), "
                     "('01', '001', '1110001001', '2020-02-01 00:00:00', 0.1, 0.2, 0.3), "
                     "('01', '001', '1110001002', '2020-02-01 00:00:00', -0.05, 0, 0.1)");
    PeriodoRazao fevereiro = Janeiro();
    fevereiro.inicio = QDate(2020, 2, 1);
    fevereiro.fim = QDate(2020, 2, 29);
    EXPECT_EQ(PreparaRazao(db_.db(), fevereiro).saldos, 3);
    const auto arquivos = MontaArquivosIn86(db_.db(), "01", fevereiro.inicio, fevereiro.fim);
    ASSERT_GE(arquivos.size(), 2u);
    ASSERT_EQ(arquivos[1].tipo, "Sald");
    // Amounts in cents, 17 digits.
    auto linha = [](const char* conta, qint64 ini, char ladoIni, qint64 deb, qint64 cred, qint64 fin, char ladoFin) {
        auto c = [](qint64 v) { return QString::number(v).rightJustified(17, '0'); };
        return "01022020" + QString(conta).leftJustified(28) + c(ini) + QChar(ladoIni) + c(deb) + c(cred) + c(fin) + QChar(ladoFin);
    };
    EXPECT_EQ(arquivos[1].amostra.primeiros,
              QStringList({linha("1", 0, 'D', 0, 0, 0, 'D'), linha("1110001001", 10, 'D', 20, 30, 0, 'D'),
                           linha("1110001002", 5, 'C', 0, 10, 15, 'C')}));
}

// A period without entries nobody closed: no entries nor cost centres, and
// the balances January closed with, carried with no movement.
TEST_F(Razao, AnEmptyPeriodWritesNoEntriesNorCostCentres) {
    PeriodoRazao marco = Janeiro();
    marco.inicio = QDate(2020, 3, 1);
    marco.fim = QDate(2020, 3, 31);
    PreparaRazao(db_.db(), marco);
    const auto arquivos = MontaArquivosIn86(db_.db(), "01", marco.inicio, marco.fim);
    QStringList tipos;
    for (const ArquivoIn86& a : arquivos) tipos << a.tipo;
    EXPECT_EQ(tipos, (QStringList{"Sald", "Plan"}));
    ASSERT_FALSE(arquivos.empty());
    const QString zeros(17, '0');
    EXPECT_EQ(arquivos[0].amostra.primeiros,
              (QStringList{"01032020" + QString("1110001001").leftJustified(28) + "00000000000123456D" + zeros + zeros +
                               "00000000000123456D",
                           "01032020" + QString("2110001001").leftJustified(28) + "00000000000007000C" + zeros + zeros +
                               "00000000000007000C"}));
}

TEST(NomesIn86, TheKindGoesBeforeTheLastDot) {
    struct Caso {
        const char* escolhido;
        const char* tipo;
        const char* arquivo;
        const char* listagem;
    };
    for (const Caso& c : {Caso{"/in86/arq.txt", "Lanc", "/in86/arqLanc.txt", "/in86/arqLanc.lst"},
                          Caso{"/in86.2020/arq.txt", "Sald", "/in86.2020/arqSald.txt", "/in86.2020/arqSald.lst"},
                          Caso{"/in86/arq.v1.texto", "Plan", "/in86/arq.v1Plan.texto", "/in86/arq.v1Plan.lst"},
                          Caso{"/in86.2020/arq", "Cust", "/in86.2020/arqCust", "/in86.2020/arqCust.lst"}}) {
        const QString nome = NomeArquivoIn86(c.escolhido, c.tipo);
        EXPECT_EQ(nome, c.arquivo);
        EXPECT_EQ(NomeListagem(nome), c.listagem);
    }
}

TEST(ListagemIn86, ShowsTheFirstAndLastThirtyAndTheCount) {
    AmostraRegistros a;
    for (int i = 1; i <= 45; ++i) a.acrescenta(QString("R%1").arg(i).leftJustified(284, '.'));
    const QStringList l = LinhasListagem(a, "TFCtbLanc", "", PeriodoListagem(QDate(2020, 1, 1), QDate(2020, 1, 31)),
                                         {"12345678000195", "EMPRESA TESTE", "CURITIBA  "}, QDate(2024, 6, 5));
    // A 284-character record takes three lines; its number closes the last.
    const int primeiro = int(l.indexOf(QString(120, '-') + "    --------")) + 1;
    EXPECT_EQ(l[primeiro], QString("R1").leftJustified(120, '.') + QString(12, ' '));
    EXPECT_EQ(l[primeiro + 2], QString(44, '.').leftJustified(120) + QString("1").rightJustified(12));
    const int segundo = int(l.indexOf(QString(120, '-') + "    --------", primeiro)) + 1;
    EXPECT_TRUE(l[segundo].startsWith("R16."));
    EXPECT_TRUE(l[segundo + 89].endsWith(QString("45").rightJustified(12)));
    EXPECT_TRUE(l.contains(u("|  1   |Data do Lançamento                |    1|    8|        8|    N         |")));
    EXPECT_TRUE(l.contains(u("Nome do Arquivo: LANÇAMENTOS CONTÁBEIS      Data da Geração: 1/01/2020 até 31/01/2020")));
    EXPECT_TRUE(l.contains(u("QUANTIDADE DE REGISTROS.........:          45")));
    EXPECT_TRUE(l.contains(u("Local, data: CURITIBA, 05/06/2024")));
    EXPECT_EQ(PeriodoListagemMeses(QDate(2020, 1, 1), QDate(2020, 1, 31)), u("1/2020 até 1/2020"));
    for (int i = 46; i <= 1234; ++i) a.acrescenta("X");
    EXPECT_TRUE(LinhasListagem(a, "TFCtbSaldo", "", "", {}, QDate(2024, 6, 5))
                    .contains(u("QUANTIDADE DE REGISTROS.........:       1.234")));
}

TEST_F(Razao, WholeFilesAppearTogetherAndPassTheChecker) {
    PreparaRazao(db_.db(), Janeiro());
    const QString pasta = db_.folder() + "/in86.2020";
    QDir().mkpath(pasta);
    const QString escolhido = pasta + "/arq.txt";
    GravaArquivosIn86(MontaArquivosIn86(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31)), escolhido,
                      {"12345678000195", "EMPRESA TESTE", "CURITIBA"}, QDate(2024, 6, 5));
    for (const char* tipo : {"Lanc", "Sald", "Plan", "Cust"}) {
        const QString nome = NomeArquivoIn86(escolhido, tipo);
        EXPECT_EQ(test::VerificaIn86(nome, tipo), QStringList()) << tipo;
        EXPECT_TRUE(QFile::exists(NomeListagem(nome))) << tipo;
    }
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 8);

    // A history outside ISO 8859-1 refuses the run naming the record; nothing
    // of it is left and the earlier files stay as they were.
    db_.db().execute("UPDATE TFCtbLanc SET HISTORICO = ? WHERE RTRIM(NUMEROARQUIVO) = ? AND RTRIM(NUMEROLANC) = ?",
                     {u("PAGO ☃"), "L1", "00002"});
    const QByteArray antes = [&] {
        QFile f(NomeArquivoIn86(escolhido, "Sald"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    try {
        GravaArquivosIn86(MontaArquivosIn86(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31)), escolhido, {},
                          QDate(2024, 6, 5));
        FAIL() << "accepted a character outside ISO 8859-1";
    } catch (const ErroRegistro& e) {
        EXPECT_TRUE(e.texto().contains("lote L1 linha 00002")) << e.texto().toStdString();
    }
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 8);
    QFile f(NomeArquivoIn86(escolhido, "Sald"));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), antes);
}

// A quarter whose February and March had no movement and nobody closed March
// (the closing of January carried February): the balances file holds every
// month, March carrying February's closings with no movement, and passes the
// check of the months' continuity. A file made wrong through the database (an
// opening that is not the month before's closing, an account's month left
// out) refuses the set, the older files kept.
TEST_F(Razao, AQuietQuarterHoldsEveryMonthsBalancesAndTheirContinuity) {
    for (const char* sql : {
             "DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = 'L2'",
             "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
             "VALUES ('01', '001', '1110001001', '2020-02-01 00:00:00', 1234.56, 0, 0), "
             "('01', '001', '2110001001', '2020-02-01 00:00:00', -70, 0, 0)",
         })
        db_.db().execute(u(sql));
    const PeriodoRazao trimestre{"01", "001", QDate(2020, 1, 1), QDate(2020, 3, 31), QDate(2024, 6, 5)};
    const QString pasta = db_.folder() + "/trimestre";
    QDir().mkpath(pasta);
    const QString escolhido = pasta + "/arq.txt";
    const EmpresaListagem empresa{"12345678000195", "EMPRESA TESTE", "CURITIBA"};
    const auto gera = [&] {
        PreparaRazao(db_.db(), trimestre);
        GravaArquivosIn86(MontaArquivosIn86(db_.db(), "01", trimestre.inicio, trimestre.fim), escolhido, empresa,
                          QDate(2024, 6, 5));
    };
    gera();
    const QString sald = NomeArquivoIn86(escolhido, "Sald");
    EXPECT_EQ(test::VerificaIn86(sald, "Sald"), QStringList());
    QStringList meses;
    {
        QFile f(sald);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty()) meses << QString::fromLatin1(l.left(36)).trimmed() + " " + QString::fromLatin1(l.mid(36, 18));
    }
    EXPECT_EQ(meses, (QStringList{"010120201110001001 00000000000000000D", "010120201110001002 00000000000000000D",
                                  "010120202110001001 00000000000010000C", "010220201110001001 00000000000123456D",
                                  "010220202110001001 00000000000007000C", "010320201110001001 00000000000123456D",
                                  "010320202110001001 00000000000007000C"}));

    const struct {
        const char* sql;
        const char* desfaz;
        const char* falta;
    } casos[] = {
        {"UPDATE SALDOCONTABIL SET SALDOANTERIOR = -70.01 WHERE CODIGOCONTA = '2110001001' AND MES = '2020-02-01 00:00:00'",
         "UPDATE SALDOCONTABIL SET SALDOANTERIOR = -70 WHERE CODIGOCONTA = '2110001001' AND MES = '2020-02-01 00:00:00'",
         "registro 5 (Sald): conta 2110001001 abre 02/2020 com 70,01 C e fechou 01/2020 com 70,00 C"},
        {"DELETE FROM SALDOCONTABIL WHERE CODIGOCONTA = '2110001001' AND MES = '2020-02-01 00:00:00'",
         "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) VALUES "
         "('01', '001', '2110001001', '2020-02-01 00:00:00', -70, 0, 0)",
         "registro 3 (Sald): conta 2110001001 fecha 01/2020 com 70,00 C e não tem saldo de 02/2020"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        QByteArray antes;
        {
            QFile f(sald);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            antes = f.readAll();
        }
        db_.db().execute(u(c.sql));
        try {
            gera();
            ADD_FAILURE() << "not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().contains(u(c.falta))) << e.texto().toStdString();
        }
        QFile f(sald);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
        db_.db().execute(u(c.desfaz));
    }
    gera();
}

// The writer's table of each kind is the layout's (dados/leiautes/in86.tsv,
// which the check reads): each field's width and kind, in the file's order.
// A field the writer lays out one place wider is refused by the check.
TEST(VerificaIn86, TheWritersTablesAreTheLayoutsAndAWiderFieldIsRefused) {
    QTemporaryDir dir;
    for (const char* tipo : {"Lanc", "Sald", "Plan", "Cust", "Forn", "Clie", "PJPF", "PlaF"}) {
        SCOPED_TRACE(tipo);
        const Leiaute& escritor = LeiauteIn86(tipo);
        const std::vector<CampoIn86>& leiaute = LeiauteConferidoIn86(tipo);
        ASSERT_EQ(escritor.size(), leiaute.size());
        int inicio = 0;
        for (size_t i = 0; i < escritor.size(); ++i) {
            EXPECT_EQ(escritor[i].largura, leiaute[i].tamanho) << leiaute[i].nome.toStdString();
            EXPECT_EQ(inicio, leiaute[i].inicio) << leiaute[i].nome.toStdString();
            const char tipoCampo = escritor[i].formato == Formato::Numero ? 'N' : escritor[i].formato == Formato::Codigo ? 'C'
                                                                                                                         : 'T';
            EXPECT_EQ(tipoCampo, leiaute[i].tipo) << leiaute[i].nome.toStdString();
            inicio += escritor[i].largura;
        }
        for (size_t i = 0; i < escritor.size(); ++i) {
            Leiaute largo = escritor;
            ++largo[i].largura;
            QStringList valores;
            for (const Campo& c : largo) valores << (c.formato == Formato::Numero ? "1" : "");
            const QString caminho = dir.filePath(QString("%1%2.txt").arg(tipo).arg(i));
            ArquivoRegistros a(Barras::Separadoras);
            a.registroFixo(tipo, largo, valores);
            a.grava(caminho);
            const QStringList faltas = VerificaIn86(caminho, tipo);
            EXPECT_FALSE(faltas.filter(u("posições, o leiaute tem %1").arg(inicio)).isEmpty())
                << escritor[i].nome.toStdString() << faltas.join('\n').toStdString();
        }
    }
}

// A tab, a line break or a C1 character stored in a history or an account's name goes into
// the fixed-width files as a blank: every member passes its checker.
TEST_F(Razao, ControlCharactersOfStoredTextsGoAsBlanks) {
    db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = ? WHERE CODIGOCONTA = '1110001001'", {u("CAIXA\tGERAL\u0085")});
    db_.db().execute("UPDATE LOTEHISTORICO SET HISTORICO = ? WHERE CODIGOLOTE = 'L1' AND LINHAHISTORICO = '001'",
                     {u("X\tY\u0085Z\r\nW")});
    PreparaRazao(db_.db(), Janeiro());
    const QString escolhido = db_.folder() + "/arq.txt";
    GravaArquivosIn86(MontaArquivosIn86(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31)), escolhido,
                      {"12345678000195", "EMPRESA TESTE", "CURITIBA"}, QDate(2024, 6, 5));
    QString todos;
    for (const char* tipo : {"Lanc", "Sald", "Plan", "Cust"}) {
        const QString nome = NomeArquivoIn86(escolhido, tipo);
        EXPECT_EQ(test::VerificaIn86(nome, tipo), QStringList()) << tipo;
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        todos += QString::fromLatin1(f.readAll());
    }
    EXPECT_TRUE(todos.contains("CAIXA GERAL ")) << todos.toStdString();
    EXPECT_TRUE(todos.contains("X Y Z  WBBBB")) << todos.toStdString();
}

// A disk full before the set or filling at any of its members: none of the
// files takes its name, every earlier one stays whole, and the failure names
// the disk and the file.
TEST_F(Razao, AFullDiskWritesNoneOfTheSet) {
    PreparaRazao(db_.db(), Janeiro());
    const std::vector<ArquivoIn86> arquivos = MontaArquivosIn86(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31));
    if (!test::ConfereDiscoCheio(NomesArquivosIn86(arquivos, "arq.txt"), {0, 4, 8, 12}, [&](const QString& pasta) {
            GravaArquivosIn86(arquivos, pasta + "/arq.txt", {"12345678000195", "EMPRESA TESTE", "CURITIBA"},
                              QDate(2024, 6, 5));
        }))
        GTEST_SKIP() << "no small file system can be mounted here (root only)";
}

// A name of 250 bytes without an extension: the entries file takes 254, its
// listing would need 258. The set is refused before any member is written:
// no file is created in the folder at any moment of the run.
TEST_F(Razao, AMemberNameTooLongRefusesTheSetBeforeAnyIsWritten) {
    PreparaRazao(db_.db(), Janeiro());
    const std::vector<ArquivoIn86> arquivos = MontaArquivosIn86(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31));
    const QString pasta = db_.folder() + "/in86.longo";
    QDir().mkpath(pasta);
    for (const QString& nome : {QString(250, 'a'), QString(248, 'a') + ".t"}) {
        const QString escolhido = pasta + "/" + nome;
        const QString listagem = NomeListagem(NomeArquivoIn86(escolhido, "Lanc"));
        ASSERT_GT(QFile::encodeName(QFileInfo(listagem).fileName()).size(), 255) << listagem.toStdString();
        // Watched while it runs: a member written and removed again when a
        // later name is refused would leave the folder as empty.
        CriadosNaPasta criados(pasta);
        ASSERT_TRUE(criados.ok());
        try {
            GravaArquivosIn86(arquivos, escolhido, {"12345678000195", "EMPRESA TESTE", "CURITIBA"}, QDate(2024, 6, 5));
            ADD_FAILURE() << "accepted " << nome.toStdString();
        } catch (const ErroRegistro& e) {
            EXPECT_EQ(e.texto(), u("Não foi possível criar o arquivo %1: o nome do arquivo é longo demais.").arg(listagem));
        }
        EXPECT_EQ(criados.nomes(), QStringList()) << nome.toStdString();
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList()) << nome.toStdString();
    }
}

// A member that cannot take its name after others took theirs gives them
// back: the older file returns, a new one goes.
TEST(ConjuntoArquivosIn86, AMemberThatCannotTakeItsNameGivesTheNamesTakenBack) {
    QTemporaryDir dir;
    const QDir pasta(dir.path());
    {
        QFile f(pasta.filePath("a.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("antigo") > 0);
    }
    ConjuntoArquivos conjunto;
    for (const char* nome : {"a.txt", "b.txt", "c.txt"})
        conjunto.acrescenta(pasta.filePath(nome), [](sys::ArquivoInteiro& saida) { saida.escreve("novo"); });
    // A folder made meanwhile where the last member goes.
    ASSERT_TRUE(pasta.mkpath("c.txt/dentro"));
    try {
        conjunto.conclui();
        ADD_FAILURE() << "the set took its names";
    } catch (const ErroRegistro& e) {
        EXPECT_TRUE(e.texto().startsWith(u("Erro gravando o arquivo ") + pasta.filePath("c.txt"))) << e.texto().toStdString();
    }
    QFile a(pasta.filePath("a.txt"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "antigo");
    EXPECT_EQ(pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), (QStringList{"a.txt", "c.txt"}));
}

// A run killed (another process, SIGKILL) at each moment of its set taking
// its names: once the next run of that name begins the set is whole, every
// member the killed run's (all were on the disk before the first took its
// name), and after that run nothing the killed one left stays beside it.
TEST_F(Razao, ASetKilledWhileItTakesItsNamesIsWholeForTheNextRun) {
    PreparaRazao(db_.db(), Janeiro());
    const std::vector<ArquivoIn86> arquivos = MontaArquivosIn86(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31));
    auto bytes = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nenhum)");
    };
    // The set as the killed run writes it.
    const QString referencia = db_.folder() + "/in86.ref";
    QDir().mkpath(referencia);
    GravaArquivosIn86(arquivos, referencia + "/arq.txt", {"12345678000195", "NOVA", "CURITIBA"}, QDate(2024, 6, 5));
    for (int k = 0; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const QString pasta = db_.folder() + QString("/in86.morto%1").arg(k);
        QDir().mkpath(pasta);
        const QString escolhido = pasta + "/arq.txt";
        const QStringList nomes = NomesArquivosIn86(arquivos, escolhido);
        ASSERT_EQ(nomes.size(), 8);
        for (const QString& n : nomes) {
            QFile f(n);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("ANTIGO") > 0);
        }
        const test::Filho filho =
            test::executaFilho({"in86-interrompido", db_.folder(), escolhido, QString::number(k), db_.servidor(), db_.conexao()});
        ASSERT_TRUE(filho.terminou);
        ASSERT_FALSE(filho.normal) << filho.saida.toStdString();
        EXPECT_FALSE(QDir(pasta).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\.")).isEmpty());
        EXPECT_EQ(ConjuntoArquivos::recompoe(escolhido).size(), 8);
        for (const QString& n : nomes) EXPECT_EQ(bytes(n), bytes(referencia + "/" + QFileInfo(n).fileName())) << n.toStdString();
        GravaArquivosIn86(arquivos, escolhido, {"12345678000195", "EMPRESA TESTE", "CURITIBA"}, QDate(2024, 6, 5));
        QStringList esperados;
        for (const QString& n : nomes) esperados << QFileInfo(n).fileName();
        esperados.sort();
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name), esperados);
    }
}

// The whole run killed (another process, SIGKILL) at each of its moments: in
// its staging, as its files are built, and at each member taking its name.
// The next run, with no release by hand, takes the fiscal files' lock, and
// once it is done the set is whole (every member this run's), and nothing the
// killed run left stays in the folder or in the temporary folder.
TEST_F(Razao, ARunKilledAtEachMomentLeavesTheNextRunTheSetWholeAndNothingBehind) {
    if (!db_.db().embedded()) GTEST_SKIP() << "the killed program opens the folder's embedded database";
    db_.db().execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES ('USR01', 'UM', 'S')");
    sessao().UsuarioMatricula = "USR01";
    const QByteArray tmpdir = qgetenv("TMPDIR");
    const QString temporaria = db_.folder() + "/temporaria";
    QDir().mkpath(temporaria);
    qputenv("TMPDIR", QFile::encodeName(temporaria));
    const QStringList momentos{"preparo", "montagem", "0", "1", "2", "3", "4", "5", "6", "7", "8"};
    for (const QString& momento : momentos) {
        SCOPED_TRACE(momento.toStdString());
        const QString pasta = db_.folder() + "/morto-" + momento;
        QDir().mkpath(pasta);
        const QString escolhido = pasta + "/arq.txt";
        QStringList nomes;
        for (const char* tipo : {"Lanc", "Sald", "Plan", "Cust"})
            nomes << NomeArquivoIn86(escolhido, tipo) << NomeListagem(NomeArquivoIn86(escolhido, tipo));
        for (const QString& n : nomes) {
            QFile f(n);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("ANTIGO") == 6);
        }
        const test::Filho filho = test::executaFilho({"in86-morto", db_.folder(), escolhido, momento});
        ASSERT_TRUE(filho.terminou);
        ASSERT_FALSE(filho.normal) << filho.saida.toStdString();
        // The next run.
        {
            const auto bloqueio = TomaBloqueioArquivos("01", "IN86");
            ASSERT_TRUE(bloqueio) << textos().join('\n').toStdString();
            ContagemPreparacao n;
            GravaArquivosIn86(PreparaArquivosIn86(banco(), Janeiro(), n), escolhido,
                              {"12345678000195", "EMPRESA TESTE", "CURITIBA"}, QDate(2024, 6, 5));
        }
        QStringList esperados;
        for (const QString& n : nomes) esperados << QFileInfo(n).fileName();
        esperados.sort();
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name), esperados);
        for (const char* tipo : {"Lanc", "Sald", "Plan", "Cust"})
            EXPECT_EQ(test::VerificaIn86(NomeArquivoIn86(escolhido, tipo), tipo), QStringList()) << tipo;
        QFile lst(NomeListagem(NomeArquivoIn86(escolhido, "Lanc")));
        ASSERT_TRUE(lst.open(QIODevice::ReadOnly));
        EXPECT_TRUE(lst.readAll().contains("EMPRESA TESTE"));
        EXPECT_EQ(QDir(temporaria).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(OcupanteArquivosFiscais(db_.db(), "01"), "");
    }
    if (tmpdir.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", tmpdir);
    EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
}

// A run's own working files and record are never taken by another run of the
// same name while it lives.
TEST(ConjuntoArquivosIn86, ALiveRunsFilesStay) {
    QTemporaryDir dir;
    const QString escolhido = dir.filePath("arquivo.txt");
    ConjuntoArquivos conjunto(escolhido);
    for (const char* tipo : {"Lanc", "Sald"})
        conjunto.acrescenta(NomeArquivoIn86(escolhido, tipo), [](sys::ArquivoInteiro& saida) { saida.escreve("novo"); });
    conjunto.conclui([&](int n) {
        if (n != 1) return;
        // Another run of the name begins while this one takes its names.
        EXPECT_EQ(ConjuntoArquivos::recompoe(escolhido), QStringList());
        sys::ArquivoInteiro outro(NomeArquivoIn86(escolhido, "Sald"));
        outro.escreve("outro");
    });
    for (const char* tipo : {"Lanc", "Sald"}) {
        QFile f(NomeArquivoIn86(escolhido, tipo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "novo") << tipo;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"arquivoLanc.txt", "arquivoSald.txt"}));
}

// The company's texts in the listings take the records' plain punctuation; a
// character still outside ISO 8859-1 refuses the run before anything is
// written, naming the listing as the user chose it.
TEST_F(Razao, TheListingsWriteTheCompanyPlain) {
    PreparaRazao(db_.db(), Janeiro());
    const std::vector<ArquivoIn86> arquivos = MontaArquivosIn86(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31));
    const QString pasta = db_.folder() + "/in86.nome";
    QDir().mkpath(pasta);
    const QString escolhido = pasta + "/arq.txt";
    GravaArquivosIn86(arquivos, escolhido, {"12345678000195", u("CAIXA D’ÁGUA “SUL”"), u("SÃO JOÃO D’EL-REI")},
                      QDate(2024, 6, 5));
    QFile f(NomeListagem(NomeArquivoIn86(escolhido, "Lanc")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList l = QString::fromLatin1(f.readAll()).split("\r\n");
    EXPECT_TRUE(l.contains(u("Nome Empresarial: CAIXA D'ÁGUA \"SUL\""))) << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains(u("Local, data: SÃO JOÃO D'EL-REI, 05/06/2024")));

    const QStringList antes = QDir(pasta).entryList(QDir::Files);
    try {
        GravaArquivosIn86(arquivos, pasta + "/outro.txt", {"12345678000195", u("BANCO 🏦"), "CURITIBA"},
                          QDate(2024, 6, 5));
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        const QStringList linhas = e.texto().split('\n');
        EXPECT_EQ(linhas.size(), 2 * qsizetype(arquivos.size())) << e.texto().toStdString(); // the name and the label's
        EXPECT_TRUE(linhas.value(0).startsWith(u("Linha "))) << e.texto().toStdString();
        EXPECT_TRUE(linhas.value(0).endsWith(u(" de ") + pasta + u("/outroLanc.lst: caractere \"🏦\" (U+1F3E6) fora do ISO 8859-1")))
            << e.texto().toStdString();
    }
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), antes);
}

// The entries file leaves an open batch out as the balances do; its texts
// take the other files' table of typographic punctuation; amounts past
// 9.223.372.036.854,77 go whole in their 17 columns; every character outside
// ISO 8859-1 is named at once.
TEST_F(Razao, OpenBatchesTextsAndWideAmountsAsTheOtherFiles) {
    for (const char* sql : {
             "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES "
             "('01', '001', 'ABERTO', 'N', 'N')",
             "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, "
             "VALOR, SINAL) VALUES ('01', '001', 'ABERTO', '00001', '1110001001', '2020-01-20 00:00:00', 500, 'D'), "
             "('01', '001', 'ABERTO', '00002', '2110001001', '2020-01-20 00:00:00', 400, 'C')",
             "DELETE FROM LOTEHISTORICO",
             "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO) "
             "VALUES ('01', '001', 'L1', '00001', '001', 'VENDA \u2013 \u201cA\u201d\u2026\u00a0OK')",
             "UPDATE LOTEDETALHE SET VALOR = 9999999999999.99 WHERE CODIGOLOTE = 'L1' AND LINHALOTE IN ('00001', '00002')",
             "UPDATE SALDOCONTABIL SET DEBITO = 9999999999999.99 WHERE CODIGOCONTA = '1110001001'",
         })
        db_.db().execute(u(sql));
    EXPECT_EQ(PreparaRazao(db_.db(), Janeiro()).lancamentos, 2);
    const QString pasta = db_.folder() + "/in86.largo";
    QDir().mkpath(pasta);
    const QString escolhido = pasta + "/arq.txt";
    GravaArquivosIn86(MontaArquivosIn86(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31)), escolhido,
                      {"12345678000195", "EMPRESA TESTE", "CURITIBA"}, QDate(2024, 6, 5));
    const auto le = [&](const char* tipo) {
        QFile f(NomeArquivoIn86(escolhido, tipo));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << tipo;
        return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    };
    for (const char* tipo : {"Lanc", "Sald"}) EXPECT_EQ(test::VerificaIn86(NomeArquivoIn86(escolhido, tipo), tipo), QStringList()) << tipo;
    const QStringList lanc = le("Lanc");
    ASSERT_EQ(lanc.size(), 2);
    EXPECT_EQ(lanc[0].mid(92, 17), "00999999999999999");
    EXPECT_EQ(lanc[0].mid(134).trimmed(), "VENDA - \"A\"... OK");
    EXPECT_EQ(le("Sald").value(0).mid(54, 17), "00999999999999999");

    db_.db().execute(u("UPDATE TFCtbLanc SET HISTORICO = ? WHERE RTRIM(NUMEROLANC) = '00001'"), {u("NEVE \u2603")});
    db_.db().execute(u("UPDATE TFCtbLanc SET HISTORICO = ? WHERE RTRIM(NUMEROLANC) = '00002'"), {u("SACO \U0001F4B0")});
    try {
        MontaArquivosIn86(db_.db(), "01", QDate(2020, 1, 1), QDate(2020, 1, 31));
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        EXPECT_EQ(e.texto(), u("Registro Lanc (lote L1 linha 00001): caractere \"\u2603\" (U+2603) fora do ISO 8859-1\n"
                               "Registro Lanc (lote L1 linha 00002): caractere \"\U0001F4B0\" (U+1F4B0) fora do ISO 8859-1"));
    }
}

} // namespace
} // namespace zeko::taxfiles
