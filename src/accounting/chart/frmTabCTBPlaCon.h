#pragma once
// "Cadastro de Planos de Contas, Classificação": the classifications of one
// account of a plan (CONTACONTABIL), a satellite of the plan register, which
// fills the plan and the account before showing it and whose grid it refills
// after each write. For a synthetic account the insert fans the combination out
// to every analytic account below it. Its statements are in GravacaoClassificacao.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabCTBPlaCon : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabCTBPlaCon(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* evento) override;
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    void mostraAtual() override;

private:
    // The field checks: interactive on Enter (the focus moves on), silent in
    // validation mode.
    bool verificaConta();
    bool verificaSequencia();
    bool verificaUnidade();
    bool verificaCentro();
    bool verificaAplicacao();
    bool analitica() const;
    void mostraClassificacao(const db::Recordset& rs);
    void mostraLinha(const db::Recordset& rs) override;
    void navegaClassificacao(bool proxima);
    void entraChave(QLabel* rotulo);
    // The plan register's grid, for the account shown; false after a failed read.
    bool atualizaGradeRegistro();
    QString plano() const;

    ui::Satelite* satelite_;
    QLineEdit *txtCodigoPlano, *txtCodigoConta, *txtSequencia, *txtCodigoUnidade, *txtCodigoCentro, *txtAplicacao;
    QLabel *txtDescricaoPlano, *txtMoedaPlano, *txtDescricaoConta, *txtGrau, *txtDescricaoUnidade,
        *txtDescricaoCentro, *txtDescricaoAplicacao;
    QLabel *lblCodigoConta, *lblSequencia;
    // Set by a write that was refused with its own message.
    bool recusada_ = false;
};

} // namespace zeko::accounting
