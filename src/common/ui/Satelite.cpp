#include "common/ui/Satelite.h"
#include "common/ui/PosicaoSatelite.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Resolucao.h"
#include "platform/ui/FormRegistry.h"

#include "common/ui/Cadastro.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace zeko::ui {
namespace {
QPointer<FormBase>& proximoChamador() {
    static QPointer<FormBase> c;
    return c;
}
} // namespace

QWidget* Satelite::abre(const QString& nome, FormBase* chamador) {
    Ampulheta a;
    proximoChamador() = chamador;
    QWidget* w = FormRegistry::create(nome);
    proximoChamador() = nullptr;
    if (!w) return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QApplication::setActiveWindow(w);
    return w;
}

Satelite::Satelite(FormBase* janela, QWidget* parent) : QObject(janela), janela_(janela) {
    FormBase* chamador = proximoChamador() ? proximoChamador().data() : nullptr;
    if (!chamador && parent) chamador = FormBase::formDe(parent);
    if (!chamador) chamador = FormBase::ativa();
    if (chamador && chamador != janela) chamador_ = chamador;
    // A satellite is a window of its own even when its opener is given as parent.
    if (parent) janela->setWindowFlag(Qt::Window, true);
    if (chamador_) chamador_->setEnabled(false);
    janela->installEventFilter(this);
}

Satelite::~Satelite() { liberaChamador(); }

QString Satelite::textoDoChamador(const QStringList& nomes) const {
    if (!chamador_) return {};
    for (const QString& nome : nomes)
        if (auto* e = chamador_->findChild<QLineEdit*>(nome)) return e->text();
    return {};
}

void Satelite::mostraEmpresaDoChamador(QLineEdit* codigo, QLineEdit* nome) const {
    codigo->setText(textoDoChamador({QString::fromUtf8("txtCódigo"), "txtCodigo"}).left(2));
    nome->setText(textoDoChamador({"txtNome"}));
}

bool Satelite::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == janela_) {
        if (evento->type() == QEvent::Show && !posicionada_ && chamador_) {
            posicionada_ = true;
            PosicionaSobreChamador(janela_, chamador_);
        } else if (evento->type() == QEvent::Hide && !evento->spontaneous()) {
            // Closed by any means (a minimised window is hidden spontaneously).
            liberaChamador();
        }
    }
    return QObject::eventFilter(alvo, evento);
}

void PosicionaSobreChamador(QWidget* janela, const QWidget* chamador) {
    const double tpp = FlexGrid::twipsPerPixel();
    const QWidget* base = chamador->window();
    for (const QWidget* p = chamador; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(p)) {
            base = p;
            break;
        }
    const QPoint canto = base->isWindow() ? base->frameGeometry().topLeft() : base->mapToGlobal(QPoint(0, 0));
    janela->move(canto + QPoint(int(200 / tpp), int(300 / tpp)));
    CabeNoEspaco(janela);
}

void Satelite::liberaChamador() {
    if (!chamador_) return;
    QWidget* c = chamador_.data();
    chamador_.clear();
    c->setEnabled(true);
    if (c->isVisible()) {
        c->activateWindow();
        QApplication::setActiveWindow(c->window());
    }
}

EmpresaSatelite CriaEmpresaSatelite(QWidget* janela, QGridLayout* lay, int colunasNome) {
    lay->addWidget(new QLabel("Empresa", janela), 0, 0);
    EmpresaSatelite e;
    e.txtCodigo = new QLineEdit(janela);
    e.txtCodigo->setObjectName(QString::fromUtf8("txtCódigo"));
    e.txtNome = new QLineEdit(janela);
    e.txtNome->setObjectName("txtNome");
    lay->addWidget(e.txtCodigo, 0, 1);
    lay->addWidget(e.txtNome, 0, 2, 1, colunasNome);
    for (QLineEdit* c : {e.txtCodigo, e.txtNome}) {
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

} // namespace zeko::ui
