/*
 * Shows message boxes and turns the button pressed into a MsgResult. msgBox packs its arguments
 * into a request and hands it to the current service, the Qt box or a replacement. Both services
 * here take the choice and order of buttons from buttonsOf, so the 1-based default button means
 * the same in each.
 */
#include "platform/ui/Messages.h"

#include "platform/ui/DevolveFoco.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace zeko::ui {
namespace {

MessageService* current = nullptr;

class QtMessages : public MessageService {
public:
    MsgResult show(const MessageRequest& r) override {
        // Declared before the box, so that it notes the active window and its focused control
        // before the box takes them, and gives them back after the box is destroyed.
        const DevolveFoco devolve;
        QMessageBox box(QApplication::activeWindow());
        // CR LF goes first: "A\r\nB" gives one line break, where replacing the lone CR first would
        // give two.
        box.setText(QString(r.text).replace("\r\n", "\n").replace('\r', '\n'));
        box.setWindowTitle(r.title.isEmpty() ? QApplication::applicationName() : r.title);
        switch (r.icon) {
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::None: break;
        }
        static const QHash<int, QString> captions = {
            {int(MsgResult::Ok), "OK"}, {int(MsgResult::Cancel), "Cancelar"}, {int(MsgResult::Yes), "&Sim"}, {int(MsgResult::No), "&Não"}, {int(MsgResult::Retry), "&Repetir"}, {int(MsgResult::Abort), "&Anular"}, {int(MsgResult::Ignore), "&Ignorar"}};
        QHash<QAbstractButton*, MsgResult> map;
        const auto list = buttonsOf(r.buttons);
        for (int i = 0; i < list.size(); ++i) {
            const MsgResult res = list[i];
            const auto role = (res == MsgResult::Cancel || res == MsgResult::No) ? QMessageBox::RejectRole
                                                                                 : QMessageBox::AcceptRole;
            QPushButton* b = box.addButton(captions.value(int(res)), role);
            map.insert(b, res);
            // The request counts from 1: with YesNo, a default of 2 matches i = 1, the No button.
            if (i + 1 == r.defaultButton) box.setDefaultButton(b);
            // YesNoCancel has two buttons of the reject role, so Qt could not choose one for Esc
            // by itself; Cancel is named. With YesNo, No is the only reject button and Qt takes
            // it.
            if (res == MsgResult::Cancel || (list.size() == 1)) box.setEscapeButton(b);
        }
        box.exec();
        // When no button of the map was clicked, the last one in the list is the answer.
        return map.value(box.clickedButton(), list.last());
    }
};

QtMessages& realService() {
    static QtMessages s;
    return s;
}

} // namespace

MessageService& messages() { return current ? *current : realService(); }
void setMessageService(MessageService* service) { current = service; }

MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, int defaultButton) {
    return messages().show({text, title, buttons, icon, defaultButton});
}

QList<MsgResult> buttonsOf(MsgButtons b) {
    switch (b) {
    case MsgButtons::Ok: return {MsgResult::Ok};
    case MsgButtons::OkCancel: return {MsgResult::Ok, MsgResult::Cancel};
    case MsgButtons::YesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::RetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    }
    return {MsgResult::Ok};
}

static const QList<QPair<MsgResult, QString>> kNames = {
    {MsgResult::Ok, "Ok"}, {MsgResult::Cancel, "Cancel"}, {MsgResult::Yes, "Yes"}, {MsgResult::No, "No"}, {MsgResult::Retry, "Retry"}, {MsgResult::Abort, "Abort"}, {MsgResult::Ignore, "Ignore"}};

QString resultName(MsgResult r) {
    for (const auto& p : kNames)
        if (p.first == r) return p.second;
    return {};
}

// Upper and lower case are alike; `out` is left untouched when the name is unknown.
bool parseResult(const QString& name, MsgResult& out) {
    for (const auto& p : kNames) {
        if (p.second.compare(name, Qt::CaseInsensitive) == 0) {
            out = p.first;
            return true;
        }
    }
    return false;
}

MsgResult ScriptedMessages::show(const MessageRequest& request) {
    shown << request;
    const auto allowed = buttonsOf(request.buttons);
    // A box with one button asks nothing, so it uses up no queued answer.
    if (allowed.size() == 1) return allowed.first();
    if (!answers.isEmpty()) return answers.dequeue();
    unanswered << request.text;
    // A default out of range is brought to the nearest button: for YesNo, 0 gives Yes and 5 gives
    // No.
    const int i = qBound(1, request.defaultButton, int(allowed.size())) - 1;
    return allowed[i];
}

} // namespace zeko::ui
