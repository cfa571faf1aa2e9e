// The request reaches each kind of picker as the caller gave it, the row
// chosen comes back to the caller, and closing without a choice gives nothing
// and leaves the caller's field as it was.
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Picker.h"
#include "pickers/PickerCodigo.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

// A caller with the fields the pickers name; each field's Enter is recorded.
class Chamador : public ui::FormBase {
public:
    Chamador() {
        setObjectName("frmTabChamadorEscolha");
        auto* lay = new QVBoxLayout(this);
        for (const char* nome : {"txtCódigoPlano", "txtCodigo", "txtCódigoReduzido", "txtCódigoEmpresa", "txtTipoEmpresa"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromUtf8(nome));
            lay->addWidget(e);
            aoEnter(e, [this, e] {
                enters << e->objectName();
                return true;
            });
        }
    }
    QLineEdit* campo(const char* nome) const { return findChild<QLineEdit*>(QString::fromUtf8(nome)); }
    QStringList enters;
};

// What the open picker showed.
struct Visto {
    QString titulo;
    QStringList codigos; // column 0 (1 for the three-column list) of the rows listed
    QStringList marcadas;
};

class EscolhaPickerTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        for (const char* emp : {"01", "02"})
            banco().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES (?, ?, 'PLANO')",
                            {QString::fromLatin1(emp), QString("0") + emp});
        banco().execute("INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO, Descricao) "
                        "VALUES ('02', 'U1', 'C10', 'VENDAS')");
        for (const auto& [conta, reduzido] : {std::pair{"1", "7"}, std::pair{"11", "8"}})
            banco().execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, SINAL, GRAU, "
                            "PADMONETARIO, ENCERRAMENTO, CODIGOREDUZIDO, RESULTADO, INCIDEIRRF, EXIGEAPLICACAO, "
                            "EXIGECCUSTO, CONTARESULTADO, INATIVA, GRUPO, CODIGOALTERNA) VALUES ('01', '001', ?, "
                            "'CONTA', 'D', '1', 'H', 'N', ?, 'N', 'N', 'N', 'N', '', 'N', 'G1', '')",
                            {QString::fromLatin1(conta), QString::fromLatin1(reduzido)});
        banco().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO) VALUES ('F', '00001')");
        banco().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO) VALUES ('C', '00002')");
        chamador_.campo("txtCódigoPlano")->setText("001");
        chamador_.show();
        QApplication::setActiveWindow(&chamador_);
        QApplication::processEvents();
    }

    // Opens the picker from the field as F2 does; inside it, lists (its
    // "&Processar" when it has one) and double-clicks the cell, or cancels.
    std::optional<ui::Escolha> abre(const char* campo, const char* picker, const ui::PedidoPicker& pedido,
                                    int linha, int coluna, Visto& visto) {
        // The picker may run events while it builds (its busy pointer): wait until it shows.
        int tentativas = 500;
        std::function<void()> age;
        age = [&age, &tentativas, &visto, linha, coluna] {
            auto* p = qobject_cast<ui::FormBase*>(QApplication::activeModalWidget());
            if (!p || !p->isVisible()) {
                if (--tentativas > 0) QTimer::singleShot(5, age);
                return;
            }
            visto.titulo = p->windowTitle();
            for (QCheckBox* c : p->findChildren<QCheckBox*>())
                if (c->isChecked()) visto.marcadas << c->objectName();
            if (auto* processa = p->findChild<QPushButton*>("cmdConsultar")) processa->click();
            else if (auto* lista = dynamic_cast<pickers::PickerCodigo*>(p)) lista->carregaLista();
            auto* g = p->findChild<ui::FlexGrid*>("grdconsulta");
            const int colunaCodigo = g->cols() == 3 ? 1 : 0;
            for (int r = 1; r < g->rows(); ++r) visto.codigos << g->textMatrix(r, colunaCodigo).trimmed();
            if (linha > 0) QMetaObject::invokeMethod(g, "activateCell", Q_ARG(int, linha), Q_ARG(int, coluna));
            else p->findChild<QPushButton*>("cmdFim")->click();
        };
        QTimer::singleShot(0, age);
        chamador_.campo(campo)->setFocus();
        return ui::AbrePicker(chamador_.campo(campo), QString::fromUtf8(picker), pedido);
    }

    Chamador chamador_;
};

} // namespace

