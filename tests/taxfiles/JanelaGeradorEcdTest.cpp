// The accounting book window of every layout, as it is drawn: each visible
// control in a place of its own.
#include "platform/ui/FormRegistry.h"
#include "support/EmpresaSpedTeste.h"
#include "taxfiles/LeiautesEcd.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace zeko::taxfiles {
namespace {

class GeradorEcdJanela : public test::EmpresaSpedTeste {};

std::string nome(const QWidget* w) {
    const auto* rotulo = qobject_cast<const QLabel*>(w);
    return (w->objectName().isEmpty() && rotulo ? rotulo->text() : w->objectName()).toStdString();
}

// The inputs one layout lacks share their cells with those another layout
// has: a hidden one must take its label with it.
TEST_F(GeradorEcdJanela, NoTwoVisibleControlsShareAPlace) {
    for (int numero : LeiautesEcd()) {
        SCOPED_TRACE(numero);
        std::unique_ptr<QWidget> janela(ui::FormRegistry::create(LeiauteEcdNumero(numero).janela));
        ASSERT_TRUE(janela);
        janela->show();
        QApplication::processEvents();
        QList<QWidget*> vistos;
        for (QWidget* w : janela->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && !w->geometry().isEmpty()) vistos << w;
        for (qsizetype i = 0; i < vistos.size(); ++i)
            for (qsizetype j = i + 1; j < vistos.size(); ++j)
                EXPECT_FALSE(vistos[i]->geometry().intersects(vistos[j]->geometry()))
                    << nome(vistos[i]) << " / " << nome(vistos[j]);
    }
}

} // namespace
} // namespace zeko::taxfiles
