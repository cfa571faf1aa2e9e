#pragma once
// What the registers of the statements' lines share: the plan's labels and the
// buttons of their satellite windows, the walk over a key of several columns,
// the opening of a line's accounts, the question before a line with accounts is
// deleted and the picker of the plans that have lines; `JanelaLinhas`, the
// window of the lines of one statement built from them.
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

// The plan's description and currency beside its code, on row 0 from column 2.
struct RotulosPlano {
    QLabel *descricao, *moeda;
};
RotulosPlano CriaRotulosPlano(ui::FormBase* janela, QGridLayout* lay);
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

using CamposSatelite = std::vector<std::pair<const char*, QString>>;

// Whether the line may go: at once without accounts, else after the question.
// A failed count shows the standard box (false).
bool ConfirmaExclusaoLinha(const PeriodoLinhas& p, const QString& linha);

// F3 on the plan: the company's plans that have lines of the statement.
void AbrePlanosComLinhas(const Demonstrativo& d);

// The register of a statement's lines: three key fields (the plan first)
// whose labels go red as each is checked, the grid of the plan's lines, the
// register buttons with "Con&tas p/ Apur.", "&Copia" and "Calc&ula Período"
// below it, F3 on the plan, and the window's own walk and deletion of the line
// shown. `contas` is the satellite of a line's accounts.
class JanelaLinhas : public ui::FrmCadastro {
public:
    JanelaLinhas(const Demonstrativo& d, const char* contas, QWidget* parent)
        : ui::FrmCadastro(parent), demonstrativo_(d), satContas_(contas) {}
    // The grid gives up height on a small screen.
    QSize sizeHint() const override { return cabeNaArea(ui::FrmCadastro::sizeHint()); }

protected:
    // The grid on row `linha` across `colunas` columns, the buttons and the
    // comment below it; entering a key field (`chaves`) clears the marks of it
    // and the fields after it (`rotulos`), and the plan reloads the grid.
    void montaGradeBotoes(QGridLayout* lay, int linha, int colunas, const std::array<QWidget*, 3>& chaves,
                          const std::array<QLabel*, 3>& rotulos);
    void marcaChave(int ordem);
    void desmarcaChaves(int desde = 0);
    void entraChave(int ordem);
    // "&Incluir" for a new line; the others for the line that exists.
    void habilitaLinha(bool existe);
    void desabilitaLinha();
    // The plan passed its check: its mark, and outside a validation the grid
    // of its lines and the focus on `proximo`. True.
    bool planoConferido(QWidget* proximo);
    // The company's line next to the key (`base` selects the company's lines,
    // its one value the company); past the ends, the walk rounds to the highest
    // key going back or the lowest going on, `aoRodar` run first. `achada`
    // takes the line found. False when none or the read failed (shown).
    bool achaVizinha(const QString& base, const PassoChave& passo, const std::function<void()>& aoRodar,
                     const std::function<void(const db::Recordset&)>& achada);
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

    virtual void carregaGrade() = 0;
    virtual void navegaLinha(bool anterior) = 0;
    virtual void escolheLinha(int linha) = 0;
    // The line looked up or walked to: what "&Excluir" removes.
    virtual std::optional<std::pair<PeriodoLinhas, QString>> linhaMostrada() const = 0;
    // The line's key for the hidden fields of the accounts' satellite.
    virtual CamposSatelite camposContas() const = 0;

    QPushButton *cmdContasApur = nullptr, *cmdCopia = nullptr, *cmdRecalcula = nullptr;
    ui::FlexGrid* grade_ = nullptr;
    ui::OrdemGrade ordem_;

private:
    // "&Excluir": at once without accounts, else after the question.
    void excluiLinha();
    // "Con&tas p/ Apur.": after the full check, run silently; the navigation
    // buttons stay off meanwhile.
    void abreContas();

    const Demonstrativo& demonstrativo_;
    const char* satContas_;
    std::array<QWidget*, 3> chaves_{};
    std::array<QLabel*, 3> rotulosChave_{};
};

} // namespace zeko::taxfiles
