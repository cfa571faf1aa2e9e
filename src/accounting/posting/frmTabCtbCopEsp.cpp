#include "accounting/posting/frmTabCtbCopEsp.h"

#include "accounting/posting/RegrasContabilizacao.h"
#include "common/Consultas.h"
#include "common/Permissao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbCopEsp> registerFrmTabCtbCopEsp("frmTabCtbCopEsp");

frmTabCtbCopEsp::frmTabCtbCopEsp(QWidget* parent) : JanelaCopiaEmpresas("frmTabCtbCopEsp", parent) {
    satelite_ = new Satelite(this, parent);
    setWindowTitle(LegendaJanela(QString::fromUtf8("Copiar Informações para outras Empresas")));
}

bool frmTabCtbCopEsp::validaFaixaEmpresas() {
    for (QLineEdit* e : {txtEmpresaInicial, txtEmpresaFinal}) e->setText(PreencheChave(SemAspas(e->text()), 2).left(2));
    if (txtEmpresaInicial->text() > txtEmpresaFinal->text()) {
        avisaFaixaInvertida(txtEmpresaFinal);
        return false;
    }
    return true;
}

void frmTabCtbCopEsp::copia() {
    DesabilitaBotoesNavegacao(this, "N");
    if (!validaFaixaEmpresas()) return termina();
    const QString atual = sessao().EmpresaCodigo, matricula = sessao().UsuarioMatricula;
    const QString inicial = txtEmpresaInicial->text(), final = txtEmpresaFinal->text();
    QDate hoje;
    try {
        hoje = HojeServidor();
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return;
        return termina();
    }
    switch (verificaPermitidas(inicial, final)) {
    case Permitidas::Sim: break;
    case Permitidas::Nenhuma: return termina();
    case Permitidas::Encerra: return;
    }
    cmdIncluir->setEnabled(false);
    QList<CopiaFeita> feitas;
    {
        Ampulheta a;
        try {
            CopiaRegrasEmpresas(txtCodigo->text(), atual, inicial, final, matricula, hoje, feitas);
        } catch (const std::exception& e) {
            // A locked target stops the copy; the companies before it keep their rows.
            if (FalhaGravacao(e)) return;
        }
    }
    cmdIncluir->setEnabled(true);
    QStringList linhas;
    for (const auto& [empresa, n] : feitas)
        linhas << QString::fromUtf8("Empresa %1: %2 registro(s) copiado(s).").arg(empresa).arg(n);
    if (!linhas.isEmpty()) msgBox(linhas.join('\n'), MsgButtons::Ok, MsgIcon::Information);
    termina();
}

} // namespace zeko::accounting
