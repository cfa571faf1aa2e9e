/*
 * Lets a test open a cost window, fill in its fields, click its buttons or grid, and then read
 * what was printed or charted. JanelasCustos installs a printer provider whose printers send text
 * to the inherited recorder and pictures to a list of the provider. Chart windows are not handed
 * to the test by the window that opens them, so they are looked up among the application's
 * top-level widgets and deleted at tear-down.
 */
#pragma once
// The cost windows and their chart over CustosCentroDados: scripted boxes and
// print options, printers that keep the text lines and the pictures drawn.
#include "accounting/costs/CustosCentroDados.h"
#include "accounting/costs/frmGrafGestao.h"
#include "accounting/queries/JanelaConsultaFixture.h"
#include "common/Textos.h"
#include "common/ui/FlexGrid.h"
#include "platform/print/PrinterImage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <memory>

namespace zeko::test {

struct FiguraImpressa {
    double x, y, largura, altura;
    QImage imagem;
    print::Orientation orientacao;
};

class ImpressoraComFiguras : public print::RecordingPrinter, public print::ImagePrinter {
public:
    explicit ImpressoraComFiguras(std::vector<FiguraImpressa>& destino) : destino_(destino) {}
    void drawImage(double x, double y, double w, double h, const QImage& imagem) override {
        // The left scale is subtracted, so the stored x is measured from the printer's left edge
        // of the scale: with scaleLeft at -5, an x of 0 is kept as 5. The orientation is the one
        // in force when the picture is drawn.
        destino_.push_back({x - scaleLeft, y, w, h, imagem, orientation()});
    }

private:
    // Held by reference so that the pictures outlive the printer, which belongs to the code that
    // opened it.
    std::vector<FiguraImpressa>& destino_;
};

// Recording printers that also take pictures; the text lines land where the
// query windows' tests read them.
class ImpressorasComFiguras : public print::PrinterProvider {
public:
    explicit ImpressorasComFiguras(print::RecordingPrinters& texto) : texto_(texto) {}
    std::unique_ptr<print::Printer> open(const QString&, const QString&, print::Orientation o, int) override {
        auto p = std::make_unique<ImpressoraComFiguras>(figuras);
        p->setOrientation(o);
        p->sink = &texto_.finished;
        return p;
    }
    std::vector<FiguraImpressa> figuras;

private:
    print::RecordingPrinters& texto_;
};

class JanelasCustos : public JanelaConsulta<CustosCentroDados> {
protected:
    void SetUp() override {
        JanelaConsulta<CustosCentroDados>::SetUp();
        // Set after the base set-up, so a provider installed there cannot replace this one.
        print::setPrinterProvider(&comFiguras_);
    }
    void TearDown() override {
        // The chart windows opened by the tests.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmGrafGestao") delete w;
        // The charts go first, while the base fixture is still in place.
        JanelaConsulta<CustosCentroDados>::TearDown();
    }
    template <class J>
    std::unique_ptr<J> janela(const char* inicio = "012024", const char* fim = "032024") {
        // The period fields take month and year, so the defaults cover January to March 2024, the
        // range of the prepared balances.
        auto f = std::make_unique<J>();
        campo(*f, "txtCódigoPlano")->setText("001");
        campo(*f, "txtPeriodoIni")->setText(inicio);
        campo(*f, "txtPeriodoFin")->setText(fim);
        return f;
    }
    static QLineEdit* campo(QWidget& f, const char* nome) {
        // Gives null for an unknown name, and janela uses the result unchecked. The name is read
        // as UTF-8 because some field names are accented.
        return f.findChild<QLineEdit*>(QString::fromUtf8(nome));
    }
    static void clica(QWidget& f, const char* nome) {
        f.findChild<QAbstractButton*>(QString::fromUtf8(nome))->click();
    }
    static ui::FlexGrid* grade(QWidget& f) { return f.findChild<ui::FlexGrid*>("grdconsulta"); }
    static void duploClique(QWidget& f, int linha, int coluna) {
        ui::FlexGrid* g = grade(f);
        // The signal carries no cell, so the current row and column must be set before it is
        // emitted.
        g->setRow(linha);
        g->setCol(coluna);
        emit g->dblClicked();
    }
    // The chart window the last double-click or chart button opened.
    static accounting::frmGrafGestao* grafico() {
        // Null when no chart is open; with several, the last one in Qt's list is taken. The caller
        // does not own it.
        accounting::frmGrafGestao* g = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<accounting::frmGrafGestao*>(w)) g = c;
        return g;
    }
    static QStringList rotulos(const accounting::frmGrafGestao& g) {
        QStringList l;
        for (const auto& p : g.pontos()) l << p.rotulo;
        return l;
    }
    // Every printed line without its trailing blanks.
    QStringList impressas() const {
        QStringList l;
        // Reads the last finished document, so something must have been printed before the call.
        for (const QString& t : impressoras_.finished.back()) l << SemBrancosFinais(t);
        return l;
    }

    // Refers to the inherited recorder, which is constructed before this member and destroyed
    // after it.
    ImpressorasComFiguras comFiguras_{impressoras_};
};

} // namespace zeko::test
