#include "common/Sessao.h"
#include "platform/sys/Configuracao.h"
#include "platform/sys/System.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "shell/ArvoreMenu.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/ParametroRetorno.h"
#include "shell/mdiMain.h"
#include "support/TestDb.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::shell;

namespace {

// The numbered items of a menu table: what the tree shows when no permission hides any.
int numerados(const std::vector<ItemMenu>& itens) {
    return int(std::count_if(itens.begin(), itens.end(), [](const ItemMenu& m) { return m.funcao[0] != '\0'; }));
}

QStringList visiveisNumerados(const ArvoreMenu& arvore) {
    QStringList out;
    for (QAction* a : arvore.acoes())
        if (arvore.linha(a)->funcao[0] && a->isVisible()) out << a->objectName();
    return out;
}

} // namespace

TEST(ArvoreMenu, TreeHasEveryItemNamedWithItsHelpCodeAndSeparators) {
    QMenuBar barra;
    ArvoreMenu arvore(DefinicaoDoPrograma(ModuloCtb));
    arvore.constroi(&barra);
    int numerados = 0;
    for (QAction* a : arvore.acoes()) numerados += arvore.linha(a)->funcao[0] ? 1 : 0;
    EXPECT_EQ(numerados, ::numerados(menuContabil()));
    EXPECT_EQ(arvore.acoes().size(), int(menuContabil().size()));
    EXPECT_EQ(arvore.item("mnuTabPlaCop")->property("HelpContextID").toInt(), 7181);
    EXPECT_EQ(arvore.item("mnuTabCtbCont")->property("HelpContextID").toInt(), 0);
    EXPECT_EQ(arvore.item("mnuMovCtbLor")->text(), QString::fromUtf8("7.2.1.5- Lote de Rateio "));
    EXPECT_TRUE(arvore.item("mnuTabAmb")->isCheckable());
    EXPECT_FALSE(arvore.item("mnuAjudaSobre")->isCheckable());
    // The bar: six numbered menus, then the others, in order.
    QStringList bar;
    for (QAction* a : barra.actions()) bar << a->objectName();
    EXPECT_EQ(bar, QStringList({"mnuTabCTB", "mnuMovCTB", "mnuConCtb", "mnuRelCTB", "mnuConGec", "mnuArqFisCtb",
                                "mnuAtualizarCadastro", "mnuCalculadora", "mnuEml", "mnuJan", "mnuAjuda",
                                "mnuVolta", "mnuSai"}));
    // "7.1- &Tabelas": a separator before "7.1.7- &Auxiliares" and one at its end.
    QStringList tabelas;
    for (QAction* a : arvore.submenu("mnuTabCTB")->actions()) tabelas << (a->isSeparator() ? "-" : a->objectName());
    EXPECT_EQ(tabelas, QStringList({"mnuTabEmp", "mnuTabCtbCus", "mnuTabCtbPla", "mnuTabCtbCont", "mnuTabCtbOrc",
                                    "mnuTabCtbTrb", "mnuTabCtbEsp", "-", "mnuTabCtbAux", "-"}));
    EXPECT_TRUE(arvore.submenu("mnuTabCtbAux")->actions().last()->isSeparator());
    EXPECT_FALSE(arvore.submenu("mnuJan")->actions().last()->isSeparator());
}

TEST(ArvoreMenu, PermissionWalkFromTheTop) {
    QMenuBar barra;
    ArvoreMenu arvore(DefinicaoDoPrograma(ModuloCtb));
    arvore.constroi(&barra);
    struct Caso {
        QStringList funcoes;
        QStringList visiveis;
    };
    const std::vector<Caso> casos = {
        {{}, {}},
        {{"7131", "713"}, {}}, // no "71": nothing of 7.1
        {{"71", "7171"}, {"mnuTabCTB"}},
        {{"71", "717", "7171"}, {"mnuTabCTB", "mnuTabCtbAux", "mnuTabPlaCop"}},
        {{"73", "7311", "7312"}, {"mnuConCtb"}},
        {{"73", "735", "81215"}, {"mnuConCtb", "mnuConCon", "mnuConPagPCoc"}},
        {{"73", "734", "81215"}, {"mnuConCtb", "mnuConGrp"}},
        {{"76", "762", "7621", "76211", "76211   "}, {"mnuArqFisCtb", "mnuArqSpd", "mnuArqSpdC", "mnuTabCTBAbertura"}},
    };
    for (const Caso& c : casos) {
        arvore.aplicaPermissoes(QSet<QString>(c.funcoes.begin(), c.funcoes.end()));
        EXPECT_EQ(visiveisNumerados(arvore), c.visiveis) << c.funcoes.join(',').toStdString();
        EXPECT_TRUE(arvore.item("mnuEml")->isVisible());
        EXPECT_TRUE(arvore.item("mnuJan")->isEnabled());
        EXPECT_FALSE(arvore.item("mnuAtualizarCadastro")->isVisible());
        EXPECT_TRUE(arvore.item("mnuAtualizarContas")->isVisible());
    }
    arvore.aplicaPermissoes(std::nullopt);
    EXPECT_EQ(visiveisNumerados(arvore).size(), numerados(menuContabil()));
    // An item is enabled exactly when its window is registered.
    for (QAction* a : arvore.acoes()) {
        const ItemMenu* m = arvore.linha(a);
        if (m->tipo == ItemMenu::Tipo::Janela) {
            EXPECT_EQ(a->isEnabled(), ui::FormRegistry::has(QString::fromUtf8(m->janela))) << m->controle;
        }
    }
    EXPECT_TRUE(arvore.item("mnuTabAmb")->isEnabled());
    EXPECT_TRUE(arvore.item("mnuAjudaSobre")->isEnabled());
}

