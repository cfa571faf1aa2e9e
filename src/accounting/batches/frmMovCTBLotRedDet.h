#pragma once
// "Cadastro de Lotes, Lançamentos" of the batch register by reduced code: the
// entry-line window where the account and the counterpart are typed by their
// six-digit reduced code; the lines are stored with the full account code.
#include "accounting/batches/frmMovCTBLotDet.h"

namespace zeko::accounting {

class frmMovCTBLotRedDet : public frmMovCTBLotDet {
    Q_OBJECT
public:
    explicit frmMovCTBLotRedDet(QWidget* parent = nullptr);
};

} // namespace zeko::accounting
