#pragma once
// The account register "Cadastro de Planos de Contas, Conta Contábil": the
// accounts of one plan (PLANODETALHE) in five grades, opened from the plan
// register, whose tree it rebuilds after every change. The checks of its fields
// live in EstruturaConta, its writes in GravacaoConta.
#include "accounting/chart/EstruturaConta.h"
#include "common/ui/FrmCadastro.h"
#include "platform/db/Database.h"

#include <QPointer>
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabCTBPla;
struct ContaPlano;

class frmTabCTBPlaDet : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabCTBPlaDet(QWidget* parent = nullptr);

    // The plan labels, filled by the plan register before it shows the window.
    void definePlano(frmTabCTBPla* registro, const QString& plano, const QString& descricao, const QString& moeda);
    // A new plan: the account fields empty.
    void contaNova();
    // Every field from an account row.
    void mostraConta(const db::Recordset& rs);
    void focaCodigo();

protected:
    void limpa() override;
    bool valida() override;
    void preparaGravacao(ui::Operacao op) override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    void mostraAtual() override;

private:
    // What a delete found: the account's sub-accounts or uses keep it.
    enum class Exclusao {
        Recusada,
        Usada,
        Excluida
    };

    bool verificaCodigo();
    bool verificaReduzido();
    bool verificaResultado();
    bool verificaData();
    bool avanca(QWidget* proximo);
    void focoMudou(QWidget* antes, QWidget* agora);
    void desabilitaConta();
    void vaiParaBotao();
    void navegaConta(bool proximo);
    // The plan register's tree after a save (excluida: after a delete).
    void atualizaArvore(bool excluida);
    void abreSatelite(const QString& nome);
    void falhaFatal(const std::exception& e);
    ContaPlano valores(const CamposConta& c) const;
    QString plano() const;
    bool codigoAceito() const;
    QRadioButton* sinalEscolhido() const;
    QRadioButton* padraoEscolhido() const;

    QPointer<frmTabCTBPla> registro_;
    EstruturaConta estrutura_{QString(3, ' ')};
    CamposConta campos_;
    Exclusao exclusao_ = Exclusao::Recusada;
    bool reduzidoEmUso_ = false; // the last insert met its reduced code stored meanwhile

    QLineEdit* txtCodigoPlano;
    QLabel* txtDescricaoPlano;
    QLabel* txtMoedaPlano;
    QLabel* lblCodigoConta;
    QLineEdit* txtCodigoConta;
    QLineEdit* txtDescricaoConta;
    QComboBox* cboGrau;
    QLineEdit* txtCodigoReduzido;
    QLineEdit* txtCodigoAlterna;
    QLineEdit* txtContaResultado;
    QComboBox* CmbGrupo;
    QLineEdit* txtInicial;
    QRadioButton* optCredor;
    QRadioButton* optDevedor;
    QRadioButton* optIndefinido;
    QRadioButton* optHistorico;
    QRadioButton* optPresente;
    QCheckBox* ChkResultado;
    QCheckBox* chkEncerramento;
    QCheckBox* ChkIRRF;
    QCheckBox* ChkAplicacao;
    QCheckBox* ChkCentroCusto;
    QCheckBox* ChkInativa;
    QPushButton* cmdEquivalencia;
    QPushButton* cmdRateio;
};

} // namespace zeko::accounting
