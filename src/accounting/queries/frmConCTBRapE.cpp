#include "accounting/queries/frmConCTBRapE.h"

#include "accounting/common/ModCTB.h"
#include "accounting/queries/ListaContas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include "common/ui/Formulario.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBRapE> registro("frmConCTBRapE");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d;
    d.nome = "frmConCTBRapE";
    d.titulo = QString::fromUtf8("Razão (Param. Diversos)");
    d.itemMenu = "mnuConCtbRapE";
    d.legendaMenu = QString::fromUtf8("7.3.3.3- Razão (Param. Diversos) (Cons. Específica)");
    d.codigoAjuda = "7333";
    return d;
}

} // namespace

frmConCTBRapE::frmConCTBRapE(QWidget* parent) : frmConCTBRap(parent, definicaoJanela(), true) {
    txtCodRelatorio = new QLineEdit(this);
    txtCodRelatorio->setObjectName("txtCodRelatorio");
    txtCodRelatorio->setMaxLength(10);
    ui::DimensionaCampo(txtCodRelatorio, 10, false);
    const int linha = painel()->rowCount();
    painel()->addWidget(new QLabel("Código da Consulta", this), linha, 0);
    painel()->addWidget(txtCodRelatorio, linha, 1);
    setDica(txtCodRelatorio, QString::fromUtf8("Código da Consulta/Relatório. F2 - Consulta Códigos"));
    aoEnter(txtCodRelatorio, [this] {
        verificaLista();
        return false;
    });
    aoF2(txtCodRelatorio, AbrePickerListas);
    setTabOrder(txtCodigoPlano, txtCodRelatorio);
    setTabOrder(txtCodRelatorio, OptTipoRel[0]);
}

QWidget* frmConCTBRapE::focoAposPlano() { return txtCodRelatorio; }

QString frmConCTBRapE::listaContas() const { return CodigoListaContas(txtCodRelatorio->text()); }

bool frmConCTBRapE::verificaLista() {
    erroRelatorio_ = false;
    QString recusa;
    if (txtCodRelatorio->text().trimmed().isEmpty()) {
        recusa = QString::fromUtf8("Código de Consulta/Relatório inválido, não pode estar em branco.");
    } else {
        txtCodRelatorio->setText(CodigoListaContas(txtCodRelatorio->text()));
        try {
            recusa = RecusaListaContas(banco(), sessao().EmpresaCodigo, plano(), txtCodRelatorio->text());
        } catch (const std::exception& e) {
            MostraErro(e);
            erroRelatorio_ = true;
            txtCodRelatorio->setFocus();
            return false;
        }
    }
    if (!recusa.isEmpty()) {
        erroRelatorio_ = true;
        return aviso(recusa, txtCodRelatorio);
    }
    setWindowTitle(LegendaConsulta(ObtemTituloRelatorio(sessao().EmpresaCodigo, txtCodRelatorio->text())));
    if (!silencioso_) OptTipoRel[2]->setFocus();
    return true;
}

bool frmConCTBRapE::validaAposPlano() {
    silencioso_ = true;
    const bool aceita = verificaLista();
    silencioso_ = false;
    if (!aceita) return false;
    return frmConCTBRap::validaAposPlano();
}

void frmConCTBRapE::limpaOpcoes() {
    frmConCTBRap::limpaOpcoes();
    txtCodRelatorio->clear();
    setWindowTitle(LegendaConsulta(definicao().titulo));
}

QString frmConCTBRapE::tituloImpressao() const {
    return ObtemTituloRelatorio(sessao().EmpresaCodigo, txtCodRelatorio->text()).toUpper();
}

} // namespace zeko::accounting
