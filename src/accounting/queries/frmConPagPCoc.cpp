// The reconciliation of the payables parties' ledger accounts.
#include "accounting/queries/ConciliacaoContabilJanela.h"
#include "platform/ui/FormRegistry.h"

namespace zeko::accounting {
namespace {

class frmConPagPCoc : public JanelaConciliacaoEmpresas {
public:
    explicit frmConPagPCoc(QWidget* parent = nullptr) : JanelaConciliacaoEmpresas(parent, ModuloConciliacao::Pagar) {}
};

const ui::RegisterForm<frmConPagPCoc> registro("frmConPagPCoc");

} // namespace
} // namespace zeko::accounting
