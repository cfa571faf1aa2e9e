#pragma once
// "Parâmetros para contabilização de Impostos retidos": for each tax withheld on
// payables and receivables, whether the posting takes it at the document's
// registration or at its payment or receipt. A company without a row shows
// every tax at the registration. "&Copiar" copies the stored row to other
// companies.
#include "accounting/posting/RegrasContabilizacao.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Controles.h"

class QButtonGroup;

namespace zeko::accounting {

class frmTabCtbImp : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabCtbImp(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;

private:
    void carrega();
    void mostra(const MomentosImpostos& m);
    bool verificaPar(int i);
    MomentosImpostos dosCampos() const;

    std::array<QRadioButton*, ImpostosRetidos> registro{}, baixa{};
    QPushButton* cmdCopia;
};

} // namespace zeko::accounting
