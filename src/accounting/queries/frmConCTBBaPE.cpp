#include "accounting/queries/frmConCTBBaPE.h"

#include "accounting/common/ModCTB.h"
#include "accounting/queries/ListaContas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBBaPE> registro("frmConCTBBaPE");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d;
    d.nome = "frmConCTBBaPE";
    d.titulo = QString::fromUtf8("Balancete de Verificação");
    d.itemMenu = "mnuConCtbBaPE";
    d.legendaMenu = QString::fromUtf8("7.3.3.7- Balancete de Verificação (Cons. Específica)");
    d.codigoAjuda = "7337";
    d.periodo = ui::ConsultaBase::Definicao::Periodo::Mes;
    d.rotuloDatas = QString::fromUtf8("Mês");
    d.legendaConsultar = "&Consulta";
    d.dicaConsultar = QString::fromUtf8("Inicia a consulta com os parâmetros solicitados");
    return d;
}

} // namespace

frmConCTBBaPE::frmConCTBBaPE(QWidget* parent) : frmConCTBBaP(parent, definicaoJanela()) {
    txtCodRelatorio = new QLineEdit(this);
    txtCodRelatorio->setObjectName("txtCodRelatorio");
    txtCodRelatorio->setMaxLength(10);
    const int linha = painel()->rowCount();
    painel()->addWidget(new QLabel(QString::fromUtf8("Código da Consulta"), this), linha, 0);
    painel()->addWidget(txtCodRelatorio, linha, 1);
    setDica(txtCodRelatorio, QString::fromUtf8("Código da Consulta/Relatório. F2 - Consulta Códigos"));
    aoEnter(txtCodRelatorio, [this] {
        verificaLista();
        return false;
    });
    aoF2(txtCodRelatorio, AbrePickerListas);
    setTabOrder(txtCodigoPlano, txtCodRelatorio);
    setTabOrder(txtCodRelatorio, txtContaInicial);
}

QWidget* frmConCTBBaPE::focoAposPlano() { return txtCodRelatorio; }

QString frmConCTBBaPE::listaLancamentos() const { return CodigoListaContas(txtCodRelatorio->text()); }

bool frmConCTBBaPE::verificaLista() {
    QString recusa;
    if (txtCodRelatorio->text().trimmed().isEmpty()) {
        recusa = QString::fromUtf8("Código de Consulta/Relatório inválido, não pode estar em branco.");
    } else {
        txtCodRelatorio->setText(CodigoListaContas(txtCodRelatorio->text()));
        try {
            recusa = RecusaListaContas(banco(), sessao().EmpresaCodigo, plano(), txtCodRelatorio->text());
        } catch (const std::exception& e) {
            MostraErro(e);
            txtCodRelatorio->setFocus();
            return false;
        }
    }
    if (!recusa.isEmpty()) return aviso(recusa, txtCodRelatorio);
    setWindowTitle(LegendaConsulta(ObtemTituloRelatorio(sessao().EmpresaCodigo, txtCodRelatorio->text())));
    if (!silencioso_) txtContaInicial->setFocus();
    return true;
}

bool frmConCTBBaPE::validaOpcoes() {
    silencioso_ = true;
    const bool aceita = verificaLista();
    silencioso_ = false;
    return aceita && frmConCTBBaP::validaOpcoes();
}

ui::ResultadoConsulta frmConCTBBaPE::executaConsulta() {
    CriteriosBalancete c = criterios();
    c.listaContas = CodigoListaContas(txtCodRelatorio->text());
    c.matricula = sessao().UsuarioMatricula;
    // Print and export only with lines.
    return resultado(LeBalancete(banco(), c), c, OptTipo[0]->isChecked(), false, false);
}

void frmConCTBBaPE::limpaOpcoes() {
    frmConCTBBaP::limpaOpcoes();
    txtCodRelatorio->clear();
    setWindowTitle(LegendaConsulta(definicao().titulo));
}

QString frmConCTBBaPE::tituloImpressao() const {
    return ObtemTituloRelatorio(sessao().EmpresaCodigo, txtCodRelatorio->text()).toUpper();
}

} // namespace zeko::accounting
