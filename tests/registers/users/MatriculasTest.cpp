#include "common/Sessao.h"
#include "common/ui/ConsultaBase.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/print/Printer.h"
#include "registers/users/GradeUsuarios.h"
#include "registers/users/Matriculas.h"
#include "shell/Senha.h"
#include "support/SessaoTeste.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::registers;

namespace {

class Matriculas : public test::SessaoTeste {
protected:
    void SetUp() override {
        test::SessaoTeste::SetUp();
        banco().execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA UM', 'UM')");
        banco().execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('02', 'EMPRESA DOIS', 'DOIS')");
        banco().execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_SELETOR, AMATR_ORGAO, AMATR_GRUPO) "
                        "VALUES ('ADMIN', 'ADMINISTRADOR', 'SEL1', 'CONTABIL', 'GRUPO1')");
    }

    QStringList linha(const QString& sql) {
        const db::Recordset rs = banco().snapshot(sql);
        QStringList l;
        if (rs.eof()) return l;
        for (int i = 0; i < rs.fieldCount(); ++i) l << rs.field(i).toString();
        return l;
    }

    static Matricula ana() {
        Matricula m{"ana", "ANA LIMA", "ANA", "ana@exemplo.com.br"};
        m.direitos = {"1", "0", "0", "1", "0"};
        return m;
    }
};

// The 35 columns as written; the password is scrambled, never stored as shown,
// and the login takes it only to change it.
TEST_F(Matriculas, InclusaoGravaAsTrintaECincoColunas) {
    const QString senha = IncluiMatricula(banco(), ana(), "ADMIN          ");
    const QStringList l = linha("SELECT * FROM GRLAMATR WHERE AMATR_MATRICULA = 'ana'");
    ASSERT_EQ(l.size(), 35);
    const QString b = " ", oito(8, ' '), dois(2, ' ');
    QStringList esperado = {"ana            ", QString("ANA LIMA").leftJustified(80), QString("ANA").leftJustified(20),
                            l[3], "00000000", "0", "SEL1", "CONTABIL", "GRUPO1", b, b, b, b, b, b, b, b, b, b,
                            "1", "0", "0", "1", "0", oito, oito, oito, oito, oito,
                            QString("ana@exemplo.com.br").leftJustified(50), dois, dois, dois, dois, "S"};
    // The fixed-width columns; name, short name and e-mail are of varying width.
    for (int i = 0; i < esperado.size(); ++i)
        if (i != 1 && i != 2 && i != 29) esperado[i] = test::ComoDevolvido(banco(), esperado[i], QChar());
    EXPECT_EQ(l, esperado);
    ASSERT_EQ(senha.size(), 8);
    EXPECT_TRUE(shell::RegraSenhaRecusada(senha, false).isEmpty());
    EXPECT_NE(l[3], senha);
    EXPECT_EQ(l[3], shell::EmbaralhaSenha(senha, "1"));
    // What the password change compares the current password with.
    EXPECT_EQ(shell::EmbaralhaSenha(l[3], "2"), senha);
    EXPECT_TRUE(shell::SenhaExpirada(l[4], QDate::currentDate()));
    EXPECT_EQ(linha("SELECT COUNT(*) FROM LOGTABZEKO"), QStringList{"0"});
    // A second user of the same id is the duplicate-key error.
    try {
        IncluiMatricula(banco(), ana(), "ADMIN");
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrDuplicateKey);
    }
}

