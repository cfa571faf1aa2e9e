/*
 * Checks the registers program's menu against a hand-written list and against permission sets,
 * then checks the function rows that the menus write to the database. The tree tests need only a
 * bare QMenuBar: DefinicaoDoPrograma supplies the rows, ArvoreMenu turns them into actions on the
 * bar, and the tests read captions, codes, windows and visibility back from those actions. The
 * function code links the parts: the expected list, the permission sets and the ZekoMenuSel rows
 * all use it. The database test fills the table for both programs in a fixed order, because the
 * codes they share end up with the program filled last.
 */
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "shell/ArvoreMenu.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/FuncoesMenu.h"
#include "shell/MenuTabelas.h"
#include "support/SessaoTeste.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::shell;

namespace {

// The numbered items of a menu table: what the tree shows when no permission hides any.
int numerados(const std::vector<ItemMenu>& itens) {
    // An empty function code marks an unnumbered item such as the calculator, so it is not
    // counted. The total is compared with the visible items once all restrictions are lifted.
    return int(std::count_if(itens.begin(), itens.end(), [](const ItemMenu& m) { return m.funcao[0] != '\0'; }));
}

// The function rows the programs' menu tables give: one per help code of an item.
int funcoesDosMenus(std::initializer_list<QString> modulos) {
    // The set merges codes that both programs use, so 111 and 711 count once each, just as they
    // take one row each in ZekoMenuSel. An item whose help code is 0, or whose control name does
    // not start with "mnu" in either case, adds nothing.
    QSet<int> codigos;
    for (const QString& modulo : modulos)
        for (const ItemMenu& m : DefinicaoDoPrograma(modulo).itens())
            if (QString(m.controle).startsWith("mnu", Qt::CaseInsensitive) && m.ajuda != 0) codigos.insert(m.ajuda);
    return int(codigos.size());
}

// One expected row. The function code is the caption's number without its dots, so "1.1.4.12.3.8"
// gives "1141238". An empty window name decides two expectations at once: the action must carry a
// submenu and must not be checkable. The texts are UTF-8 literals, so captions are decoded with
// fromUtf8 before they are compared.
struct Numerado {
    const char* titulo;
    const char* controle;
    const char* funcao;
    const char* janela; // empty: a submenu
};

// The registers menu as the program's documentation lists it, in tree order.
const std::vector<Numerado> Esperado = {
    {"1.1- &Tabela", "mnuTab", "11", ""},
    {"1.1.1- Empresa", "mnuTabEmp", "111", "frmTabCTBEmp"},
    {"1.1.2- Unidade", "mnuTabUni", "112", "frmTabUni"},
    {"1.1.3- &Banco", "mnuBan", "113", ""},
    {"1.1.3.1- Banco", "mnuTabBan", "1131", "frmTabBan"},
    {"1.1.3.2- &Layout para EDI Bancário", "mnuTabLay", "1132", ""},
    {"1.1.3.2.1- Layout para EDI de Pagamentos e Cobrança", "mnuTabLayEDI", "11321", "frmTabLayEDI"},
    {"1.1.3.2.2- Layout para Importação de Extratos Bancários", "mnuTabLayEXT", "11322", "frmTabLayEXT"},
    {"1.1.3.2.3- Layout para EDI de DDA", "mnuTabLayDDA", "11323", "frmTabLayDDA"},
    {"1.1.3.2.4- Copia de Layout EDI para outro Banco", "mnuTabLayCop", "11324", "frmTabLayCop"},
    {"1.1.3.3- Informações DDA", "mnuTabBanDDA", "1133", "frmTabBanDda"},
    {"1.1.3.4- Carteira para DDA", "mnuTabCarDDA", "1134", "frmTabCarDDA"},
    {"1.1.3.5- Tipo de Movimento para DDA", "mnuTabMovDDA", "1135", "frmTabMovDDA"},
    {"1.1.3.6- Código de Situação para DDA", "mnuTabSitDDA", "1136", "frmTabSitDDA"},
    {"1.1.3.7- Informações WS", "mnuTabBanWS", "1137", "frmTabBanWs"},
    {"1.1.3.8- Código de Participante para o Banco", "mnuTabBanPart", "1138", "frmTabBanPart"},
    {"1.1.4- &Gerais", "mnuGer", "114", ""},
    {"1.1.4.1- Categoria", "mnuTabCat", "1141", "frmTabCat"},
    {"1.1.4.2- Grupo de Categorias", "mnuTabCca", "1142", "frmTabCca"},
    {"1.1.4.3- Aplicação", "mnuTabApl", "1143", "frmTabApl"},
    {"1.1.4.4- Status Aplicação", "mnuTabSta", "1144", "frmTabSta"},
    {"7.1.1- Centro Contábil", "mnuTabCtbCus", "711", "frmTabCTBCus"},
    {"1.1.4.5- Moedas", "mnuTabMoe", "1145", "frmTabMoe"},
    {"1.1.4.6- Documento", "mnuTabDoc", "1146", "frmTabDoc"},
    {"1.1.4.7- Histórico", "mnuTabHis", "1147", "frmTabHis"},
    {"1.1.4.8- Períodos", "mnuTabPer", "1148", "frmTabPer"},
    {"1.1.4.9- Parâmetros para Impressão", "mnuTabImp", "1149", "frmTabImp"},
    {"1.1.4.10- Parâmetros &Comissões", "mnuGerCom", "11410", ""},
    {"1.1.4.10.1- Transações", "mnuTabTrc", "114101", "frmTabTrC"},
    {"1.1.4.10.2- Impostos para Comissões", "mnuTabTir", "114102", "frmTabTir"},
    {"1.1.4.11- Parâmetros Contas a &Pagar", "mnuGerCpg", "11411", ""},
    {"1.1.4.11.1- Feriados Bancários", "mnuTabFer", "114111", "frmTabFer"},
    {"1.1.4.11.2- Estorno de Títulos em Cheque", "mnuTabPagChq", "114112", "frmTabPagChq"},
    {"1.1.4.11.3- Códigos de Retenção de Impostos", "mnuTabRef", "114113", "frmTabRef"},
    {"1.1.4.11.4- Gerar Compromisso a Pagar - Impostos", "mnuTabPagImp", "114114", "frmTabPagImp"},
    {"1.1.4.11.5- Gerais do Contas a Pagar", "mnuTabParamPag", "114115", "frmTabParamPag"},
    {"1.1.4.11.6- Bloqueio de Status para Autorização", "mnuTabParamPagAut", "114116", "frmTabParamPagAut"},
    {"1.1.4.12- Parâmetros Contas a &Receber", "mnuGerCrb", "11412", ""},
    {"1.1.4.12.1- Devolução de Recebimento", "mnuTabCrbDev", "114121", "frmTabCrbDev"},
    {"1.1.4.12.2- Transferência de Títulos", "mnuTabCrbTrn", "114122", "frmTabCrbTrn"},
    {"1.1.4.12.3- Parâmetros para &NFS/RPS/NFS-e", "mnuTabCrbNFS", "114123", ""},
    {"1.1.4.12.3.1- Parâmetros Gerais NFS/RPS/NFS-e", "mnuTabCRB", "1141231", "frmTabCrb"},
    {"1.1.4.12.3.2- Layout para EDI de NFS", "mnuTabLayNF", "1141232", "frmTabLayNF"},
    {"1.1.4.12.3.3- Grupos de Serviços para NFS-e", "mnuTabCodRecGrp", "1141233", "frmTabCodRecGrp"},
    {"1.1.4.12.3.4- Serviços Federais para NFS-e", "mnuTabCodRecFed", "1141234", "frmTabCodRecFed"},
    {"1.1.4.12.3.5- Serviços Municipais para NFS-e", "mnuTabCodRecMun", "1141235", "frmTabCodRecMun"},
    {"1.1.4.12.3.6- Categoria x Serviços Municipais para NFS-e", "mnuTabCodNFSE", "1141236", "frmTabCodNFSE"},
    {"1.1.4.12.3.7- Regime Especial de Tributação da NFS-e", "mnuTabCodRegTrib", "1141237", "frmTabCodRegTrib"},
    {"1.1.4.12.3.8- Códigos para Documentos de Recebimento", "mnuTabDocPNFSE", "1141238", "frmTabDocpNFSE"},
    {"1.1.4.12.4- Gerais do Contas a Receber", "mnuTabParamRec", "114124", "frmTabParamRec"},
    {"1.1.4.12.5- Recibo de Cobrança", "mnuTabCrbRec", "114125", "frmTabCrbRec"},
    {"1.1.4.12.6- Critica e cálculo de Impostos retidos", "mnuTabCRBImp", "114126", "frmTabCrbImp"},
    {"1.1.4.13- Parâmetros Gerais de Contratos/Projetos", "mnuTabParamGec", "11413", "frmTabParamGec"},
    {"1.1.4.14- &Permissões", "mnuGerPer", "11414", ""},
    {"1.1.4.14.1- Aplicação x Categoria", "mnuTabPerAplCat", "114141", "frmTabPerAplCat"},
    {"1.1.4.14.2- Tipo de Empresa x Categoria", "mnuTabPerTEmpCat", "114142", "frmTabPerTEmpCat"},
    {"1.1.4.14.3- Empresa x Categoria", "mnuTabPerEmpCat", "114143", "frmTabPerEmpCat"},
    {"1.1.4.15- Parâmetros para anexos de Emails", "mnuTabImpEmail", "11415", "frmTabImpEmail"},
    {"1.1.5- &Auxiliares", "mnuTax", "115", ""},
    {"1.1.5.1- País", "mnuTabPai", "1151", "frmtabPai"},
    {"1.1.5.2- Região", "mnuTabRegiaoUF", "1152", "frmTabRegiaoUF"},
    {"1.1.5.3- UF", "mnuTabAux", "1153", "frmTabAux"},
    {"1.1.5.4- Município", "mnuTabMunicipio", "1154", "frmTabMunicipio"},
    {"1.1.5.5- CEP", "mnuTabCEP", "1155", "frmTabCep"},
    {"1.1.5.6- Zona Atuação", "mnuTabZat", "1156", "frmTabZat"},
    {"1.1.5.7- Tipo Comissão", "mnuTabTco", "1157", "frmTabTco"},
    {"1.1.5.8- Status Empresa", "mnuTabSte", "1158", "frmTabSte"},
    {"1.1.5.9- Situação de Crédito", "mnuTabSit", "1159", "frmTabSit"},
    {"1.1.5.10- Status do Histórico da Empresa", "mnuTabSth", "11510", "frmTabSth"},
    {"1.1.5.11- Código de Limite de Crédito", "mnuTabLim", "11511", "frmTabLim"},
    {"1.1.5.12- Qualificação do Assinante (DNRC)", "mnuTabQualAssinante", "11512", "frmTabQualAssinante"},
    {"1.1.6- &Empresas", "mnuEmp", "116", ""},
    {"1.1.6.1- Cadastra Empresas", "mnuTabCft", "1161", "frmTabCFT"},
    {"1.1.6.2- Informações para DIRF da Empresa", "mnuTabEmpresaDirf", "1162", "frmTabEmpresaDirf"},
    {"1.1.6.3- Relatório de Empresas", "mnuTabRelCFT", "1163", "frmTabRelCFT"},
    {"1.1.6.4- Consulta Empresas", "mnuTabCli", "1164", "frmTabCli"},
    {"1.1.6.5- Relatório de Critica de Inscrição Estadual", "mnuTabRelCri", "1165", "frmTabRelCri"},
    {"1.1.6.6- Gera email para faixa de empresas", "mnuTabCftEmail", "1166", "frmTabCftEmail"},
    {"1.2- &Utilitários", "mnuUti", "12", ""},
    {"1.2.1- Matricula", "mnuTabMat", "121", "frmTabMat"},
    {"1.2.2- Assinaturas", "mnuUtiUsu", "122", "frmTabUsu"},
    {"1.2.3- Funções", "mnuUtiFun", "123", "frmTabFuncoes"},
    {"1.2.4- Permissões", "mnuUtiPer", "124", "frmTabAut"},
    {"1.2.5- Consulta Autorizações", "mnuConTabAut", "125", "frmConTabAut"},
    {"1.2.6- Consulta conexões ativas", "mnuConTabCon", "126", "frmConTabCon"},
    {"1.3- &Consultas e Relatórios", "mnuTabRel", "13", ""},
    {"1.3.1- Bancos", "mnuTabRelBan", "131", "frmTabRelBan"},
    {"1.3.2- Categoria", "mnuTabRelCat", "132", "frmTabRelCat"},
    {"1.3.3- Documento", "mnuTabRelDoc", "133", "frmTabRelDoc"},
    {"1.3.4- Layout Transferência EDI ", "mnuConTabLy", "134", "frmConTabLy"},
    {"1.3.5- Layout Importação Extrato", "mnuConTabLx", "135", "frmConTabLx"},
    {"1.3.6- Layout EDI de Notas Fiscais de Serviço", "mnuConTabLn", "136", "frmConTabLn"},
    {"1.3.7- Layout Importação DDA", "mnuConTabLDDA", "137", "frmConTabLDDA"},
};

// The number of a caption: "1.1.4.12.3.8" of "1.1.4.12.3.8- Códigos ...".
QString numero(const QString& titulo) { return titulo.section('-', 0, 0); }

// Lists the names in the order of acoes(), so the expected lists must follow the tree and not the
// order of the granted codes. QAction's isVisible() reads the action's own flag: an item left
// visible below a hidden submenu would still be listed, and the test would fail.
QStringList visiveisNumerados(const ArvoreMenu& arvore) {
    QStringList out;
    for (QAction* a : arvore.acoes())
        if (arvore.linha(a)->funcao[0] && a->isVisible()) out << a->objectName();
    return out;
}

// Builds a fresh tree on a fresh bar for each test, so a permission set applied by one test cannot
// reach another. The bar is declared before the tree and is therefore destroyed after it.
class MenuTabelasTest : public ::testing::Test {
protected:
    void SetUp() override { arvore_.constroi(&barra_); }
    QMenuBar barra_;
    ArvoreMenu arvore_{DefinicaoDoPrograma(ModuloTab)};
};

} // namespace

