#pragma once
// A label with the name the tests and scenarios find it by.
#include <QLabel>

namespace zeko::shell {

inline QLabel* rotulo(const QString& nome, const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

} // namespace zeko::shell