// Granting C and withdrawing T: two rows, C before T; a failure on the second
// leaves the user and the log as they were.
TEST_F(Matriculas, AlteracaoGravaLogDosDireitosNaMesmaTransacao) {
    Matricula m = ana();
    m.direitos = {"0", "0", "0", "1", "0"};
    IncluiMatricula(banco(), m, "ADMIN");
    const std::array<QString, 5> carregados = m.direitos;
    m.direitos = {"1", "0", "0", "0", "0"};
    m.nome = "ANA NOVA";

    banco().executeScript("CREATE TRIGGER FALHA_LOG BEFORE INSERT ON LOGTABZEKO WHEN NEW.Operacao LIKE '%TRANSP%' "
                          "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
    EXPECT_THROW(AlteraMatricula(banco(), m, carregados, "01", "ADMIN"), std::exception);
    EXPECT_EQ(linha("SELECT RTRIM(AMATR_NOME), AMATR_EMPRESA_C, AMATR_EMPRESA_T FROM GRLAMATR WHERE "
                    "AMATR_MATRICULA = 'ana'"),
              QStringList({"ANA LIMA", "0", "1"}));
    EXPECT_EQ(linha("SELECT COUNT(*) FROM LOGTABZEKO"), QStringList{"0"});

    banco().executeScript("DROP TRIGGER FALHA_LOG");
    EXPECT_EQ(AlteraMatricula(banco(), m, carregados, "01", "ADMIN"), 2);
    const db::Recordset rs = banco().snapshot("SELECT CodigoEmp, Tabela, Codigo, Operacao, Original, Novo, "
                                              "CodigoMatricula FROM LOGTABZEKO ORDER BY Operacao");
    const QStringList esperado[2] = {
        {"01", "GRLAMATR", "ana", "ALTERA ATRIB. DE CLIENTE", "N", "S", "ADMIN"},
        {"01", "GRLAMATR", "ana", "ALTERA ATRIB. DE TRANSPORTADORA", "S", "N", "ADMIN"}};
    db::Recordset r = rs;
    for (const QStringList& e : esperado) {
        ASSERT_FALSE(r.eof());
        QStringList l;
        for (int i = 0; i < 7; ++i) l << r.field(i).toString().trimmed();
        EXPECT_EQ(l, e);
        r.moveNext();
    }
    EXPECT_TRUE(r.eof());
    // A stored right that is neither "1" nor "0" logs nothing.
    banco().execute("UPDATE GRLAMATR SET AMATR_EMPRESA_R = 'X'");
    EXPECT_EQ(AlteraMatricula(banco(), m, {"1", "0", "X", "0", "0"}, "01", "ADMIN"), 0);
}

// The user goes with its rows of both companies, in one transaction, unless a
// follow-up entry (or, for a company of the integrated application, its view)
// still names it.
TEST_F(Matriculas, ExclusaoEmDuasEmpresasERecusaPelasVisoes) {
    IncluiMatricula(banco(), ana(), "ADMIN");
    for (const char* empresa : {"01", "02"}) {
        IncluiPermissaoEmpresa(banco(), empresa, "ana", "0");
        banco().execute("INSERT INTO USUARIO VALUES (?, 'ana', 'ABC', 10)", {empresa});
        banco().execute("INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao) VALUES (?, 'ana', '121')", {empresa});
    }
    banco().execute("INSERT INTO PARAMAMBMR VALUES ('ana', 'ZEKOTAB', 'S')");
    banco().execute("INSERT INTO GRLAMRAP VALUES ('ana', 'OBRA1')");
    banco().execute("INSERT INTO GRLAMADT VALUES ('ana')");
    const QString conta = "SELECT (SELECT COUNT(*) FROM GRLAMATR WHERE AMATR_MATRICULA = 'ana') + "
                          "(SELECT COUNT(*) FROM Permissao) + (SELECT COUNT(*) FROM USUARIO) + "
                          "(SELECT COUNT(*) FROM AutorizaMatr) + (SELECT COUNT(*) FROM PARAMAMB) + "
                          "(SELECT COUNT(*) FROM PARAMAMBMR) + (SELECT COUNT(*) FROM GRLAMRAP) + "
                          "(SELECT COUNT(*) FROM GRLAMADT)";
    EXPECT_EQ(linha(conta), QStringList{"11"});

    banco().execute("INSERT INTO HISTCOBRANCA (TipoEmpresa, CodigoEmpresa, REGISTRO, HORA, Matricula) "
                    "VALUES ('C', '00001', '2026-01-05', '1000', 'ana')");
    try {
        ExcluiMatricula(banco(), "ana", false);
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrReferential);
    }
    EXPECT_EQ(linha(conta), QStringList{"11"});
    banco().execute("DELETE FROM HISTCOBRANCA");

    // The integrated application's view counts only for a company that uses it.
    banco().execute("DROP VIEW DELVMATR");
    banco().execute("CREATE VIEW DELVMATR AS SELECT AMATR_MATRICULA AS MATRICULA FROM GRLAMATR");
    EXPECT_EQ(ReferenciasMatricula(banco(), "ana", true), 1);
    EXPECT_THROW(ExcluiMatricula(banco(), "ana", true), db::DbError);
    EXPECT_EQ(linha(conta), QStringList{"11"});

    ExcluiMatricula(banco(), "ana", false);
    EXPECT_EQ(linha(conta), QStringList{"0"});
    EXPECT_EQ(linha("SELECT COUNT(*) FROM GRLAMATR"), QStringList{"1"});
}

