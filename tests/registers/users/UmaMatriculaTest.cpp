#include "common/Consultas.h"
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
#include "support/Linhas.h"
#include "support/SessaoTeste.h"

#include <QDate>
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
    QStringList funcoes;             // his authorisations in company 01
    std::vector<const char*> minhas; // the ids of `outras` that are his
};

const Caso Casos[] = {
    {0, "ana", "ana", "ANA MINUSCULA", {"7211"}, {"ana"}},
    {0, "ANA", "ANA", "ANA MAIUSCULA", {"723"}, {"ANA"}},
    {1, "joão", "joão", "JOAO MINUSCULO", {"7211", "723"}, {"João"}},
    {1, "JOÃO", "joão", "JOAO MINUSCULO", {"7211", "723"}, {"João"}},
    {2, "joão", "JOÃO", "JOAO MAIUSCULO", {"7211", "723"}, {"joão"}},
    {2, "JOÃO", "JOÃO", "JOAO MAIUSCULO", {"7211", "723"}, {"joão"}},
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
        for (const char* tabela :
             {"GRLAMATR", "Permissao", "AutorizaMatr", "PARAMAMB", "PARAMIMPINT", "AuxEmailGEmpr", "InfoConex",
              "NOTIFICACOES"})
            executa(QString("DELETE FROM ") + tabela);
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
        const Conexoes conexoes = LeConexoes(banco(), {usuario, usuario, "", QString(15, 'Z')});
        ASSERT_EQ(conexoes.linhas.size(), size_t(minhas.size()));
        EXPECT_EQ(conexoes.linhas[0].value(0), t(c.usuario));
        EXPECT_EQ(conexoes.linhas[0].value(1), t(c.nome));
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
        ExcluiMatricula(banco(), usuario, false);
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
