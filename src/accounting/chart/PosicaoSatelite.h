#pragma once
// The equivalence and apportionment windows open at one twelfth of the free
// screen space from the top left corner of the screen.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zeko::accounting {

inline void PosicionaNoDozeAvo(QWidget* janela) {
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect t = tela->geometry();
    const QSize s = janela->frameGeometry().size();
    janela->move(t.left() + (t.width() - s.width()) / 12, t.top() + (t.height() - s.height()) / 12);
}

} // namespace zeko::accounting
