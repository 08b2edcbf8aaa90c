/*
 * Shows the programs' message and input boxes with Greek button texts or, while recording, shows
 * nothing and answers from scripted queues. The static methods share the one State returned by
 * state(). While recording, show and input log the request, then take the front of their queue or
 * fall back to a default. Starting a recording empties the queues, so scripts must be added after
 * it. Nothing locks the state, and the boxes themselves belong to the GUI thread.
 */
#include "platform/ui/message_service.h"

#include "platform/ui/fixed_dialog.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <deque>
#include <memory>

namespace platform {

namespace {

// The input box's width when its owner leaves room for it.
constexpr int kInputBoxWidth = 420;

// The two deques are consumed from the front as boxes are answered; the two vectors are logs that
// grow in the order the boxes were asked for.
struct State
{
    QString title = QStringLiteral("Ορμελίνα");
    bool recording = false;
    std::deque<MessageAnswer> answers;
    std::deque<QString> inputs;
    std::vector<Message> shown;
    std::vector<InputRequest> inputsShown;
};

// The static is built on the first call, so the service can be used before main without depending
// on the order in which globals are initialised.
State &state()
{
    static State s;
    return s;
}

// The order is the one that Message::defaultButton counts in, so changing it changes which button
// is the default.
std::vector<MessageAnswer> buttonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return { MessageAnswer::Ok };
    case MessageButtons::OkCancel:
        return { MessageAnswer::Ok, MessageAnswer::Cancel };
    case MessageButtons::AbortRetryIgnore:
        return { MessageAnswer::Abort, MessageAnswer::Retry, MessageAnswer::Ignore };
    case MessageButtons::YesNoCancel:
        return { MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel };
    case MessageButtons::YesNo:
        return { MessageAnswer::Yes, MessageAnswer::No };
    case MessageButtons::RetryCancel:
        return { MessageAnswer::Retry, MessageAnswer::Cancel };
    }
    // A value outside the enumeration still gets one button; defaultAnswer relies on the list
    // never being empty.
    return { MessageAnswer::Ok };
}

