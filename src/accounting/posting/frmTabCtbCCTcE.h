#pragma once
// "Contas Contábeis para Variação Cambial por Empresa": the four exchange-
// variation accounts of one party (client, supplier, carrier, representative or
// other) for the current company, which the posting prefers to the company's
// own. The grid lists the company's rows; "E&xcluir Tipo de Empresa" removes
// every party of the type; "C&opia por Faixa de Empresas" hands the accounts on
// screen to a range of parties (frmTabCtbCCTcEC) and "&Copiar" copies the rows
// to other companies. Every write to a party type needs the user's right to it.
#include "accounting/common/CadastroRegra.h"

#include <array>
#include "common/ui/Controles.h"

namespace zeko::db {
class Recordset;
}

namespace zeko::accounting {

struct VariacaoEmpresa;

class frmTabCtbCCTcE : public CadastroRegra {
    Q_OBJECT
public:
    explicit frmTabCtbCCTcE(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void preparaGravacao(ui::Operacao op) override;
    void escreve(ui::Operacao op) override;
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool verificaTipo();
    bool verificaCodigo();
    bool verificaConta(int i);
    bool permiteTipo();
    void mostra(const VariacaoEmpresa& v);
    void desabilitaBotoesVariacao();
    void entraTipo();
    void entraCodigo();
    void preencheGrade() override;
    void escolheLinha(int linha) override;
    void mostraLinha(const db::Recordset& rs) override;
    void aposNavegar() override;
    void exclui(bool tipoInteiro);
    void abreCopiaFaixa();
    void copiaEmpresas();
    QString tipo() const;
    QString codigo() const;

    QComboBox* txtTipoEmpresa;
    QLineEdit *txtCodigoEmpresa, *txtObservacao;
    std::array<QLineEdit*, 4> txtContas;
    std::array<QLabel*, 4> lblContas;
    QLabel *lblTipo, *lblCodigoEmpresa, *lblNomeEmpresa;
    QPushButton *cmdExcluirCat, *cmdAtualiza, *cmdCopia;
    bool erroTipo_ = false;
    bool tipoInteiro_ = false;
    ui::Operacao operacao_ = ui::Operacao::Inclusao;
};

} // namespace zeko::accounting
