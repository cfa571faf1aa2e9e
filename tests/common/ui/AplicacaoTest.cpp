// An exception no handler caught on its way back to the event loop: the
// standard box, and the program and its windows go on.
#include "common/ui/Aplicacao.h"
#include "support/SessaoTeste.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zeko;

namespace {

class Falha : public QWidget {
protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("Valor de coluna inválido");
        return QWidget::event(e);
    }
};

class AplicacaoTest : public test::SessaoTeste {};

} // namespace

TEST_F(AplicacaoTest, ErroQueChegaAoLacoMostraACaixaEOProgramaSegue) {
    ASSERT_TRUE(dynamic_cast<ui::Aplicacao*>(QCoreApplication::instance()));
    QPointer<Falha> janela(new Falha);
    janela->show();
    QCoreApplication::postEvent(janela, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(janela, QEvent::User);
    ASSERT_TRUE(janela);
    EXPECT_TRUE(janela->isVisible());
    const QStringList t = textos();
    ASSERT_EQ(t.size(), 1);
    EXPECT_TRUE(t[0].contains(QString::fromUtf8("Valor de coluna inválido"))) << t[0].toStdString();
    // A timer's handler alike.
    bool seguiu = false;
    QTimer::singleShot(0, janela, [] { throw std::runtime_error("outra falha"); });
    QTimer::singleShot(5, janela, [&seguiu] { seguiu = true; });
    QElapsedTimer relogio;
    relogio.start();
    while (!seguiu && relogio.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(seguiu);
    EXPECT_EQ(textos().size(), 1);
    delete janela;
}
