// "Copiar Códigos de Grupos Serviços para NFS-e": the service groups of the
// municipality the group register shows go to another municipality, each code
// the destination lacks; the codes it has keep their own description there.
// The group register stays disabled while this window is open.
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/finance/CodigosServico.h"
#include "registers/finance/CodigosServicoJanela.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace zeko::ui;
namespace sv = servicos;

// Copies one municipality's service groups to another. The origin is taken once from the calling
// window and cannot be edited; the user fills in the destination, whose two checks run on Enter
// and again when the copy starts. copia then validates, hands both places to sv::CopiaGrupos and
// gives the buttons back. validando_ separates the two uses of the checks: under Enter they move
// the focus, during validation they leave it alone.
const QColor Vermelho(Qt::red);

class frmTabCodRecGrpCop : public FormBase {
public:
    // The parent is also the calling window, from which satelite_ reads the origin. It must
    // therefore own fields with the object names txtCódigo and txtMunicipio.
    explicit frmTabCodRecGrpCop(QWidget* parent = nullptr) : FormBase(parent), satelite_(this, parent) {
        setObjectName("frmTabCodRecGrpCop");
        setWindowTitle(u("Copiar Códigos de Grupos Serviços para NFS-e"));
        auto* lay = new QGridLayout(this);
        lay->addWidget(CriaRotulo(this, "lblCampos", "Origem"), 0, 0, 1, 2);
        const CamposMontados o =
            MontaCampos(this, lay, 1,
                        {{.nome = "txtCódigo", .rotulo = "UF", .largura = 2, .nomeRotulo = "lblCódigo"},
                         {.nome = "txtMunicipio", .rotulo = "Município", .largura = 30, .nomeRotulo = "lblMunicipio"}});
        Liga(o, &txtCodigo, "txtCódigo", &txtMunicipio, "txtMunicipio");
        for (QLineEdit* e : {txtCodigo, txtMunicipio}) {
            // Read-only and without focus, the origin fields are skipped by Tab and by the mouse,
            // so the copy starts from what the caller showed.
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        lay->addWidget(CriaRotulo(this, "Label3", "Destino"), o.linha, 0, 1, 2);
        const CamposMontados d = MontaCampos(
            this, lay, o.linha + 1,
            {{.nome = "txtUFDest", .rotulo = "UF", .largura = 2, .dica = "Sigla da Unidade de Federação, F2 - Consulta UFs.", .nomeRotulo = "lblUFDest"},
             {.nome = "txtMunicipioDest", .rotulo = "Município", .largura = 30, .dica = "Descrição Abreviada do Município, F2 - Consulta Municípios na UF informada", .nomeRotulo = "lblMunicipioDest"}});
        Liga(d, &txtUFDest, "txtUFDest", &txtMunicipioDest, "txtMunicipioDest", &lblUFDest, "lblUFDest",
             &lblMunicipioDest, "lblMunicipioDest");
        auto* botoes = new QHBoxLayout;
        BarraBotoes b(this, botoes, 0, true);
        cmdIncluir = b("cmdIncluir", "&Incluir", "Copiar Códigos de Grupos Serviços para NFS-e.");
        cmdLimpar = b("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
        cmdFim = b("cmdFim", "&Fim", "Terminar a execução do programa");
        lay->addLayout(botoes, d.linha, 0, 1, 3);
        auto* comentario = new RotuloComentario(this);
        comentario->setObjectName(u("lblComentário"));
        lay->addWidget(comentario, d.linha + 1, 0, 1, 3);

        txtCodigo->setText(satelite_.textoDoChamador({u("txtCódigo")}));
        txtMunicipio->setText(satelite_.textoDoChamador({"txtMunicipio"}));
        aoEnter(txtUFDest, [this] { return verificaEstado(); });
        aoEnter(txtMunicipioDest, [this] { return verificaMunicipio(); });
        aoF2(txtUFDest, [this] { sv::ConsultaEstados(txtUFDest); });
        aoF2(txtMunicipioDest, [this] { sv::ConsultaMunicipios(txtMunicipioDest, txtUFDest); });
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            const QColor normal = palette().color(QPalette::ButtonText);
            // A municipality belongs to its state, so returning to the state unmarks both labels.
            if (agora == txtUFDest) {
                DefineCorTexto(lblUFDest, normal);
                DefineCorTexto(lblMunicipioDest, normal);
            } else if (agora == txtMunicipioDest) {
                DefineCorTexto(lblMunicipioDest, normal);
            }
        });
        connect(cmdIncluir, &QPushButton::clicked, this, [this] { copia(); });
        // The origin stays. cmdIncluir is enabled again here because copia can return after a
        // failed write with the button still disabled.
        connect(cmdLimpar, &QPushButton::clicked, this, [this] {
            txtUFDest->clear();
            txtMunicipioDest->clear();
            cmdIncluir->setEnabled(true);
            txtUFDest->setFocus();
        });
        connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    }

private:
    bool verificaEstado() {
        if (!sv::ConfereEstado(txtUFDest)) return false;
        DefineCorTexto(lblUFDest, Vermelho);
        if (!validando_) txtMunicipioDest->setFocus();
        return true;
    }

