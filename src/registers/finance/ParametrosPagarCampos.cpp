#include "registers/finance/ParametrosPagarCampos.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Cadastro.h"
#include "registers/units/AplicacaoPagar.h"

#include <QLabel>
#include <QLineEdit>

namespace zeko::registers {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The field holds at most its width, so padding never cuts a typed code.
void ajusta(QLineEdit* campo, int largura) { campo->setText(AjustaLargura(SemAspas(campo->text()), largura)); }

} // namespace

bool ConfereUnidadePagar(QLineEdit* campo, QLabel* nome, const QString& msgNaoCadastrada) {
    nome->clear();
    if (campo->text().trimmed().isEmpty()) return ui::Aviso(u("Unidade inválida. Não pode estar em branco"), campo);
    ajusta(campo, 8);
    const Resposta r = ExisteUnidade(sessao().EmpresaCodigo, campo->text());
    if (r == Resposta::Falha) return false;
    if (r == Resposta::Nao) return ui::Aviso(msgNaoCadastrada, campo);
    if (const Descricao d = ObtemDescricaoUnidade(sessao().EmpresaCodigo, campo->text(), "N"))
        nome->setText(SemBrancosFinais(*d));
    return true;
}

bool ConfereAplicacaoPagar(QLineEdit* campo, QLabel* descricao, const QString& unidade) {
    return VerificaAplicacaoPagar(campo, descricao, sessao().EmpresaCodigo, unidade);
}

std::optional<QString> ConfereCategoriaPagar(QLineEdit* campo, QLabel* nome) {
    nome->clear();
    if (campo->text().trimmed().isEmpty()) {
        ui::Aviso(u("Código de categoria inválido, não pode estar em branco."), campo);
        return std::nullopt;
    }
    ajusta(campo, 2);
    const Descricao situacao = ObtemSituacaoCategoria(campo->text());
    if (!situacao) return std::nullopt;
    if (*situacao == "FALSE") {
        ui::Aviso(u("Categoria não cadastrada. Verifique e corrija."), campo);
        return std::nullopt;
    }
    if (const Descricao d = ObtemDescricaoCategoria(campo->text())) nome->setText(SemBrancosFinais(*d));
    if (situacao->left(1) == "1") {
        ui::Aviso(u("Categoria inativa. Verifique e corrija."), campo);
        return std::nullopt;
    }
    return *situacao;
}

} // namespace zeko::registers
