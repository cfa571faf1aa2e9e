#pragma once
// The plan register "Cadastro de Planos de Contas": the charts of accounts of
// the current company (PLANO), each shown with its accounts as a tree by grade
// and, for a chosen account, its classifications. It is the way into a plan's
// accounts (the account window) and classifications (the classification window).
#include "common/ui/FormBase.h"
#include "platform/db/Database.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTreeWidgetItem;

namespace zeko::ui {
class FlexGrid;
}

namespace zeko::accounting {
class ArvorePlano;

class frmTabCTBPla : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabCTBPla(QWidget* parent = nullptr);

    ArvorePlano* arvore() const { return detPlanodeContas; }
    QString plano() const;
    // Rebuilds the tree of the plan shown; false after a database error (box shown).
    bool CarregaArvorePlano();
    // Refills the grid with the account's classifications.
    void CarregaClassificacoes(const QString& conta);
    // The main window's item "7.1.2- Plano de Contas" (none when no main window).
    static void HabilitaItemMenu(bool habilitado);
    // The open plan register, if any.
    static frmTabCTBPla* aberto();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    bool verificaCodigo(bool soVerifica);
    bool verificaMoeda(bool soVerifica);
    bool verificaCampos();
    void focoMudou(QWidget* antes, QWidget* agora);
    void mostraPlano(const QString& codigo, const QString& descricao, const QString& moeda);
    void habilitaRegistro(bool incluir, bool alterarExcluir);
    void habilitaConsulta(bool habilitado);
    void incluir();
    void alterar();
    void excluir();
    void limpar();
    void navega(bool proximo);
    void cliqueNo(QTreeWidgetItem* item);
    void abreConta(const QString& conta, bool nova);
    void cliqueGrade();
    void duploCliqueGrade();
    void falhaFatal(const std::exception& e);

    QLineEdit* txtCodigo;
    QLineEdit* txtDescricao;
    QLineEdit* txtMoeda;
    QLabel* lblCodigo;
    QLabel* lblComentario;
    ArvorePlano* detPlanodeContas;
    ui::FlexGrid* grdconsulta;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QPushButton* cmdAnterior;
    QPushButton* cmdProximo;
    QMenu* mnuAtualizarCadastro;
    QAction* mnuAtualizarContas;
    QAction* mnuAtualizarClassificacao;

    bool codigoInvalido_ = false;
    bool moedaInvalida_ = false;
    bool descendente_ = false;
};

} // namespace zeko::accounting
