#include "common/Consultas.h"
#include "common/MatriculaGuardada.h"
#include "common/PastaPadrao.h"
#include "common/Permissao.h"
#include "common/Sessao.h"
#include "mail/Notificacoes.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/parties/EmailFaixa.h"
#include "registers/users/Autorizacoes.h"
#include "registers/users/Matriculas.h"
#include "shell/ArvoreMenu.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/Estacao.h"
#include "shell/PreencheSessao.h"
#include "support/CaixaDeMatricula.h"
#include "support/Linhas.h"
#include "support/SessaoTeste.h"

#include <QDate>
#include <map>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::registers;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }
QString chave(const char* s) { return t(s).leftJustified(15); }

// The users of one database and the rows that name them. Besides its users'
// rows, each holds rows under "zé", a casing no user owns: nobody's.
struct Mundo {
    std::vector<std::pair<const char*, const char*>> usuarios;     // id as stored, name
    std::vector<const char*> acessos;                              // ids of the access rows of companies 01 and 02
    std::vector<std::pair<const char*, const char*>> autorizacoes; // id, function of company 01
    std::vector<const char*> outras;                               // ids of one row in each other per-user table
};

const Mundo Mundos[] = {
    // Two users whose ids differ only in case: each one's rows are his own.
    {{{"ana", "ANA MINUSCULA"}, {"ANA", "ANA MAIUSCULA"}},
     {"ana", "ANA"},
     {{"ana", "7211"}, {"ANA", "723"}},
     {"ana", "ANA"}},
    // Stored in lower case by an earlier build, rows under two casings.
    {{{"joão", "JOAO MINUSCULO"}}, {"João"}, {{"joão", "7211"}, {"João", "723"}}, {"João"}},
    // Stored upper case, rows an earlier build wrote in lower case.
    {{{"JOÃO", "JOAO MAIUSCULO"}}, {"joão"}, {{"joão", "7211"}, {"JOÃO", "723"}}, {"joão"}},
};

struct Caso {
    int mundo;
    const char* digitado;
    const char* usuario; // as the users register holds it
    const char* nome;
    QStringList funcoes;               // his authorisations in company 01
    std::vector<const char*> minhas;   // the ids of `outras` that are his
    std::vector<const char*> proprias; // every id of the world that is his
};

const Caso Casos[] = {
    {0, "ana", "ana", "ANA MINUSCULA", {"7211"}, {"ana"}, {"ana"}},
    {0, "ANA", "ANA", "ANA MAIUSCULA", {"723"}, {"ANA"}, {"ANA"}},
    {1, "joão", "joão", "JOAO MINUSCULO", {"7211", "723"}, {"João"}, {"joão", "João"}},
    {1, "JOÃO", "joão", "JOAO MINUSCULO", {"7211", "723"}, {"João"}, {"joão", "João"}},
    {2, "joão", "JOÃO", "JOAO MAIUSCULO", {"7211", "723"}, {"joão"}, {"JOÃO", "joão"}},
    {2, "JOÃO", "JOÃO", "JOAO MAIUSCULO", {"7211", "723"}, {"joão"}, {"JOÃO", "joão"}},
};

const QString Opcao = QStringLiteral("ARQFIS    ");
const QString Modulo = QStringLiteral("ZEKOCTB");

class UmaMatricula : public test::SessaoTeste {
protected:
    void SetUp() override {
        test::SessaoTeste::SetUp();
        executa("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA UM', 'UM')");
        executa("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('02', 'EMPRESA DOIS', 'DOIS')");
        executa("INSERT INTO ZekoMenuSel (Funcao, Descricao) VALUES ('7211', 'LOTES')");
        executa("INSERT INTO ZekoMenuSel (Funcao, Descricao) VALUES ('723', 'EFETIVACAO')");
        sessao().EmpresaCodigo = "01";
    }

    void executa(const QString& sql, const db::Params& p = {}) { banco().execute(sql, p); }