// Walks the tree and Esperado side by side by index, so one row out of place fails at its own
// position and usually at those after it. The place of an item is then checked on its own: the
// number without its last part names the menu that must contain it.
TEST_F(MenuTabelasTest, NumberedItemsOneByOneWithTheirCodesWindowsAndPlaces) {
    // Hides the helper function of the same name inside this test.
    QList<QAction*> numerados;
    for (QAction* a : arvore_.acoes())
        if (arvore_.linha(a)->funcao[0]) numerados << a;
    // Stops the test on a difference, because the loop below uses one index for both lists and
    // would run past the end of the shorter one.
    ASSERT_EQ(numerados.size(), int(Esperado.size()));
    // The comparison above would still pass if an item were dropped from the menu and the list
    // together. The literal count catches that.
    ASSERT_EQ(Esperado.size(), 93u) << "a new item: its row in Esperado, in menu order, and this count raised";
    // Each item's menu by its number; "7.1.1" sits in "1.1.4" between 1.1.4.4 and 1.1.4.5.
    QHash<QString, QMenu*> menuDoNumero;
    for (size_t i = 0; i < Esperado.size(); ++i) {
        const Numerado& e = Esperado[i];
        QAction* a = numerados[int(i)];
        const ItemMenu* m = arvore_.linha(a);
        const QString titulo = QString::fromUtf8(e.titulo);
        SCOPED_TRACE(e.controle);
        EXPECT_EQ(a->objectName(), QString::fromUtf8(e.controle));
        EXPECT_EQ(a->text(), titulo);
        EXPECT_STREQ(m->funcao, e.funcao);
        // The help number is the function code read as an integer, "1141238" giving 1141238.
        // toInt() gives 0 for text that is not a number, so a code must stay all digits.
        EXPECT_EQ(a->property("HelpContextID").toInt(), QString(e.funcao).toInt());
        EXPECT_STREQ(m->janela, e.janela);
        // A window item carries a check mark while its window is open, so it has to be checkable.
        // A submenu has nothing to mark and carries a menu instead, as the next check requires.
        EXPECT_EQ(a->isCheckable(), e.janela[0] != '\0');
        EXPECT_EQ(a->menu() != nullptr, e.janela[0] == '\0');
        const QString n = QString(e.controle) == QString("mnuTabCtbCus") ? QString("1.1.4.x") : numero(titulo);
        // Submenus are recorded as the loop meets them, so a submenu's row must come before the
        // rows of its items in Esperado.
        if (a->menu()) menuDoNumero.insert(n, a->menu());
        // Drops the last part of the number: "1.1.4.12.3.8" gives "1.1.4.12.3", and "1.1" gives
        // "1".
        const QString pai = n.section('.', 0, -2);
        // No item is numbered "1" itself. The menus directly below it, 1.1, 1.2 and 1.3, sit on
        // the menu bar.
        if (pai == "1") {
            EXPECT_TRUE(barra_.actions().contains(a));
        } else {
            // Has to stop the test when the parent is unknown: operator[] of QHash would insert a
            // null pointer for the missing key, and the next line would follow it.
            ASSERT_TRUE(menuDoNumero.contains(pai)) << pai.toStdString();
            EXPECT_TRUE(menuDoNumero[pai]->actions().contains(a));
        }
    }
    // The loop above shows only that Centro Contábil is in this menu. Its number says nothing
    // about its place among the siblings, so the neighbours are checked by position here.
    QStringList gerais;
    for (QAction* a : menuDoNumero["1.1.4"]->actions()) gerais << a->objectName();
    EXPECT_EQ(gerais.indexOf("mnuTabCtbCus"), gerais.indexOf("mnuTabSta") + 1);
    EXPECT_EQ(gerais.indexOf("mnuTabMoe"), gerais.indexOf("mnuTabCtbCus") + 1);
    // Every submenu ends with its one separator; no other separator.
    for (QMenu* menu : menuDoNumero) {
        // Only the numbered submenus are in the hash. The unnumbered ones are compared item by
        // item in the next test, where a separator would show up too.
        const QList<QAction*> acoes = menu->actions();
        int separadores = 0;
        for (QAction* a : acoes) separadores += a->isSeparator() ? 1 : 0;
        EXPECT_EQ(separadores, 1) << menu->title().toStdString();
        EXPECT_TRUE(acoes.last()->isSeparator()) << menu->title().toStdString();
    }
}

