#pragma once
// Printer set-up of the printed reports: the report shows the print options of
// the main window (printer, copies, orientation), then ConfiguraImpressora
// carries them to the printer and asks when the printer's orientation does not
// suit the report (1 portrait, 2 landscape, 3 either); the report draws on
// Impressora() and ReiniciaImpressora sends the document and sets the copies
// back to one for the next report.
#include "platform/print/Printer.h"
#include "platform/ui/Dialogs.h"

#include <functional>

namespace zeko::ui {

// The print options dialog the main window keeps between reports.
class OpcoesImpressao {
public:
    virtual ~OpcoesImpressao() = default;
    // Shows the dialog; false when the user cancelled.
    virtual bool mostra() = 0;
    virtual PrintChoice escolha() const = 0;
    virtual void defineCopias(int copias) = 0;
    virtual void defineOrientacao(print::Orientation orientacao) = 0;
};

// Through the dialog service; remembers the last choice.
class OpcoesImpressaoPadrao : public OpcoesImpressao {
public:
    bool mostra() override;
    PrintChoice escolha() const override { return atual_; }
    void defineCopias(int copias) override { atual_.copies = copias; }
    void defineOrientacao(print::Orientation o) override { atual_.landscape = o == print::Orientation::Landscape; }

private:
    PrintChoice atual_;
};

// The print options of the program; the main window installs its own
// (nullptr restores the standard one).
OpcoesImpressao& TelaOptImp();
void DefineTelaOptImp(OpcoesImpressao* opcoes);

inline constexpr int OrientacaoRetrato = 1;
inline constexpr int OrientacaoPaisagem = 2;
inline constexpr int OrientacaoQualquer = 3;

// True when printing may go on, false when the user declined (or no printer
// could be opened: the error box was shown). A landscape report the user lets
// go on from a portrait printer prints in landscape.
bool ConfiguraImpressora(int orientacao);
// Ends the document (it prints) and sets the copies back to one.
void ReiniciaImpressora();
// Drops the document unprinted (nothing to print, or a failed run) and sets
// the copies back to one: no empty document reaches the printer.
void DescartaImpressora();
// Prints a whole document on the printer set up: `imprime` draws it, then it is
// sent; a failure (a file that cannot be written) drops it and shows its error.
void ImprimeDocumento(const std::function<void(print::Printer&)>& imprime);

// The printer of the report being printed; raises an error when none was set up.
print::Printer& Impressora();
bool TemImpressora();

} // namespace zeko::ui
