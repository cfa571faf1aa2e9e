// The generator window of layout 5 of the accounting book file.
#include "platform/ui/FormRegistry.h"
#include "taxfiles/frmArqFSpdRBase.h"

namespace zeko::taxfiles {
namespace {

class frmArqFSpdR5 : public GeradorEcd {
public:
    explicit frmArqFSpdR5(QWidget* parent = nullptr) : GeradorEcd(LeiauteEcdNumero(5), parent) {}
};

const ui::RegisterForm<frmArqFSpdR5> registro("frmArqFSpdR5");

} // namespace
} // namespace zeko::taxfiles
