#pragma once
// A small window the scenario runner is tested on: typed fields, Enter handling,
// a modal chooser, a grid, a question box and printing.
#include <QDialog>
#include <QWidget>

class QLineEdit;
class QLabel;
class QTableWidget;
class QListWidget;

namespace zeko::test {

class FrmTeste : public QWidget {
    Q_OBJECT
public:
    explicit FrmTeste(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void gravar();
    void consultar();
    void escolher();
    void perguntar();
    void imprimir();
    void codigoConfirmado();

    QLineEdit* txtCodigo;
    QLineEdit* txtNome;
    QLabel* lblComentario;
    QTableWidget* grdconsulta;
};

class FrmEscolha : public QDialog {
    Q_OBJECT
public:
    explicit FrmEscolha(QWidget* parent = nullptr);
    QString escolhido;

private:
    QListWidget* lstOpcoes;
};

} // namespace zeko::test