// Deleting a user takes its rows under every casing of the id (earlier builds
// kept "ana", this one writes "ANA"), in every per-user table, but not those
// under another user's own id that differs only in case.
TEST_F(Matriculas, ExclusaoLevaTodasAsGrafiasDaMatricula) {
    for (const char* id : {"ANA", "bia", "BIA"})
        banco().execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES (?, 'USUARIO')", {id});
    const char* const tabelas[] = {"GRLAMADT", "USUARIO", "Permissao", "PARAMAMB", "PARAMAMBMR", "AutorizaMatr",
                                   "GRLAMRAP"};
    for (const char* id : {"ana", "Ana", "ANA", "bia", "BIA"}) {
        for (const char* sql : {"INSERT INTO GRLAMADT VALUES (?)", "INSERT INTO USUARIO VALUES ('01', ?, 'ABC', 10)",
                                "INSERT INTO Permissao VALUES ('01', ?, '1')", "INSERT INTO PARAMAMB VALUES (?, 'S')",
                                "INSERT INTO PARAMAMBMR VALUES (?, 'ZEKOTAB', 'S')",
                                "INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao) VALUES ('01', ?, '121')",
                                "INSERT INTO GRLAMRAP VALUES (?, 'OBRA1')"})
            banco().execute(sql, {id});
    }
    // Each table's ids, in one line.
    const auto restantes = [&] {
        QStringList l;
        for (const char* t : tabelas) {
            const db::Recordset rs = banco().snapshot(QString("SELECT * FROM ") + t);
            QStringList ids;
            for (int r = 0; r < rs.recordCount(); ++r)
                for (int c = 0; c < rs.fieldCount(); ++c)
                    if (const QString v = rs.at(r, c).toString().trimmed(); v.compare("bia", Qt::CaseInsensitive) == 0 ||
                                                                            v.compare("ana", Qt::CaseInsensitive) == 0)
                        ids << v;
            ids.sort();
            l << QString(t) + ":" + ids.join(',');
        }
        return l.join(' ');
    };
    ExcluiMatricula(banco(), "ANA", false);
    EXPECT_EQ(restantes(), "GRLAMADT:BIA,bia USUARIO:BIA,bia Permissao:BIA,bia PARAMAMB:BIA,bia PARAMAMBMR:BIA,bia "
                           "AutorizaMatr:BIA,bia GRLAMRAP:BIA,bia");
    ExcluiMatricula(banco(), "bia", false);
    EXPECT_EQ(restantes(), "GRLAMADT:BIA USUARIO:BIA Permissao:BIA PARAMAMB:BIA PARAMAMBMR:BIA AutorizaMatr:BIA "
                           "GRLAMRAP:BIA");
    EXPECT_EQ(linha("SELECT COUNT(*) FROM GRLAMATR WHERE AMATR_MATRICULA IN ('ANA', 'bia')"), QStringList{"0"});
}

