#pragma once
// The frame the satellite registers of a company share: the company row read
// from the opener, the five register buttons with the comment line, and the
// write flow (validate, one transaction, clear).
#include <QString>
#include <functional>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zeko::ui { class FormBase; }

namespace zeko::company {

struct EmpresaSatelite {
    QLineEdit *txtCodigo, *txtNome;
};

// Row 0: "Empresa", the code and the name spanning `colunasNome` columns; both
// read-only and out of the tab order.
EmpresaSatelite CriaEmpresaSatelite(QWidget* janela, QGridLayout* lay, int colunasNome);

struct BotoesCadastro {
    QPushButton *cmdIncluir, *cmdAlterar, *cmdExcluir, *cmdLimpar, *cmdFim;
};

// Incluir, Alterar and Excluir on row `linha`, Limpar and Fim below, and the
// comment line under them spanning `colunas` columns.
BotoesCadastro CriaBotoesCadastro(ui::FormBase* janela, QGridLayout* lay, int linha, int colunas, const char* dicaIncluir,
                                  const char* dicaAlterar, const char* dicaExcluir);

// A write from the register buttons: a refused validation gives the navigation
// buttons back and stops; otherwise `escreve` runs in one transaction and the
// window is cleared. A locked record is told and the window goes on; any other
// failure closes the main window. Without `valida` nothing is checked.
void GravaCadastro(QWidget* janela, const std::function<bool()>& valida, const std::function<void()>& escreve,
                   const std::function<void()>& limpar);

} // namespace zeko::company
