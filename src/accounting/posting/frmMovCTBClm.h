#pragma once
// "Contabilização de Lançamentos": turns the transactions of one module of the
// suite (or the lines of a posting file under a free origin code) into pending
// entries. The user picks the origin, the plan and the final date; beside each
// origin stands the date up to which it was posted in the plan, and below the
// options the entries of the last run. "&Gerar" checks and runs the posting,
// "&Desfaz" takes back the origin's pending entries from the date given.
#include "accounting/posting/Pendentes.h"
#include "accounting/posting/ResumoContabilizacao.h"
#include "common/ui/FormBase.h"
#include "common/ui/Grade.h"

#include <QHash>
#include "common/ui/Controles.h"

class QButtonGroup;
class QGroupBox;

namespace zeko::accounting {

class frmMovCTBClm : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmMovCTBClm(QWidget* parent = nullptr);

    // The checks before a run: true when the run may go on.
    bool VerificaContabilizacao();
    void CarregaUltimasDatas();
    void CarregaGradeLancamentos();
    const EstadoContabilizacao& estado() const { return estado_; }
    // The grid gives up height first, so the buttons fit a 768-pixel screen.
    QSize sizeHint() const override;

private:
    QGroupBox* montaOrigens();
    QGroupBox* montaOutros();
    QGroupBox* montaLancamento();
    QGroupBox* montaGrade();
    void ligaCampos();
    bool validaPlano(bool silencioso);
    bool validaDataFinal(bool silencioso);
    bool verificaSigla(bool silencioso);
    bool escolheArquivo(bool silencioso);
    bool VerificaOrigemOutros(const QString& finalidade);
    bool verificaOrigem(EstadoContabilizacao& teste, const QString& chave);
    int opcaoEscolhida() const;
    QString chaveOpcao(int opcao) const;
    QString codigoOpcao(int opcao) const;
    QDate dataFinal() const;
    QLabel* rotuloData(const QString& chave) const;
    QHash<QString, QString> rotulosDatas() const;
    void aplicaDatas();
    void colunasPadrao();
    void limpaOpcoes();
    void falhaFatal(const std::exception& e);

    void OptTipo_Click();
    void cmdImportar_Click();
    void cmdDesfaz_Click();
    void cmdLimpar_Click();
    void grdconsulta_Click();
    void abrePickerOrigens(QWidget* campo);

    EstadoContabilizacao estado_;
    QHash<QString, UltimaData> datas_;
    bool PlanoInvalido = true;
    bool DataFinalInvalida = false;
    bool SiglaInvalida = false;
    bool SemArquivo = false;
    ui::OrdemGrade ordem_{ui::OrdemGrade::ComGemeas(11, 8, 9, 3), true};
    bool verificandoPlano_ = false;
    QString planoVisto_;
    QString arquivoEscolhido_;

    QRadioButton* OptTipo[10];
    QRadioButton *OptDataPM[2], *OptDataRM[2], *OptDataCR[2];
    QButtonGroup* grupoOrigem_;
    QHash<QString, QLabel*> lblData_;
    QLineEdit *txtCodigoPlano, *txtFinal, *TxtOutro, *txtArqLog;
    QLabel *lblCodigoPlano, *txtDescricaoPlano, *txtMoedaPlano, *lblNumDocumentos;
    QLabel *txtLinhasDigitadas, *txtDebito, *txtCredito;
    ui::FlexGrid* grdconsulta;
    QPushButton *cmdbArqLog, *cmdImportar, *cmdDesfaz, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
