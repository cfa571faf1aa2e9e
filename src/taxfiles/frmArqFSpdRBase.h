#pragma once
// The accounting book file's generator window, one for every layout: it collects
// the parameters, checks them in a fixed order and hands them to the file
// writer; the book's opening term is marked only once the file is in place.
// Each layout's window is this one with its layout's descriptor.
#include "common/ui/Controles.h"
#include "common/ui/FormBase.h"
#include "taxfiles/LeiautesEcd.h"
#include "taxfiles/ValidaParametrosSped.h"

class QButtonGroup;

namespace zeko::taxfiles {

class GeradorEcd : public ui::FormBase {
protected:
    GeradorEcd(const LeiauteEcd& leiaute, QWidget* parent);

private:
    QButtonGroup* grupo(QGridLayout* lay, int linha, int coluna, int colunas, const char* nome, const char* titulo,
                        std::initializer_list<const char*> opcoes);
    QCheckBox* marca(QGridLayout* lay, int linha, int coluna, int colunas, const char* nome, const char* legenda);
    EntradaSped entrada() const;
    bool confere(PassoSped passo);
    bool ValidaParametrosSped();
    void escolheArquivo();
    void escolheTermo();
    // A substitute book of this layout carries the verification term (J801).
    bool temTermo() const { return leiaute_.tem(EntradaFinalidade) && leiaute_.registros.contains("J801"); }
    void gera();
    // The focus to `w` when it is shown; true, for a check to return.
    bool vai(QWidget* w);
    // Where a field's Enter leads once it passed: the button when a file is chosen, else the file.
    QWidget* adiante() const;
    void limpa();

    QLineEdit *txtCodigoPlano = nullptr, *txtNIRE = nullptr, *txtInicial = nullptr, *txtFinal = nullptr,
              *txtReciboRetifica = nullptr, *txtArqRTF = nullptr, *txtMotivoSubst = nullptr, *txtDataValCRC = nullptr, *txtCGCCPF = nullptr, *txtAuditorNome = nullptr,
              *txtAuditorRegistro = nullptr, *txtArqLog = nullptr;
    QLabel *txtDescricaoPlano = nullptr, *lblComentarioProc = nullptr;
    QComboBox* txtPlanoRef = nullptr;
    QButtonGroup *OptTipoRel = nullptr, *OptTipoSit = nullptr, *OptTipoInicio = nullptr, *OptFinalidade = nullptr,
                 *OptTipoPorte = nullptr, *OptEscDescentralizada = nullptr, *optClass = nullptr;
    QCheckBox *chkPlanoCompleto = nullptr, *chkMudPlanoContas = nullptr, *chkEscrituracaoCentralizada = nullptr,
              *chkEscrituracaoConsolidada = nullptr, *chkCentroContabil = nullptr;
    QPushButton *cmdIncluir = nullptr, *cmdLimpar = nullptr, *cmdFim = nullptr;
    QString NumeroTermo;
    bool validando_ = false; // the checks replayed before writing: they fill no field
    const LeiauteEcd& leiaute_;
    // Layouts 4 to 1.
    QLineEdit* txtNovoNIRE = nullptr;
    QButtonGroup* OptTipoPlanoRef = nullptr;
    void montaAnteriores(QGridLayout* lay);
    void escondeAnteriores(QGridLayout* lay);
};

} // namespace zeko::taxfiles
