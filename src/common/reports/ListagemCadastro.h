#pragma once
// The printed listings of the registers: the navigation buttons off, the
// window's criteria check, the print options and the orientation; then every
// row is read before the first line is drawn, so a failure leaves no half
// list: the document is dropped, the standard box shown and the program ends.
// At the end the buttons come back with the focus on "&Fim".
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/FormBase.h"

#include <functional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QWidget;

namespace zeko::reports {

struct Listagem {
    ParametrosRelatorio parametros;
    QuadroRelatorio::Cabecalho cabecalho;
    std::function<void(QuadroRelatorio&)> corpo; // draws the rows already read
};

// `le` runs once the check and the dialogs have passed: it reads the rows and
// hands back how to print them. `quadroAtual` points at the frame while it
// prints, so that the window's close can interrupt it.
void ImprimeListagemCadastro(QWidget* janela, QPushButton* imprimir, QPushButton* fim, const QString& legendaMenu,
                             int orientacao, const std::function<bool()>& valida,
                             const std::function<Listagem()>& le, QuadroRelatorio*& quadroAtual);

// The window of a printed listing: "&Imprimir", "&Limpar" and "&Fim" with the
// comment line below them; closing it while it prints stops the print.
class JanelaListagem : public ui::FormBase {
public:
    using ui::FormBase::FormBase;

protected:
    void closeEvent(QCloseEvent* e) override;
    // The buttons on that row of the grid and the comment line on the next.
    void MontaBotoes(QGridLayout* lay, int linha);
    // Boxes named "nome(i)", `colunas` to a row; with a hint, Enter on a box
    // moves to "&Imprimir".
    QGroupBox* MontaCaixas(const QString& titulo, const char* nome, const QList<const char*>& legendas,
                           QCheckBox** caixas, const char* dica, int colunas);
    void ImprimeListagem(const QString& legendaMenu, const std::function<bool()>& valida,
                         const std::function<Listagem()>& le);

    virtual void imprimir() = 0;
    virtual void limpar() = 0;

    QPushButton *cmdImprimir = nullptr, *cmdLimpar = nullptr, *cmdFim = nullptr;

private:
    QuadroRelatorio* quadro_ = nullptr;
};

} // namespace zeko::reports
