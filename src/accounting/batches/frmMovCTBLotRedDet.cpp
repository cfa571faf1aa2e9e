/*
 * Passes CodigoConta::Reduzido and its own form name to the entry-line window, where the code kind
 * selects the behaviour.
 */
#include "accounting/batches/frmMovCTBLotRedDet.h"

#include "platform/ui/FormRegistry.h"

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCTBLotRedDet> registerFrmMovCTBLotRedDet("frmMovCTBLotRedDet");

frmMovCTBLotRedDet::frmMovCTBLotRedDet(QWidget* parent)
    : frmMovCTBLotDet(parent, "frmMovCTBLotRedDet", CodigoConta::Reduzido) {}

} // namespace zeko::accounting
