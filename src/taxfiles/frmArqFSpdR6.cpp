// The generator window of layout 6 of the accounting book file.
#include "platform/ui/FormRegistry.h"
#include "taxfiles/frmArqFSpdRBase.h"

namespace zeko::taxfiles {
namespace {

class frmArqFSpdR6 : public GeradorEcd {
public:
    explicit frmArqFSpdR6(QWidget* parent = nullptr) : GeradorEcd(LeiauteEcdNumero(6), parent) {}
};

const ui::RegisterForm<frmArqFSpdR6> registro("frmArqFSpdR6");

} // namespace
} // namespace zeko::taxfiles
