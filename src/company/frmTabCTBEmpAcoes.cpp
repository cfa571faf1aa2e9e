// The writes and the navigation of the company register: the frame runs them,
// these are the company's parts.
#include "company/frmTabCTBEmp.h"

#include "common/Sessao.h"
#include "common/ui/Formulario.h"
#include "company/DependentesEmpresa.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::company {

using namespace zeko::ui;

void frmTabCTBEmp::preparaGravacao(Operacao) { acoes(false, false); }

void frmTabCTBEmp::escreve(Operacao op) {
    switch (op) {
    case Operacao::Inclusao: IncluiEmpresa(dadosDaTela()); break;
    case Operacao::Alteracao: mudancas_ = AlteraEmpresa(dadosDaTela(), antigos_); break;
    case Operacao::Exclusao:
        retida_ = RegistrosQueRetemEmpresa(txtCodigo->text());
        ExcluiEmpresa(txtCodigo->text());
        break;
    }
}

void frmTabCTBEmp::aposGravar(Operacao op, bool gravou) {
    if (op == Operacao::Inclusao && gravou) {
        // A new company has its accounting parameters registered at once.
        Satelite::abre("frmTabPContabil", this);
        return;
    }
    if (op == Operacao::Alteracao && gravou && txtCodigo->text() == sessao().EmpresaCodigo)
        AtualizaSessaoEmpresa(dadosDaTela(), mudancas_);
    txtCodigo->setFocus();
}

// The refusal names the tables that still hold the company's rows.
QString frmTabCTBEmp::msgExclusaoRecusada() const {
    const QString m = FrmCadastro::msgExclusaoRecusada();
    return retida_.isEmpty() ? m : m + "\n" + QString::fromUtf8("Registros em: ") + retida_.join(", ") + ".";
}

void frmTabCTBEmp::limpa() {
    Ampulheta a;
    acoes(false, false);
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    txtEstado->setCurrentIndex(-1);
    txtTipoEmpresaInicial->setCurrentIndex(-1);
    txtEndCobranca->setText("00");
    txtEndPgto->setText("00");
    txtCodigoEmpresaInicial->setText("00000");
    lblNomeCadastro->clear();
    marcaRotuloCodigo(false);
    pais_.clear();
    esqueceCarregada();
    txtCodigo->setFocus();
}

QString frmTabCTBEmp::chaveNavegacao() {
    return ui::CodigoDoCampo<codigo::Empresa>(txtCodigo).texto();
}

void frmTabCTBEmp::mostraLinha(const db::Recordset& rs) { mostraEmpresa(rs); }

void frmTabCTBEmp::aposNavegar() {
    acoes(false, false);
    txtCodigo->setFocus();
}

void frmTabCTBEmp::mostraAtual() {
    try {
        db::Recordset rs = banco().snapshot("SELECT * FROM Empresa WHERE Codigo = ?", {txtCodigo->text()});
        if (rs.eof()) return;
        mostraEmpresa(rs);
        guardaCarregada();
    } catch (const std::exception& e) {
        falhaBanco(e);
    }
}

} // namespace zeko::company
