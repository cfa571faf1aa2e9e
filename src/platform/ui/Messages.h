#pragma once
// Message boxes: every window asks this service, so tests can read the exact
// texts (carriage returns included) and queue the user's answers.
#include <QList>
#include <QQueue>
#include <QString>

namespace zeko::ui {

enum class MsgButtons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    RetryCancel,
    AbortRetryIgnore
};
enum class MsgIcon {
    None,
    Critical,
    Question,
    Exclamation,
    Information
};
enum class MsgResult {
    Ok,
    Cancel,
    Yes,
    No,
    Retry,
    Abort,
    Ignore
};

struct MessageRequest {
    QString text;
    QString title; // empty: the program's default title
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1; // 1-based, as the boxes count their buttons
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgResult show(const MessageRequest& request) = 0;
};

MessageService& messages();
// Replaces the service (tests); nullptr restores the real boxes.
void setMessageService(MessageService* service);

MsgResult msgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString& title = {}, int defaultButton = 1);

QList<MsgResult> buttonsOf(MsgButtons b);
QString resultName(MsgResult r);
bool parseResult(const QString& name, MsgResult& out);

// Records every box and answers from a queue; a question without a queued answer
// is recorded as unanswered and gets its default button.
class ScriptedMessages : public MessageService {
public:
    MsgResult show(const MessageRequest& request) override;
    QList<MessageRequest> shown;
    QQueue<MsgResult> answers;
    QStringList unanswered;
};

} // namespace zeko::ui