// Compares whole lists, so an extra, missing or moved entry fails as well as a renamed one. The
// three numbered menus come first on the bar, followed by the entries that have no function code.
TEST_F(MenuTabelasTest, UnnumberedMenusFollowInOrder) {
    QStringList bar;
    for (QAction* a : barra_.actions()) bar << a->objectName();
    EXPECT_EQ(bar, QStringList({"mnuTab", "mnuUti", "mnuTabRel", "mnuCalculadora", "mnuEml", "mnuJan", "mnuAjuda",
                                "mnuVolta", "mnuSai"}));
    struct Menu {
        const char* controle;
        const char* titulo;
        QStringList itens;
    };
    const std::vector<Menu> menus = {
        {"mnuEml", "&EMail", {"mnuMovEmlEn", "mnuConEMLGer"}},
        {"mnuJan", "&Janela", {"mnuJanCas", "mnuTabAmb"}},
        {"mnuAjuda", "&?", {"mnuAjudaAjuda", "mnuAjudaSobre", "mnuGridConFun", "mnuGridCNoti"}},
    };
    for (const Menu& m : menus) {
        QStringList itens;
        // A separator is written as "-" so that an unexpected one breaks the comparison visibly.
        // None of the three expected lists contains one.
        for (QAction* a : arvore_.submenu(m.controle)->actions()) itens << (a->isSeparator() ? "-" : a->objectName());
        EXPECT_EQ(itens, m.itens) << m.controle;
        EXPECT_EQ(arvore_.item(m.controle)->text(), QString::fromUtf8(m.titulo));
    }
    EXPECT_EQ(arvore_.item("mnuCalculadora")->text(), "C&alculadora");
    EXPECT_EQ(arvore_.item("mnuVolta")->text(), "&Voltar");
    EXPECT_EQ(arvore_.item("mnuSai")->text(), "&Sair");
    // Not every help entry takes a check mark: the first of these two must not be checkable and
    // the second must be.
    EXPECT_FALSE(arvore_.item("mnuAjudaSobre")->isCheckable());
    EXPECT_TRUE(arvore_.item("mnuGridConFun")->isCheckable());
}

