#pragma once
// "Conta Contábil para Tipo de Empresa": per company and plan, the account that
// the parties of a type are to carry in the party register. The rows are
// templates: "A&tualiza Contas em Empresas" (frmTabCtbCCTemC) writes them into
// the parties. A company kept in the integrated application has its plan
// checked against the one that application uses. Every write to a party type
// needs the user's right to it.
#include "common/ui/FrmCadastro.h"

class QLabel;
class QLineEdit;

namespace zeko::ui { class FlexGrid; }

namespace zeko::accounting {

struct ContaTipoEmpresa;

class frmTabCtbCCTem : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabCtbCCTem(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void preparaGravacao(ui::Operacao op) override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    db::Params chave() const override;
    void mostraAtual() override;

private:
    bool verificaPlano();
    bool verificaTipo();
    bool verificaConta();
    bool permiteTipo();
    QString nomeContaAtiva(const QString& conta);
    void mostra(const ContaTipoEmpresa& c);
    void entraPlano();
    void entraTipo();
    void preencheGrade();
    void ordenaGrade();
    void escolheLinhaGrade();
    void navegaRegistro(bool anterior);
    void exclui();
    void abreAtualizacao();
    QString plano() const;
    QString tipo() const;

    QLineEdit *txtCodigoPlano, *txtTipoEmpresa, *txtContaContabil;
    QLabel *txtDescricao, *txtMoeda, *lblCodigo, *lblTipoEmpresa, *lblNomeContaContabil;
    QPushButton* cmdAtualiza;
    ui::FlexGrid* grdconsulta;
    QString planoIntegrado_;  // the integrated application's plan, as the last plan check read it
    QString aviso_;
    bool ordemAscendente_ = true;
};

} // namespace zeko::accounting