    void cria(const Mundo& m) {
        for (const TabelaDoUsuario& tb : TabelasDoUsuario()) executa(QString("DELETE FROM ") + tb.tabela);
        executa("DELETE FROM GRLAMATR");
        for (const auto& [id, nome] : m.usuarios)
            executa("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES (?, ?)", {t(id), t(nome)});
        for (const char* id : m.acessos)
            for (const char* empresa : {"01", "02"})
                executa("INSERT INTO Permissao (CodigoEmp, Matricula, Prioridade) VALUES (?, ?, '5')",
                        {empresa, t(id)});
        auto autorizacoes = m.autorizacoes;
        autorizacoes.push_back({"zé", "799"});
        for (const auto& [id, funcao] : autorizacoes)
            executa("INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao) VALUES ('01', ?, ?)", {t(id), funcao});
        auto outras = m.outras;
        outras.push_back("zé");
        int n = 0;
        for (const char* id : outras) {
            executa("INSERT INTO PARAMAMB (USUARIO, AMBTELAS) VALUES (?, 'N')", {t(id)});
            executa("INSERT INTO PARAMIMPINT (CodigoEmp, CodigoMatricula, OPCAO, LOCALANEXO) VALUES ('01', ?, ?, ?)",
                    {t(id), Opcao, "/pastas/" + t(id) + "/"});
            executa("INSERT INTO AuxEmailGEmpr (TipoEmpresa, CodigoEmpresa, CodigoMatricula) VALUES ('C', ?, ?)",
                    {QString::number(++n), t(id)});
            executa("INSERT INTO InfoConex (CodigoMatricula, Aplicacao, Conexao) VALUES (?, ?, ?)",
                    {t(id), PreencheChave(Modulo, 15), "10.0.0." + QString::number(n)});
            executa("INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES (?, ?)", {t(id), "Aviso " + t(id)});
            // Rows no reader here reads, for the deletion.
            executa("INSERT INTO GRLAMADT (AMADT_MATRICULA) VALUES (?)", {t(id)});
            executa("INSERT INTO USUARIO (CodigoEmp, Matricula) VALUES ('09', ?)", {t(id)});
            executa("INSERT INTO PARAMAMBMR (USUARIO, MODULO) VALUES (?, 'OUTRO')", {t(id)});
            executa("INSERT INTO GRLAMRAP (AMRAP_MATRICULA, AMRAP_APLICACAO) VALUES (?, 'OBRA1')", {t(id)});
        }
    }

    // The ids (trailing blanks dropped) of a per-user table, sorted.
    QStringList ids(const QString& tabela, const QString& coluna, const QString& filtro = "1 = 1") {
        QStringList r = test::Linhas(banco(), "SELECT " + coluna + " FROM " + tabela + " WHERE " + filtro, {},
                                     test::Brancos::SemFinais);
        r.sort();
        return r;
    }

    // The listing's group of the user: his name and functions.
    static QStringList grupo(const std::vector<LinhaAutorizacao>& linhas, const QString& usuario) {
        QStringList r;
        bool dentro = false;
        for (const LinhaAutorizacao& l : linhas) {
            if (l.tipo == LinhaAutorizacao::Tipo::Usuario) {
                dentro = l.celulas[0] == usuario;
                if (dentro) r << l.celulas[2];
            } else if (dentro && l.tipo == LinhaAutorizacao::Tipo::Autorizacao) {
                r << l.celulas[1];
            }
        }
        return r;
    }
};

} // namespace

