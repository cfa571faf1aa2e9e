// The generator window of layout 2 of the accounting book file.
#include "platform/ui/FormRegistry.h"
#include "taxfiles/frmArqFSpdRBase.h"

namespace zeko::taxfiles {
namespace {

class frmArqFSpdR2 : public GeradorEcd {
public:
    explicit frmArqFSpdR2(QWidget* parent = nullptr) : GeradorEcd(LeiauteEcdNumero(2), parent) {}
};

const ui::RegisterForm<frmArqFSpdR2> registro("frmArqFSpdR2");

} // namespace
} // namespace zeko::taxfiles
