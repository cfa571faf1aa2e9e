#pragma once
// The party picker: filters the parties by type, code, names, CNPJ, CPF and
// status ("%" and "_" as wildcards), may show a party's full record
// ("&Dados Cadastrais", the detail viewer) and hands the chosen code, and for
// most fields the type, to the caller's fields that its window and focused
// field call for, followed by an Enter. The caller may tick type boxes
// ("CheckTipo(1)" to "(5)": F, C, T, R, O) before showing it.
#include "pickers/PickerEmpresas.h"

namespace zeko::pickers {

class frmBuscaCFT : public PickerEmpresas {
    Q_OBJECT
public:
    explicit frmBuscaCFT(QWidget* parent = nullptr);

    // The caller's fields that take the code and the type (empty: none).
    struct Destino {
        QString codigo;
        QString tipo;
    };
    static Destino DestinoDaEscolha(const QString& janela, const QString& campo);

protected:
    void pesquisa() override;
    void ordenaColuna(int coluna) override;
    void escolheLinha(int linha) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void abreDetalhe();

    QLineEdit* txtTipoEmpresaInicial;
    QLineEdit* txtCodigoEmpresaInicial;
    QPushButton* cmdDetEmpresa;
};

} // namespace zeko::pickers