    // The button takes the focus only while it is enabled, as a disabled widget cannot receive it.
    bool verificaMunicipio() {
        if (!sv::ConfereMunicipio(txtUFDest, txtMunicipioDest)) return false;
        DefineCorTexto(lblMunicipioDest, Vermelho);
        if (!validando_ && cmdIncluir->isEnabled()) cmdIncluir->setFocus();
        return true;
    }

    // validando_ is cleared before the first return, so a failed check does not leave Enter unable
    // to move the focus. State and municipality are compared as one joined text: two
    // municipalities of the same name in different states differ in the first part and pass, while
    // the same pair on both sides is refused.
    bool valida() {
        validando_ = true;
        const bool ok = verificaEstado() && verificaMunicipio();
        validando_ = false;
        if (!ok) return false;
        if (txtUFDest->text() + AjustaLargura(txtMunicipioDest->text(), sv::LarguraCidade) ==
            AjustaLargura(txtCodigo->text(), sv::LarguraEstado) + AjustaLargura(txtMunicipio->text(), sv::LarguraCidade))
            return Aviso(u("Origem igual a destino, verifique e corrija"), txtMunicipioDest);
        return true;
    }

    // Message boxes and the copy itself may give the window time to close, so guarda.fechada() is
    // asked before the widgets are touched again. cmdIncluir is off during the copy, which keeps a
    // second click from starting another one.
    void copia() {
        GuardaJanela guarda(this);
        DesabilitaBotoesNavegacao(this, "N");
        if (valida()) {
            cmdIncluir->setEnabled(false);
            try {
                // Declared inside the try block, it is destroyed by stack unwinding before the
                // handler runs, so it is already gone when FalhaGravacao deals with the error.
                Ampulheta a;
                sv::CopiaGrupos(AjustaLargura(txtCodigo->text(), sv::LarguraEstado), txtMunicipio->text(),
                                txtUFDest->text(), txtMunicipioDest->text());
            } catch (const std::exception& e) {
                if (FalhaGravacao(e)) return;
            }
            if (guarda.fechada()) return;
            cmdIncluir->setEnabled(true);
        }
        if (guarda.fechada()) return;
        HabilitaBotoesNavegacao(this, "N");
        cmdFim->setFocus();
    }

    // Initialised in the constructor's initialiser list, since the constructor body already reads
    // the origin through it.
    Satelite satelite_;
    QLineEdit *txtCodigo, *txtMunicipio, *txtUFDest, *txtMunicipioDest;
    QLabel *lblUFDest, *lblMunicipioDest;
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;
    bool validando_ = false;
};

// The name must stay equal to the one that the group register's copia passes to Satelite::abre.
const RegisterForm<frmTabCodRecGrpCop> registra("frmTabCodRecGrpCop");

} // namespace
} // namespace zeko::registers
