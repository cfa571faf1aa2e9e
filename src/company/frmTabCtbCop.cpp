#include "company/frmTabCtbCop.h"

#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "company/CopiaCentros.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeko::company {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbCop> registerFrmTabCtbCop("frmTabCtbCop");

namespace {
QString limite(const QLineEdit* e) { return PreencheChave(SemAspas(e->text()), 2); }
} // namespace

frmTabCtbCop::frmTabCtbCop(QWidget* parent) : JanelaCopiaEmpresas("frmTabCtbCop", parent) {
    setWindowTitle(QString::fromUtf8("Copiar Informações para outras Empresas"));
}

void frmTabCtbCop::copia() {
    DesabilitaBotoesNavegacao(this, "N");
    const QString inicial = limite(txtEmpresaInicial), final = limite(txtEmpresaFinal);
    txtEmpresaInicial->setText(inicial);
    txtEmpresaFinal->setText(final);
    if (inicial > final) {
        avisaFaixaInvertida(nullptr);
        return termina();
    }
    const QString atual = sessao().EmpresaCodigo, matricula = sessao().UsuarioMatricula;
    switch (verificaPermitidas(inicial, final)) {
    case Permitidas::Sim: break;
    case Permitidas::Nenhuma: return termina();
    case Permitidas::Encerra: return;
    }
    cmdIncluir->setEnabled(false);
    QList<QPair<QString, long>> feitas;
    bool copiou = false;
    {
        Ampulheta a;
        if (txtCodigo->text() == "CENTRODECUSTO") {
            try {
                feitas = CopiaCentros(atual, inicial, final, matricula);
                copiou = true;
            } catch (const std::exception& e) {
                if (FalhaGravacao(e)) return;
            }
        }
    }
    cmdIncluir->setEnabled(true);
    if (copiou) {
        QStringList linhas;
        for (const auto& [empresa, n] : feitas)
            linhas << QString::fromUtf8("Empresa %1: %2 Centro(s) Contábil(eis) copiado(s).").arg(empresa).arg(n);
        if (!linhas.isEmpty()) msgBox(linhas.join('\n'), MsgButtons::Ok, MsgIcon::Information);
    }
    termina();
}

} // namespace zeko::company
