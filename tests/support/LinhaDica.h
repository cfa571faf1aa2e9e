#pragma once
// The hint line of a window keeps its place and the window its size whatever
// the hint says; the text stays whole (it is only shown elided).
#include <QLabel>
#include <QLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace zeko::test {

inline void ConfereLinhaDica(QWidget* janela) {
    auto* dica = janela->findChild<QLabel*>(QString::fromUtf8("lblComentário"));
    ASSERT_TRUE(dica);
    janela->layout()->activate();
    const QSize antes = janela->sizeHint();
    const QRect lugar = dica->geometry();
    const QString longa = QString("Informe ").repeated(60);
    dica->setText(longa);
    janela->layout()->activate();
    EXPECT_EQ(janela->sizeHint(), antes);
    EXPECT_EQ(dica->geometry(), lugar);
    EXPECT_EQ(dica->text(), longa);
}

} // namespace zeko::test
