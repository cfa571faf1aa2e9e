// A window destroyed with the focus in one of its fields: Qt moves the focus
// out of the field after the window's own part is gone, and neither the field's
// editingFinished handler nor a watcher of its focus may run then.
#include "common/ui/FormBase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

// Records a field's focus events, as the windows' field watchers do.
class Vigia : public QObject {
public:
    Vigia(QWidget* campo, QStringList& registro) : QObject(campo), registro_(registro) {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) registro_ << "FocusIn";
        if (e->type() == QEvent::FocusOut) registro_ << "FocusOut";
        return false;
    }

private:
    QStringList& registro_;
};

class JanelaComCampo : public ui::FormBase {
public:
    JanelaComCampo(QWidget* pai, QStringList& registro) : ui::FormBase(pai), registro_(registro) {
        campo = new QLineEdit(this);
        campo->setObjectName("txtCampo");
        connect(campo, &QLineEdit::editingFinished, this, [&registro] { registro << "editingFinished"; });
        new Vigia(campo, registro);
    }
    ~JanelaComCampo() override { registro_ << "destruida"; }
    QLineEdit* campo;

private:
    QStringList& registro_;
};

} // namespace

TEST(FormBaseDestruicao, NoFieldHandlerRunsAfterTheWindowIsGone) {
    const struct {
        const char* caso;
        bool dentroDeOutra; // inside a frame that is deleted (as an MDI child), or a window of its own
    } casos[] = {{"a window of its own", false}, {"inside a frame deleted with it", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QStringList registro;
        auto* moldura = c.dentroDeOutra ? new QWidget : nullptr;
        auto* j = new JanelaComCampo(moldura, registro);
        QWidget* topo = moldura ? moldura : j;
        topo->show();
        QApplication::setActiveWindow(topo);
        j->campo->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), j->campo);
        // The field works while the window lives, and holds an edit not yet finished.
        ASSERT_TRUE(registro.contains("FocusIn"));
        j->campo->insert("1");
        registro.clear();
        delete topo;
        // Hiding the frame may move the focus while the window is whole; nothing after.
        EXPECT_EQ(registro.value(registro.size() - 1), "destruida") << registro.join(", ").toStdString();
    }
}

TEST(FormBaseDestruicao, AFieldLeftWhileTheWindowLivesStillRunsItsHandlers) {
    QStringList registro;
    JanelaComCampo j(nullptr, registro);
    auto* outro = new QLineEdit(&j);
    j.show();
    QApplication::setActiveWindow(&j);
    j.campo->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), j.campo);
    j.campo->insert("1");
    registro.clear();
    outro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(registro, (QStringList{"FocusOut", "editingFinished"}));
}
