#include "common/Permissao.h"
#include "common/ui/PermissaoMenu.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/users/Autorizacoes.h"
#include "shell/ArvoreMenu.h"
#include "shell/PreencheSessao.h"
#include "support/SessaoTeste.h"

#include <QAction>
#include <QDate>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::registers;

namespace {

const QDate Hoje(2026, 5, 4);
const QString Admin = QString("ADMIN").leftJustified(15);

class Autorizacoes : public test::SessaoTeste {
protected:
    void SetUp() override {
        test::SessaoTeste::SetUp();
        for (const char* sql : {
                 "INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA UM', 'UM')",
                 "INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('02', 'EMPRESA DOIS', 'DOIS')",
                 "INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('03', 'EMPRESA TRES', 'TRES')",
                 // The users register keeps the typed case.
                 "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('ana', 'ANA LIMA')",
                 "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('BIA', 'BIA SOUZA')",
                 "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('CAIO', 'CAIO REIS')",
                 "INSERT INTO Permissao (CodigoEmp, Matricula, Prioridade) VALUES ('01', 'ana', '1')",
                 "INSERT INTO Permissao (CodigoEmp, Matricula, Prioridade) VALUES ('02', 'ana', '1')",
                 "INSERT INTO Permissao (CodigoEmp, Matricula, Prioridade) VALUES ('01', 'BIA', '1')",
                 "INSERT INTO Permissao (CodigoEmp, Matricula, Prioridade) VALUES ('03', 'BIA', '1')",
                 "INSERT INTO Permissao (CodigoEmp, Matricula, Prioridade) VALUES ('01', 'CAIO', '1')",
                 "INSERT INTO Permissao (CodigoEmp, Matricula, Prioridade) VALUES ('02', 'CAIO', '1')",
             })
            banco().execute(sql);
        // ANA's rows of company 01 are the source; the others are what targets held before.
        linha("01", "ANA", "11", "OBS A");
        linha("01", "ANA", "12", "OBS B");
        linha("02", "ANA", "12", "VELHA");
        linha("02", "ANA", "99", "SO DESTINO");
        linha("03", "ANA", "11", "SEM ACESSO");
        linha("01", "CAIO", "13", "C01");
        linha("02", "CAIO", "11", "C02");
        sessao().EmpresaCodigo = "01";
    }

    static void linha(const char* empresa, const char* matricula, const char* funcao, const char* observacao) {
        IncluiAutorizacao(banco(), {empresa, QString(matricula).leftJustified(15), QString(funcao).leftJustified(8),
                                    QString(observacao).leftJustified(30), QDate(2020, 1, 1), "VELHO"});
    }

    // Every row as "company user function observation", "*" after the rows
    // written now (today's date and this writer).
    static QStringList tabela() {
        QStringList l;
        for (db::Recordset rs = banco().snapshot("SELECT * FROM AutorizaMatr ORDER BY CodigoEmp, Matricula, Funcao");
             !rs.eof(); rs.moveNext()) {
            const bool nova = rs["DataAtual"].toDate() == Hoje && rs["MatrAtual"].toString().trimmed() == Admin.trimmed();
            l << QStringList{rs["CodigoEmp"].toString(), rs["Matricula"].toString().trimmed(),
                             rs["Funcao"].toString().trimmed(), rs["Descricao"].toString().trimmed()}
                         .join(' ') +
                     (nova ? "*" : "");
        }
        return l;
    }