// A numbered item shows only when its own code and the codes of all the menus above it are
// granted. With 11 and 1141 granted but not 114, the walk stops at mnuTab and Categoria stays
// hidden. The position in the tree counts, not the number: 711 lies below 114, so 11 and 711 alone
// also show just mnuTab.
TEST_F(MenuTabelasTest, PermissionWalkFromTheTop) {
    // The granted codes go into a set, so their order has no meaning. The expected names must be
    // in tree order: the last case grants 13 first, yet its list starts with mnuTab.
    struct Caso {
        QStringList funcoes;
        QStringList visiveis;
    };
    // In the case with 1141238 the whole chain 11, 114, 11412, 114123 is granted, so the item
    // shows. 114101 in the same set stays hidden, because its menu 11410 is missing.
    const std::vector<Caso> casos = {
        {{}, {}},
        {{"1141"}, {}},
        {{"11", "1141"}, {"mnuTab"}},
        {{"12"}, {"mnuUti"}},
        {{"11", "711"}, {"mnuTab"}},
        {{"11", "114", "711"}, {"mnuTab", "mnuGer", "mnuTabCtbCus"}},
        {{"11", "114", "11412", "114123", "1141238", "114101"},
         {"mnuTab", "mnuGer", "mnuGerCrb", "mnuTabCrbNFS", "mnuTabDocPNFSE"}},
        {{"13", "137", "12", "123", "11", "113", "1132", "11324"},
         {"mnuTab", "mnuBan", "mnuTabLay", "mnuTabLayCop", "mnuUti", "mnuUtiFun", "mnuTabRel", "mnuConTabLDDA"}},
    };
    // The same tree takes one set after another, so each call must show again what an earlier set
    // hid and hide what it showed. The set with only 12 must remove mnuTab, which the case before
    // it made visible.
    for (const Caso& c : casos) {
        arvore_.aplicaPermissoes(QSet<QString>(c.funcoes.begin(), c.funcoes.end()));
        EXPECT_EQ(visiveisNumerados(arvore_), c.visiveis) << c.funcoes.join(',').toStdString();
        // These entries have no function code, so no set may hide them, not even the empty one in
        // the first case.
        for (const char* sempre : {"mnuCalculadora", "mnuEml", "mnuJan", "mnuAjuda", "mnuVolta", "mnuSai"})
            EXPECT_TRUE(arvore_.item(sempre)->isVisible()) << sempre;
        EXPECT_TRUE(arvore_.item("mnuEml")->isEnabled());
        EXPECT_TRUE(arvore_.item("mnuJan")->isEnabled());
    }
    // No set at all means no restriction, which differs from the empty set of the first case: that
    // one hides all the numbered items.
    arvore_.aplicaPermissoes(std::nullopt);
    EXPECT_EQ(visiveisNumerados(arvore_).size(), numerados(menuTabelas()));
    // An item is enabled exactly when its window is registered.
    for (QAction* a : arvore_.acoes()) {
        // Submenus and entries of other kinds open no window, so the registry has no say over them
        // and they are skipped.
        const ItemMenu* m = arvore_.linha(a);
        if (m->tipo == ItemMenu::Tipo::Janela) {
            EXPECT_EQ(a->isEnabled(), ui::FormRegistry::has(QString::fromUtf8(m->janela))) << m->controle;
        }
    }
    // The loop would also agree if the registry held no windows and all these items were disabled.
    // These three prove that windows are registered and that their items are enabled.
    EXPECT_TRUE(arvore_.item("mnuUtiFun")->isEnabled());
    EXPECT_TRUE(arvore_.item("mnuTabEmp")->isEnabled());
    EXPECT_TRUE(arvore_.item("mnuTabCtbCus")->isEnabled());
}

