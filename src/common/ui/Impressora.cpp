#include "common/ui/Impressora.h"

#include "common/Erro.h"
#include "common/MostraErro.h"
#include "platform/sys/ArquivosBanco.h"
#include "platform/ui/Messages.h"

namespace zeko::ui {
namespace {

OpcoesImpressao* definida = nullptr;

std::unique_ptr<print::Printer>& atual() {
    static std::unique_ptr<print::Printer> p;
    return p;
}

void descarta() {
    if (atual()) atual()->killDoc();
    atual().reset();
}

const QString TituloAtencao = QString::fromUtf8("ATENÇÃO!");

} // namespace

bool OpcoesImpressaoPadrao::mostra() {
    const PrintChoice c = dialogs().printDialog(atual_);
    if (c.accepted) atual_ = c;
    return c.accepted;
}

OpcoesImpressao& TelaOptImp() {
    static OpcoesImpressaoPadrao padrao;
    return definida ? *definida : padrao;
}

void DefineTelaOptImp(OpcoesImpressao* opcoes) { definida = opcoes; }

bool TemImpressora() { return atual() != nullptr; }

print::Printer& Impressora() {
    if (!atual()) throw ErroExecucao(482, "Impressora");
    return *atual();
}

bool ConfiguraImpressora(int orientacao) {
    descarta();
    const PrintChoice c = TelaOptImp().escolha();
    // Said in the program's words, as the dialogs do, not as a failed print.
    if (sys::EhArquivoDoBanco(c.pdfFile)) {
        msgBox(sys::TextoArquivoDoBanco(c.pdfFile), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    const auto escolhida = c.landscape ? print::Orientation::Landscape : print::Orientation::Portrait;
    // The printer follows the one chosen in the dialog.
    try {
        atual() = print::printers().open(c.printerName, c.pdfFile, escolhida, c.copies);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    // Without a printer nothing can be printed: never report that as ready.
    if (!atual()) return false;
    try {
        atual()->copies = c.copies;
        atual()->setOrientation(escolhida);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    const int daImpressora = int(atual()->orientation());
    if (orientacao == OrientacaoQualquer || daImpressora == orientacao) return true;
    QString texto;
    if (daImpressora == OrientacaoRetrato)
        texto = QString::fromUtf8("A impressora esta configurada para imprimir no modo retrato.\n\r"
                                  "No entanto é necessário imprimir este relatorio no modo paisagem.\n\r"
                                  "Deseja prosseguir?");
    else if (daImpressora == OrientacaoPaisagem)
        texto = QString::fromUtf8("A impressora esta configurada para imprimir no modo paisagem.\n\r"
                                  "No entanto é possível imprimir este relatorio no modo retrato.\n\r"
                                  "Deseja prosseguir?");
    else
        return true;
    if (msgBox(texto, MsgButtons::YesNo, MsgIcon::Exclamation, TituloAtencao, 2) != MsgResult::Yes) {
        descarta();
        return false;
    }
    // A report wider than a portrait page goes on in landscape: in portrait its
    // right-hand columns would be cut.
    if (orientacao == OrientacaoPaisagem) {
        try {
            atual()->setOrientation(print::Orientation::Landscape);
        } catch (const std::exception& e) {
            MostraErro(e);
        }
    }
    return true;
}

void ReiniciaImpressora() {
    TelaOptImp().defineCopias(1);
    // The printer draws in black only, so there is no colour to reset. It is
    // let go even when the document cannot be finished (a file that cannot
    // be written): the error goes to the caller to show.
    const std::unique_ptr<print::Printer> p = std::move(atual());
    if (p) p->endDoc();
}

void DescartaImpressora() {
    TelaOptImp().defineCopias(1);
    descarta();
}

void ImprimeDocumento(const std::function<void(print::Printer&)>& imprime) {
    try {
        imprime(Impressora());
        ReiniciaImpressora();
    } catch (const std::exception& e) {
        DescartaImpressora();
        MostraErro(e);
    }
}

} // namespace zeko::ui
