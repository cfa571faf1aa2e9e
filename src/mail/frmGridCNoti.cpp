// "Consulta Notificações": the current user's notifications, in the order the
// database returns them, listed and printed. Reading changes nothing: they come
// back until the module that wrote them removes them.
#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Impressora.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QPushButton>

namespace zeko::mail {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class frmGridCNoti : public ui::FormBase {
public:
    explicit frmGridCNoti(QWidget* parent = nullptr) : ui::FormBase(parent) {
        setObjectName("frmGridCNoti");
        ui::Ampulheta a;
        setWindowTitle(u("Consulta Notificações - ") + sessao().UsuarioMatricula.trimmed() + " (" +
                       sessao().EmpresaNome.trimmed().left(15) + ") - " +
                       ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));
        auto* lay = new QGridLayout(this);
        grdconsulta = new ui::FlexGrid(this);
        grdconsulta->setObjectName("grdconsulta");
        setDica(grdconsulta, u("Consultando conforme parâmetros solicitados. F2-Copia seleção"));
        lay->addWidget(grdconsulta, 0, 0);
        lay->setRowStretch(0, 1);
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, 1, 0);
        ui::BarraBotoes barra(this, botoes, 0);
        cmdConsultar = barra("cmdConsultar", "&Consultar", "Iniciar a consulta conforme os parâmetros informados");
        cmdImprimir = barra("cmdImprimir", "&Imprimir", "");
        cmdLimpar = barra("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
        cmdFim = barra("cmdFim", "&Fim", "Termina o programa");
        lay->addWidget(new ui::RotuloComentario(this), 2, 0);
        connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
        connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
        connect(cmdLimpar, &QPushButton::clicked, this, [this] {
            cmdImprimir->setEnabled(false);
            grdconsulta->setEnabled(false);
            grdconsulta->hide();
            cmdConsultar->setFocus();
        });
        connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
        cmdImprimir->setEnabled(false);
        grdconsulta->setEnabled(false);
        grdconsulta->hide();
        resize(qRound(9000 / ui::FlexGrid::twipsPerPixel()), qRound(5000 / ui::FlexGrid::twipsPerPixel()));
    }

private:
    void DesabilitaBotoesNotificacoes() {
        cmdConsultar->setEnabled(false);
        cmdImprimir->setEnabled(false);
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
            grdconsulta->setRows(1);
            grdconsulta->setCols(1);
            ui::ZeraLargurasGradeDoForm(1, this, 1);
            ui::AjustaCelulaGradeDoForm(1, this, 0, 0, 1, u("Descrição"));
            grdconsulta->setTextMatrix(0, 0, u("Descrição"));
            ui::LoteGrade lote(1, this);
            db::Recordset rs = banco().snapshot("SELECT NOTIFICACAO FROM NOTIFICACOES WHERE Matricula = ?",
                                                {sessao().UsuarioMatricula.leftJustified(15, ' ', true)});
            for (; !rs.eof(); rs.moveNext()) {
                lote.novaLinha();
                lote.celula(0, 1, SemBrancosFinais(rs["NOTIFICACAO"].toString()));
                algum = true;
            }
            if (!algum) {
                lote.novaLinha();
                lote.celula(0, 1, u("Sem Notificações"));
            }
            lote.grava();
        } catch (const std::exception& e) {
            if (ui::FalhaLeitura(e) || guarda.fechada()) return;
        }
        grdconsulta->setFixedRows(1);
        grdconsulta->setRow(1);
        grdconsulta->setCol(0);
        grdconsulta->setEnabled(true);
        grdconsulta->show();
        grdconsulta->setFocus();
        cmdImprimir->setEnabled(algum);
        cmdConsultar->setEnabled(true);
        ui::HabilitaBotoesNavegacao(this, "N");
    }

    void imprimir() {
        GuardaJanela guarda(this);
        ui::DesabilitaBotoesNavegacao(this, "N");
        if (!ui::TelaOptImp().mostra() || !ui::ConfiguraImpressora(ui::OrientacaoPaisagem)) {
            ui::HabilitaBotoesNavegacao(this, "N");
            return;
        }
        DesabilitaBotoesNotificacoes();
        std::vector<reports::LinhaRelatorio> corpo;
        for (int r = 1; r < grdconsulta->rows(); ++r) corpo.push_back({grdconsulta->textMatrix(r, 0), 1, false});
        try {
            ui::Ampulheta a;
            const QStringList cabecalho = {
                ui::ComporLinha({{1, u("NOTIFICAÇÕES PARA ") + sessao().UsuarioMatricula},
                                 {133, "DATA :"},
                                 {140, QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm")}}),
                "", u("NOTIFICAÇÃO").leftJustified(155)};
            reports::QuadroRelatorio quadro(ui::Impressora(), ui::ParametrosConsulta(7), u("Notificações"),
                                            sessao().EmpresaNome, QDateTime::currentDateTime(),
                                            ui::CabecalhoConsulta(cabecalho));
            ui::ImprimePaginasConsulta(quadro, corpo);
            ui::ReiniciaImpressora();
        } catch (const std::exception& e) {
            if (ui::TemImpressora()) ui::Impressora().killDoc();
            MostraErro(e);
            DescarregaJanelaPrincipal();
            return;
        }
        cmdConsultar->setEnabled(true);
        cmdImprimir->setEnabled(true);
        ui::HabilitaBotoesNavegacao(this, "N");
        cmdFim->setFocus();
    }

    ui::FlexGrid* grdconsulta;
    QPushButton *cmdConsultar, *cmdImprimir, *cmdLimpar, *cmdFim;
};

const ui::RegisterForm<frmGridCNoti> registro("frmGridCNoti");

} // namespace
} // namespace zeko::mail
