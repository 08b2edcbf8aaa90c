#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QInputDialog;
class QWidget;

namespace platform {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MessageAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// One message box as the program asks for it. The default button counts from 1, left to right.
struct Message
{
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    int defaultButton = 1;
    QString title;
};

// One input box: a prompt, a title and the default text.
struct InputRequest
{
    QString prompt;
    QString title;
    QString defaultText;
};

// Every message and input box of the programs goes through here, so that tests can answer them.
class MessageService
{
public:
    // The program's own title, used when a message brings none.
    static QString defaultTitle();
    static void setDefaultTitle(const QString &title);

    // Shows the box modally and returns the button pressed.
    static MessageAnswer show(const Message &message);
    static MessageAnswer show(const QString &text, MessageButtons buttons = MessageButtons::Ok,
        MessageIcon icon = MessageIcon::None, const QString &title = QString(), int defaultButton = 1);
    // Shows an input box; returns the typed text, or the empty string when the user cancels.
    static QString input(const InputRequest &request);

    // For tests: from now on no box is shown. Each box is recorded; its answer is the next scripted
    // one, or the box's default button when none is left.
    static void startRecording();
    static void stopRecording();
    static bool isRecording();
    static void scriptAnswers(std::vector<MessageAnswer> answers);
    static void scriptInputs(QStringList texts);
    static const std::vector<Message> &shown();
    static const std::vector<InputRequest> &inputsShown();
    static void clearShown();

    // The answer a box gives when its default button is pressed.
    static MessageAnswer defaultAnswer(const Message &message);
};

// The box that MessageService::input shows (the caller owns it): the title, the prompt wrapped in
// the box's width and the default text. It is no wider than the owner's window (two thirds of the
// screen without an owner).
QInputDialog *makeInputBox(const InputRequest &request, QWidget *owner);

// Scripts the message service for the life of a test.
class ScopedMessageRecorder
{
public:
    ScopedMessageRecorder() { MessageService::startRecording(); }
    ~ScopedMessageRecorder() { MessageService::stopRecording(); }
    ScopedMessageRecorder(const ScopedMessageRecorder &) = delete;
    ScopedMessageRecorder &operator=(const ScopedMessageRecorder &) = delete;
};

} // namespace platform
