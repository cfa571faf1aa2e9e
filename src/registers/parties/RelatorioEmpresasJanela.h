#pragma once
// The selection controls the party reports and the mass e-mail share: the
// frame "Tipo Empresa" with its five boxes, the code range (F2: the party
// picker, which also fills the hidden type fields), the frame "Ordenação" of
// the reports and the frame "Status"; read into a SelecaoEmpresas.
#include "common/ui/FormBase.h"
#include "registers/parties/RelatorioEmpresas.h"

#include <memory>

#include <functional>

class QCheckBox;
class QCloseEvent;
class QPushButton;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace zeko::ui {
class FormBase;
}

namespace zeko::registers {

struct OpcoesSelecaoJanela {
    const char* dicaFornecedor = "Marque esta opção se deseja Fornecedor";
    const char* rotuloInicial = "Código Inicial";
    const char* rotuloFinal = "Código Final";
    bool comOrdem = true;
};

class SelecaoEmpresasJanela {
public:
    // Builds the frames on the window (the caller lays them out).
    SelecaoEmpresasJanela(ui::FormBase* janela, const OpcoesSelecaoJanela& o);

    QGroupBox *fraTipo = nullptr, *fraCodigo = nullptr, *fraOrdem = nullptr, *fraStatus = nullptr;
    QCheckBox *chkCliente, *chkFornecedor, *chkTransportadora, *chkRepresentante, *chkOutros;
    QLineEdit *txtInicial, *txtFinal, *txtTipoInicial, *txtTipoFinal;
    QRadioButton* OptOrdenacao[5] = {};
    QCheckBox* OptAtributo[2];

    // Enter in the final code leads there (without an ordering frame).
    void defineAposFinal(QWidget* campo);
    // The status check on a click or Enter on either status box: false (the
    // message shown, the focus on "Ativas") when neither is ticked; otherwise
    // `aposStatus` runs (it moves the focus on).
    void defineAposStatus(std::function<void()> aposStatus);
    bool verificaStatus(bool validando);

    SelecaoEmpresas le() const;
    // The codes as the check padded them.
    void mostraCodigos(const SelecaoEmpresas& s);
    // The criteria check, the message shown and the focus on the field.
    bool valida(SelecaoEmpresas& s);
    // Types unticked, codes "00000" and "99999", both statuses ticked; the
    // ordering stays.
    void limpa();

private:
    ui::FormBase* janela_;
    bool comOrdem_;
    std::function<void()> aposStatus_;
};

// The blocks of a party report, one per call; false after the last.
using ProximoBloco = std::function<bool(BlocoEmpresa&)>;

// The run of a party report once the printer is set up: `abre` starts the
// reading; with no block the document is dropped and "Não existe informação
// para os parâmetros informados." shown; otherwise every block is printed on
// the frame (`emCurso` points to it meanwhile, for the window's close). A
// failure drops the document, shows the standard box and closes the main
// window (answers false then).
bool ImprimeRelatorioEmpresas(const reports::ParametrosRelatorio& parametros, const QString& legendaMenu,
                              reports::QuadroRelatorio::Cabecalho cabecalho, const std::function<ProximoBloco()>& abre,
                              reports::QuadroRelatorio*& emCurso);
// The interruption line of the party reports.
extern const char* const MsgRelatorioInterrompido;

// A party report's window: the selection, the buttons "&Imprimir", "&Limpar"
// and "&Fim" under it, and a report in course interrupted when it closes.
class JanelaRelatorioEmpresas : public ui::FormBase {
protected:
    using ui::FormBase::FormBase;
    // The layout with the selection's four frames on its first two rows.
    QGridLayout* montaSelecao();
    // "&Imprimir": the selection checked, the print options and the landscape
    // question, then `imprime` with the selection read (false: the report
    // failed or the window is gone). The buttons come back with the focus on "&Fim".
    void executaImpressao(const std::function<bool(const SelecaoEmpresas&)>& imprime);
    // The buttons on row `linha` of `lay` and the comment line under them;
    // leaving the status frame goes to the first enabled button.
    void montaBotoes(QGridLayout* lay, int linha);
    virtual void imprimir() = 0;
    virtual void limpar() = 0;
    void closeEvent(QCloseEvent* e) override;

    std::unique_ptr<SelecaoEmpresasJanela> sel_;
    QPushButton *cmdImprimir = nullptr, *cmdLimpar = nullptr, *cmdFim = nullptr;
    reports::QuadroRelatorio* quadro_ = nullptr;
};

} // namespace zeko::registers
