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

void frmTabCtbCopEsp::copia() {
    const std::optional<QDate> hoje = iniciaCopia();
    if (!hoje) return;
    const QString atual = sessao().EmpresaCodigo, matricula = sessao().UsuarioMatricula;
    const QString inicial = txtEmpresaInicial->text(), final = txtEmpresaFinal->text();
    cmdIncluir->setEnabled(false);
    QList<CopiaFeita> feitas;
    {
        Ampulheta a;
        try {
            CopiaRegrasEmpresas(txtCodigo->text(), atual, inicial, final, matricula, *hoje, feitas);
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
