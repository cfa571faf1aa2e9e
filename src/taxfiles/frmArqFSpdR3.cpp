// The generator window of layout 3 of the accounting book file.
#include "platform/ui/FormRegistry.h"
#include "taxfiles/frmArqFSpdRBase.h"

namespace zeko::taxfiles {
namespace {

class frmArqFSpdR3 : public GeradorEcd {
public:
    explicit frmArqFSpdR3(QWidget* parent = nullptr) : GeradorEcd(LeiauteEcdNumero(3), parent) {}
};

const ui::RegisterForm<frmArqFSpdR3> registro("frmArqFSpdR3");

} // namespace
} // namespace zeko::taxfiles
