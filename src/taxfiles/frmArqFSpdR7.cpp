// The generator window of layout 7 of the accounting book file.
#include "platform/ui/FormRegistry.h"
#include "taxfiles/frmArqFSpdRBase.h"

namespace zeko::taxfiles {
namespace {

class frmArqFSpdR7 : public GeradorEcd {
public:
    explicit frmArqFSpdR7(QWidget* parent = nullptr) : GeradorEcd(LeiauteEcdNumero(7), parent) {}
};

const ui::RegisterForm<frmArqFSpdR7> registro("frmArqFSpdR7");

} // namespace
} // namespace zeko::taxfiles
