// "Cadastro de Situação de Crédito": what a party in each credit situation may
// do, and whether the overdue check and the credit limit consider it.
#include "common/ui/CadastroTabela.h"

#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace zeko::registers {

using ui::CadastroTabela;
using ui::DefTabela;

namespace {

// Grid columns are addressed by position elsewhere: 1 is the visible days column and 9 the
// untitled copy of DiasAtraso used for sorting. Inserting or moving a column means changing
// aposCarregarGrade and ordenaColuna too. The days field is absent from the field list because the
// class supplies it itself.
const DefTabela DefSit{
    .nome = "frmTabSit",
    .titulo = "Cadastro de Situação de Crédito",
    .funcao = "1159",
    .tabela = "SituacaoCred",
    .colunaChave = "Codigo",
    .largura = 1,
    .rotuloChave = "Código",
    .dicaChave = "Código da Situação de Crédito. F2 - Consulta Situação de Crédito",
    .msgChaveInvalida = "Código de Situação de Crédito inválido, não pode estar em branco.",
    .tituloPicker = "Selecione uma Situação de Crédito",
    .colunaNomePicker = "Nome",
    .dicaIncluir = "Incluir uma nova Situação de Crédito no cadastro",
    .dicaAlterar = "Alterar os dados da Situação de Crédito no cadastro",
    .dicaExcluir = "Excluir a Situação de Crédito",
    .campos = {{"txtDescrição", "Descrição", "Nome", 30, "Descrição da Situação de Crédito."}},
    .flags = {
        {"chkPermitePed", "Permite registro de Pedido de Vendas", "PermitePed", ""},
        {"chkPermiteNff", "Permite registro de Nota Fiscal/Cobrança Manual", "PermiteNff", ""},
        {"chkPermitePro", "Permite Prorrogação de Vencimentos", "PermitePro", ""},
        {"chkPermitePrj", "Permite registro de Projetos", "PermitePrj", ""},
        {"chkAtraso", "Critica atraso", "CriticaAtraso", "Selecione para a situação de crédito ser considerada na critica de atraso."},
        {"ChkLimiteCredito", "Calcula Limite de Crédito", "CalcLimiteCre", "Selecione para a situação de crédito ser considerada no calculo de limite de crédito."},
    },
    .grade = {
        {"Código", "Codigo"},
        {"Dias de Atraso", "DiasAtraso", 7},
        {"PV", "PermitePed", 4},
        {"NFF/CRB Manual", "PermiteNff", 4},
        {"Prorrogação", "PermitePro", 4},
        {"Registro de Proj.", "PermitePrj", 4},
        {"Critica Atraso", "CriticaAtraso", 4},
        {"Calc. Lim. Crédito", "CalcLimiteCre", 4},
        {"Descrição", "Nome"},
        {"", "DiasAtraso"},
    },
    .guardas = {{"InfoCredCFT", "SituacaoCred"}},
    .msgExclusao = "Situacao de Crédito não pode ser excluída, há registros associados a ela",
    .msgRecusaServidor = "Situacao de Crédito não pode ser excluída, há registros associados a ela.",
    .colunaFolga = 8,
    .ordemGrade = "DiasAtraso, CriticaAtraso",
};

// Adds a days-overdue field to the form that CadastroTabela builds from DefSit. The text is
// normalised on leaving the field, checked by verificaDias on Enter and again by validaProprios,
// and turned into a number by valoresProprios for the column named in colunasProprias. The same
// value appears twice in the grid, once to be read and once hidden so that sorting is numeric.
class frmTabSit : public CadastroTabela {
public:
    explicit frmTabSit(QWidget* p = nullptr) : CadastroTabela(DefSit, p) {
        txtDiasAtraso = new QLineEdit("0", this);
        txtDiasAtraso->setObjectName("txtDiasAtraso");
        txtDiasAtraso->setMaxLength(3);
        txtDiasAtraso->setAlignment(Qt::AlignRight);
        auto* rotulo = new QLabel("Dias de atraso", this);
        layout_->addWidget(rotulo, linhaLivre_, 0);
        layout_->addWidget(txtDiasAtraso, linhaLivre_, 1);
        setDica(txtDiasAtraso, u("Informe o número de dias de atraso a considerar."));
        // Both boxes come from the flag list in DefSit and are looked up by name, so the names
        // must match exactly, including the capital C in ChkLimiteCredito.
        QCheckBox* limite = flag("ChkLimiteCredito");
        QCheckBox* atraso = flag("chkAtraso");
        // The days field sits below the boxes on screen, but Tab and Enter visit it between the
        // overdue box and the credit limit box.
        setTabOrder(atraso, txtDiasAtraso);
        setTabOrder(txtDiasAtraso, limite);
        aoEnter(atraso, [this] {
            txtDiasAtraso->setFocus();
            return true;
        });
        aoEnter(txtDiasAtraso, [this] { return verificaDias(); });
        aoEnter(limite, [this] {
            ui::FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
            return true;
        });
        // A click on the last box also moves on to the buttons. Qt does not emit clicked for
        // setChecked, so loading a record leaves the focus alone.
        connect(limite, &QCheckBox::clicked, this, [this] { ui::FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim}); });
        // Leaving the field keeps the whole number without its sign.
        connect(txtDiasAtraso, &QLineEdit::editingFinished, this, [this] {
            bool ok = false;
            const double v = txtDiasAtraso->text().trimmed().replace(',', '.').toDouble(&ok);
            // "-12" becomes 12 and "1,5" becomes 1. Text that is not a number stays as typed for
            // verificaDias to refuse, and the 1e9 bound keeps the conversion to qint64 in range.
            if (ok && std::isfinite(v) && std::fabs(v) < 1e9) txtDiasAtraso->setText(QString::number(qint64(std::fabs(std::trunc(v)))));
        });
        grdconsulta->setFixedCols(1);
    }

    // Accepts a comma or a point as decimal mark and tests the whole part, so 0 to 999 passes. An
    // empty field fails the conversion and is refused. On success it also advances to the credit
    // limit box, even when validaProprios is the caller.
    bool verificaDias() {
        bool ok = false;
        const double v = txtDiasAtraso->text().trimmed().replace(',', '.').toDouble(&ok);
        // Three characters can still exceed the range: "1e3" reads as 1000 and is refused. The
        // isfinite test catches "inf" and "nan", which convert without error.
        if (!ok || !std::isfinite(v) || std::trunc(v) < 0 || std::trunc(v) > 999)
            return ui::Aviso(u("Número de dias inválido. Corrija e tente novamente."), txtDiasAtraso);
        avanca(flag("ChkLimiteCredito"));
        return true;
    }

