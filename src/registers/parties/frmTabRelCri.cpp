// "Relatório de Critica de Inscrição Estadual": the parties of the chosen
// types, code range and status whose state registration fails its state's
// check, and on request the Brazilian parties without one.
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Impressora.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "registers/parties/RelatorioEmpresasCritica.h"
#include "registers/parties/RelatorioEmpresasJanela.h"
#include "common/Textos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

const QString LegendaMenu = QString::fromUtf8("1.1.6.5- Relatório de Critica de Inscrição Estadual");

// Only the extra option, the reading and the heading are particular to this report; selection,
// buttons and the print run come from the base window.
class frmTabRelCri : public JanelaRelatorioEmpresas {
public:
    explicit frmTabRelCri(QWidget* parent = nullptr) : JanelaRelatorioEmpresas(parent) {
        setObjectName("frmTabRelCri");
        setCodigoAjuda("1165");
        setWindowTitle(LegendaJanela(u("Relatório de Critica de Inscrição Estadual")));
        QGridLayout* lay = montaSelecao();
        chkImpInsc = new QCheckBox(u("Imprime Empresas sem Inscrição Estadual"), this);
        chkImpInsc->setObjectName("chkImpInsc");
        semRealce(chkImpInsc);
        // Row 2 across both columns, below the selection built by montaSelecao; the buttons follow
        // on row 3.
        lay->addWidget(chkImpInsc, 2, 0, 1, 2);

        montaBotoes(lay, 3);
        sel_->chkCliente->setFocus();
    }

private:
    // Resets the option along with the base selection, so the next run does not list parties
    // without a registration unless asked again.
    void limpar() override {
        Ampulheta a;
        sel_->limpa();
        chkImpInsc->setChecked(false);
        sel_->chkCliente->setFocus();
    }

    void imprimir() override {
        executaImpressao([this](const SelecaoEmpresas& s) {
            // Option and time are fixed before the run starts: the reading uses one choice
            // throughout and every heading shows the same moment.
            const bool semInscricao = chkImpInsc->isChecked();
            const QDateTime agora = QDateTime::currentDateTime();
            // Each call starts a new reading from the first party. The returned callback holds it
            // by shared pointer, since the local variable is gone by the time blocks are asked
            // for.
            const auto abre = [&]() -> ProximoBloco {
                auto leitura = std::make_shared<LeituraCritica>(banco(), s, semInscricao);
                return [leitura](BlocoEmpresa& b) { return leitura->proxima(b); };
            };
            return ImprimeRelatorioEmpresas(
                ParametrosCriticaInscricao(), LegendaMenu,
                [s, agora](reports::QuadroRelatorio& q) { CabecalhoCriticaInscricao(q, s, agora); },
                abre, quadro_);
        });
    }

    QCheckBox* chkImpInsc;
};

const RegisterForm<frmTabRelCri> registraRelCri("frmTabRelCri");

} // namespace

} // namespace zeko::registers