TEST_F(EscolhaPickerTest, EachKindGetsTheRequestAndAnswersTheChoice) {
    const struct {
        const char* picker;
        const char* campo;
        ui::PedidoPicker pedido;
        QString titulo;
        QStringList marcadas;
        QStringList codigos;
        int linha, coluna;
        QList<ui::ValorEscolhido> valores;
    } casos[] = {
        // The bound company, not the session's, and the caption.
        {"frmGridAll", "txtCodigo", {.titulo = "Selecione um Plano", .sql = "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CodigoEmp = ? ORDER BY 1", .parametros = {"02"}}, "Selecione um Plano", {}, {"002"}, 1, 1, {{.campo = {}, .texto = "002"}}},
        // Three columns: the code is the middle one.
        {"frmGridallCC", "txtCodigo", {.titulo = "Selecione um Centro", .sql = "SELECT CodigoUnidade AS Unidade, CodigoCentro AS Codigo, Descricao AS Nome FROM CENTRODECUSTO "
                                                                               "WHERE CodigoEmp = ?",
                                       .parametros = {"02"}},
         "Selecione um Centro",
         {},
         {"C10"},
         1,
         0,
         {{.campo = {}, .texto = "C10"}}},
        // The caller's plan and field: a reduced-code field takes the reduced code.
        {"frmBuscaCC", "txtCódigoReduzido", {}, QString::fromUtf8("Consulta para Selecionar Conta Contábil"), {}, {"1", "11"}, 2, 0, {{.campo = QString::fromUtf8("txtCódigoReduzido"), .texto = "8"}}},
        // The boxes the request ticks; the code and the type to the caller's party fields.
        {"frmBuscaCFT", "txtCódigoEmpresa", {.marcadas = {"CheckTipo(2)"}}, {}, {"CheckTipo(2)", "chkStatus(0)", "chkStatus(1)"}, {"C"}, 1, 1, {{.campo = QString::fromUtf8("txtCódigoEmpresa"), .texto = "00002"}, {.campo = "txtTipoEmpresa", .texto = "C"}}},
    };
    for (const auto& c : casos) {
        chamador_.enters.clear();
        Visto visto;
        const std::optional<ui::Escolha> e = abre(c.campo, c.picker, c.pedido, c.linha, c.coluna, visto);
        if (!c.titulo.isEmpty()) {
            EXPECT_EQ(visto.titulo, c.titulo) << c.picker;
        }
        if (!c.marcadas.isEmpty()) {
            EXPECT_EQ(visto.marcadas, c.marcadas) << c.picker;
        }
        EXPECT_EQ(visto.codigos, c.codigos) << c.picker;
        ASSERT_TRUE(e.has_value()) << c.picker;
        ASSERT_EQ(e->valores.size(), c.valores.size()) << c.picker;
        for (qsizetype i = 0; i < c.valores.size(); ++i) {
            EXPECT_EQ(e->valores[i].campo, c.valores[i].campo) << c.picker;
            EXPECT_EQ(e->valores[i].texto, c.valores[i].texto) << c.picker;
            const char* alvo = c.valores[i].campo.isEmpty() ? c.campo : nullptr;
            QLineEdit* campo = alvo ? chamador_.campo(alvo) : chamador_.findChild<QLineEdit*>(c.valores[i].campo);
            EXPECT_EQ(campo->text(), c.valores[i].texto) << c.picker;
        }
        // The field's own check ran once, on the field F2 was pressed in.
        EXPECT_EQ(chamador_.enters, QStringList{QString::fromUtf8(c.campo)}) << c.picker;
    }
}

TEST_F(EscolhaPickerTest, CancelAnswersNothingAndLeavesTheField) {
    const struct {
        const char* picker;
        const char* campo;
        ui::PedidoPicker pedido;
    } casos[] = {
        {"frmGridAll", "txtCodigo", {.sql = "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CodigoEmp = ?", .parametros = {"01"}}},
        {"frmBuscaCC", "txtCódigoReduzido", {}},
        {"frmBuscaCFT", "txtCódigoEmpresa", {}},
    };
    for (const auto& c : casos) {
        chamador_.enters.clear();
        chamador_.campo(c.campo)->setText("XYZ");
        Visto visto;
        EXPECT_FALSE(abre(c.campo, c.picker, c.pedido, 0, 0, visto).has_value()) << c.picker;
        EXPECT_FALSE(visto.codigos.isEmpty()) << c.picker; // it was open and listed
        EXPECT_EQ(chamador_.campo(c.campo)->text(), "XYZ") << c.picker;
        EXPECT_EQ(chamador_.campo("txtTipoEmpresa")->text(), "") << c.picker;
        EXPECT_TRUE(chamador_.enters.isEmpty()) << c.picker;
    }
    // A name no picker is registered under opens nothing.
    EXPECT_FALSE(ui::Escolhe("frmNaoRegistrado").has_value());
}