// Every reader of a user's rows finds them under every casing of the id as the
// users register holds it, and never another user's own id nor a casing no
// user owns; the name beside the id is his own. Letters compare as letters:
// the embedded database's UPPER leaves "ã" alone.
TEST_F(UmaMatricula, EveryReaderFindsTheUsersRowsUnderEveryCasing) {
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.digitado);
        cria(Mundos[c.mundo]);
        const QString usuario = chave(c.usuario);
        QStringList minhas;
        for (const char* id : c.minhas) minhas << t(id);

        EXPECT_EQ(MatriculaGuardada(banco(), t(c.digitado)), usuario);

        // The session: company access, rights and menus, screen options.
        Sessao& s = sessao();
        s.UsuarioMatricula = usuario;
        EXPECT_EQ(shell::CarregaSessaoEmpresa(shell::ModuloCtb), shell::Carga::Carregada);
        EXPECT_TRUE(s.UsuarioPorFuncao);
        EXPECT_EQ(s.UsuarioOpcaoCascata, "N");
        QStringList permitidas, doMenu;
        const std::optional<QSet<QString>> funcoes = shell::FuncoesDoUsuario();
        for (const char* f : {"7211", "723", "799"}) {
            if (FuncaoPermitida(f).valor) permitidas << f;
            if (funcoes && shell::FuncaoPermitida(*funcoes, f)) doMenu << f;
        }
        EXPECT_EQ(permitidas, c.funcoes);
        EXPECT_EQ(doMenu, c.funcoes);
        EXPECT_EQ(EmpresasPermitidas("01", "00", "99", usuario), QStringList{"02"});

        // The register's count, the F3 picker, the listing and its print.
        EXPECT_EQ(ContaAutorizacoes(banco(), "01", usuario), c.funcoes.size());
        EXPECT_TRUE(UsuariosComAcesso(banco(), "01", true).contains(usuario));
        const QString faixa = MatriculaAutorizacao(t(c.digitado));
        const FaixasAutorizacao f{"00", "99", faixa, faixa, "", QString(8, 'Z')};
        EXPECT_TRUE(ExisteAutorizacao(banco(), f));
        const std::vector<LinhaAutorizacao> linhas = LeAutorizacoes(banco(), f);
        EXPECT_EQ(grupo(linhas, usuario), QStringList{t(c.nome)} + c.funcoes);
        for (const LinhaAutorizacao& l : linhas)
            if (l.tipo == LinhaAutorizacao::Tipo::Usuario && l.celulas[0] == usuario) {
                EXPECT_TRUE(LinhasImpressasAutorizacao(l.celulas, false).value(0).contains(t(c.nome)));
            }

        // Notifications, the remembered folder, the stations listed.
        QString avisos;
        for (const QString& id : minhas) avisos += "Aviso " + id + "\n\r";
        EXPECT_EQ(mail::TextoNotificacoes(usuario), avisos);
        EXPECT_EQ(LePastaPadrao(usuario, Opcao).valor.trimmed(), "/pastas/" + minhas.value(0) + "/");
        // The range of his id reaches every user whose id files there, case aside: his group is his.
        const Conexoes conexoes = LeConexoes(banco(), {usuario, usuario, "", QString(15, 'Z')});
        std::vector<QStringList> dele;
        bool nele = false;
        for (const QStringList& l : conexoes.linhas) {
            if (!l.value(0).isEmpty()) nele = l.value(0) == t(c.usuario);
            if (nele) dele.push_back(l);
        }
        ASSERT_EQ(dele.size(), size_t(minhas.size()));
        EXPECT_EQ(dele[0].value(0), t(c.usuario));
        EXPECT_EQ(dele[0].value(1), t(c.nome));
    }
    EXPECT_TRUE(textos().isEmpty());
}

