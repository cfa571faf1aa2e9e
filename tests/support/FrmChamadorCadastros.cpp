/*
 * Builds a calling window from one table that pairs each field with the picker it opens on F2 and
 * the option boxes passed to it. The constructor walks the table once, so another field needs only
 * another row. Both registered names build this same class.
 */
#include "support/FrmChamadorCadastros.h"

#include "common/ui/Picker.h"
#include "platform/ui/FormRegistry.h"

#include <QLineEdit>

namespace zeko::test {

static const ui::RegisterForm<FrmChamadorCadastros> registerTab("frmTabChamadorCad");
static const ui::RegisterForm<FrmChamadorCadastros> registerMov("frmMovChamadorCad");

FrmChamadorCadastros::FrmChamadorCadastros(QWidget* parent) : FrmChamador(parent, "Chamador de cadastros") {
    // Each field with its picker and the option boxes the caller ticks.
    const struct {
        const char* campo;
        const char* picker;
        QStringList marcadas;
    } campos[] = {
        {"txtCódigoEmpresa", "frmBuscaCFT", {}},
        {"txtCódigoEmpresaInicial", "frmBuscaCFT", {}},
        {"txtCódigoRep", "frmBuscaCFT", {}},
        {"txtTipoEmpresa", nullptr, {}},
        {"txtTipoEmpresaInicial", nullptr, {}},
        {"txtCEP", "frmBuscaCEP", {}},
        {"txtCEPInicial", "frmBuscaCEP", {}},
        {"txtAplicação", "frmGridAplicação", {"CheckTipo(3)"}},
        {"txtCategoria", "frmGridCategoria", {"CheckTipo(1)", "CheckTipo(2)"}},
        {"txtCódigoDocumento", "frmGridDocumento", {"CheckTipo(1)", "CheckTipo(2)"}},
    };
    for (const auto& c : campos) {
        QLineEdit* e = campo(c.campo);
        if (!c.picker) continue;
        // The lambda keeps its own copies of the name and the list, since the table is local to
        // the constructor and gone by the time F2 is pressed.
        aoF2(e, [e, picker = QString::fromUtf8(c.picker), marcadas = c.marcadas] {
            ui::AbrePicker(e, picker, {.marcadas = marcadas});
        });
    }
    criaComentario();
}

} // namespace zeko::test
