#pragma once
// "Contas Contábeis para Categoria x Aplicação": the credit and debit accounts
// that the posting uses for a category with an application, per company. The
// grid lists the rows of the category typed; "E&xcluir Categoria " removes all
// of them; "C&opia por Categoria\Aplicação" multiplies the record on screen over
// ranges (frmTabCtbCaAC) and "&Copiar" copies the rows to other companies.
// Accounts are checked in the row's plan (the current plan for a new row).
#include "accounting/posting/RegrasContabilizacao.h"
#include "accounting/common/CadastroRegra.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabCtbCaA : public CadastroRegra {
    Q_OBJECT
public:
    explicit frmTabCtbCaA(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool verificaCategoria();
    bool verificaAplicacao();
    bool verificaCredito();
    bool verificaDebito();
    void mostra(const CategoriaAplicacao& c);
    void desabilitaBotoes();
    void entraCategoria();
    void entraAplicacao();
    void preencheGrade() override;
    void escolheLinha(int linha) override;
    void mostraLinha(const db::Recordset& rs) override;
    void aposNavegar() override;
    void excluiCategoria();
    void abreCopiaFaixa();
    void copiaEmpresas();
    CategoriaAplicacao dosCampos() const;

    QLineEdit *txtCategoria, *txtAplicacao, *txtCCCredito, *txtCCDebito, *txtObservacao;
    QLabel *lblCat, *lblAplicacao, *lblCategoria, *lblTipoCat, *lblDescAplicacao, *lblNomeCredito, *lblNomeDebito;
    QPushButton *cmdExcluirCat, *cmdAtualiza, *cmdCopia;
    bool categoriaInteira_ = false; // the delete takes every application of the category
};

} // namespace zeko::accounting
