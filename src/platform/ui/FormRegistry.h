#pragma once
// Windows register by their name ("frmTabCTBEmp") so that menus, tests and the
// scenario runner open them by that name.
#include <QStringList>
#include <QWidget>
#include <functional>

namespace zeko::ui {

using FormFactory = std::function<QWidget*(QWidget* parent)>;

class FormRegistry {
public:
    static void add(const QString& name, FormFactory factory);
    static bool has(const QString& name);
    // A new window of that name (objectName set), or nullptr when none is registered.
    static QWidget* create(const QString& name, QWidget* parent = nullptr);
    static QStringList names();

    // Opens a modeless window by name: inside the main window when one has
    // installed its opener, else as a window of its own (deleted on close).
    static QWidget* open(const QString& name);
    static void setOpener(std::function<QWidget*(const QString&)> opener);
};

// static const RegisterForm<frmX> registerFrmX("frmX");
template <class T>
struct RegisterForm {
    explicit RegisterForm(const char* name) {
        FormRegistry::add(QString::fromUtf8(name), [](QWidget* parent) -> QWidget* { return new T(parent); });
    }
};

} // namespace zeko::ui