protected:
    bool validaProprios() override {
        // The days are checked first, so with two bad fields only the days message appears. A
        // description made of blanks counts as empty.
        if (!verificaDias()) return false;
        if (!campo("txtDescrição")->text().trimmed().isEmpty()) return true;
        ui::msgBox(u("Descrição inválida, não pode ser brancos"), ui::MsgButtons::Ok);
        campo("txtDescrição")->setFocus();
        return false;
    }
    void mostraProprios(const db::Recordset& rs) override { txtDiasAtraso->setText(rs["DiasAtraso"].toString()); }
    void limpaProprios() override { txtDiasAtraso->setText("0"); }
    // Pairs by position with valoresProprios: a column added here needs its value at the same
    // place there.
    QStringList colunasProprias() const override { return {"DiasAtraso"}; }
    db::Params valoresProprios() const override {
        // Uses the same conversion as verificaDias, so "7,9" is stored as 7. Text that does not
        // convert would silently give 0, so this relies on validaProprios having passed.
        return {qint64(std::trunc(txtDiasAtraso->text().trimmed().replace(',', '.').toDouble()))};
    }
    void aposCarregarGrade() override {
        grdconsulta->setFixedCols(1);
        // Zero width hides the sort column while its cells stay available to ordenaColuna. It is
        // set again after each load of the grid.
        grdconsulta->setColWidth(9, 0);
    }
    // "Dias de Atraso" sorts by the plain number of the hidden column, ascending first.
    bool ordenaColuna(int coluna, bool ascendente) override {
        // The hidden column is reported as handled without sorting. Other columns except 1 return
        // false, leaving the sort to the caller.
        if (coluna == 9) return true;
        if (coluna != 1) return false;
        // Sorting as numbers puts 5 before 10, where a text sort would put "10" first.
        ui::OrdenaGrade(*grdconsulta, 9, ui::OrdemPor::Numero, !ascendente);
        return true;
    }

private:
    // Set in the constructor body, so it has no value while the base constructor runs. The form is
    // its Qt parent and deletes it.
    QLineEdit* txtDiasAtraso;
};

const ui::RegisterForm<frmTabSit> registraSit("frmTabSit");

} // namespace

} // namespace zeko::registers
