// "Consulta Notificações": the current user's notifications, in the order the
// database returns them, listed and printed. Reading changes nothing: they come
// back until the module that wrote them removes them.
#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "mail/Notificacoes.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Impressora.h"
#include "mail/GradeEmail.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QPushButton>

namespace zeko::mail {
namespace {

// There are no criteria to check, so consultar goes straight from LeNotificacoes to a grid of one
// column, and imprimir prints the text of that grid without reading the database again. What is
// printed is thus what was last listed, even if rows were added since.
class frmGridCNoti : public ui::FormBase {
public:
    explicit frmGridCNoti(QWidget* parent = nullptr) : ui::FormBase(parent) {
        setObjectName("frmGridCNoti");
        ui::Ampulheta a;
        setWindowTitle(u("Consulta Notificações - ") + sessao().UsuarioMatricula.trimmed() + " (" +
                       sessao().EmpresaNome.trimmed().left(15) + ") - " +
                       ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));
        auto* lay = new QGridLayout(this);
        g_ = MontaGradeEmail(this, lay, 0, u("Consultando conforme parâmetros solicitados. F2-Copia seleção"),
                             "Iniciar a consulta conforme os parâmetros informados");
        grdconsulta = g_.grade;
        connect(g_.consultar, &QPushButton::clicked, this, [this] { consultar(); });
        connect(g_.imprimir, &QPushButton::clicked, this, [this] { imprimir(); });
        // With no fields to empty, clearing just hides the grid and offers a new query. esconde
        // leaves "&Consultar" enabled, so it can take the focus.
        connect(g_.limpar, &QPushButton::clicked, this, [this] {
            g_.esconde();
            g_.consultar->setFocus();
        });
        // The size is given in twips and divided into pixels: at 15 twips per pixel, 9000 by 5000
        // becomes 600 by 333.
        resize(qRound(9000 / ui::FlexGrid::twipsPerPixel()), qRound(5000 / ui::FlexGrid::twipsPerPixel()));
    }

private:
    // Used while a query or a print runs. After a query g_.mostra enables the buttons again; after
    // a print imprimir does it itself.
    void DesabilitaBotoesNotificacoes() {
        g_.consultar->setEnabled(false);
        g_.imprimir->setEnabled(false);
    }

    void consultar() {
        GuardaJanela guarda(this);
        ui::DesabilitaBotoesNavegacao(this, "N");
        DesabilitaBotoesNotificacoes();
        bool algum = false;
        try {
            ui::Ampulheta a;
            grdconsulta->setEnabled(false);
            grdconsulta->hide();
            // Leaves the title row alone, so the lines of an earlier query do not mix with the new
            // ones.
            grdconsulta->setRows(1);
            grdconsulta->setCols(1);
            ui::ZeraLargurasGradeDoForm(1, this, 1);
            ui::AjustaCelulaGradeDoForm(1, this, 0, 0, 1, u("Descrição"));
            grdconsulta->setTextMatrix(0, 0, u("Descrição"));
            ui::LoteLinhas lote(1, this);
            // Read inside the try block, after the titles are set, so that a database error
            // reaches the handler below.
            db::Recordset rs = LeNotificacoes(sessao().UsuarioMatricula);
            for (; !rs.eof(); rs.moveNext()) {
                lote.novaLinha();
                lote.celula(0, 1, SemBrancosFinais(rs["NOTIFICACAO"].toString()));
                algum = true;
            }
            // The placeholder gives the grid a first row to show. algum remains false, which keeps
            // "&Imprimir" disabled, so this line is not printed as a notification.
            if (!algum) {
                lote.novaLinha();
                lote.celula(0, 1, u("Sem Notificações"));
            }
            lote.grava();
        } catch (const std::exception& e) {
            // Asks fechada() because the window may have been closed while the error was shown;
            // its widgets are not used after that.
            if (ui::FalhaLeitura(e) || guarda.fechada()) return;
        }
        g_.mostra(algum);
        ui::HabilitaBotoesNavegacao(this, "N");
    }

    void imprimir() {
        GuardaJanela guarda(this);
        ui::DesabilitaBotoesNavegacao(this, "N");
        // The two buttons are disabled only after both dialogs are accepted, so cancelling has
        // just the navigation buttons to restore.
        if (!ui::TelaOptImp().mostra() || !ui::ConfiguraImpressora(ui::OrientacaoPaisagem)) {
            ui::HabilitaBotoesNavegacao(this, "N");
            return;
        }
        DesabilitaBotoesNotificacoes();
        std::vector<reports::LinhaRelatorio> corpo;
        // Row 0 is skipped, since the report has its own heading; each grid row becomes one
        // printed line.
        for (int r = 1; r < grdconsulta->rows(); ++r) corpo.push_back({grdconsulta->textMatrix(r, 0), 1, false});
        const QStringList cabecalho = {
            ui::ComporLinha({{1, u("NOTIFICAÇÕES PARA ") + sessao().UsuarioMatricula},
                             {133, "DATA :"},
                             {140, QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm")}}),
            "", u("NOTIFICAÇÃO").leftJustified(155)};
        // After a failed print the main window is already unloaded, so the method leaves without
        // enabling anything.
        if (!ImprimeListaEmail(u("Notificações"), 7, cabecalho, corpo)) return;
        g_.consultar->setEnabled(true);
        g_.imprimir->setEnabled(true);
        ui::HabilitaBotoesNavegacao(this, "N");
        g_.fim->setFocus();
    }

    GradeEmail g_;
    ui::FlexGrid* grdconsulta;
};

const ui::RegisterForm<frmGridCNoti> registro("frmGridCNoti");

} // namespace
} // namespace zeko::mail
