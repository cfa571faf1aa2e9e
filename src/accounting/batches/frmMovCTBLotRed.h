#pragma once
// "Cadastro de Lotes por Código Reduzido": the batch register for users who
// type the entry lines by the accounts' reduced code. The header, its checks,
// writes and buttons are those of the batch register; its lines grid also
// shows each line's reduced code, and the grid opens the entry-line window by
// reduced code.
#include "accounting/batches/frmMovCTBLot.h"

namespace zeko::accounting {

class frmMovCTBLotRed : public frmMovCTBLot {
    Q_OBJECT
public:
    explicit frmMovCTBLotRed(QWidget* parent = nullptr);

    void LoadGridLoteDetalheR() { carregaGradeLinhas(); }

protected:
    frmMovCTBLotDet* criaDetalhe() override;
};

} // namespace zeko::accounting
