#include "pickers/PreencheNoFoco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using zeko::pickers::PreencheNoFoco;

// A picker's list fills at the first focus of its button; a failed fill is
// tried again when the user moves to the button, never when the window only
// gets the focus back after a box.
TEST(PreencheNoFoco, FillsOnFocusAndRetriesOnlyWhenTheUserMoves) {
    struct Passo {
        QEvent::Type tipo;
        Qt::FocusReason razao;
        bool falha;      // the fill leaves the list pending
        int preenchidas; // fills so far
    };
    const Passo passos[] = {
        {QEvent::FocusIn, Qt::ActiveWindowFocusReason, true, 1}, // the first focus, however it came
        {QEvent::FocusIn, Qt::ActiveWindowFocusReason, true, 1}, // back after the error box
        {QEvent::FocusOut, Qt::TabFocusReason, true, 1},
        {QEvent::FocusIn, Qt::TabFocusReason, false, 2}, // the user moves to it
        {QEvent::FocusIn, Qt::TabFocusReason, false, 2}, // filled: nothing more
        {QEvent::FocusIn, Qt::MouseFocusReason, false, 2},
    };
    QPushButton botao;
    bool pendente = true;
    int preenchidas = 0;
    bool falha = true;
    const auto preenche = [&] {
        ++preenchidas;
        pendente = falha;
    };
    new PreencheNoFoco(&botao, &pendente, preenche);
    int i = 0;
    for (const Passo& p : passos) {
        falha = p.falha;
        QFocusEvent e(p.tipo, p.razao);
        QApplication::sendEvent(&botao, &e);
        EXPECT_EQ(preenchidas, p.preenchidas) << "passo " << i++;
    }
}
