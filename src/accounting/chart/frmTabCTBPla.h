#pragma once
// The plan register "Cadastro de Planos de Contas": the charts of accounts of
// the current company (PLANO), each shown with its accounts as a tree by grade
// and, for a chosen account, its classifications. It is the way into a plan's
// accounts (the account window) and classifications (the classification window).
// Its statements are in GravacaoPlano.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Controles.h"

class QMenu;
class QAction;
class QTreeWidgetItem;

namespace zeko::accounting {
class ArvorePlano;

class frmTabCTBPla : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabCTBPla(QWidget* parent = nullptr);

    ArvorePlano* arvore() const { return detPlanodeContas; }
    QString plano() const;
    // Rebuilds the tree of the plan shown; false after a database error (box shown).
    bool CarregaArvorePlano();
    // Refills the grid with the account's classifications; `foca` gives the grid
    // the focus when it got rows. False after a database error (box shown).
    bool CarregaClassificacoes(const QString& conta, bool foca = true);
    // The main window's item "7.1.2- Plano de Contas" (none when no main window).
    static void HabilitaItemMenu(bool habilitado);
    // The open plan register, if any.
    static frmTabCTBPla* aberto();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void limpa() override;
    bool valida() override;
    void preparaGravacao(ui::Operacao op) override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    void mostraAtual() override;

private:
    bool verificaCodigo(bool soVerifica);
    bool verificaMoeda(bool soVerifica);
    void focoMudou(QWidget* antes, QWidget* agora);
    void mostraPlano(const QString& codigo, const QString& descricao, const QString& moeda);
    void habilitaRegistro(bool incluir, bool alterarExcluir);
    void habilitaConsulta(bool habilitado);
    void navegaPlano(bool proximo);
    void cliqueNo(QTreeWidgetItem* item);
    void abreConta(const QString& conta, bool nova);
    void cliqueGrade();
    void duploCliqueGrade();
    // A satellite opened: this window's menu item stays off until it goes.
    void acompanhaSatelite(QWidget* satelite);
    void falhaFatal(const std::exception& e);

    QLineEdit* txtCodigo;
    QLineEdit* txtDescricao;
    QLineEdit* txtMoeda;
    QLabel* lblCodigo;
    ArvorePlano* detPlanodeContas;
    ui::FlexGrid* grdconsulta;
    QMenu* mnuAtualizarCadastro;
    QAction* mnuAtualizarContas;
    QAction* mnuAtualizarClassificacao;

    bool codigoInvalido_ = false;
    bool moedaInvalida_ = false;
    ui::OrdemGrade ordem_{{}, true, true};
    // Set when a refused alteration showed the row as it is now.
    bool mostrouAtual_ = false;
};

} // namespace zeko::accounting
