#pragma once
// "Gera Arquivo da Consulta": writes the result grid of the query window that
// opened it to a fixed-width or delimited text file.
#include "common/ui/FormBase.h"

#include <QPointer>
#include "common/ui/Controles.h"

namespace zeko::pickers {

class frmTabExpGrid : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabExpGrid(QWidget* parent = nullptr);
    // The query window whose grid it writes.
    void defineChamador(QWidget* chamador) { chamador_ = chamador; }

protected:
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void escolheArquivo();
    void passoFoco();
    bool verificaDelimitador(bool naValidacao);
    bool valida();
    void geraArquivo();
    void limpa();

    QPointer<QWidget> chamador_;
    QLineEdit* txtArqLog;
    QCheckBox* chkSemAcento;
    QCheckBox* chkDelimitar;
    QLineEdit* txtDelimitador;
    QPushButton* cmdIncluir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;
};

// The "&Gera Arq." button of every query window: refuses a grid of fewer than two
// rows, otherwise opens (once) the export window for the caller's grid.
void AbreExportacaoGrade(ui::FormBase* chamador);

} // namespace zeko::pickers
