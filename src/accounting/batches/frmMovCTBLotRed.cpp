/*
 * Opens the batch register in its reduced-code form: the constructor hands the shared window its
 * name, title and menu item, and criaDetalhe supplies the line window that matches.
 */
#include "accounting/batches/frmMovCTBLotRed.h"

#include "accounting/batches/JanelaLote.h"
#include "accounting/batches/frmMovCTBLotRedDet.h"
#include "platform/ui/FormRegistry.h"

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCTBLotRed> registerFrmMovCTBLotRed("frmMovCTBLotRed");

frmMovCTBLotRed::frmMovCTBLotRed(QWidget* parent)
    : frmMovCTBLot(parent, {"frmMovCTBLotRed", "Cadastro de Lotes por Código Reduzido", "7212",
                            lote::ItemMenuLoteReduzido, true}) {}

frmMovCTBLotDet* frmMovCTBLotRed::criaDetalhe() { return new frmMovCTBLotRedDet(nullptr); }

} // namespace zeko::accounting
