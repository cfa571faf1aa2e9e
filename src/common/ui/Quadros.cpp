#include "common/ui/Quadros.h"

#include "common/ui/FormBase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

namespace zeko::ui {

QGridLayout* CriaQuadro(QWidget* janela, QGridLayout* lay, int linha, int coluna, int colunas, const char* nome,
                        const char* titulo) {
    auto* q = new QGroupBox(QString::fromUtf8(titulo), janela);
    q->setObjectName(QString::fromUtf8(nome));
    lay->addWidget(q, linha, coluna, 1, colunas);
    return new QGridLayout(q);
}

QCheckBox* CriaCaixa(FormBase* janela, const char* nome, const char* legenda, const char* dica) {
    auto* c = new QCheckBox(QString::fromUtf8(legenda), janela);
    c->setObjectName(QString::fromUtf8(nome));
    if (*dica) janela->setDica(c, QString::fromUtf8(dica));
    return c;
}

QCheckBox* CriaCaixa(FormBase* janela, QGridLayout* lay, int linha, const char* nome, const char* legenda,
                     const char* dica, int colunas) {
    QCheckBox* c = CriaCaixa(janela, nome, legenda, dica);
    lay->addWidget(c, linha, 0, 1, colunas);
    return c;
}

void OrdemTab(const QList<QWidget*>& controles) {
    for (int i = 1; i < controles.size(); ++i) QWidget::setTabOrder(controles[i - 1], controles[i]);
}

void MoveAoCanto(QWidget* janela) {
    QWidget* w = janela->parentWidget() && janela->parentWidget()->inherits("QMdiSubWindow") ? janela->parentWidget()
                                                                                             : janela;
    w->move(0, 0);
}

} // namespace zeko::ui
