#include "company/CamposParametros.h"

#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/DbError.h"
#include "pickers/frmCalendar.h"
#include "common/Textos.h"
#include "common/ui/FormBase.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <memory>

namespace zeko::company {

Ampulheta::Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Ampulheta::~Ampulheta() { QApplication::restoreOverrideCursor(); }

QString Ajusta(const QString& texto, int largura) { return texto.leftJustified(largura, ' ', true); }

QString ZerosEsquerda(const QString& texto, int largura) { return (QString(largura, '0') + texto).right(largura); }

QString DigitosCampo(const QLineEdit* campo) { return SoDigitos(campo->text()); }

QDate LeDataDigitada(const QString& digitos) {
    QString d = digitos.trimmed();
    ExpandeAnoData(d);
    if (d.size() != 8 || SoDigitos(d) != d) return {};
    return QDate(d.mid(4, 4).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
}

QString DataDigitos(const QDate& data) { return data.isValid() ? data.toString("ddMMyyyy") : QString(); }

QString DataBarras(const QDate& data) { return data.isValid() ? data.toString("dd/MM/yyyy") : QString(); }

QDate HojeServidor() { return ObtemDataHoraServidor().date(); }

QString LegendaJanela(const QString& titulo) {
    return titulo + " - " + sessao().UsuarioMatricula.trimmed() + " (" + sessao().EmpresaNomeAbrev + ") - " +
           ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss");
}

void FocaPrimeiroHabilitado(QWidget* janela, const QStringList& botoes) {
    for (const QString& nome : botoes) {
        auto* b = janela->findChild<QAbstractButton*>(nome);
        if (b && b->isEnabled()) {
            b->setFocus();
            return;
        }
    }
}

void FocaPrimeiroHabilitado(std::initializer_list<QAbstractButton*> botoes) {
    for (QAbstractButton* b : botoes)
        if (b->isEnabled()) {
            b->setFocus();
            return;
        }
}

bool Aviso(const QString& texto, QWidget* campo) {
    ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    if (campo) campo->setFocus();
    return false;
}

void EscolheData(QLineEdit* campo) {
    if (DigitosCampo(campo).isEmpty()) campo->setText(DataDigitos(HojeServidor()));
    const QDate atual = LeDataDigitada(DigitosCampo(campo));
    QDate escolhida = atual;
    if (atual.isValid() && pickers::frmCalendar::GetDate(escolhida)) campo->setText(DataDigitos(escolhida));
    campo->setFocus();
}

void AbreConsultaCodigos(const QString& titulo, const QString& sql) {
    if (!ui::FormRegistry::has("frmGridAll")) return;
    sessao().ConsultaTitulo = titulo;
    sessao().ConsultaSql = sql;
    sessao().ConsultaParametros = {};
    QWidget* w = ui::FormRegistry::create("frmGridAll");
    auto* picker = qobject_cast<ui::FormBase*>(w);
    if (!picker) {
        delete w;
        return;
    }
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->exibeModal();
}

bool FalhaLeitura(const std::exception& e) {
    if (auto* d = dynamic_cast<const db::DbError*>(&e); d && d->number() == db::ErrNoCurrentRecord) return false;
    MostraErro(e);
    DescarregaJanelaPrincipal();
    return true;
}

bool FalhaGravacao(const std::exception& e) {
    MostraErroGravacao(e);
    if (auto* d = dynamic_cast<const db::DbError*>(&e); d && d->number() == db::ErrRecordLocked) return false;
    DescarregaJanelaPrincipal();
    return true;
}

} // namespace zeko::company