// Unlike the tree tests, this one needs the session fixture, whose database receives the function
// rows.
class FuncoesMenuTest : public test::SessaoTeste {};

// Fills the table for both programs, reads sample rows back by code, fills it again and finally
// drops it. The drop has to be the last step, since the checks before it read the table.
TEST_F(FuncoesMenuTest, BothProgramsFillOneListByCode) {
    IncluiAtualizaFuncoes(DefinicaoDoPrograma(ModuloCtb));
    IncluiAtualizaFuncoes(DefinicaoDoPrograma(ModuloTab));
    // "1.1.1- Empresa" (111) and "7.1.1- Centro Contábil" (711) are in both menus:
    // the last fill owns them.
    EXPECT_EQ(banco().snapshot("SELECT COUNT(*) AS N FROM ZekoMenuSel")["N"].toInt(),
              funcoesDosMenus({ModuloCtb, ModuloTab}));
    // The code is written with blanks up to 8 characters, the form in which the query looks it up.
    // The other three texts are given unpadded and filled to 80 when compared.
    struct Linha {
        const char* funcao;
        const char* descricao;
        const char* nome;
        const char* modulo;
    };
    // The 7211 row shows that the second fill leaves the first program's own rows alone. The menu
    // caption for 134 ends in a blank, which makes no difference here because the padding to 80
    // absorbs it.
    for (const Linha& l : {Linha{"1141238 ", "1.1.4.12.3.8- Códigos para Documentos de Recebimento",
                                 "mnuTabDocPNFSE", "Zeko Tabelas"},
                           Linha{"114101  ", "1.1.4.10.1- Transações", "mnuTabTrc", "Zeko Tabelas"},
                           Linha{"711     ", "7.1.1- Centro Contábil", "mnuTabCtbCus", "Zeko Tabelas"},
                           Linha{"134     ", "1.3.4- Layout Transferência EDI", "mnuConTabLy", "Zeko Tabelas"},
                           Linha{"7211    ", "7.2.1.1- Cadastro de Lote", "mnuMovCtbLot", "Zeko Contabilidade"}}) {
        const db::Recordset rs = banco().snapshot(
            "SELECT Funcao, Descricao, Nome, Modulo, LENGTH(Descricao) AS L FROM ZekoMenuSel WHERE Funcao = ?",
            {QString(l.funcao)});
        // Stops before any field is read when the code has no row.
        ASSERT_FALSE(rs.eof()) << l.funcao;
        EXPECT_EQ(rs["Funcao"].toString(), test::ComoDevolvido(banco(), l.funcao));
        // The padding counts characters after decoding, not bytes, so "ó" takes one of the 80
        // places although it is two bytes in UTF-8.
        EXPECT_EQ(rs["Descricao"].toString(), QString::fromUtf8(l.descricao).leftJustified(80));
        EXPECT_EQ(rs["Nome"].toString(), QString(l.nome).leftJustified(80));
        EXPECT_EQ(rs["Modulo"].toString(), QString::fromUtf8(l.modulo).leftJustified(80));
    }
    // Again: the same rows, updated in place.
    IncluiAtualizaFuncoes(DefinicaoDoPrograma(ModuloTab));
    EXPECT_EQ(banco().snapshot("SELECT COUNT(*) AS N FROM ZekoMenuSel")["N"].toInt(),
              funcoesDosMenus({ModuloCtb, ModuloTab}));
    // Without a handler a failure stops the fill with the error.
    banco().execute("DROP TABLE ZekoMenuSel");
    EXPECT_THROW(IncluiAtualizaFuncoes(DefinicaoDoPrograma(ModuloTab)), db::DbError);
}
