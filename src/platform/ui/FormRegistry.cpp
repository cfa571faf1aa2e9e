#include "platform/ui/FormRegistry.h"

#include <QMap>

namespace zeko::ui {
namespace {

QMap<QString, FormFactory>& table() {
    static QMap<QString, FormFactory> t;
    return t;
}

} // namespace

void FormRegistry::add(const QString& name, FormFactory factory) { table().insert(name, std::move(factory)); }

bool FormRegistry::has(const QString& name) { return table().contains(name); }

QWidget* FormRegistry::create(const QString& name, QWidget* parent) {
    auto it = table().constFind(name);
    if (it == table().constEnd()) return nullptr;
    QWidget* w = (*it)(parent);
    if (w && w->objectName().isEmpty()) w->setObjectName(name);
    return w;
}

QStringList FormRegistry::names() { return table().keys(); }

} // namespace zeko::ui
