#pragma once
// The window side of a printed report's run on the page frame: the navigation
// buttons off, the window's criteria check, the print options and the
// orientation question, the hourglass and the printing state while the body
// prints, then the document ended and the buttons back with the focus on
// "&Fim". A refused check, a cancelled dialog or a refused orientation print
// nothing. A failure inside the body shows the standard box and ends the
// document with the interruption line; the program stays open. Closing the
// window during a run does the same through `interrompe`.
#include "common/reports/QuadroRelatorio.h"

#include <QPointer>
#include <functional>

class QPushButton;
class QWidget;

namespace zeko::reports {

class ExecucaoRelatorio {
public:
    // `imprimir` is disabled while the body prints; the focus goes to `fim` at the end.
    ExecucaoRelatorio(QWidget* janela, QPushButton* imprimir, QPushButton* fim);

    struct Relatorio {
        ParametrosRelatorio parametros;
        QString legendaMenu;
        QuadroRelatorio::Cabecalho cabecalho;
        std::function<bool()> valida;                // the criteria check; false: nothing printed
        std::function<void(QuadroRelatorio&)> corpo; // prints the lines; database errors propagate
    };
    // Builds the report when the check has passed (its criteria are then final).
    void executa(const std::function<bool()>& valida, const std::function<Relatorio()>& relatorio);

    bool imprimindo() const { return quadro_ != nullptr; }
    // The window closes during a run: the interruption line (where the report
    // has one) and the document ended.
    void interrompe();

private:
    // erroMostrado: the run's failure was shown already; a failure to finish
    // the document is then not shown a second time.
    void termina(bool interrompido, bool erroMostrado = false);

    QWidget* janela_;
    QPointer<QPushButton> imprimir_, fim_;
    QuadroRelatorio* quadro_ = nullptr;
    bool fechada_ = false; // closed in a turn the run gave the window system
};

} // namespace zeko::reports
