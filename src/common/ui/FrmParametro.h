#pragma once
// The frame of the parameter windows that keep one row (or one set of rows)
// without a key: no key field, grid or navigation. The row is read when the
// window opens, by "&Limpar" and after every write; "&Incluir" is offered while
// there is none, "&Alterar" and "&Excluir" while there is one. The writes run
// through the register frame (full check, one transaction, the standard
// messages of a locked record or a refused delete).
#include "common/ui/FrmCadastro.h"

namespace zeko::ui {

class FrmParametro : public FrmCadastro {
    Q_OBJECT
public:
    explicit FrmParametro(QWidget* parent = nullptr);

    // Reads the row again and sets the buttons (also "&Limpar").
    void CarregaParametros();

protected:
    // Shows the stored row in the fields and answers true, or empties the fields
    // and answers false when there is none. Database errors propagate.
    virtual bool leParametros() = 0;
    // The field the focus goes to after "&Limpar".
    virtual QWidget* primeiroCampo() const = 0;
    QWidget* campoInicial() const override { return primeiroCampo(); }

    void limpa() override;
    void aposGravar(Operacao op, bool gravou) override;
    // For windows whose fields keep what was deleted: a write reloads the row
    // (after a delete only "&Incluir" is offered), a refused one leaves the
    // actions off until "&Limpar"; the focus goes to the first field.
    void recarregaSeGravou(bool gravou);
};

} // namespace zeko::ui
