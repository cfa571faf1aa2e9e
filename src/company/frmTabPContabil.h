#pragma once
// "Informações Contábeis da Empresa": the accounting parameters of the company
// shown in the company register (book registration, journal book, accountant,
// current plan, account mask, closing dates). A satellite of the register; it
// opens the holders and the closing dates per module as its own satellites.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Formulario.h"
#include "company/ParamContabil.h"
#include "common/ui/Controles.h"

namespace zeko::company {

class frmTabPContabil : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabPContabil(QWidget* parent = nullptr);

protected:
    void limpa() override;
    void fim() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void preparaGravacao(ui::Operacao op) override;

private:
    QLineEdit* campo(const char* nome, const char* rotulo, int largura, const char* dica,
                     ui::TipoCampo tipo = ui::TipoCampo::Texto, const char* mascara = nullptr);
    void encadeia(QWidget* campo, std::function<bool()> verifica = {});
    void avanca(QWidget* campo);
    bool falha(QWidget* campo, const QString& mensagem);

    void carrega();
    void mostra(const ParamContabil& p);
    ParamContabil valores() const;

    bool verificaDataReg();
    bool verificaNumero(QLineEdit* campo, int minimo, const QString& msgNumero, const QString& msgMinimo);
    bool verificaUF();
    bool verificaCPF();
    bool verificaPlano();
    bool verificaMascara();
    bool verificaNIRE();
    bool verificaQualificacao(bool silenciosa = false);
    bool verificaFechamento(QLineEdit* campo, const QString& msgInvalida, const QString& msgFutura);

    QGridLayout* lay_;
    int linha_ = 0;
    ui::Satelite* satelite_;
    ParamContabil carregado_;
    QList<QWidget*> ordem_;

    QLineEdit *txtCodigo, *txtNome;
    QLineEdit *txtLocReg, *txtNumReg, *txtDataReg, *txtNumDiario, *txtPagDiario, *txtContador, *txtCRC;
    QComboBox *txtUFCRC, *txtPlano;
    QLineEdit *txtCPFContador, *txtMascara, *txtNIRE, *txtQualAssinante;
    QLineEdit *txtEmailContador, *txtTelContador, *txtSeqCRCContador;
    QLineEdit *txtDataFechamentoImp, *txtDataFechamento, *txtDataFechamentoReal;
    QLabel* lblDescQualAssinante;
    QPushButton *cmdTitular, *cmdDataFechamento;
};

} // namespace zeko::company
