#include "pickers/PickerEmpresas.h"

#include "common/ui/FlexGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::pickers {

void PickerEmpresas::montaFiltros(const QList<QPushButton*>& botoes, const QString& dica) {
    const QuadrosEmpresa q = quadrosEmpresa(CheckTipo, chkStatus);
    txtCodigo = q.codigo;
    txtNome = q.nome;
    txtRazao = q.razao;
    txtCGC = q.cgc;
    txtCPF = q.cpf;
    dispoe({q.tipo, q.selecao}, botoes, dica);
    const QList<QCheckBox*> caixasTipo{std::begin(CheckTipo) + 1, std::end(CheckTipo)};
    defineOpcoes(caixasTipo + QList<QCheckBox*>{chkStatus[0], chkStatus[1]}, CheckTipo[1]);
    QList<QWidget*> ordem{caixasTipo.begin(), caixasTipo.end()};
    ordem += QList<QWidget*>{txtCodigo, txtNome, txtRazao, txtCGC, txtCPF, chkStatus[0], chkStatus[1]};
    for (QPushButton* b : botoes) ordem << b;
    ordemTabulacao(ordem << grdconsulta);
    encadeiaEnter({txtCodigo, txtNome, txtRazao, txtCGC, txtCPF});
}

} // namespace zeko::pickers
