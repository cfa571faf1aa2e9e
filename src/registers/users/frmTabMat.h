#pragma once
// "Cadastro de Matrículas": the users of the whole suite (GRLAMATR), with the
// party types each may work with. A new user and a released password get a
// random password shown once here; the login then asks for a new one. The
// companies and applications a user may open are kept in the two access
// windows this one opens for the user on screen (it reads `txtMatricula`).
#include "common/ui/FrmCadastro.h"

#include <array>

namespace zeko::registers {

class frmTabMat : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabMat(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    db::Params chave() const override;
    QString chaveNavegacao() override;
    void mostraLinha(const db::Recordset& rs) override;
    void aposNavegar() override;
    void mostraAtual() override;
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool verificaMatricula();
    void entraMatricula();
    void voltaAoCodigo();
    void habilitaAcoes(bool existe);
    void desabilitaBotoesMatricula();
    void liberaMatricula();
    void excluiMatricula();
    void abreAcesso(const QString& janela);
    void mostraSenha(const QString& senha, const QString& texto);
    void escolheLinhaGrade(int r);
    bool carregaGrade();

    QLineEdit *txtMatricula, *txtNome, *txtNomeAbrev, *txtEMail;
    QLabel* lblMatricula;
    std::array<QCheckBox*, 5> OptAtributo{};
    QPushButton *cmdPermissao, *cmdPermAplc, *cmdLiberaMat, *cmdLog;
    ui::FlexGrid* grdconsulta;
    std::array<QString, 5> carregados_;
    QString senhaNova_;
    bool ordemCrescente_ = false;
};

} // namespace zeko::registers
