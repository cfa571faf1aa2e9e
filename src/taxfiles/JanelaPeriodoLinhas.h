#pragma once
// The frame of the copy and recalculation windows of a statement's lines: a
// satellite of the statement's register (which stays disabled while it is
// open, and gives the plan), with masked period fields, the referential chart
// in the hidden `xPlanoRef` (income statement only), "&Fim" and "&Limpar" and
// the window's own action button, run with the navigation buttons off.
#include "common/ui/Controles.h"
#include "common/ui/FormBase.h"
#include "common/ui/Satelite.h"
#include "platform/ui/FormRegistry.h"
#include "taxfiles/LinhasResultado.h"

#include <functional>
#include <utility>

namespace zeko::taxfiles {

class JanelaPeriodoLinhas : public ui::FormBase {
public:
    JanelaPeriodoLinhas(const Demonstrativo& d, QWidget* parent);

protected:
    // The period in a field (its digits "MMYYYY") of the register's plan and chart.
    PeriodoLinhas periodo(const QLineEdit* campo) const;
    // A period field on row `linha`; F2 picks a period of the lines (or of their accounts).
    QLineEdit* campoPeriodo(QGridLayout* lay, int linha, const char* nome, const char* rotulo, const char* nomeRotulo,
                            const char* dica, bool dasContas);
    QCheckBox* caixa(QGridLayout* lay, int linha, const char* nome, const char* texto, bool marcada);
    // "cmdIncluir" with the caption, "&Limpar", "&Fim" and the comment line from row `linha`.
    void botoes(QGridLayout* lay, int linha, const char* legenda, const char* dica);
    // A refused period: the message, the error flag, the window and the field active again.
    bool recusa(const QString& texto, QLineEdit* campo);
    // The action: the checks in validation mode, then `processo` with the busy
    // pointer and "cmdIncluir" off; a failed write says so and writes nothing.
    void executa(const std::function<bool()>& valida, const std::function<void()>& processo);
    bool validando() const { return validando_; }
    // "&Limpar" of the window: its fields as loaded.
    virtual void limpa() = 0;

    const Demonstrativo& d_;
    ui::Satelite satelite_;
    QLineEdit* xPlanoRef = nullptr;
    QPushButton *cmdIncluir = nullptr, *cmdLimpar = nullptr, *cmdFim = nullptr;

private:
    bool validando_ = false;
};

// Registers the window class under its two names: for the income statement and
// for the cost composition.
template <class Janela>
bool RegistraNosDois(const char* resultado, const char* custos) {
    for (auto [nome, d] : {std::pair{resultado, &DemonstrativoResultado}, std::pair{custos, &DemonstrativoCustos}})
        ui::FormRegistry::add(nome, [nome, d](QWidget* parent) -> QWidget* { return new Janela(nome, *d, parent); });
    return true;
}

} // namespace zeko::taxfiles
