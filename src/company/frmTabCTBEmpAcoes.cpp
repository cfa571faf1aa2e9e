// The writes and the navigation of the company register.
#include "company/frmTabCTBEmp.h"

#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "common/ui/Campos.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::company {

namespace {

long numeroErro(const std::exception& e) {
    if (auto* d = dynamic_cast<const db::DbError*>(&e)) return d->number();
    return 0;
}

} // namespace

void frmTabCTBEmp::incluir() {
    ui::DesabilitaBotoesNavegacao(this, "S");
    if (!validaCamposEmpresa()) {
        ui::HabilitaBotoesNavegacao(this, "S");
        return;
    }
    acoes(false, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        IncluiEmpresa(dadosDaTela());
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        if (numeroErro(e) == db::ErrRecordLocked) {
            ui::msgBox(MsgRegistroBloqueado, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            txtCodigo->setFocus();
            ui::HabilitaBotoesNavegacao(this, "S");
        } else {
            falhaBanco(e);
        }
        return;
    }
    QApplication::restoreOverrideCursor();
    // A new company has its accounting parameters registered at once.
    abreSatelite("frmTabPContabil");
    ui::HabilitaBotoesNavegacao(this, "S");
}

void frmTabCTBEmp::alterar() {
    ui::DesabilitaBotoesNavegacao(this, "S");
    if (!validaCamposEmpresa()) {
        ui::HabilitaBotoesNavegacao(this, "S");
        return;
    }
    acoes(false, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DadosEmpresa d = dadosDaTela();
    try {
        const QList<Alteracao> mudancas = AlteraEmpresa(d, antigos_);
        if (d.codigo == sessao().EmpresaCodigo) AtualizaSessaoEmpresa(d, mudancas);
    } catch (const std::exception& e) {
        if (numeroErro(e) != db::ErrRecordLocked) {
            QApplication::restoreOverrideCursor();
            falhaBanco(e);
            return;
        }
        QApplication::restoreOverrideCursor();
        ui::msgBox(MsgRegistroBloqueado, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    fimDaAcao();
}

void frmTabCTBEmp::excluir() {
    ui::DesabilitaBotoesNavegacao(this, "S");
    acoes(false, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ExcluiEmpresa(txtCodigo->text());
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        const long n = numeroErro(e);
        if (n == db::ErrReferential || n == db::ErrOdbcCallFailed || n == 3156) {
            ui::msgBox(QString::fromUtf8("Empresa não pode ser excluída, há registros associados a ela"),
                       ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        } else if (n == db::ErrRecordLocked) {
            ui::msgBox(MsgRegistroBloqueado, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        } else {
            falhaBanco(e);
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    fimDaAcao();
}

void frmTabCTBEmp::limpar() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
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
    QApplication::restoreOverrideCursor();
    txtCodigo->setFocus();
}

void frmTabCTBEmp::navega(bool anterior) {
    QString codigo = txtCodigo->text();
    codigo = ("00" + TiraAspas(codigo)).right(2);
    txtCodigo->setText(codigo);
    try {
        db::Recordset rs =
            anterior ? banco().snapshot("SELECT * FROM Empresa WHERE Codigo < ? ORDER BY Codigo DESC", {codigo})
                     : banco().snapshot("SELECT * FROM Empresa WHERE Codigo > ? ORDER BY Codigo", {codigo});
        if (rs.eof())
            rs = anterior ? banco().snapshot("SELECT * FROM Empresa WHERE Codigo < 'ZZ' ORDER BY Codigo DESC")
                          : banco().snapshot("SELECT * FROM Empresa WHERE Codigo > '00' ORDER BY Codigo");
        if (!rs.eof()) mostraEmpresa(rs);
    } catch (const std::exception& e) {
        falhaBanco(e);
        return;
    }
    acoes(false, false);
    txtCodigo->setFocus();
}

} // namespace zeko::company
