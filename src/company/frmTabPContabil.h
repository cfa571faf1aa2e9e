#pragma once
// "Informações Contábeis da Empresa": the accounting parameters of the company
// shown in the company register (book registration, journal book, accountant,
// current plan, account mask, closing dates). A satellite of the register; it
// opens the holders and the closing dates per module as its own satellites.
#include "common/ui/FormBase.h"
#include "company/ParamContabil.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zeko::company {

class Satelite;

class frmTabPContabil : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabPContabil(QWidget* parent = nullptr);

private:
    QLineEdit* campo(const char* nome, const char* rotulo, int largura, const char* dica);
    QPushButton* botao(const char* nome, const char* texto, const char* dica);
    void encadeia(QWidget* campo, std::function<bool()> verifica = {});
    void avanca(QWidget* campo);
    bool falha(QWidget* campo, const QString& mensagem);

    void carrega();
    void mostra(const ParamContabil& p);
    bool valida();
    ParamContabil valores() const;
    void grava(bool inclusao);
    void limpar();
    void fim();
    void abreSatelite(const char* nome);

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
    Satelite* satelite_;
    bool validando_ = false;
    ParamContabil carregado_;
    QList<QWidget*> ordem_;

    QLineEdit *txtCodigo, *txtNome;
    QLineEdit *txtLocReg, *txtNumReg, *txtDataReg, *txtNumDiario, *txtPagDiario, *txtContador, *txtCRC;
    QComboBox *txtUFCRC, *txtPlano;
    QLineEdit *txtCPFContador, *txtMascara, *txtNIRE, *txtQualAssinante;
    QLineEdit *txtEmailContador, *txtTelContador, *txtSeqCRCContador;
    QLineEdit *txtDataFechamentoImp, *txtDataFechamento, *txtDataFechamentoReal;
    QLabel *lblDescQualAssinante, *lblComentario;
    QPushButton *cmdIncluir, *cmdAlterar, *cmdLimpar, *cmdFim, *cmdTitular, *cmdDataFechamento;
};

} // namespace zeko::company
