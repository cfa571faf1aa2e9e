/*
 * Helpers for batch windows: messages, focus handling, code proposals and the plan check. Database
 * work that fails goes to falhaFatal, which shows the error and closes the main window, so callers
 * must stop when they get the failure value back. Focus actions run through a small event filter
 * owned by the watched field.
 */
#include "accounting/batches/JanelaLote.h"

#include "common/ui/Formulario.h"

#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "platform/db/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace zeko::accounting::lote {

bool aviso(const QString& texto, QWidget* campo) { return ui::Aviso(texto, campo); }

void falhaFatal(const std::exception& e) {
    // The override cursor is taken off first, so that a wait cursor does not stay over the error
    // box.
    QApplication::restoreOverrideCursor();
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

long numeroErro(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    // Zero stands for an exception that did not come from the database.
    return d ? d->number() : 0;
}

void habilitaItemMenu(bool habilitado, const char* item) {
    // The action is searched by name under the main window; when either is absent nothing happens.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "mdiMain")
            if (auto* a = w->findChild<QAction*>(item)) a->setEnabled(habilitado);
}

void abreListaCodigos(QWidget* campo, const QString& titulo, const QString& sql, const db::Params& params) {
    ui::AbrePicker(campo, "frmGridAll", titulo, sql, params);
}

QList<ui::Campo> CamposPlanoLote() {
    using ui::TipoCampo;
    return {{.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos", .tipo = TipoCampo::Codigo, .nomeRotulo = "lblCódigoPlano"},
            {.nome = "txtDescriçãoPlano", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2},
            {.nome = "txtMoedaPlano", .rotulo = nullptr, .largura = 5, .tipo = TipoCampo::Leitura, .coluna = 3}};
}

bool propoeCodigoLote(const QString& plano, QLineEdit* campo) {
    try {
        // Running out of codes only warns and still answers true, with the field left as it was;
        // false is kept for a failed read.
        if (const std::optional<QString> codigo = ProximoCodigoLote(sessao().EmpresaCodigo, plano))
            campo->setText(*codigo);
        else
            aviso(MsgCodigosLoteEsgotados);
    } catch (const std::exception& e) {
        falhaFatal(e);
        return false;
    }
    return true;
}

namespace {
class Vigia : public QObject {
public:
    Vigia(QWidget* campo, QEvent::Type tipo, std::function<void()> f) : QObject(campo), tipo_(tipo), f_(std::move(f)) {
        // The field is the parent, so Qt deletes the watcher with it and the bare new in aoFoco
        // needs no matching delete.
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == tipo_) f_();
        // False lets the event go on to the field. The action has already run by then, before the
        // field's own focus handling.
        return false;
    }

private:
    QEvent::Type tipo_;
    std::function<void()> f_;
};
} // namespace

void aoFoco(QWidget* campo, QEvent::Type tipo, std::function<void()> f) { new Vigia(campo, tipo, std::move(f)); }

QString digitos(const QLineEdit* campo) { return ui::DigitosCampo(campo); }

void expandeDataAoSair(QLineEdit* campo) {
    aoFoco(campo, QEvent::FocusOut, [campo] {
        QString d = digitos(campo);
        // Six digits are the one length changed; an empty, partial or eight-digit date is left for
        // the later check.
        if (d.size() == 6) campo->setText(ExpandeAnoData(d));
    });
}

std::optional<PlanoLote> confirmaPlano(QLineEdit* codigo, QLineEdit* descricao, QLineEdit* moeda, QLabel* rotulo,
                                       const VerificaPlanoTipado& verifica) {
    // Cleared before the check, so a refused or failed plan never leaves the previous plan's
    // description and currency on show.
    descricao->clear();
    moeda->clear();
    QString mensagem;
    std::optional<PlanoLote> p;
    try {
        p = verifica(codigo->text(), mensagem);
    } catch (const std::exception& e) {
        falhaFatal(e);
        return std::nullopt;
    }
    if (!p) {
        aviso(mensagem, codigo);
        return std::nullopt;
    }
    // The code is written back in the form the check returned, which may differ from the typed
    // text.
    codigo->setText(p->codigo);
    descricao->setText(p->descricao);
    moeda->setText(p->moeda);
    ui::DefineCorTexto(rotulo, QColor(0xFF, 0, 0));
    return p;
}

void CamposCabecalho::ligaCabecalho(const ui::CamposMontados& campos) {
    ui::Liga(campos, &txtCódigoPlano, "txtCódigoPlano", &txtDescriçãoPlano, "txtDescriçãoPlano",
             &txtMoedaPlano, "txtMoedaPlano", &txtCódigoLote, "txtCódigoLote", &txtDescriçãoLote, "txtDescriçãoLote",
             &txtLinhas, "txtLinhas", &txtValor, "txtValor");
}

} // namespace zeko::accounting::lote
