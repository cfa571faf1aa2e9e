// "Copiar Informações para outras Empresas" of the registers program: the
// current company's rows of the copy key in `txtCódigo` go to every other
// company of the range that the user may open, only those a target lacks.
// Opened by the register of the key (`ui::AbreCopiador`), which stays disabled
// until the copier closes.
#include "common/Formatacao.h"
#include "common/Permissao.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/JanelaCopiaEmpresas.h"
#include "common/ui/Satelite.h"
#include "platform/ui/FormRegistry.h"
#include "registers/copy/CopiaEmpresas.h"
#include "common/MostraErro.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace zeko::ui;

// The party types a user may be allowed to work with.
const char* const TiposEmpresa[] = {"C", "F", "R", "T", "O"};

class frmTabTabCop : public JanelaCopiaEmpresas {
public:
    explicit frmTabTabCop(QWidget* parent = nullptr) : JanelaCopiaEmpresas("frmTabTabCop", parent) {
        new Satelite(this, parent);
        setWindowTitle(LegendaJanela(QString::fromUtf8("Copiar Informações para outras Empresas")));
        cmdIncluir->setEnabled(true);
    }

    void copia() override {
        const std::optional<QDate> hoje = iniciaCopia();
        if (!hoje) return;
        ValoresCopia v;
        v.origem = sessao().EmpresaCodigo;
        v.usuario = sessao().UsuarioMatricula;
        v.data = *hoje;
        cmdIncluir->setEnabled(false);
        // An unknown key copies nothing.
        if (const ChaveCopia* chave = ProcuraChaveCopia(txtCodigo->text())) {
            Ampulheta a;
            try {
                for (const char* t : TiposEmpresa)
                    if (Mostrado(PermiteTipoEmpresa(v.usuario, t))) v.tipos << t;
                CopiaParaEmpresas(*chave,
                                  EmpresasPermitidas(v.origem, txtEmpresaInicial->text(), txtEmpresaFinal->text(), v.usuario),
                                  v);
            } catch (const std::exception& e) {
                // A locked row stops the copy: the failed target keeps nothing,
                // the ones before it keep theirs, and a new press resumes.
                if (FalhaGravacao(e)) return;
            }
        }
        cmdIncluir->setEnabled(true);
        termina();
    }
};

const RegisterForm<frmTabTabCop> registraTabCop("frmTabTabCop");

} // namespace
} // namespace zeko::registers