// The company access: the first gives the screen option, the delete takes the
// signature of that company and the options, not the authorisations.
TEST_F(Matriculas, AcessoEmpresaLevaAssinaturaEOpcoes) {
    IncluiPermissaoEmpresa(banco(), "01", "ana", "3");
    banco().execute("UPDATE PARAMAMB SET AMBTELAS = 'N'");
    IncluiPermissaoEmpresa(banco(), "02", "ana", "1");
    EXPECT_EQ(linha("SELECT USUARIO, AMBTELAS FROM PARAMAMB"),
              QStringList({test::ComoDevolvido(banco(), "ana            "), "N"}));
    banco().execute("INSERT INTO USUARIO VALUES ('01', 'ana', 'ABC', 10)");
    banco().execute("INSERT INTO USUARIO VALUES ('02', 'ana', 'XYZ', 20)");
    banco().execute("INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao) VALUES ('01', 'ana', '121')");
    ExcluiPermissaoEmpresa(banco(), "01", "ana");
    EXPECT_EQ(linha("SELECT " + test::JuntaSql(banco(), "CodigoEmp") + " FROM Permissao"), QStringList{"02"});
    EXPECT_EQ(linha("SELECT " + test::JuntaSql(banco(), "CodigoEmp") + " FROM USUARIO"), QStringList{"02"});
    EXPECT_EQ(linha("SELECT (SELECT COUNT(*) FROM PARAMAMB) || '|' || (SELECT COUNT(*) FROM AutorizaMatr)"),
              QStringList{"0|1"});
}

// A typed id and the stored id a lookup should give for it.
struct Digitado {
    const char* digitado;
    const char* guardado;
};

void confere(const std::vector<Digitado>& casos, const std::function<QString(const QString&)>& acha) {
    for (const Digitado& c : casos)
        EXPECT_EQ(acha(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.guardado).leftJustified(LarguraMatricula))
            << c.digitado;
}

// Ids stored in lower case by earlier builds stay within reach: the text as it
// stands, then upper-cased, then the one stored id equal but for case; a new
// id is upper case. Two ids that differ only in case are each reached.
TEST_F(Matriculas, TypedIdsReachUsersStoredInEitherCase) {
    for (const char* id : {"joao", "Maria", "PEDRO", "rui", "RUI", "zé"})
        banco().execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES (?, 'X')", {QString::fromUtf8(id)});
    confere(
        {
            {"joao", "joao"},
            {"JOAO", "joao"},
            {"Joao", "joao"},
            {"maria", "Maria"},
            {"pedro", "PEDRO"},
            {"rui", "rui"},
            {"RUI", "RUI"},
            {"Rui", "RUI"},
            {"ZÉ", "zé"},
            {"novo", "NOVO"},
            {"admin", "ADMIN"},
            {"jo'ao", "JO AO"},
        },
        [](const QString& t) { return MatriculaGuardada(banco(), t); });
}

// A signature is found like a user: the company's signatures first, then who
// has access to the company, each as typed, upper-cased or the one id equal but
// for case; another company's ids and ids equal but for case to several are
// not the user's.
TEST_F(Matriculas, TypedIdsReachSignaturesStoredInEitherCase) {
    banco().execute("INSERT INTO USUARIO (CodigoEmp, Matricula, ASSINATURA) VALUES ('01', 'joao', 'X')");
    for (const char* p : {"01|joao", "01|Maria", "01|PEDRO", "02|rui", "01|Lu", "01|lU", "01|zé"}) {
        const QStringList c = QString::fromUtf8(p).split('|');
        banco().execute("INSERT INTO Permissao (CodigoEmp, Matricula, Prioridade) VALUES (?, ?, '0')", {c[0], c[1]});
    }
    confere(
        {
            {"joao", "joao"},
            {"JOAO", "joao"},
            {"maria", "Maria"},
            {"pedro", "PEDRO"},
            {"Zé", "zé"},
            {"rui", "RUI"},
            {"lu", "LU"},
            {"novo", "NOVO"},
            {"jo'ao", "JO AO"},
        },
        [](const QString& t) { return MatriculaAssinatura(banco(), "01", t); });
}

