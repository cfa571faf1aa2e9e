// The reconciliation of the receivables parties' ledger accounts.
#include "accounting/queries/ConciliacaoContabilJanela.h"
#include "platform/ui/FormRegistry.h"

namespace zeko::accounting {
namespace {

class frmConRecPCoc : public JanelaConciliacaoEmpresas {
public:
    explicit frmConRecPCoc(QWidget* parent = nullptr) : JanelaConciliacaoEmpresas(parent, ModuloConciliacao::Receber) {}
};

const ui::RegisterForm<frmConRecPCoc> registro("frmConRecPCoc");

} // namespace
} // namespace zeko::accounting
