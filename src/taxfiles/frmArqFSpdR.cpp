// The generator window of layout 1 of the accounting book file.
#include "platform/ui/FormRegistry.h"
#include "taxfiles/frmArqFSpdRBase.h"

namespace zeko::taxfiles {
namespace {

class frmArqFSpdR : public GeradorEcd {
public:
    explicit frmArqFSpdR(QWidget* parent = nullptr) : GeradorEcd(LeiauteEcdNumero(1), parent) {}
};

const ui::RegisterForm<frmArqFSpdR> registro("frmArqFSpdR");

} // namespace
} // namespace zeko::taxfiles
