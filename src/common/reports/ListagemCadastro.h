#pragma once
// The printed listings of the registers: the navigation buttons off, the
// window's criteria check, the print options and the orientation; then every
// row is read before the first line is drawn, so a failure leaves no half
// list: the document is dropped, the standard box shown and the program ends.
// At the end the buttons come back with the focus on "&Fim".
#include "common/reports/QuadroRelatorio.h"

#include <functional>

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

} // namespace zeko::reports
