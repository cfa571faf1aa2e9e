/*
 * Keeps the window factories by name and builds or opens windows from them; an installed opener
 * takes over open() entirely, the factory lookup included.
 */
#include "platform/ui/FormRegistry.h"

#include <QMap>

namespace zeko::ui {
namespace {

QMap<QString, FormFactory>& table() {
    // Built on first use, since RegisterForm objects in other source files add to it during static
    // initialization, in no fixed order.
    static QMap<QString, FormFactory> t;
    return t;
}

std::function<QWidget*(const QString&)>& opener() {
    static std::function<QWidget*(const QString&)> o;
    return o;
}

} // namespace

QWidget* FormRegistry::open(const QString& name) {
    if (opener()) return opener()(name);
    QWidget* w = create(name);
    if (!w) return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

void FormRegistry::setOpener(std::function<QWidget*(const QString&)> o) { opener() = std::move(o); }

void FormRegistry::add(const QString& name, FormFactory factory) { table().insert(name, std::move(factory)); }

bool FormRegistry::has(const QString& name) { return table().contains(name); }

QWidget* FormRegistry::create(const QString& name, QWidget* parent) {
    auto it = table().constFind(name);
    if (it == table().constEnd()) return nullptr;
    QWidget* w = (*it)(parent);
    // A name the window's constructor has set is kept.
    if (w && w->objectName().isEmpty()) w->setObjectName(name);
    return w;
}

QStringList FormRegistry::names() { return table().keys(); }

} // namespace zeko::ui
