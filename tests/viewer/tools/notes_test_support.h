#pragma once

#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_service.h"
#include "tests/support/test_env.h"
#include "viewer/editing/frm_find.h"
#include "viewer/editing/notebook_find.h"
#include "viewer/shell/mod_global.h"
#include "viewer/tools/frm_notes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace notestest {

// A notebook of the test's own, shown without an owner, with every outside service scripted and
// the program's find state back at its start.
class NotebookTest : public ::testing::Test
{
protected:
    NotebookTest()
        : folder(testenv::freshDir(QStringLiteral("notebook")))
    {
        FindState::program() = FindState();
        modGlobal::setProgramFolder(folder);
        modGlobal::OpenWindowFlags = {};
    }

    ~NotebookTest() override
    {
        platform::MessageService::scriptAnswers({ platform::MessageAnswer::No });
        if (frmFind *find = platform::Form::sharedIfCreated<frmFind>())
            find->unload();
        if (m_notebook && m_notebook->isLoaded())
            m_notebook->unload();
        m_notebook.reset();
        FindState::program() = FindState();
        modGlobal::setProgramFolder(QString());
        QApplication::clipboard()->clear();
    }

    // The notebook, loaded and shown on first use.
    frmNotes &notebook(NotebookPolicy policy = {})
    {
        if (!m_notebook) {
            m_notebook = std::make_unique<frmNotes>(std::move(policy));
            m_notebook->show();
        }
        return *m_notebook;
    }
    QTextEdit &box() { return *notebook().notes(); }
    modEditor &editor() { return notebook().editor(); }
    FindState &state() { return FindState::program(); }
    frmFind &findDialog() { return platform::Form::shared<frmFind>(); }

    // The box's text, as a student's typing leaves it: the caret at the end, the text changed.
    void setText(const QString &text)
    {
        box().setPlainText(text);
        QTextCursor cursor = box().textCursor();
        cursor.movePosition(QTextCursor::End);
        box().setTextCursor(cursor);
    }
    void select(int start, int length)
    {
        QTextCursor cursor = box().textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        box().setTextCursor(cursor);
    }
    void caretAt(int position) { select(position, 0); }
    int selectionStart() { return box().textCursor().selectionStart(); }
    QString selectedText() { return box().textCursor().selectedText(); }

    QString path(const QString &name) const { return QDir(folder).filePath(name); }

    // A drag that enters the box, then its drop: true when the box took the drop.
    bool drop(QMimeData &data, Qt::DropActions actions)
    {
        QDragEnterEvent enter(QPoint(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box().viewport(), &enter);
        QDropEvent event(QPointF(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
        return QApplication::sendEvent(box().viewport(), &event) && event.isAccepted();
    }

    // The last message box shown, or an empty message when none was.
    platform::Message lastMessage() const
    {
        const auto &shown = platform::MessageService::shown();
        return shown.empty() ? platform::Message() : shown.back();
    }

    platform::ScopedTwipsPerPixel twips { 15, 15 };
    platform::ScopedMessageRecorder messages;
    platform::ScopedDialogRecorder dialogs;
    platform::ScopedLaunchRecorder launches;
    QString folder;

private:
    std::unique_ptr<frmNotes> m_notebook;
};

// The keys pressed on an up-down as a user does: the dialog active, the up-down given the focus by
// the Tab key's route, each key sent to the widget that holds the focus. False when the focus
// could not be had.
[[nodiscard]] inline bool pressKeysOn(QWidget *upDown, const QList<Qt::Key> &keys)
{
    QWidget *dialog = upDown->window();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog))
        return false;
    upDown->setFocus(Qt::TabFocusReason);
    QWidget *focused = QApplication::focusWidget();
    if (!focused || (focused != upDown && !upDown->isAncestorOf(focused)))
        return false;
    for (const Qt::Key key : keys)
        QTest::keyClick(focused, key);
    return true;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace notestest
