#include "registers/units/AplicacaoPagar.h"

#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Cadastro.h"

#include <QLabel>
#include <QLineEdit>

namespace zeko::registers {

bool VerificaAplicacaoPagar(QLineEdit* campo, QLabel* descricao, const QString& empresa, const QString& unidade,
                            UsoAplicacao uso) {
    auto u = [](const char* s) { return QString::fromUtf8(s); };
    descricao->clear();
    if (campo->text().trimmed().isEmpty()) return ui::Aviso(u("Aplicação inválida, Aplicação não pode ser brancos"), campo);
    campo->setText(AjustaLargura(SemAspas(campo->text()), 15));
    const Resposta r = ValidaAplicacao(campo->text(), empresa, {unidade, uso});
    if (r == Resposta::Falha) return false;
    if (r == Resposta::Nao) return ui::Aviso(u("Aplicação não cadastrada ou sem permissão. Verifique e corrija"), campo);
    if (const Descricao d = ObtemDescricaoAplicacao(campo->text(), "N")) descricao->setText(SemBrancosFinais(*d));
    const Descricao enc = ObtemEncerramentoAplicacao(campo->text());
    if (!enc) return false;
    if (*enc == "FALSE") return true;
    if (*enc == "00000000")
        return ui::Aviso(u("Aplicação já encerrada, mas sem data de encerramento. Verifique e corrija"), campo);
    return ui::Aviso(u("Aplicação já encerrada, data de encerramento ") + enc->mid(6, 2) + "/" + enc->mid(4, 2) + "/" +
                         enc->left(4) + u(". Verifique e corrija"),
                     campo);
}

} // namespace zeko::registers