// Qt's standard buttons bring their role with them, which guides their place in the box; show
// replaces their text afterwards.
QMessageBox::StandardButton standardButton(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Abort:
        return QMessageBox::Abort;
    case MessageAnswer::Retry:
        return QMessageBox::Retry;
    case MessageAnswer::Ignore:
        return QMessageBox::Ignore;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QString buttonText(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return QStringLiteral("OK");
    case MessageAnswer::Cancel:
        return QStringLiteral("Άκυρο");
    case MessageAnswer::Abort:
        return QStringLiteral("Τερματισμός");
    case MessageAnswer::Retry:
        return QStringLiteral("Επανάληψη");
    case MessageAnswer::Ignore:
        return QStringLiteral("Παράβλεψη");
    case MessageAnswer::Yes:
        return QStringLiteral("Ναι");
    case MessageAnswer::No:
        return QStringLiteral("Όχι");
    }
    return QString();
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString MessageService::defaultTitle()
{
    return state().title;
}

void MessageService::setDefaultTitle(const QString &title)
{
    state().title = title;
}

MessageAnswer MessageService::defaultAnswer(const Message &message)
{
    const auto answers = buttonsOf(message.buttons);
    // For YesNoCancel, 2 becomes index 1 and gives No; 0 or 4 is out of range and gives the first
    // button, Yes.
    const int index = message.defaultButton - 1;
    if (index >= 0 && index < static_cast<int>(answers.size()))
        return answers[static_cast<size_t>(index)];
    return answers.front();
}

MessageAnswer MessageService::show(const Message &request)
{
    // Works on a copy so that the title can be filled in before logging: shown() holds the title
    // the user would have seen.
    Message message = request;
    if (message.title.isEmpty())
        message.title = state().title;

    State &s = state();
    if (s.recording) {
        s.shown.push_back(message);
        if (!s.answers.empty()) {
            // The scripted answer is returned as queued, without a look at the box's buttons, so a
            // script should use answers that the box offers.
            const MessageAnswer answer = s.answers.front();
            s.answers.pop_front();
            return answer;
        }
        return defaultAnswer(message);
    }

    // The active window becomes the parent, so the box stands over it; when no window of the
    // program is active, the box has no parent.
    QMessageBox box(boxIcon(message.icon), message.title, message.text, QMessageBox::NoButton,
        QApplication::activeWindow());
    box.setWindowFlags(fixedDialogFlags(box.windowFlags()));
    const auto answers = buttonsOf(message.buttons);
    // Keeps each button with its answer, since clickedButton gives back only a pointer.
    std::vector<std::pair<QPushButton *, MessageAnswer>> pushButtons;
    for (MessageAnswer answer : answers) {
        QPushButton *button = box.addButton(standardButton(answer));
        button->setText(buttonText(answer));
        pushButtons.emplace_back(button, answer);
    }
    // Worked out once, for both the preselected button and the fallback at the end.
    const MessageAnswer byDefault = defaultAnswer(message);
    for (auto &[button, answer] : pushButtons) {
        if (answer == byDefault)
            box.setDefaultButton(button);
    }
    box.exec();
    for (auto &[button, answer] : pushButtons) {
        if (box.clickedButton() == button)
            return answer;
    }
    // Closed with Escape or the window's close box: the cancel button if there is one.
    for (MessageAnswer answer : answers) {
        if (answer == MessageAnswer::Cancel)
            return answer;
    }
    // Reached when no button matched and there is no Cancel: a lone button can only mean itself,
    // otherwise the default counts.
    return answers.size() == 1 ? answers.front() : byDefault;
}

MessageAnswer MessageService::show(
    const QString &text, MessageButtons buttons, MessageIcon icon, const QString &title, int defaultButton)
{
    // The fields follow the order in Message, where the title comes last, not the order of this
    // method's parameters.
    return show(Message { text, buttons, icon, defaultButton, title });
}

QString MessageService::input(const InputRequest &request)
{
    State &s = state();
    if (s.recording) {
        // Logged before the default title is filled in, unlike in show: a request without a title
        // appears in inputsShown() with an empty one.
        s.inputsShown.push_back(request);
        if (!s.inputs.empty()) {
            const QString text = s.inputs.front();
            s.inputs.pop_front();
            return text;
        }
        return QString();
    }
    InputRequest titled = request;
    if (titled.title.isEmpty())
        titled.title = s.title;
    const std::unique_ptr<QInputDialog> box(makeInputBox(titled, QApplication::activeWindow()));
    // An accepted empty text and a cancelled box both give an empty string, so the caller cannot
    // tell them apart.
    return box->exec() == QDialog::Accepted ? box->textValue() : QString();
}

QInputDialog *makeInputBox(const InputRequest &request, QWidget *owner)
{
    auto *box = new QInputDialog(owner);
    // A title and a close box.
    box->setWindowFlags(fixedDialogFlags(box->windowFlags()));
    box->setWindowTitle(request.title);
    box->setInputMode(QInputDialog::TextInput);
    box->setLabelText(request.prompt);
    box->setTextValue(request.defaultText);
    // A long prompt wraps in the box's width instead of widening it past its owner.
    for (QLabel *label : box->findChildren<QLabel *>())
        label->setWordWrap(true);
    const QWidget *window = owner ? owner->window() : nullptr;
    // The whole top-level window of the owner is measured, not the owner itself; 0 leads to the
    // screen's width below.
    int room = window ? window->width() : 0;
    if (room <= 0) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            room = screen->availableGeometry().width() * 2 / 3;
    }
    // Four layout margins stay free beside the box. With a margin of 9, an owner 300 wide gives
    // 264 and one 1000 wide gives 420; an owner 20 wide would give -16, which is raised to 1.
    const int margin = box->style()->pixelMetric(QStyle::PM_LayoutLeftMargin) * 4;
    box->setFixedWidth(qBound(1, qMin(kInputBoxWidth, room - margin), kInputBoxWidth));
    // The width must be fixed before this, so that the height is measured with the prompt wrapped
    // in it.
    box->adjustSize();
    // One size: the width above and the height the wrapped prompt takes in it. The box's layout
    // (built when the box was first measured) would set its least and greatest size again each
    // time it lays out, when it is shown too, the greatest width unbounded: it sets none.
    if (QLayout *layout = box->layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    box->setFixedSize(box->size());
    return box;
}

// Clears the scripts and logs of an earlier recording too, so recordings do not nest; the default
// title stays as it was.
void MessageService::startRecording()
{
    State &s = state();
    s.recording = true;
    s.answers.clear();
    s.inputs.clear();
    s.shown.clear();
    s.inputsShown.clear();
}

// The logs are kept, so a test can still read what was asked after the recording ends; unused
// scripts are dropped.
void MessageService::stopRecording()
{
    State &s = state();
    s.recording = false;
    s.answers.clear();
    s.inputs.clear();
}

bool MessageService::isRecording()
{
    return state().recording;
}

// Adds behind the answers still waiting, so several calls make one longer script.
void MessageService::scriptAnswers(std::vector<MessageAnswer> answers)
{
    for (MessageAnswer answer : answers)
        state().answers.push_back(answer);
}

void MessageService::scriptInputs(QStringList texts)
{
    for (const QString &text : texts)
        state().inputs.push_back(text);
}

// The reference is to the live log: later boxes add to it and clearShown empties it, so copy it to
// keep a snapshot.
const std::vector<Message> &MessageService::shown()
{
    return state().shown;
}

const std::vector<InputRequest> &MessageService::inputsShown()
{
    return state().inputsShown;
}

// Leaves the recording and its waiting scripts alone, so a test can check its steps one at a time.
void MessageService::clearShown()
{
    state().shown.clear();
    state().inputsShown.clear();
}

} // namespace platform
