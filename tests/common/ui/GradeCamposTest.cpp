// The grid column -> control map of the register windows: a chosen row's cells
// reach each kind of control as a user would have typed them, and a row that
// is not listed changes nothing.
#include "common/Erro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/GradeCampos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::ui;

namespace {

// A grid of one heading and one listed row: "K" in the key column, the cell in column 1.
struct Grade {
    QWidget janela;
    FlexGrid* g = new FlexGrid(&janela);
    explicit Grade(const QString& celula, const QString& chave = "K") {
        g->setRows(2);
        g->setCols(2);
        g->setTextMatrix(0, 0, "Chave");
        g->setTextMatrix(0, 1, "Campo");
        g->setTextMatrix(1, 0, chave);
        g->setTextMatrix(1, 1, celula);
    }
};

// What a control shows, whatever its kind.
QString Mostra(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isChecked() ? "checked" : "unchecked";
    return "?";
}

TEST(GradeCamposTest, EachKindOfColumnReachesItsControlAsTyped) {
    enum Controle {
        Linha,
        Rotulo,
        Caixa,
        ComboEditavel,
        ComboFixo,
        Marca
    };
    const struct {
        const char* caso;
        Controle controle;
        Celula como;
        int decimais;
        const char* celula;
        const char* mostrado;
    } casos[] = {
        {"text as listed", Linha, Celula::Texto, 2, " 0012 A ", " 0012 A "},
        {"a label", Rotulo, Celula::Texto, 2, "Banco do Sul", "Banco do Sul"},
        {"a text box of several lines", Caixa, Celula::Texto, 2, "linha 1\nlinha 2", "linha 1\nlinha 2"},
        {"an editable combo takes the text", ComboEditavel, Celula::Texto, 2, "SP", "SP"},
        {"a fixed combo takes the item of the code", ComboFixo, Celula::Texto, 2, "02", "02 - Fornecedor"},
        {"a code without its blanks", Linha, Celula::Aparado, 2, "  1.01.001  ", "1.01.001"},
        {"a date shown with its bars", Linha, Celula::Digitos, 2, "31/12/2024", "31122024"},
        {"a month shown with its bar", Linha, Celula::Digitos, 2, "12/2024", "122024"},
        {"a date twin", Linha, Celula::Data, 2, "20240229", "29022024"},
        {"a date twin of no date (zeros)", Linha, Celula::Data, 2, "00000000", ""},
        {"a date twin of no date (blanks)", Linha, Celula::Data, 2, "        ", ""},
        {"a period twin", Linha, Celula::Mes, 2, "20241200", "122024"},
        {"the widest amount", Linha, Celula::Valor, 2, "9999999999999.99", "9999999999999,99"},
        {"the widest amount, negative", Linha, Celula::Valor, 2, "-9999999999999.99", "-9999999999999,99"},
        {"an amount of four places", Linha, Celula::Valor, 4, "1234.5", "1234,5000"},
        {"an amount of no value", Linha, Celula::Valor, 2, "", ""},
        {"an amount that does not parse stays as listed", Linha, Celula::Valor, 2, "1.234,56", "1.234,56"},
        {"a flag set", Marca, Celula::Marca, 2, "S", "checked"},
        {"a flag not set", Marca, Celula::Marca, 2, "N", "unchecked"},
        {"a flag of an empty cell", Marca, Celula::Marca, 2, "", "unchecked"},
        {"a flag stored the other way", Marca, Celula::MarcaNao, 2, "S", "unchecked"},
        {"a text of an empty cell", Linha, Celula::Texto, 2, "", ""},
    };
    for (const auto& c : casos) {
        Grade grade(QString::fromUtf8(c.celula));
        QWidget* w = nullptr;
        switch (c.controle) {
        case Linha:
            w = new QLineEdit("antes", &grade.janela);
            break;
        case Rotulo:
            w = new QLabel("antes", &grade.janela);
            break;
        case Caixa:
            w = new QPlainTextEdit("antes", &grade.janela);
            break;
        case ComboEditavel: {
            auto* cb = new QComboBox(&grade.janela);
            cb->setEditable(true);
            cb->addItems({"RJ", "MG"});
            w = cb;
            break;
        }
        case ComboFixo: {
            auto* cb = new QComboBox(&grade.janela);
            cb->addItem("01 - Cliente", "01");
            cb->addItem("02 - Fornecedor", "02");
            w = cb;
            break;
        }
        case Marca:
            w = new QCheckBox(&grade.janela);
            static_cast<QCheckBox*>(w)->setChecked(c.como != Celula::Marca);
            break;
        }
        ASSERT_TRUE(MostraLinhaGrade(*grade.g, 1, {{.coluna = 1, .controle = w, .como = c.como, .decimais = c.decimais}}))
            << c.caso;
        EXPECT_EQ(Mostra(w), QString::fromUtf8(c.mostrado)) << c.caso;
    }
}

TEST(GradeCamposTest, APairOfOptionsFollowsTheCell) {
    for (const char* celula : {"S", "N"}) {
        Grade grade(celula);
        auto* sim = new QRadioButton(&grade.janela);
        auto* nao = new QRadioButton(&grade.janela);
        (QString(celula) == "S" ? nao : sim)->setChecked(true);
        ASSERT_TRUE(MostraLinhaGrade(*grade.g, 1,
                                     {{.coluna = 1, .controle = sim, .como = Celula::Marca},
                                      {.coluna = 1, .controle = nao, .como = Celula::MarcaNao}}));
        EXPECT_EQ(sim->isChecked(), QString(celula) == "S") << celula;
        EXPECT_EQ(nao->isChecked(), QString(celula) == "N") << celula;
    }
}

TEST(GradeCamposTest, ARowThatIsNotListedChangesNothing) {
    const struct {
        const char* caso;
        const char* chave;
        int linha;
        int colunaChave;
    } casos[] = {
        {"the heading", "K", 0, 0},
        {"past the last row", "K", 2, 0},
        {"a blank key (an empty grid's row)", "   ", 1, 0},
        {"the key in another column, blank", "K", 1, 1},
    };
    for (const auto& c : casos) {
        Grade grade(c.colunaChave == 1 ? "" : "NOVO", c.chave);
        auto* e = new QLineEdit("antes", &grade.janela);
        auto* chk = new QCheckBox(&grade.janela);
        EXPECT_FALSE(MostraLinhaGrade(*grade.g, c.linha,
                                      {{.coluna = 1, .controle = e}, {.coluna = 0, .controle = chk, .como = Celula::MarcaNao}},
                                      c.colunaChave))
            << c.caso;
        EXPECT_EQ(e->text(), "antes") << c.caso;
        EXPECT_FALSE(chk->isChecked()) << c.caso;
    }
}

// A field whose change refills the grid (a key field that lists its rows)
// still leaves the chosen row's other cells to their fields.
TEST(GradeCamposTest, TheRowIsReadWholeBeforeAnyFieldChanges) {
    Grade grade("DESCRICAO");
    auto* chave = new QLineEdit(&grade.janela);
    auto* descricao = new QLineEdit(&grade.janela);
    QObject::connect(chave, &QLineEdit::textChanged, [&] { grade.g->setRows(1); });
    ASSERT_TRUE(MostraLinhaGrade(*grade.g, 1, {{.coluna = 0, .controle = chave}, {.coluna = 1, .controle = descricao}}));
    EXPECT_EQ(chave->text(), "K");
    EXPECT_EQ(descricao->text(), "DESCRICAO");
}

TEST(GradeCamposTest, AControlTheMapCannotFillIsAnError) {
    Grade grade("12");
    auto* sb = new QSpinBox(&grade.janela);
    sb->setObjectName("spnQuantidade");
    try {
        MostraLinhaGrade(*grade.g, 1, {{.coluna = 1, .controle = sb}});
        FAIL() << "no error";
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), ErroTipoIncompativel);
        EXPECT_EQ(e.origem(), "spnQuantidade");
    }
}

