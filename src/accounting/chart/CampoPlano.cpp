#include "accounting/chart/CampoPlano.h"

#include "accounting/chart/CopiaPlano.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>

namespace zeko::accounting {

QString PlanoRecusado(const CampoPlano& plano) {
    if (plano.descricao) plano.descricao->clear();
    if (plano.moeda) plano.moeda->clear();
    QLineEdit* campo = plano.campo;
    if (campo->text().trimmed().isEmpty()) return QString::fromUtf8("Código inválido, não pode estar em branco.");
    campo->setText(ChaveDaColuna(SemAspas(campo->text()), 3));
    QString descricao, moeda;
    const QString empresa = plano.empresa.isEmpty() ? sessao().EmpresaCodigo : plano.empresa;
    if (!PlanoDeEmpresa(empresa).le(campo->text(), &descricao, &moeda)) return plano.naoCadastrado;
    if (plano.descricao) plano.descricao->setText(descricao);
    if (plano.moeda) plano.moeda->setText(moeda);
    return QString();
}

PlanoVerificado VerificaPlano(const CampoPlano& plano, const std::function<void(const QString&)>& falha) {
    QString recusa;
    try {
        recusa = PlanoRecusado(plano);
    } catch (const std::exception& e) {
        if (ui::FalhaLeitura(e)) return PlanoVerificado::FalhaGrave;
        recusa = plano.naoCadastrado;
    }
    if (recusa.isEmpty()) return PlanoVerificado::Lido;
    falha(recusa);
    return PlanoVerificado::Recusado;
}

PlanoVerificado ConferePlano(const CampoPlano& plano, bool& invalido,
                             const std::function<void(const QString&)>& falha) {
    invalido = false;
    const PlanoVerificado lido = VerificaPlano(plano, falha);
    if (lido != PlanoVerificado::Lido) {
        invalido = true;
        return lido;
    }
    if (plano.rotulo) ui::DefineCorTexto(plano.rotulo, Qt::red);
    if (plano.proximo) plano.proximo->setFocus();
    return lido;
}

void AbreBuscaPlanos(const QString& titulo, const QString& empresa) {
    ui::AbrePicker("frmGridAll", titulo, PlanoDeEmpresa::BuscaPlanos,
                   {empresa.isEmpty() ? sessao().EmpresaCodigo : empresa});
}

void LigaBuscaPlanos(ui::FormBase* janela, QLineEdit* campo, const QString& titulo) {
    janela->aoF2(campo, [titulo] { AbreBuscaPlanos(titulo); });
}

} // namespace zeko::accounting
