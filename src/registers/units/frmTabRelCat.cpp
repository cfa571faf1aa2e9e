// "Listagem de Categorias": the categories of a code range and a group range
// with the chosen attributes, printed by class and group.
#include "common/OrdemTexto.h"
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/reports/ListagemCadastro.h"
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Impressora.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "registers/units/ListaCategorias.h"
#include "registers/units/PickerMarcado.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Asks for a category range, a group range and a set of attributes, and prints the categories that
// fit them. Enter leads through the four range fields to the print button. On printing, criterios
// normalises and checks the fields and fills a CriteriosCategorias, which LeCategorias then uses
// to read the rows. The heading and the rows are drawn by two separate functions handed over in a
// Listagem, so the reading is finished before any drawing starts.
const QString LegendaMenu = QStringLiteral("1.3.2- Categoria");

class frmTabRelCat : public reports::JanelaListagem {
public:
    explicit frmTabRelCat(QWidget* parent = nullptr) : JanelaListagem(parent) {
        auto* lay = AbreJanela(this, "frmTabRelCat", "132", "Listagem de Categorias");
        const CamposMontados c = MontaCampos(
            this, lay, 0,
            {{.nome = "txtCategoriaIni", .rotulo = "Categoria", .largura = 2, .dica = "Código da Categoria inicial"},
             {.nome = "txtCategoriaFin", .rotulo = nullptr, .largura = 2, .dica = "Código da Categoria final", .coluna = 2},
             {.nome = "txtClasseIni", .rotulo = "Grupo", .largura = 2, .dica = "Código do Grupo de Categorias inicial"},
             {.nome = "txtClasseFin", .rotulo = nullptr, .largura = 2, .dica = "Código do Grupo de Categorias final", .coluna = 2}});
        Liga(c, &txtCategoriaIni, "txtCategoriaIni", &txtCategoriaFin, "txtCategoriaFin",
             &txtClasseIni, "txtClasseIni", &txtClasseFin, "txtClasseFin");
        // The order of these captions carries meaning: box i is copied to atributos[i] in
        // criterios. Adding, removing or moving one also affects the array of eight, the loop
        // there and whatever reads the criteria.
        lay->addWidget(MontaCaixas("Atributos", "OptAtributo",
                                   {"Ativa", "Inativa", "Receita", "Despesa", "Reg. de Adiantamento",
                                    "Reg. de Transferência", "Sem Reg. de Adiantamento", "Sem Reg. de Transferência"},
                                   OptAtributo, "Selecione o atributo da Categoria.", 2),
                       c.linha, 0, 1, 3);
        MontaBotoes(lay, c.linha + 1);
        aoEnter(txtCategoriaIni, [this] { txtCategoriaFin->setFocus(); return true; });
        aoEnter(txtCategoriaFin, [this] { txtClasseIni->setFocus(); return true; });
        aoEnter(txtClasseIni, [this] { txtClasseFin->setFocus(); return true; });
        aoEnter(txtClasseFin, [this] { FocaPrimeiroHabilitado({cmdImprimir, cmdFim}); return true; });
        // e is captured by value because the handler runs long after the loop; a reference would
        // point to a loop variable that no longer exists.
        for (QLineEdit* e : {txtCategoriaIni, txtCategoriaFin}) aoF2(e, [e] { AbrePickerMarcado(e, "frmGridCategoria", {"CheckTipo(1)", "CheckTipo(2)"}); });
        for (QLineEdit* e : {txtClasseIni, txtClasseFin})
            aoF2(e, [e] {
                AbrePicker(e, "frmGridAll", {.titulo = "Selecione um Grupo de Categorias", .sql = "SELECT Codigo as Codigo, Nome as Nome FROM ClasseCategoria ORDER BY Codigo", .ordemTexto = true});
            });
        limpa(true);
    }

private:
    void limpar() override { limpa(false); }

    // Sets the widest ranges, from empty to ZZ. The boxes depend on the caller: all are ticked
    // when the window opens and all are unticked when the user clears it.
    void limpa(bool abrindo) {
        cmdImprimir->setEnabled(true);
        txtCategoriaIni->clear();
        txtClasseIni->clear();
        txtCategoriaFin->setText("ZZ");
        txtClasseFin->setText("ZZ");
        for (QCheckBox* c : OptAtributo) c->setChecked(abrindo);
        txtCategoriaIni->setFocus();
    }

    // Fits the four codes to two characters and writes them back before comparing, so the ranges
    // are tested on the same text that is searched for and shown. A range from MM to AA is refused
    // with the focus on its final field, while equal ends are accepted. c is filled only after
    // both ranges pass, so a refusal leaves it untouched.
    bool criterios(CriteriosCategorias& c) {
        for (QLineEdit* e : {txtCategoriaIni, txtCategoriaFin, txtClasseIni, txtClasseFin}) {
            QString t = e->text();
            e->setText(AjustaLargura(TiraAspas(t), 2));
        }
        if (!FaixaEmOrdem(txtCategoriaIni->text(), txtCategoriaFin->text()))
            return Aviso(u("Categoria Final deve ser maior ou igual a Categoria Inicial"), txtCategoriaFin);
        if (!FaixaEmOrdem(txtClasseIni->text(), txtClasseFin->text()))
            return Aviso(u("Grupo de Categorias Final deve ser maior ou igual ao Grupo de Categorias inicial"),
                         txtClasseFin);
        c.categoriaInicial = txtCategoriaIni->text();
        c.categoriaFinal = txtCategoriaFin->text();
        c.grupoInicial = txtClasseIni->text();
        c.grupoFinal = txtClasseFin->text();
        for (int i = 0; i < 8; ++i) c.atributos[i] = OptAtributo[i]->isChecked();
        return true;
    }

    void imprimir() override {
        // Shared by reference between the two functions below: the first fills it and the second
        // reads it, so they must run in that order and within this call.
        CriteriosCategorias c;
        ImprimeListagem(
            LegendaMenu, [&] { return criterios(c); },
            [&] {
                // Without a current plan the search goes on with three blanks in its place instead
                // of stopping.
                const Descricao plano = Mostrado(ObtemPlanoAtual());
                // The drawing functions leave this scope inside the Listagem, so each one keeps
                // its own data alive: the heading holds a copy of c, and the rows sit behind a
                // shared pointer, so copying the function does not copy the list.
                auto linhas = std::make_shared<const std::vector<LinhaCategoria>>(
                    LeCategorias(banco(), c, sessao().EmpresaCodigo, plano.value_or("   ")));
                return reports::Listagem{ParametrosListaCategorias(),
                                         [c](reports::QuadroRelatorio& q) { CabecalhoListaCategorias(q, c); },
                                         [linhas](reports::QuadroRelatorio& q) { ImprimeCategorias(q, *linhas); }};
            });
    }

    QLineEdit *txtCategoriaIni, *txtCategoriaFin, *txtClasseIni, *txtClasseFin;
    QCheckBox* OptAtributo[8];
};

const RegisterForm<frmTabRelCat> registraRelCat("frmTabRelCat");

} // namespace

} // namespace zeko::registers