// A window of two registers (an application and its units) maps each grid to
// its own fields; a window that maps no grid has no row to show.
class JanelaDuasGrades : public FrmCadastro {
public:
    JanelaDuasGrades() {
        for (auto* g : {aplicacoes, unidades}) {
            g->setRows(2);
            g->setCols(2);
        }
        aplicacoes->setTextMatrix(1, 0, "OBRA1");
        unidades->setTextMatrix(1, 0, "MATRIZ");
        unidades->setTextMatrix(1, 1, "S");
    }
    void mapeia() {
        defineGradeCampos(aplicacoes, {{.coluna = 0, .controle = aplicacao}});
        defineGradeCampos(unidades, {{.coluna = 0, .controle = unidade}, {.coluna = 1, .controle = permite, .como = Celula::Marca}});
    }
    using FrmCadastro::mostraLinhaGrade;
    FlexGrid* aplicacoes = new FlexGrid(this);
    FlexGrid* unidades = new FlexGrid(this);
    QLineEdit* aplicacao = new QLineEdit(this);
    QLineEdit* unidade = new QLineEdit(this);
    QCheckBox* permite = new QCheckBox(this);

protected:
    void limpa() override {}
    void escreve(Operacao) override {}
};

TEST(GradeCamposTest, AWindowOfTwoRegistersFillsEachGridsOwnFields) {
    JanelaDuasGrades janela;
    janela.mapeia();
    ASSERT_TRUE(janela.mostraLinhaGrade(1, janela.unidades));
    EXPECT_EQ(janela.unidade->text(), "MATRIZ");
    EXPECT_TRUE(janela.permite->isChecked());
    EXPECT_EQ(janela.aplicacao->text(), "");
    ASSERT_TRUE(janela.mostraLinhaGrade(1)); // the first grid mapped
    EXPECT_EQ(janela.aplicacao->text(), "OBRA1");

    JanelaDuasGrades semMapa;
    EXPECT_THROW(semMapa.mostraLinhaGrade(1), ErroExecucao);
}

} // namespace
