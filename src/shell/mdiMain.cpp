#include "shell/mdiMain.h"

#include "common/Sessao.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/Estacao.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QTimer>

namespace zeko::shell {

mdiMain::mdiMain(const QString& modulo, QWidget* parent) : QMainWindow(parent), modulo_(modulo) {
    setObjectName("mdiMain");
    const QString programa = modulo == ModuloTab ? "ZekoTab - Tabelas" : "ZekoCtb - Contabilidade";
    setWindowTitle(programa + " - " + sessao().EmpresaCodigo + " " + sessao().EmpresaNomeAbrev);
    auto* area = new QMdiArea(this);
    area->setObjectName("mdiArea");
    setCentralWidget(area);
    resize(1024, 768);
}

void mdiMain::registra() {
    if (encerrando_) return;
    if (!RegistraEstacao(modulo_, ObtemIpEstacao())) {
        encerrando_ = true;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void mdiMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    registra();
}

void mdiMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) registra();
}

void mdiMain::closeEvent(QCloseEvent* e) {
    encerrando_ = true;
    if (sessao().BancoDados) RemoveEstacao(modulo_);
    e->accept();
}

} // namespace zeko::shell
