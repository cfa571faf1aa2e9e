#pragma once
// What the printed ledgers' criteria windows and page layouts share: the
// check of the first page field, and a line of texts
// at their columns.
#include "common/reports/ExecucaoRelatorio.h"
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/Formulario.h"

#include <QDate>
#include <functional>
#include <memory>
#include <initializer_list>
#include <utility>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QPushButton;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace zeko::ui {
class FormBase;
}

namespace zeko::accounting {

// The account range and the entry-date range as the printed ledgers lay them.
inline const ui::Campo CampoContaInicialRelatorio{
    .nome = "txtContaInicial", .rotulo = "Conta Contábil", .largura = 10, .dica = "Informe o Código da Conta Contábil inicial. F2 - Consulta Contas.", .tipo = ui::TipoCampo::Codigo, .nomeRotulo = "lblContaInicial"};
inline const ui::Campo CampoContaFinalRelatorio{.nome = "txtContaFinal", .rotulo = nullptr, .largura = 10, .dica = "Informe o Código da Conta Contábil final. F2 - Consulta Contas.", .tipo = ui::TipoCampo::Codigo, .coluna = 2};
inline const ui::Campo CampoDataInicialRelatorio{
    .nome = "txtInicial", .rotulo = "Data Lançamento", .dica = "Informe a data de lançamento inicial, F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data, .nomeRotulo = "lblInicial"};
inline const ui::Campo CampoDataFinalRelatorio{.nome = "txtFinal", .rotulo = nullptr, .dica = "Informe a data de lançamento final, F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data, .coluna = 2};

// "Nº Pagina Inicial": up to five digits written back ("00000" as "00001");
// anything else refused.
bool ConferePaginaInicial(QLineEdit* campo);
// "Nº Pagina Inicial" on row `linha` of `lay` (`linha` moves past it), with
// the window's hint and label name.
QLineEdit* CampoPaginaInicial(ui::FormBase* janela, QGridLayout* lay, int& linha, const char* dica,
                              const char* nomeRotulo);
// The frame of the five account attributes ("Resultado" … "Encerramento"),
// each box at botoes[i].
QGroupBox* CaixaAtributosConta(ui::FormBase* janela, const char* nome, QCheckBox** botoes);
// "&Imprimir", "&Limpar" and "&Fim" on row `linha` of `lay`, the hint line
// under them, and the run "&Imprimir" starts.
std::unique_ptr<reports::ExecucaoRelatorio> MontaBotoesRelatorio(ui::FormBase* janela, QGridLayout* lay, int linha,
                                                                 QPushButton*& imprimir, QPushButton*& limpar,
                                                                 QPushButton*& fim);

// Radio options side by side in `caixa`, each named "prefixo(i)" and stored
// at botoes[i], laid out in the order given; Enter on one acts as its click,
// and a click hands its index to `clique`.
void CriaOpcoes(ui::FormBase* janela, QGroupBox* caixa, QButtonGroup*& grupo, QRadioButton** botoes,
                const char* prefixo, std::initializer_list<std::pair<int, const char*>> legendas, const QString& dica,
                const std::function<void(int)>& clique);
// Every option of `grupo` unticked (none at all without a group).
void DesmarcaOpcoes(QButtonGroup* grupo);

// Texts at their 1-based columns, empty ones leaving their columns blank; the
// line is ended.
void ImprimeColunas(reports::QuadroRelatorio& q, std::initializer_list<std::pair<int, QString>> campos);
// Fields at their columns, amounts right-aligned in their width (ValorCampo),
// the line ended. A field that would meet the one before it (an amount wider
// than its width) goes to the next line (ui::ComporLinhas): those extra lines
// are kept on the page with the first and charged here, the caller charging
// the first as before. A page header passes `noCabecalho` (no page test there).
void ImprimeCampos(reports::QuadroRelatorio& q, const std::vector<ui::CampoImpresso>& campos, bool noCabecalho = false);
// An amount right-aligned in `largura` columns from `coluna`.
ui::CampoImpresso ValorCampo(int coluna, const Money& valor, int largura);

} // namespace zeko::accounting
