#pragma once

#include "platform/ui/dialog_service.h"

#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "tests/support/content_test_support.h"
#include <QPrinter>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class OrmeliMain;
class QAction;
class QListWidget;
class QWidget;

// Readable failures for Qt's strings (found by argument-dependent lookup).
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace editortest {

// A content database of the test's own (made by our creation routine, in a folder with the six
// sub-folders), opened into Module1 as the start window opens it; the main window loaded and shown
// with the source windows registered; messages and dialogs scripted; 15 twips a pixel.
class EditorTest : public ::testing::Test
{
protected:
    explicit EditorTest(bool userDatabase = true);
    ~EditorTest() override;

    // The content folder and the database file in it.
    QString folder;
    QString path;
    // Rows written on the open database.
    std::unique_ptr<contenttest::ContentRows> rows;

    OrmeliMain &main();
    // The registered window of that name, opened as the main window's menu opens it (centred).
    platform::Form &open(const QString &name);
    template <typename T> T &open(const QString &name) { return dynamic_cast<T &>(open(name)); }

    // Runs the toolbar button of that key of a window (one of its QToolBar's actions); fails the test
    // when there is none or it is disabled.
    void press(QWidget &window, const QString &key);
    bool isEnabled(QWidget &window, const QString &key);
    QAction *button(QWidget &window, const QString &key);
    // The texts of a list, top to bottom.
    static QStringList texts(const QListWidget &list);
    // The item data (ids) of a list, top to bottom.
    static QList<int> ids(const QListWidget &list);

    // The messages shown since the last clearMessages(), as their texts.
    QStringList messageTexts() const;
    const platform::Message &lastMessage() const;
    void clearMessages() { platform::MessageService::clearShown(); }

    // A file of the content folder's sub-folder.
    QString fileIn(const QString &subFolder, const QString &name) const;

    // While `failing`, every commit that changes a source fails: each change writes a row that names
    // no source, which the commit refuses.
    void failSourceCommits(bool failing);

    platform::ScopedTwipsPerPixel twips { 15, 15 };
    platform::ScopedMessageRecorder messages;
    platform::ScopedDialogRecorder dialogs;
};

// The events that were posted, deferred deletions included.
void processEvents();

} // namespace editortest