TEST(LimiteAssinatura, CasosDigitados) {
    const struct {
        const char* texto;
        const char* valor; // empty: refused with `recusa`
        const char* recusa;
    } casos[] = {
        {"1.234,56", "1234.56", ""},
        {"10", "10.00", ""},
        {"0,01", "0.01", ""},
        {"", "", "Limite inválido, deverá ser informado"},
        {"abc", "", "Limite inválido, deverá ser informado"},
        {"0", "", "Limite inválido, deve ser maior que 0"},
        {"-1", "", "Limite inválido, deve ser maior que 0"},
        {"99.999.999.999.999,00", "", "Limite (99.999.999.999.999,00) excede o maior valor admitido "
                                      "(9.999.999.999.999,99), verifique e corrija."},
    };
    for (const auto& c : casos) {
        const LimiteLido l = LeLimite(QString::fromUtf8(c.texto));
        if (*c.valor) {
            ASSERT_TRUE(l.valor.has_value()) << c.texto;
            EXPECT_EQ(l.valor->toPlain(2), c.valor) << c.texto;
        } else {
            EXPECT_FALSE(l.valor.has_value()) << c.texto;
            EXPECT_EQ(l.recusa, QString::fromUtf8(c.recusa)) << c.texto;
        }
    }
}

// One user in two programs: one user and two connections, the id and name on
// the first row only, the latest registration first; a station of a user who
// is not registered is counted as existing but not listed.
TEST_F(Matriculas, ConexoesDeUmUsuarioEmDoisProgramas) {
    banco().execute("INSERT INTO InfoConex VALUES ('ADMIN', 'ZEKOCTB', '10.0.0.5', '2026-03-01 08:00:00')");
    banco().execute("INSERT INTO InfoConex VALUES ('ADMIN', 'ZEKOTAB', '10.0.0.5', '2026-03-01 09:30:00')");
    banco().execute("INSERT INTO InfoConex VALUES ('FANTASMA', 'ZEKOTAB', '10.0.0.9', '2026-03-01 09:00:00')");
    const QString z(15, 'Z'), b(15, ' ');
    const Conexoes c = LeConexoes(banco(), {b, z, b, z});
    EXPECT_EQ(c.usuarios, 1);
    EXPECT_EQ(c.conexoes, 2);
    ASSERT_EQ(c.linhas.size(), 2u);
    EXPECT_EQ(c.linhas[0], QStringList({"ADMIN", "ADMINISTRADOR", "ZEKOTAB", "10.0.0.5", "01/03/2026 09:30"}));
    EXPECT_EQ(c.linhas[1], QStringList({"", "", "ZEKOCTB", "10.0.0.5", "01/03/2026 08:00"}));
    // The program range.
    EXPECT_EQ(LeConexoes(banco(), {b, z, QString("ZEKOCTB").leftJustified(15), QString("ZEKOCTB").leftJustified(15)})
                  .conexoes,
              1);
    const FaixasConexao fantasma{QString("FANTASMA").leftJustified(15), QString("FANTASMA").leftJustified(15), b, z};
    EXPECT_TRUE(ExisteConexao(banco(), fantasma));
    EXPECT_TRUE(LeConexoes(banco(), fantasma).linhas.empty());
    EXPECT_FALSE(ExisteConexao(banco(), {QString("B").leftJustified(15), QString("C").leftJustified(15), b, z}));
}

