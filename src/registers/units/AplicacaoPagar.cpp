/*
 * Checks a typed application in steps, from blank text through existence and permission to
 * closure, and stops at the first one that fails.
 */
#include "registers/units/AplicacaoPagar.h"

#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Cadastro.h"
#include "common/MostraErro.h"

#include <QLabel>
#include <QLineEdit>

namespace zeko::registers {

bool VerificaAplicacaoPagar(QLineEdit* campo, QLabel* descricao, const QString& empresa, const QString& unidade,
                            UsoAplicacao uso) {
    // Cleared before the checks, so a refused code does not keep the previous description.
    descricao->clear();
    if (campo->text().trimmed().isEmpty()) return ui::Aviso(u("Aplicação inválida, Aplicação não pode ser brancos"), campo);
    campo->setText(AjustaLargura(SemAspas(campo->text()), 15));
    const Resposta r = Mostrado(ValidaAplicacao(campo->text(), empresa, {unidade, uso}));
    if (r == Resposta::Falha) return false;
    if (r == Resposta::Nao) return ui::Aviso(u("Aplicação não cadastrada ou sem permissão. Verifique e corrija"), campo);
    // A description that cannot be obtained leaves the label empty but does not refuse the
    // application.
    if (const Descricao d = Mostrado(ObtemDescricaoAplicacao(campo->text(), "N"))) descricao->setText(SemBrancosFinais(*d));
    const std::optional<EncerramentoAplicacao> enc = Mostrado(LeEncerramentoAplicacao(campo->text()));
    if (!enc) return false;
    return enc->aberta() || ui::Aviso(enc->recusaDeUso(), campo);
}

} // namespace zeko::registers
