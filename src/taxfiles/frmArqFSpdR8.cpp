// The generator window of layout 8 of the accounting book file.
#include "platform/ui/FormRegistry.h"
#include "taxfiles/frmArqFSpdRBase.h"

namespace zeko::taxfiles {
namespace {

class frmArqFSpdR8 : public GeradorEcd {
public:
    explicit frmArqFSpdR8(QWidget* parent = nullptr) : GeradorEcd(LeiauteEcdNumero(8), parent) {}
};

const ui::RegisterForm<frmArqFSpdR8> registro("frmArqFSpdR8");

} // namespace
} // namespace zeko::taxfiles
