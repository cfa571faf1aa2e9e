#pragma once
// The application pickers: "frmGridAplicação" lists the applications enabled
// in the current company for the modules ticked (and with a contract when
// "Contratos/Projetos" is ticked), filtered by code, names, accounting centre
// and situation; a double-click hands the code to the caller's focused field.
// "&Aplicação/Unidades" shows "frmGridAplicaçãoDet", the units of the current
// company where the selected application is enabled; it chooses nothing.
#include "pickers/PickerCodigo.h"
#include "pickers/PickerConsulta.h"

namespace zeko::pickers {

class frmGridAplicacao : public PickerConsulta {
    Q_OBJECT
public:
    explicit frmGridAplicacao(QWidget* parent = nullptr);

    // The code of the grid's selected row (empty when none).
    QString aplicacaoSelecionada() const;

protected:
    void pesquisa() override;
    void ordenaColuna(int coluna) override;

private:
    void abreUnidades();

    QCheckBox* CheckTipo[7] = {};
    QCheckBox* chkSituacao[2] = {};
    QLineEdit* txtCodigo;
    QLineEdit* txtNome;
    QLineEdit* txtStatus;
    QLineEdit* txtRazao;
    QLineEdit* txtCentroCustos;
    QPushButton* cmdDetUnidade;
};

class frmGridAplicacaoDet : public PickerCodigo {
    Q_OBJECT
public:
    explicit frmGridAplicacaoDet(QWidget* parent = nullptr);

    // The application listed; the caption names it.
    void defineAplicacao(const QString& aplicacao);

protected:
    db::Recordset consulta() override;
    QString textoCampo(int coluna, const QVariant& valor, bool& ajusta) const override;
    QString valorEscolhido(int) const override { return {}; }
    int alinhamento(int coluna) const override;
    void escolhe() override;

private:
    QString aplicacao_;
};

} // namespace zeko::pickers