    static CopiaAutorizacao copia(bool paraMatriculas, bool substitui) {
        CopiaAutorizacao c;
        c.empresaAtual = "01";
        c.matricula = MatriculaAutorizacao("ana");
        c.empresaInicial = "00";
        c.empresaFinal = "99";
        c.matriculaInicial = QString(15, ' ');
        c.matriculaFinal = QString(15, 'Z');
        c.paraMatriculas = paraMatriculas;
        c.substitui = substitui;
        c.data = Hoje;
        c.escritor = Admin;
        return c;
    }
};

// The ids are kept upper case and at their width; apostrophes become blanks.
TEST_F(Autorizacoes, MatriculaFicaMaiusculaNaLargura) {
    EXPECT_EQ(MatriculaAutorizacao("ana"), QString("ANA").leftJustified(15));
    EXPECT_EQ(MatriculaAutorizacao("d'ar"), QString("D AR").leftJustified(15));
}

// The four copies: option 0 never writes the current company, option 1 writes
// every other user of the source user's companies (the current one
// included); a company where the source user has no access is never a target.
TEST_F(Autorizacoes, CopiaParaEmpresasOuMatriculasAcrescentandoOuSubstituindo) {
    const QStringList intactas03 = {"03 ANA 11 SEM ACESSO"};
    struct Caso {
        const char* nome;
        bool paraMatriculas, substitui;
        int destinos;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"empresas, acrescenta", false, false, 1, {"01 ANA 11 OBS A", "01 ANA 12 OBS B", "01 CAIO 13 C01", "02 ANA 11 OBS A*", "02 ANA 12 VELHA", "02 ANA 99 SO DESTINO", "02 CAIO 11 C02"}},
        {"empresas, substitui", false, true, 1, {"01 ANA 11 OBS A", "01 ANA 12 OBS B", "01 CAIO 13 C01", "02 ANA 11 OBS A*", "02 ANA 12 OBS B*", "02 CAIO 11 C02"}},
        {"matriculas, acrescenta", true, false, 3, {"01 ANA 11 OBS A", "01 ANA 12 OBS B", "01 BIA 11 OBS A*", "01 BIA 12 OBS B*", "01 CAIO 11 OBS A*", "01 CAIO 12 OBS B*", "01 CAIO 13 C01", "02 ANA 12 VELHA", "02 ANA 99 SO DESTINO", "02 CAIO 11 C02", "02 CAIO 12 OBS B*"}},
        {"matriculas, substitui", true, true, 3, {"01 ANA 11 OBS A", "01 ANA 12 OBS B", "01 BIA 11 OBS A*", "01 BIA 12 OBS B*", "01 CAIO 11 OBS A*", "01 CAIO 12 OBS B*", "02 ANA 12 VELHA", "02 ANA 99 SO DESTINO", "02 CAIO 11 OBS A*", "02 CAIO 12 OBS B*"}},
    };
    for (const Caso& c : casos) {
        db::Transaction tr(banco());
        const ResultadoCopia r = CopiaAutorizacoes(banco(), copia(c.paraMatriculas, c.substitui));
        EXPECT_EQ(r.situacao, ResultadoCopia::Situacao::Copiada) << c.nome;
        EXPECT_EQ(r.destinos, c.destinos) << c.nome;
        QStringList t = tabela();
        EXPECT_EQ(t.takeLast(), intactas03.last()) << c.nome;
        EXPECT_EQ(t, c.esperado) << c.nome;
        // Rolled back for the next case.
    }
}

// The user range narrows the targets; ranges without a company of the source
// user's access copy nothing.
TEST_F(Autorizacoes, FaixasDaCopia) {
    CopiaAutorizacao c = copia(true, true);
    c.matriculaInicial = QString("C").leftJustified(15);
    EXPECT_EQ(CopiaAutorizacoes(banco(), c).destinos, 2); // CAIO in 01 and 02
    c = copia(false, false);
    c.empresaInicial = c.empresaFinal = "01"; // only the current company
    EXPECT_EQ(CopiaAutorizacoes(banco(), c).situacao, ResultadoCopia::Situacao::SemEmpresas);
    c.empresaInicial = c.empresaFinal = "03"; // no access there
    EXPECT_EQ(CopiaAutorizacoes(banco(), c).situacao, ResultadoCopia::Situacao::SemEmpresas);
}