// Every writer takes the user's rows under every casing and no one else's:
// "&Incluir" folds them under his id, "Excluir Todas" and the copy take them
// whole, the folder, the e-mail selection and the station change his rows,
// and his deletion leaves none of his behind in any per-user table.
TEST_F(UmaMatricula, EveryWriterTakesTheUsersRowsUnderEveryCasing) {
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.digitado);
        const Mundo& m = Mundos[c.mundo];
        const QString usuario = chave(c.usuario), id = t(c.usuario);
        QStringList minhas, alheias{t("zé")};
        for (const char* o : c.minhas) minhas << t(o);
        for (const char* o : m.outras)
            if (!minhas.contains(t(o))) alheias << t(o);
        alheias.sort();
        QStringList outrasFuncoes{"799"};
        for (const auto& [dono, funcao] : m.autorizacoes)
            if (!c.funcoes.contains(funcao)) outrasFuncoes << funcao;
        outrasFuncoes.sort();
        const QString de01 = "CodigoEmp = '01' AND Matricula = '" + id + "'";

        cria(m);
        {
            db::Transaction tr(banco());
            IncluiAutorizacao(banco(), {"01", usuario, "999     ", QString(30, ' '), QDate(2026, 5, 4), "ADMIN"});
            tr.commit();
        }
        EXPECT_EQ(ids("AutorizaMatr", "Funcao", de01), c.funcoes + QStringList{"999"});
        {
            db::Transaction tr(banco());
            ExcluiAutorizacoes(banco(), "01", usuario);
            tr.commit();
        }
        EXPECT_EQ(ids("AutorizaMatr", "Funcao"), outrasFuncoes);

        cria(m);
        const CopiaAutorizacao copia{.empresaAtual = "01",
                                     .matricula = usuario,
                                     .empresaInicial = "02",
                                     .empresaFinal = "02",
                                     .matriculaInicial = {},
                                     .matriculaFinal = {},
                                     .data = QDate(2026, 5, 4),
                                     .escritor = "ADMIN"};
        EXPECT_EQ(CopiaAutorizacoes(banco(), copia).situacao, ResultadoCopia::Situacao::Copiada);
        EXPECT_EQ(ids("AutorizaMatr", "Funcao", "CodigoEmp = '02' AND Matricula = '" + id + "'"), c.funcoes);

        cria(m);
        EXPECT_TRUE(GravaPastaPadrao(usuario, Opcao, "/nova/").valor);
        EXPECT_EQ(ids("PARAMIMPINT", "CodigoMatricula", "LOCALANEXO = '/nova/'"), minhas);
        // His party, selected under another casing, is in his selection already.
        int parte = 1;
        while (t(m.outras[size_t(parte - 1)]) != minhas.first()) ++parte;
        EXPECT_FALSE(SelecionaEmpresaEmail(banco(), usuario, "C", QString::number(parte)));
        LimpaSelecaoEmail(banco(), usuario);
        EXPECT_EQ(ids("AuxEmailGEmpr", "CodigoMatricula"), alheias);
        EXPECT_TRUE(shell::RemoveEstacao(Modulo, usuario).vazio());
        EXPECT_EQ(ids("InfoConex", "CodigoMatricula"), alheias);

        cria(m);
        std::map<QString, QStringList> antes;
        for (const TabelaDoUsuario& tb : TabelasDoUsuario()) antes[tb.tabela] = ids(tb.tabela, tb.coluna);
        ExcluiMatricula(banco(), usuario, false);
        // Every per-user table held his rows, and keeps only the others'.
        for (const TabelaDoUsuario& tb : TabelasDoUsuario()) {
            SCOPED_TRACE(tb.tabela);
            QStringList restantes = antes[tb.tabela];
            for (const char* p : c.proprias) restantes.removeAll(t(p));
            EXPECT_NE(restantes, antes[tb.tabela]);
            EXPECT_EQ(ids(tb.tabela, tb.coluna), restantes);
        }
        for (const auto& [tabela, coluna] : std::vector<std::pair<QString, QString>>{
                 {"PARAMAMB", "USUARIO"},
                 {"PARAMIMPINT", "CodigoMatricula"},
                 {"AuxEmailGEmpr", "CodigoMatricula"},
                 {"InfoConex", "CodigoMatricula"},
                 {"NOTIFICACOES", "Matricula"}}) {
            SCOPED_TRACE(tabela.toStdString());
            EXPECT_EQ(ids(tabela, coluna), alheias);
        }
        EXPECT_EQ(ids("AutorizaMatr", "Funcao"), outrasFuncoes);
        EXPECT_FALSE(ids("GRLAMATR", "AMATR_MATRICULA").contains(id));
    }
    EXPECT_TRUE(textos().isEmpty());
}

// The watch over the statements run sees a folded id column however the
// statement was put together; a folded name or a literal is no id.
TEST(CaixaDeMatriculaVista, SentencaMontadaComArg) {
    struct Caso {
        QString sql;
        bool dobra;
    };
    const Caso casos[] = {
        {QString("SELECT 1 FROM AutorizaMatr WHERE UPPER(%1) = ?").arg("Matricula"), true},
        {"SELECT 1 FROM InfoConex WHERE lower( rtrim(InfoConex." + QString("CodigoMatricula") + ")) = ?", true},
        {"SELECT UPPER(AMATR_NOME) FROM GRLAMATR", true}, // a name beside an id column's name: refused all the same
        {"SELECT UPPER(Descricao) FROM AutorizaMatr WHERE Matricula = ?", false},
        {"SELECT UPPER('joão')", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(test::CaixaDeMatricula::DobraMatricula(c.sql), c.dobra) << c.sql.toStdString();
}

TEST_F(UmaMatricula, AVigiaVeOQueOBancoExecuta) {
    if (!banco().sqliteHandle()) GTEST_SKIP() << "the watch reads the embedded database's statements";
    test::CaixaDeMatricula caixa(banco());
    const QString coluna = "Matricula";
    banco().snapshot(QString("SELECT COUNT(*) FROM AutorizaMatr WHERE UPPER(%1) = ?").arg(coluna), {"ANA"});
    banco().snapshot("SELECT COUNT(*) FROM AutorizaMatr WHERE Matricula = ?", {"ANA"});
    caixa.para();
    EXPECT_EQ(caixa.achadas().size(), 1);
    // This watch took the fixture's place on the connection: the fixture's watches again.
    caixa_ = std::make_unique<test::CaixaDeMatricula>(banco());
}
