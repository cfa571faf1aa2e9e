#pragma once
// What the criteria windows of the printed accounting reports share: the plan
// field and its check, "&Imprimir", "&Limpar" and "&Fim", and the print run
// "&Imprimir" starts, stopped when the window closes.
#include "accounting/common/CampoPlano.h"
#include "common/Sessao.h"
#include "common/reports/ExecucaoRelatorio.h"
#include "common/ui/FaixaDatas.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"

#include <QLineEdit>
#include <functional>
#include <memory>

class QPushButton;

namespace zeko::accounting {

class JanelaRelatorioContabil : public ui::FormBase {
public:
    using ui::FormBase::FormBase;

protected:
    // The plan on the first row of `lay` (its description and currency beside
    // it), `campos` on the rows below; the fields built.
    ui::CamposMontados montaCampos(QGridLayout* lay, const QList<ui::Campo>& campos);
    void closeEvent(QCloseEvent* e) override;

    // The plan checked (its message shown when refused); unless `silencioso`,
    // the focus moves on to `focoAposPlano_`.
    bool validaPlano(bool silencioso);
    // Enter on the plan checks it (validaPlano), F2 opens the plans; the
    // buttons print, clear and close. After the buttons are built.
    void ligaComandos(std::function<void()> imprime, std::function<void()> limpa);

    // The session's company, the plan, and the account and date ranges as typed.
    template <class Criterios>
    void contasEPeriodo(Criterios& c, const QLineEdit* contaInicial, const QLineEdit* contaFinal,
                        const QLineEdit* inicio, const QLineEdit* fim) const {
        c.empresa = sessao().EmpresaCodigo;
        c.plano = txtCodigoPlano->text();
        c.contaInicial = contaInicial->text();
        c.contaFinal = contaFinal->text();
        c.inicio = ui::FaixaDatas::le(inicio);
        c.fim = ui::FaixaDatas::le(fim);
    }

    PlanoProcesso plano_;
    QLineEdit* txtCodigoPlano = nullptr;
    QWidget* focoAposPlano_ = nullptr;
    QPushButton *cmdImprimir = nullptr, *cmdLimpar = nullptr, *cmdFim = nullptr;
    // From MontaBotoesRelatorio; none where the window runs its own print.
    std::unique_ptr<reports::ExecucaoRelatorio> execucao_;
};

} // namespace zeko::accounting