// A replace that fails after its delete leaves that target as it was; the
// targets written before stay.
TEST_F(Autorizacoes, FalhaNaSubstituicaoDeixaODestinoComoEstava) {
    banco().executeScript("CREATE TRIGGER falha BEFORE INSERT ON AutorizaMatr WHEN NEW.CodigoEmp = '02' "
                          "AND NEW.Matricula = 'CAIO' BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_ANY_THROW(CopiaAutorizacoes(banco(), copia(true, true)));
    const QStringList t = tabela();
    EXPECT_TRUE(t.contains("02 CAIO 11 C02"));
    EXPECT_FALSE(t.contains("02 CAIO 12 OBS B*"));
    EXPECT_TRUE(t.contains("01 CAIO 12 OBS B*"));
    EXPECT_FALSE(t.contains("01 CAIO 13 C01"));
}

// A module grant replaces only that module's rows of that user and company.
TEST_F(Autorizacoes, ModuloSubstituiSoAsFuncoesDoModulo) {
    for (const char* sql : {"INSERT INTO ZekoMenuSel (Funcao, Descricao, Modulo) VALUES ('11', 'Cadastros', 'TAB')",
                            "INSERT INTO ZekoMenuSel (Funcao, Descricao, Modulo) VALUES ('111', 'Moedas', 'TAB')",
                            "INSERT INTO ZekoMenuSel (Funcao, Descricao, Modulo) VALUES ('21', 'Receber', 'CRB')",
                            "INSERT INTO ZekoMenuSel (Funcao, Descricao, Modulo) VALUES ('A1', 'Orcamento', 'ORC')"})
        banco().execute(sql);
    linha("01", "ANA", "31", "OUTRO MODULO");
    linha("01", "ANA", "1X", "FORA DA TABELA");
    EXPECT_EQ(AutorizaModulo(banco(), "01", MatriculaAutorizacao("ana"), "1", Hoje, Admin), 2);
    const QString obs = ObservacaoModulo.trimmed();
    EXPECT_EQ(ObservacaoModulo.size(), 30);
    EXPECT_EQ(tabela(), (QStringList{"01 ANA 11 " + obs + "*", "01 ANA 111 " + obs + "*", "01 ANA 31 OUTRO MODULO",
                                     "01 CAIO 13 C01", "02 ANA 12 VELHA", "02 ANA 99 SO DESTINO", "02 CAIO 11 C02",
                                     "03 ANA 11 SEM ACESSO"}));
    // A module without functions only removes the user's rows of it.
    EXPECT_EQ(AutorizaModulo(banco(), "01", MatriculaAutorizacao("ana"), "3", Hoje, Admin), 0);
    EXPECT_FALSE(tabela().contains("01 ANA 31 OUTRO MODULO"));
}

// A user registered in lower case, whose rows are kept upper case, is
// restricted by them in the menus.
TEST_F(Autorizacoes, MatriculaMinusculaFicaRestrita) {
    sessao().setField("UsuarioMatricula", "ana");
    shell::CarregaOpcoesUsuario();
    EXPECT_TRUE(sessao().UsuarioPorFuncao);
    const auto funcoes = shell::FuncoesDoUsuario();
    ASSERT_TRUE(funcoes.has_value());
    EXPECT_EQ(*funcoes, (QSet<QString>{"11", "12"}));
    QAction permitido("11"), negado("13");
    ui::AplicaPermissaoMenu("11", &permitido);
    ui::AplicaPermissaoMenu("13", &negado);
    EXPECT_TRUE(permitido.isVisible());
    EXPECT_FALSE(negado.isVisible());
}

// Rows an earlier build kept under "usr01" beside this register's "USR01" are
// one set: what the register counts is what opens, its single delete
// restricts under every casing, its insert grants and leaves the set under the
// one id it writes, and deleting all leaves the user unrestricted.
TEST_F(Autorizacoes, LinhasAntigasEmMinusculasSaoOConjuntoDoCadastro) {
    banco().execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('USR01', 'USUARIO UM')");
    for (const char* f : {"723", "724"})
        banco().execute("INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao) VALUES ('01', 'usr01', ?)", {f});
    banco().execute("INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao) VALUES ('01', 'USR01', '7311')");
    sessao().setField("UsuarioMatricula", "USR01");
    const QString usr01 = QString("USR01").leftJustified(15);
    // The functions open to the user; "*" when he is unrestricted.
    const auto abertas = [] {
        shell::CarregaOpcoesUsuario();
        if (!sessao().UsuarioPorFuncao) return QStringList{"*"};
        QStringList l;
        for (const char* f : {"7211", "723", "724", "7311"})
            if (FuncaoPermitida(f).valor) l << f;
        return l;
    };
    const auto ids = [] {
        QStringList l;
        // Letters compared here: no statement folds an id's case.
        for (db::Recordset rs = banco().snapshot("SELECT DISTINCT Matricula FROM AutorizaMatr WHERE CodigoEmp = '01'");
             !rs.eof(); rs.moveNext())
            if (rs.field(0).toString().trimmed().toUpper() == "USR01") l << rs.field(0).toString().trimmed();
        return l;
    };
    EXPECT_EQ(ContaAutorizacoes(banco(), "01", usr01), 3);
    EXPECT_EQ(abertas(), (QStringList{"723", "724", "7311"}));
    ExcluiAutorizacao(banco(), "01", usr01, QString("723").leftJustified(8));
    EXPECT_EQ(abertas(), (QStringList{"724", "7311"}));
    {
        db::Transaction tr(banco());
        IncluiAutorizacao(banco(), {"01", usr01, QString("7211").leftJustified(8), QString(30, ' '), Hoje, Admin});
        tr.commit();
    }
    EXPECT_EQ(abertas(), (QStringList{"7211", "724", "7311"}));
    EXPECT_EQ(ids(), QStringList{"USR01"});
    EXPECT_EQ(ContaAutorizacoes(banco(), "01", usr01), 3);
    banco().execute("INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao) VALUES ('01', 'Usr01', '723')");
    ExcluiAutorizacoes(banco(), "01", usr01);
    EXPECT_EQ(abertas(), QStringList{"*"});
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_TRUE(textos().isEmpty());
}

// Grouped by user and company: user, company, rows, count; a second company
// of the same user opens with its company row, the next user after a blank
// separator. Rows whose user or company is not registered are left out.
TEST_F(Autorizacoes, ListagemAgrupadaEImpressa) {
    banco().execute("INSERT INTO ZekoMenuSel (Funcao, Descricao, Modulo) VALUES ('11', '&Cadastros', 'TAB')");
    linha("01", "NINGUEM", "11", "SEM USUARIO");
    linha("09", "CAIO", "11", "SEM EMPRESA");
    FaixasAutorizacao f{"", "ZZ", QString(15, ' '), QString(15, 'Z'), QString(8, ' '), QString(8, 'Z')};
    ASSERT_TRUE(ExisteAutorizacao(banco(), f));
    QStringList linhas;
    for (const LinhaAutorizacao& l : LeAutorizacoes(banco(), f))
        linhas << l.celulas.join('|') + (l.sublinhada ? " _" : "");
    // Each user as the users register holds the id, at its width.
    const QString ana = QString("ana").leftJustified(15), caio = QString("CAIO").leftJustified(15);
    EXPECT_EQ(linhas.join('\n').toStdString(), (QStringList{
                                                    ana + "||ANA LIMA||||",
                                                    "01||UM||||",
                                                    "|11|Cadastros|TAB|OBS A|01/01/2020|VELHO _",
                                                    "|12|||OBS B|01/01/2020|VELHO",
                                                    "||Nº de Funções: 2||||",
                                                    "02||DOIS||||",
                                                    "|12|||VELHA|01/01/2020|VELHO",
                                                    "|99|||SO DESTINO|01/01/2020|VELHO",
                                                    "||Nº de Funções: 2||||",
                                                    "03||TRES||||",
                                                    "|11|Cadastros|TAB|SEM ACESSO|01/01/2020|VELHO _",
                                                    "||Nº de Funções: 1||||",
                                                    "||||||",
                                                    caio + "||CAIO REIS||||",
                                                    "01||UM||||",
                                                    "|13|||C01|01/01/2020|VELHO",
                                                    "||Nº de Funções: 1||||",
                                                    "02||DOIS||||",
                                                    "|11|Cadastros|TAB|C02|01/01/2020|VELHO _",
                                                    "||Nº de Funções: 1||||",
                                                })
                                                   .join('\n')
                                                   .toStdString());
    f.funcaoInicial = QString("2").leftJustified(8);
    f.funcaoFinal = QString("3").leftJustified(8);
    EXPECT_FALSE(ExisteAutorizacao(banco(), f));

    const QStringList impressas =
        LinhasImpressasAutorizacao({"", "11", "Cadastros", "TAB", "OBS A", "01/01/2020", "VELHO"}, true);
    ASSERT_EQ(impressas.size(), 2);
    EXPECT_EQ(impressas[0], QString(16, ' ') + "11       * Cadastros" + QString(55, ' ') + "TAB" + QString(35, ' ') +
                                "01/01/2020 VELHO");
    EXPECT_EQ(impressas[1], QString(25, ' ') + "OBS A");
    EXPECT_EQ(LinhasImpressasAutorizacao({"01", "", "UM", "", "", "", ""}, false),
              QStringList{"01" + QString(14, ' ') + "UM"});
}

} // namespace
