#pragma once
// What the registers of the statements' lines share: the plan field and the
// buttons of their satellite windows, the walk over a key of several columns,
// the opening of a line's accounts, the question before a line with accounts is
// deleted and the picker of the plans that have lines; `JanelaLinhas`, the
// window of the lines of one statement built from them.
#include "accounting/common/CampoPlano.h"
#include "common/ui/Controles.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "platform/db/Value.h"
#include "taxfiles/LinhasResultado.h"

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QKeyEvent;

namespace zeko::ui {
class FormBase;
struct Campo;
} // namespace zeko::ui

namespace zeko::taxfiles {

// The plan's code field ("txtCódigoPlano", labelled "lblCódigoPlano").
ui::Campo CampoPlanoLinhas();

// The step to the neighbouring line over the key's columns in order, compared
// column by column (no joined text, no dialect): the condition to append to the
// query, its values and the order.
struct PassoChave {
    QString depois, ordem;
    db::Params valores;
};
PassoChave PassoNaChave(const QStringList& colunas, const QStringList& valores, bool anterior);

// Whether the line may go: at once without accounts, else after the question.
// A failed count shows the standard box (false).
bool ConfirmaExclusaoLinha(const PeriodoLinhas& p, const QString& linha);

// F3 on the plan: the company's plans that have lines of the statement.
void AbrePlanosComLinhas(QWidget* campo, const Demonstrativo& d);

// The register of a statement's lines: three key fields (the plan, its
// description and currency beside it; the period; the line) whose labels go
// red as each is checked, the grid of the plan's lines, the register buttons
// with "Con&tas p/ Apur.", "&Copia" and "Calc&ula Período" below it, F2 and F3
// on the plan, F2 on the period, and the window's own walk and deletion of the
// line shown. `contas` is the satellite of a line's accounts, `campoLinha` its
// hidden field of the line's key.
class JanelaLinhas : public ui::FrmCadastro {
public:
    JanelaLinhas(const Demonstrativo& d, const char* contas, const char* campoLinha, QWidget* parent)
        : ui::FrmCadastro(parent), demonstrativo_(d), satContas_(contas), campoLinha_(campoLinha) {}
    // The grid gives up height on a small screen.
    QSize sizeHint() const override { return cabeNaArea(ui::FrmCadastro::sizeHint()); }

protected:
    // The plan's description and currency on row 0 beside `codigo`, F2 the company's plans.
    void montaPlano(QLineEdit* codigo, QGridLayout* lay);
    // The grid on row `linha` across `colunas` columns, the buttons and the
    // comment below it; entering a key field (`chaves`) clears the marks of it
    // and the fields after it (`rotulos`), and the plan reloads the grid.
    void montaGradeBotoes(QGridLayout* lay, int linha, int colunas, const std::array<QLineEdit*, 3>& chaves,
                          const std::array<QLabel*, 3>& rotulos);
    void marcaChave(int ordem);
    void desmarcaChaves(int desde = 0);
    void entraChave(int ordem);
    // "&Incluir" for a new line; the others for the line that exists.
    void habilitaLinha(bool existe);
    void desabilitaLinha();
    // The plan: blank refused, else read and shown; once it passes, its mark
    // and, outside a validation, the grid of its lines and the focus on the period.
    bool verificaPlano();
    // The plan as typed, padded to three; its period of the lines as typed.
    QString planoDigitado() const;
    PeriodoLinhas periodoDigitado() const;
    // The line's row read through the frame's cycle: outside a save it is the
    // line shown (or none); then the buttons, the grid, the line's mark and
    // the focus on `proximo`. Whether it exists; nothing after a failed read.
    std::optional<bool> leLinha(QWidget* proximo);
    // A write that went through: an included line is the one shown; a deleted
    // one is not, its fields cleared by `limpaExcluida`; the grid again.
    void linhaGravada(ui::Operacao op, const std::function<void()>& limpaExcluida);
    // "&Excluir" inside the frame's transaction: the line shown and its accounts.
    void excluiMostrada();
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;
    // "&Limpar": the keys, their marks and the line shown; the window's own
    // fields (`limpaCampos`); the focus on the plan.
    void limpa() override;

    virtual void limpaCampos() = 0;
    virtual void carregaGrade() = 0;
    virtual void escolheLinha(int linha) = 0;
    // The line's check (the third key), and the line's key as typed.
    virtual bool verificaLinha() = 0;
    virtual QString linhaDigitada() const = 0;
    // The referential chart of the lines (the income statement's).
    virtual QString planoRef() const { return {}; }
    // The walk: the line's key to walk from; the fields before the walk rounds
    // past an end; every field of the row walked to.
    virtual QString linhaDoPasso() const { return linhaDigitada(); }
    virtual void aoRodar(bool anterior) { Q_UNUSED(anterior) }
    virtual void mostraNavegada(const db::Recordset& rs) = 0;

    QPushButton *cmdContasApur = nullptr, *cmdCopia = nullptr, *cmdRecalcula = nullptr;
    ui::FlexGrid* grade_ = nullptr;
    ui::OrdemGrade ordem_;

private:
    // The company's line next to the typed key, over the plan, the chart, the
    // period and the line in that order; past the ends, the walk rounds to the
    // highest key going back or the lowest going on. The line found is shown
    // and checked again.
    void navegaLinha(bool anterior);
    // "&Excluir": at once without accounts, else after the question.
    void excluiLinha();
    // "Con&tas p/ Apur.": after the full check, run silently; the navigation
    // buttons stay off meanwhile.
    void abreContas();

    const Demonstrativo& demonstrativo_;
    const char* satContas_;
    const char* campoLinha_;
    std::array<QLineEdit*, 3> chaves_{};
    std::array<QLabel*, 3> rotulosChave_{};
    accounting::CampoPlano plano_;
    // The line looked up or walked to: what "&Excluir" removes.
    std::optional<std::pair<PeriodoLinhas, QString>> mostrada_;
};

} // namespace zeko::taxfiles
