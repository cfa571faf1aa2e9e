#pragma once
// What the equivalence and apportionment windows, satellites of the account
// register, share: where they open and the account they work on.
#include "accounting/chart/Equivalencias.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Satelite.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zeko::accounting {

// One twelfth of the free screen space from the top left corner of the screen.
inline void PosicionaNoDozeAvo(QWidget* janela) {
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect t = tela->geometry();
    const QSize s = janela->frameGeometry().size();
    janela->move(t.left() + (t.width() - s.width()) / 12, t.top() + (t.height() - s.height()) / 12);
}

// At the first showing only: the window at one twelfth and the focus on `foco`.
inline void PosicionaSatelite(QWidget* janela, bool& posicionada, QWidget* foco) {
    if (posicionada) return;
    posicionada = true;
    PosicionaNoDozeAvo(janela);
    foco->setFocus();
}

// The account register's plan and account, read at every use (the register
// stays disabled while its satellite is open).
inline ContaOrigem ContaDoRegistro(const ui::Satelite& satelite) {
    return {sessao().EmpresaCodigo, ChaveDaColuna(satelite.textoDoChamador({QString::fromUtf8("txtCódigoPlano")}), 3),
            ChaveDaColuna(satelite.textoDoChamador({QString::fromUtf8("txtCódigoConta")}), 10)};
}

// The frame of those windows: the account register, which opened the window,
// stays disabled while it is open; the window opens at one twelfth with the
// focus on the field `focoInicial` names.
class SateliteConta : public ui::FrmCadastro {
public:
    explicit SateliteConta(QWidget* parent) : FrmCadastro(parent), satelite_(new ui::Satelite(this, parent)) {}

protected:
    ContaOrigem origem() const { return ContaDoRegistro(*satelite_); }
    void focoInicial(QWidget* foco) { foco_ = foco; }
    void showEvent(QShowEvent* evento) override {
        FrmCadastro::showEvent(evento);
        if (foco_) PosicionaSatelite(this, posicionada_, foco_);
    }

private:
    ui::Satelite* satelite_;
    QWidget* foco_ = nullptr;
    bool posicionada_ = false;
};

} // namespace zeko::accounting