// The 9-line header on every page; a page holds 47 rows under it.
TEST(ConexoesImpressas, LinhasEQuebraDePagina) {
    print::RecordingPrinter p;
    p.setOrientation(print::Orientation::Landscape);
    const QString z(15, 'Z'), b(15, ' ');
    const FaixasConexao f{b, z, b, z};
    std::vector<reports::LinhaRelatorio> linhas;
    linhas.push_back({LinhaConexao({"ADMIN          ", "ADMINISTRADOR", "ZEKOTAB", "10.0.0.5", "01/03/2026 09:30"})});
    for (int i = 2; i <= 50; ++i)
        linhas.push_back({LinhaConexao({"", "", QString("PROG%1").arg(i), "10.0.0.5", "01/03/2026 08:00"})});
    reports::QuadroRelatorio quadro(p, ui::ParametrosConsulta(9), QString::fromUtf8("1.2.6- Consulta conexões ativas"),
                                    "EMPRESA UM", QDateTime(QDate(2026, 3, 1), QTime(10, 15)),
                                    ui::CabecalhoConsulta(CabecalhoConexoes(f, QDateTime(QDate(2026, 3, 1), QTime(10, 15)))));
    ui::ImprimePaginasConsulta(quadro, linhas);
    ASSERT_EQ(p.pageCount(), 2);
    const QStringList p1 = p.pageLines(1), p2 = p.pageLines(2);
    // Blank header lines are not recorded: 4 lines of text, then 47 rows.
    ASSERT_EQ(p1.size(), 4 + 47);
    EXPECT_TRUE(p1[0].endsWith(QString::fromUtf8("PÁGINA :        1")));
    EXPECT_EQ(p1[1], QString::fromUtf8("RELAÇÃO DE CONEXÕES ATIVAS POR MATRÍCULA").leftJustified(132) +
                         "DATA : 01/03/2026 10:15");
    EXPECT_EQ(p1[2], QString::fromUtf8("MATRÍCULA DE: ") + b + QString::fromUtf8(" ATÉ ") + z + "   " +
                         QString::fromUtf8("APLICATIVO DE: ") + b + QString::fromUtf8(" ATÉ ") + z);
    EXPECT_EQ(p1[3].trimmed(), QString::fromUtf8("MATRÍCULA       NOME") + QString(77, ' ') +
                                   QString::fromUtf8("APLICATIVO      IP DA CONEXÃO   DATA ATUAL."));
    EXPECT_EQ(p1[4], QString("ADMIN").leftJustified(16) + QString("ADMINISTRADOR").leftJustified(81) +
                         QString("ZEKOTAB").leftJustified(16) + QString("10.0.0.5").leftJustified(16) +
                         "01/03/2026 09:30");
    EXPECT_EQ(p1.last().trimmed().left(6), "PROG47");
    ASSERT_EQ(p2.size(), 4 + 3);
    EXPECT_TRUE(p2[0].endsWith(QString::fromUtf8("PÁGINA :        2")));
    EXPECT_EQ(p2[3], p1[3]);
    EXPECT_EQ(p2[4], QString(97, ' ') + QString("PROG48").leftJustified(16) + QString("10.0.0.5").leftJustified(16) +
                         "01/03/2026 08:00");
}

} // namespace

// One rule for user ids wherever they are typed: apostrophes to blanks, every
// letter upper-cased (not only ASCII), padded to the column.
TEST(ChaveMatricula, UpperCasedAndPadded) {
    const struct {
        const char* digitado;
        const char* chave;
    } casos[] = {{"ana", "ANA"}, {"josé conceição", "JOSÉ CONCEIÇÃO"}, {"d'ávila", "D ÁVILA"}, {"ADMIN", "ADMIN"}};
    for (const auto& c : casos)
        EXPECT_EQ(zeko::registers::ChaveMatricula(QString::fromUtf8(c.digitado)),
                  QString::fromUtf8(c.chave).leftJustified(15))
            << c.digitado;
}
