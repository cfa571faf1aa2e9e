// The generator window of layout 4 of the accounting book file.
#include "platform/ui/FormRegistry.h"
#include "taxfiles/frmArqFSpdRBase.h"

namespace zeko::taxfiles {
namespace {

class frmArqFSpdR4 : public GeradorEcd {
public:
    explicit frmArqFSpdR4(QWidget* parent = nullptr) : GeradorEcd(LeiauteEcdNumero(4), parent) {}
};

const ui::RegisterForm<frmArqFSpdR4> registro("frmArqFSpdR4");

} // namespace
} // namespace zeko::taxfiles
