#include "taxfiles/RegistroLinhas.h"

#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Formulario.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QPushButton>

namespace zeko::taxfiles {

BotoesLinhas CriaBotoesLinhas(ui::FormBase* janela, QGridLayout* lay, int linha) {
    const BotoesLinhas b{ui::CriaBotao(janela, "cmdContasApur", "Con&tas p/ Apur.",
                                       "Atualizar Contas Contábeis para apuração do registro "),
                         ui::CriaBotao(janela, "cmdCopia", "&Copia", "Copia registros por período "),
                         ui::CriaBotao(janela, "cmdRecalcula", "Calc&ula Período",
                                       "Calcula valores a partir de Contas Contábeis previamente associadas ")};
    lay->addWidget(b.cmdContasApur, linha, 0);
    lay->addWidget(b.cmdCopia, linha, 1);
    lay->addWidget(b.cmdRecalcula, linha, 2);
    return b;
}

bool ConfirmaExclusaoLinha(const PeriodoLinhas& p, const QString& linha) {
    int contas = 0;
    try {
        contas = ContasDaLinha(banco(), p, linha);
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    return contas == 0 ||
           ui::msgBox(QString::fromUtf8("Registro possui Contas Contábeis associadas.\nDeseja prosseguir com a exclusão? "),
                      ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!"),
                      2) == ui::MsgResult::Yes;
}

void AbrePlanosComLinhas(const Demonstrativo& d) {
    ui::AbrePicker("frmGridAll", "Selecione um Plano", SqlPlanos(d), {sessao().EmpresaCodigo});
}

} // namespace zeko::taxfiles
