/*
 * Builds the grid, the button row and the comment line that the mail query windows share, moves
 * them between the hidden and the filled state, and prints a filled grid's lines. MontaGradeEmail
 * returns plain pointers to the widgets and connects "&Fim" alone, so each window connects
 * consulting, printing and clearing itself. A window calls mostra after filling the grid and
 * esconde to clear it.
 */
#include "mail/GradeEmail.h"

#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Impressora.h"

#include <QDateTime>
#include <QGridLayout>
#include <QPushButton>

namespace zeko::mail {

GradeEmail MontaGradeEmail(ui::FormBase* janela, QGridLayout* lay, int linha, const QString& dicaGrade,
                           const char* dicaConsultar) {
    GradeEmail g;
    g.grade = new ui::FlexGrid(janela);
    g.grade->setObjectName("grdconsulta");
    janela->setDica(g.grade, dicaGrade);
    lay->addWidget(g.grade, linha, 0);
    lay->setRowStretch(linha, 1);
    auto* botoes = new QGridLayout;
    lay->addLayout(botoes, linha + 1, 0);
    ui::BarraBotoes barra(janela, botoes, 0);
    g.consultar = barra("cmdConsultar", "&Consultar", dicaConsultar);
    g.imprimir = barra("cmdImprimir", "&Imprimir", "");
    g.limpar = barra("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    g.fim = barra("cmdFim", "&Fim", "Termina o programa");
    lay->addWidget(new ui::RotuloComentario(janela), linha + 2, 0);
    QObject::connect(g.fim, &QPushButton::clicked, janela, &QWidget::close);
    // Needs grade and imprimir already set, as esconde uses both pointers without a null test.
    g.esconde();
    return g;
}

void GradeEmail::esconde() const {
    imprimir->setEnabled(false);
    grade->setEnabled(false);
    grade->hide();
}

void GradeEmail::mostra(bool algum) const {
    grade->setFixedRows(1);
    // Row 1 lies just below the fixed title row. The windows add a filler line when nothing was
    // read, so it exists even then.
    grade->setRow(1);
    grade->setCol(0);
    // Enabled and shown before setFocus: a disabled widget cannot take the focus.
    grade->setEnabled(true);
    grade->show();
    grade->setFocus();
    imprimir->setEnabled(algum);
    consultar->setEnabled(true);
}

bool ImprimeListaEmail(const QString& titulo, int cargaCabecalho, const QStringList& cabecalho,
                       const std::vector<reports::LinhaRelatorio>& corpo) {
    try {
        ui::Ampulheta a;
        reports::QuadroRelatorio quadro(ui::Impressora(), ui::ParametrosConsulta(cargaCabecalho), titulo,
                                        sessao().EmpresaNome, QDateTime::currentDateTime(),
                                        ui::CabecalhoConsulta(cabecalho));
        ui::ImprimePaginasConsulta(quadro, corpo);
        ui::ReiniciaImpressora();
        return true;
    } catch (const std::exception& e) {
        // The failure may come before there is a printer, hence the test before the document is
        // dropped.
        if (ui::TemImpressora()) ui::Impressora().killDoc();
        MostraErro(e);
        DescarregaJanelaPrincipal();
        return false;
    }
}

} // namespace zeko::mail
