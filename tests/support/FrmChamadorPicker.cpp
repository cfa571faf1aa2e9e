/*
 * Offers fields and buttons that open pickers and viewers, passing a title, an SQL text and its
 * parameters where the picker needs them. The constructor creates the widgets first and then binds
 * Enter, F2 and the clicks to the private methods. Those methods read the session's company when
 * they run, not when the window is built. The three registrations differ only in the name.
 */
#include "support/FrmChamadorPicker.h"

#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "pickers/frmCalendar.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::test {

static const ui::RegisterForm<FrmChamadorPicker> registerTab("frmTabChamador");
static const ui::RegisterForm<FrmChamadorPicker> registerLotRed("frmMovCTBLotRedChamador");
static const ui::RegisterForm<FrmChamadorPicker> registerCon("frmConChamador");

FrmChamadorPicker::FrmChamadorPicker(QWidget* parent) : FrmChamador(parent, "Chamador") {
    QGridLayout* lay = grade();
    lblNome = new QLabel(this);
    lblNome->setObjectName("lblNome");
    lay->addWidget(lblNome, 0, 1);

    campo("txtCódigoPlano");
    txtCodigo = campo("txtCodigo");
    txtCentro = campo("txtCentro");
    for (const char* conta : {"txtContaInicial", "txtContaFinal", "txtCódigoReduzido", "txtContaResultado",
                              "txtContraPartida", "txtCódigoContaRed", "txtConta"}) {
        // Each lambda holds its field's pointer by value. A reference to e would dangle as soon as
        // this iteration ends.
        QLineEdit* e = campo(conta);
        aoF2(e, [e] { ui::AbrePicker(e, "frmBuscaCC"); });
    }
    mskData = campo("mskData");
    txtParamEmpresa = campo("txtParamEmpresa");
    // Only a capital S makes abreLog show the log of all companies, so the window starts with the
    // log of the session's company.
    txtParamEmpresa->setText("N");
    auto* cmdLog = new QPushButton("Log", this);
    cmdLog->setObjectName("cmdLog");
    lay->addWidget(cmdLog, lay->rowCount(), 0);
    auto* cmdTexto = new QPushButton("Texto", this);
    cmdTexto->setObjectName("cmdTexto");
    // Adding cmdLog has already made the grid one row longer, so rowCount() - 1 is the same row
    // again: with 12 rows, Log goes to row 12, the count becomes 13 and Texto lands beside it in
    // row 12.
    lay->addWidget(cmdTexto, lay->rowCount() - 1, 1);
    criaComentario();

    aoEnter(txtCodigo, [this] { return verificaPlano(); });
    aoF2(txtCodigo, [this] { abrePlanos(); });
    aoF2(txtCentro, [this] { abreCentros(); });
    aoF2(mskData, [this] { abreCalendario(); });
    connect(cmdLog, &QPushButton::clicked, this, &FrmChamadorPicker::abreLog);
    connect(cmdTexto, &QPushButton::clicked, this, &FrmChamadorPicker::abreTexto);
}

// Looks the typed code up among the plans of the session's company. Without a row it warns and
// returns false, and both labels keep their old text.
bool FrmChamadorPicker::verificaPlano() {
    db::Recordset rs = banco().snapshot("SELECT DESCRICAO FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
                                        {sessao().EmpresaCodigo, txtCodigo->text()});
    if (rs.eof()) {
        ui::msgBox(QString::fromUtf8("Plano não cadastrado"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return false;
    }
    lblNome->setText(rs.field("DESCRICAO").toString());
    lblConfirmado->setText(txtCodigo->objectName());
    return true;
}

void FrmChamadorPicker::abrePlanos() {
    ui::AbrePicker(txtCodigo, "frmGridAll", "Selecione um Plano",
                   "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CodigoEmp = ? ORDER BY 1",
                   {sessao().EmpresaCodigo});
}

void FrmChamadorPicker::abreCentros() {
    exibe(txtCentro, "frmGridallCC",
          {.titulo = QString::fromUtf8("Selecione um Centro Cóntabil"),
           .sql = "SELECT CodigoUnidade as Unidade, CodigoCentro AS Codigo, Descricao AS Nome "
                  "FROM CENTRODECUSTO WHERE CodigoEmp = ? ORDER BY CodigoEmp, CodigoUnidade",
           .parametros = {sessao().EmpresaCodigo}},
          [](QWidget* picker) {
              // The picker must contain a FlexGrid of this name. The three headings follow the
              // order of the selected columns: unit, centre, description.
              picker->findChild<ui::FlexGrid*>("grdconsulta")
                  ->setFormatString(QString::fromUtf8("<Unidade|<Centro Contábil|<Descricão"));
          });
}

void FrmChamadorPicker::abreCalendario() {
    if (mskData->text().trimmed().isEmpty()) mskData->setText(ObtemDataHoraServidor().toString("dd/MM/yyyy"));
    const QDate data = QDate::fromString(mskData->text(), "dd/MM/yyyy");
    // A text that is no real date, such as 31/02/2024, gives an invalid QDate; the calendar then
    // stays closed and the field gets the focus back.
    if (!data.isValid()) return mskData->setFocus();
    const ui::DataEscolhida fim = pickers::frmCalendar::Escolhe(data, mskData);
    // The date and the enter flag are handled apart: a date may come back without enter. The text
    // is set first because EntregaEscolha gets no value here.
    if (fim.data) mskData->setText(fim.data->toString("dd/MM/yyyy"));
    if (fim.enter) ui::EntregaEscolha(mskData, {});
    else mskData->setFocus();
}

// With S the query has no WHERE, takes no parameters and selects CodigoEmp as an extra first
// column. Otherwise its one placeholder is bound to the session's company. The choices on
// comEmpresa must change together, or placeholders and parameters no longer match in number.
void FrmChamadorPicker::abreLog() {
    const bool comEmpresa = txtParamEmpresa->text() == "S";
    ui::AbreLogAlteracoes(QString::fromUtf8("Log de Alterações no Cadastro da Empresa"),
                          comEmpresa ? "SELECT CodigoEmp as Param, Datalog, Operacao, Original, Novo, CodigoMatricula "
                                       "FROM LOGEMPRESA "
                                     : "SELECT Datalog, Operacao, Original, Novo, CodigoMatricula FROM LOGEMPRESA "
                                       "WHERE CodigoEmp = ? ",
                          comEmpresa ? db::Params{} : db::Params{sessao().EmpresaCodigo}, comEmpresa);
}

void FrmChamadorPicker::abreTexto() {
    ui::Escolhe("frmConsTextoVarEm", {.titulo = "Consulte o corpo da mensagem",
                                      .sql = "SELECT Novo AS OBSERVACAO FROM LOGEMPRESA WHERE CodigoEmp = ? ",
                                      .parametros = {sessao().EmpresaCodigo}});
}

} // namespace zeko::test
