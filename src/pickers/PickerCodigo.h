#pragma once
// The generic code pickers: a modal list of the SELECT the caller's request
// carries (with its bound values and caption). A click on the header sorts
// (one toggle for the whole grid), a double-click on a row answers its code;
// Esc, Enter and "&Cancelar" close without a choice.
#include "common/ui/FormBase.h"
#include "common/ui/Grade.h"
#include "common/ui/Picker.h"

#include <QStringList>
#include <QVariant>
#include "common/ui/Controles.h"

namespace zeko::db {
class Recordset;
}

namespace zeko::pickers {

class PickerCodigo : public ui::FormBase, public ui::Picker {
    Q_OBJECT
public:
    // Fills the list now when it is still pending (what the first focus of
    // "&Cancelar" does).
    void carregaLista();
    bool listaPendente() const { return pendente_; }
    // The caption and the SELECT.
    void definePedido(const ui::PedidoPicker& pedido) override;

protected:
    // campos: the SELECT's columns shown, in grid order; formatoPadrao: the
    // headings when the caller set none (empty: none).
    PickerCodigo(QWidget* parent, const QString& nome, QStringList campos, QString formatoPadrao);

    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;
    void showEvent(QShowEvent* evento) override;

    // The cell text of one column of the current record. A null raises the
    // invalid-use error, except in `colunaOpcional_`, where it shows as a blank
    // the column is not widened for.
    virtual QString textoCampo(int coluna, const QVariant& valor, bool& ajusta) const;
    // The value of the current row (column `colunaValor_`), empty when the row
    // cannot be chosen: with `valorAparado_`, a value of blanks is none.
    virtual QString valorEscolhido(int linha) const;
    int colunaOpcional_ = -1;
    int colunaValor_ = 0;
    bool valorAparado_ = false;
    // The rows listed: the SELECT of the request.
    virtual db::Recordset consulta();
    // The alignment code of a column's cells.
    virtual int alinhamento(int coluna) const;
    // A double-click on a data row: answers its value.
    virtual void escolhe();
    // Whether the last column is widened to the grid's width.
    bool esticaUltimaColuna_ = true;

    ui::FlexGrid* grdconsulta;
    QLabel* lblMensagem;
    QPushButton* cmdFim;

private:
    void clique();
    void preenche();
    void finalizaGrade();

    QStringList campos_;
    QString formatoPadrao_;
    bool pendente_ = true;
    ui::OrdemGrade ordem_{{}, true, true};
};

} // namespace zeko::pickers
