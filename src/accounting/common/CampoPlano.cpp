/*
 * Checks a typed plan code against a company's plans and shows the plan's description and currency
 * beside the field. PlanoRecusado does the reading and answers with a refusal text. VerificaPlano
 * turns that text, or a thrown read failure, into one of three outcomes, and ConferePlano and
 * CampoPlano::confere each add their own reaction on the window. The remaining functions open the
 * pickers behind F2 and assemble the process windows' plan field from controls that are already
 * built.
 */
#include "accounting/common/CampoPlano.h"

#include "accounting/common/PlanoDeEmpresa.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Picker.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zeko::accounting {

QString PlanoRecusado(const CampoPlano& plano) {
    // Emptied before any test, so a refusal or a thrown read leaves no earlier plan's texts beside
    // the new code.
    if (plano.descricao) plano.descricao->clear();
    if (plano.moeda) plano.moeda->clear();
    QLineEdit* campo = plano.codigo;
    if (campo->text().trimmed().isEmpty()) return QString::fromUtf8("Código inválido, não pode estar em branco.");
    const codigo::Plano codigo = ui::CodigoDoCampo<codigo::Plano>(campo);
    QString descricao, moeda;
    const QString empresa = plano.empresa.isEmpty() ? sessao().EmpresaCodigo : plano.empresa;
    // An empty answer means accepted, so `naoCadastrado` must hold a text: left empty, an unknown
    // plan would pass as Aceito.
    if (!PlanoDeEmpresa(empresa).le(codigo.texto(), &descricao, &moeda)) return plano.naoCadastrado;
    if (plano.descricao) plano.descricao->setText(descricao);
    if (plano.moeda) plano.moeda->setText(moeda);
    return QString();
}

PlanoConferido VerificaPlano(const CampoPlano& plano, const std::function<void(const QString&)>& falha,
                             const std::function<bool(const std::exception&)>& erro) {
    QString recusa;
    try {
        recusa = PlanoRecusado(plano);
    } catch (const std::exception& e) {
        // A true answer returns without calling `falha`; a false one turns the failure into the
        // plan-not-found refusal, which `falha` then shows.
        if (erro ? erro(e) : ui::FalhaLeitura(e)) return PlanoConferido::Falhou;
        recusa = plano.naoCadastrado;
    }
    if (recusa.isEmpty()) return PlanoConferido::Aceito;
    falha(recusa);
    return PlanoConferido::Recusado;
}

PlanoConferido ConferePlano(const CampoPlano& plano, bool& invalido,
                            const std::function<void(const QString&)>& falha) {
    invalido = false;
    const PlanoConferido lido = VerificaPlano(plano, falha);
    if (lido != PlanoConferido::Aceito) {
        // Set for a failed read as well, although `falha` has not run then; the returned outcome
        // tells the two cases apart.
        invalido = true;
        return lido;
    }
    if (plano.rotulo) ui::DefineCorTexto(plano.rotulo, Qt::red);
    if (plano.proximo) plano.proximo->setFocus();
    return lido;
}

PlanoConferido CampoPlano::confere(const std::function<bool(const std::exception&)>& erro) const {
    const PlanoConferido lido = VerificaPlano(
        *this,
        [this](const QString& recusa) {
            ui::msgBox(recusa, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            codigo->setFocus();
        },
        erro);
    if (lido == PlanoConferido::Aceito && rotulo) ui::DefineCorTexto(rotulo, CorCampoAceito);
    return lido;
}

void CampoPlano::limpa() const {
    // Taken from the parent's palette because an accepted plan repaints the label itself; a label
    // given here therefore needs a parent widget.
    if (rotulo) ui::DefineCorTexto(rotulo, rotulo->parentWidget()->palette().color(QPalette::ButtonText));
    codigo->clear();
    if (descricao) descricao->clear();
    if (moeda) moeda->clear();
}

void AbreBuscaPlanos(QWidget* campo, const QString& titulo, const QString& empresa) {
    ui::AbrePicker(campo, "frmGridAll", titulo, PlanoDeEmpresa::BuscaPlanos,
                   {empresa.isEmpty() ? sessao().EmpresaCodigo : empresa});
}

void LigaBuscaPlanos(ui::FormBase* janela, QLineEdit* campo, const QString& titulo) {
    // The title is copied because the handler outlives this call. With no company passed on, the
    // session's is read at each F2 rather than when the window is built.
    janela->aoF2(campo, [titulo, campo] { AbreBuscaPlanos(campo, titulo); });
}

void LigaBuscaCodigosDemonstracao(ui::FormBase* janela, QLineEdit* campo, QLineEdit* plano) {
    // The plan is read when F2 is pressed, so the list follows what that field holds at that
    // moment.
    janela->aoF2(campo, [campo, plano] {
        ui::AbrePicker(campo, "frmGridAll",
                       {.titulo = QString::fromUtf8("Selecione um Código"),
                        .sql = "SELECT DISTINCT CODIGO AS Codigo, TITULO AS Nome FROM CCRegDemostra WHERE CodigoEmp = ? "
                               "AND CodigoPlano = ? ORDER BY 1",
                        .parametros = {sessao().EmpresaCodigo, plano->text()},
                        .ordemTexto = true});
    });
}

PlanoProcesso LigaPlanoProcesso(ui::FormBase* janela, const ui::CamposMontados& campos, QGridLayout* lay, int linha,
                                bool pintaRotulo) {
    PlanoProcesso p;
    p.codigo = campos.texto(CampoCodigoPlano.nome);
    p.naoCadastrado = MsgPlanoNaoCadastrado;
    // Left null otherwise, which makes `confere` and `limpa` leave the label's colour alone.
    if (pintaRotulo) p.rotulo = campos.rotulo(CampoCodigoPlano.nomeRotulo);
    p.descricao = ui::CriaRotulo(janela, "txtDescriçãoPlano");
    p.moeda = ui::CriaRotulo(janela, "txtMoedaPlano");
    if (lay) {
        lay->addWidget(p.descricao, linha, 2, 1, 2);
        lay->addWidget(p.moeda, linha, 4);
    }
    return p;
}

} // namespace zeko::accounting