TEST(ArvoreMenu, FunctionCodeMatchesLikeItsKey) {
    const QSet<QString> f{"71", "7131"};
    EXPECT_TRUE(FuncaoPermitida(f, "71"));
    EXPECT_FALSE(FuncaoPermitida(f, "713"));
    EXPECT_FALSE(FuncaoPermitida(f, "71 "));
}

TEST(ParametroRetorno, FieldsWidthsAndRefusals) {
    Sessao s;
    s.ConexaoString = "DATABASE=zeko.db;";
    s.ConexaoArquivo = "CTB.INI             "; // 20 from the command line: blanks are padding
    s.EmpresaCodigo = "1";
    s.UsuarioMatricula = "USR01          ";
    s.ConexaoServidor = "SQLITE";
    s.ConexaoSeparadorDecimal = ",";
    s.ConexaoMarcaChamada = "ZEKO";
    const QString p = *MontaParametroRetorno(s);
    ASSERT_EQ(p.size(), 116);
    EXPECT_EQ(p.mid(0, 60), QString("DATABASE=zeko.db;").leftJustified(60));
    EXPECT_EQ(p.mid(60, 15), "CTB.INI        ");
    EXPECT_EQ(p.mid(75, 2), "01");
    EXPECT_EQ(p.mid(77, 15), "USR01          ");
    EXPECT_EQ(p.mid(92, 15), "SQLITE         ");
    EXPECT_EQ(p.mid(107), ",ZEKO    ");

    s.ConexaoSeparadorDecimal = "";
    EXPECT_EQ(MontaParametroRetorno(s)->size(), 115);
    EXPECT_EQ(MontaParametroRetorno(s)->mid(92), "SQLITE         ZEKO    ");

    struct Caso {
        QString Sessao::*campo;
        QString valor;
        const char* nome;
        int largura;
    };
    const std::vector<Caso> longos = {
        {&Sessao::ConexaoString, QString(61, 'x'), "String de Conexão", 60},
        {&Sessao::ConexaoArquivo, "CONEXAO-LONGA.INI", "Arquivo de Conexão", 15},
        {&Sessao::EmpresaCodigo, "123", "Empresa", 2},
        {&Sessao::UsuarioMatricula, QString(16, 'u'), "Matrícula", 15},
        {&Sessao::ConexaoServidor, "SERVIDOR-MUITO-LONGO", "Servidor de Dados", 15},
        {&Sessao::ConexaoMarcaChamada, "ChamadaModulo", "Chamada", 8},
    };
    for (const Caso& c : longos) {
        Sessao t = Sessao();
        t.ConexaoString = s.ConexaoString;
        t.*c.campo = c.valor;
        CampoLongo longo;
        EXPECT_FALSE(MontaParametroRetorno(t, &longo)) << c.nome;
        EXPECT_EQ(longo.campo, QString::fromUtf8(c.nome));
        EXPECT_EQ(longo.largura, c.largura);
    }
    // Exactly the width fits.
    s.ConexaoString = QString(60, 'x');
    EXPECT_EQ(MontaParametroRetorno(s)->left(60), QString(60, 'x'));
}

TEST(Configuracao, ValueFromTheProgramFolderOrTheDefault) {
    QTemporaryDir pasta;
    EXPECT_EQ(sys::configuracao("Programas/Lancador", "ZEKO.EXE", pasta.path()), "ZEKO.EXE");
    QFile f(pasta.filePath("zeko.conf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Programas]\r\nLancador=NOVO.EXE\r\nCalculadora=\r\n");
    f.close();
    EXPECT_EQ(sys::configuracao("Programas/Lancador", "ZEKO.EXE", pasta.path()), "NOVO.EXE");
    EXPECT_EQ(sys::configuracao("Programas/Calculadora", "CALC.EXE", pasta.path()), "CALC.EXE");
}
