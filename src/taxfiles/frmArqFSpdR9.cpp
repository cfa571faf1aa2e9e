// The generator window of layout 9 of the accounting book file.
#include "platform/ui/FormRegistry.h"
#include "taxfiles/frmArqFSpdRBase.h"

namespace zeko::taxfiles {
namespace {

class frmArqFSpdR9 : public GeradorEcd {
public:
    explicit frmArqFSpdR9(QWidget* parent = nullptr) : GeradorEcd(LeiauteEcdNumero(9), parent) {}
};

const ui::RegisterForm<frmArqFSpdR9> registro("frmArqFSpdR9");

} // namespace
} // namespace zeko::taxfiles
