/*
 * Checks the plan code typed in a process window against PLANO and shows the plan's description
 * and currency, or says why it is refused. LigaPlanoProcesso gathers the field and labels into a
 * PlanoProcesso and has to run first; confere and limpa then work through those pointers.
 */
#include "accounting/closing/PlanoDigitado.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "platform/ui/Messages.h"
#include "platform/db/Database.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zeko::accounting {

QString ConferePlanoDigitado(QLineEdit* codigo, QLabel* descricao, QLabel* moeda) {
    descricao->clear();
    moeda->clear();
    if (codigo->text().trimmed().isEmpty()) return QString::fromUtf8("Código inválido, não pode estar em branco.");
    // The key form (quotes out, width 3) goes back into the field because the query below, and the
    // windows later, read the code from there.
    codigo->setText(PreencheChave(SemAspas(codigo->text()), 3));
    db::Recordset rs = banco().snapshot("SELECT Descricao, Moeda FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? ",
                                        {sessao().EmpresaCodigo, codigo->text()});
    if (rs.eof()) return MsgPlanoNaoCadastrado;
    descricao->setText(rs.field(0).toString());
    moeda->setText(rs.field(1).toString());
    return QString();
}

PlanoConferido PlanoProcesso::confere(const std::function<bool(const std::exception&)>& falha) const {
    QString recusa;
    try {
        recusa = ConferePlanoDigitado(codigo, descricao, moeda);
    } catch (const std::exception& e) {
        // A handler that returns true has dealt with the error, and no box follows here; false
        // turns the failure into the refusal of an unregistered plan.
        if (falha(e)) return PlanoConferido::Falhou;
        recusa = MsgPlanoNaoCadastrado;
    }
    if (!recusa.isEmpty()) {
        ui::msgBox(recusa, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        codigo->setFocus();
        return PlanoConferido::Recusado;
    }
    // Null unless LigaPlanoProcesso was called with pintaRotulo.
    if (rotulo) ui::DefineCorTexto(rotulo, CorCampoAceito);
    return PlanoConferido::Aceito;
}

void PlanoProcesso::limpa() const {
    if (rotulo) ui::DefineCorTexto(rotulo, janela->palette().color(QPalette::ButtonText));
    codigo->clear();
    descricao->clear();
    moeda->clear();
}

PlanoProcesso LigaPlanoProcesso(ui::FormBase* janela, const ui::CamposMontados& campos, QGridLayout* lay, int linha,
                                bool pintaRotulo) {
    PlanoProcesso p;
    p.janela = janela;
    p.codigo = campos.texto(CampoCodigoPlano.nome);
    if (pintaRotulo) p.rotulo = campos.rotulo(CampoCodigoPlano.nomeRotulo);
    p.descricao = ui::CriaRotulo(janela, "txtDescriçãoPlano");
    p.moeda = ui::CriaRotulo(janela, "txtMoedaPlano");
    // Without a layout the two labels are only created, and the caller places them.
    if (lay) {
        lay->addWidget(p.descricao, linha, 2, 1, 2);
        lay->addWidget(p.moeda, linha, 4);
    }
    return p;
}

} // namespace zeko::accounting
