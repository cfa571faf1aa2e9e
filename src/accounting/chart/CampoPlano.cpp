#include "accounting/chart/CampoPlano.h"

#include "accounting/chart/CopiaPlano.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FormBase.h"

#include <QLabel>
#include <QLineEdit>

namespace zeko::accounting {

PlanoVerificado VerificaPlano(const CampoPlano& plano, const std::function<void(const QString&)>& falha) {
    if (plano.descricao) plano.descricao->clear();
    if (plano.moeda) plano.moeda->clear();
    QLineEdit* campo = plano.campo;
    if (campo->text().trimmed().isEmpty()) {
        falha(QString::fromUtf8("Código inválido, não pode estar em branco."));
        return PlanoVerificado::Recusado;
    }
    campo->setText(ChaveDaColuna(SemAspas(campo->text()), 3));
    QString descricao, moeda;
    try {
        const QString empresa = plano.empresa.isEmpty() ? sessao().EmpresaCodigo : plano.empresa;
        if (!PlanoDeEmpresa(empresa).le(campo->text(), &descricao, &moeda)) {
            falha(plano.naoCadastrado);
            return PlanoVerificado::Recusado;
        }
    } catch (const std::exception& e) {
        if (ui::FalhaLeitura(e)) return PlanoVerificado::FalhaGrave;
        falha(plano.naoCadastrado);
        return PlanoVerificado::Recusado;
    }
    if (plano.descricao) plano.descricao->setText(descricao);
    if (plano.moeda) plano.moeda->setText(moeda);
    return PlanoVerificado::Lido;
}

void AbreBuscaPlanos(const QString& titulo, const QString& empresa) {
    ui::AbrePicker("frmGridAll", titulo, PlanoDeEmpresa::BuscaPlanos,
                   {empresa.isEmpty() ? sessao().EmpresaCodigo : empresa});
}

void LigaBuscaPlanos(ui::FormBase* janela, QLineEdit* campo, const QString& titulo) {
    janela->aoF2(campo, [titulo] { AbreBuscaPlanos(titulo); });
}

} // namespace zeko::accounting
