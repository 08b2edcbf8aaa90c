// The presentation viewer on a content database in write-ahead-log mode: the files a student
// chooses on the board and in the notebook never open the database or its log, nothing is saved or
// printed over them, and what the board saves beside it leaves the engine's lock, so a plain SQLite
// program never removes the log.

#include "platform/files/error_texts.h"
#include "platform/files/open_database_files.h"
#include "platform/ui/dialog_service.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_tools.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/support/wal_witness.h"
#include "viewer/tools/drawing_surface_widget.h"

#include <QAction>
#include <QTest>
#include <QTextEdit>

#include <functional>

namespace prtest {
namespace {

using platform::DialogService;
using platform::MessageAnswer;
using platform::MessageService;
using presentation::modGlobal;

// Keeps the viewer's own connection open on a database in write-ahead-log mode while the tools are
// offered its files. On Unix, SQLite's file locks belong to the process and vanish when the
// process closes any descriptor of the locked file, so even opening the database as a picture and
// closing it again could lose them.
class PresentationBesideAnOutsideClient : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        addActivity(1, QStringLiteral("Ο δίολκος"));
        presentation::registerToolWindows();
        // The viewer's connection is released first, since SQLite cannot change to write-ahead
        // logging while another connection is using the database. It is opened again afterwards,
        // so that the lock under test is the viewer's own.
        modGlobal::ContentDatabase.reset();
        dbtest::switchToWal(databasePath);
        platform::DbError error;
        modGlobal::ContentDatabase
            = platform::Database::open(databasePath, platform::OpenMode::Shared, &error);
        ASSERT_TRUE(modGlobal::ContentDatabase) << qPrintable(error.description);
        // From here the file and print dialogs take scripted answers instead of waiting for a
        // user.
        DialogService::startRecording();
    }
    void TearDown() override
    {
        // Queued before the base tear-down, so that questions raised while the windows close are
        // answered with No. Eight is a generous supply, not an expected count.
        MessageService::scriptAnswers(std::vector<MessageAnswer>(8, MessageAnswer::No));
        DialogService::stopRecording();
        PresentationTest::TearDown();
    }

    // Gives the texts in the order shown since the last clearShown, which the loop below calls
    // before each case.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const platform::Message &message : MessageService::shown())
            texts << message.text;
        return texts;
    }
};

TEST_F(PresentationBesideAnOutsideClient, ChosenFilesAndSavesKeepTheEngineLock)
{
    // An empty string means that the log survived the outside client. Checking once before any
    // tool is used shows that a later failure comes from the case that ran.
    ASSERT_EQ(dbtest::outsideClientLeavesLog(databasePath), QString());
    // The activity window's buttons open the shared tool windows, so these references stay usable
    // in all the cases below.
    presentation::frmDrawing &board = platform::Form::shared<presentation::frmDrawing>();
    openActivity(1, 1).ButtonClick(QStringLiteral("drawing"));
    presentation::frmNotes &notebook = platform::Form::shared<presentation::frmNotes>();
    openActivity(1, 1).ButtonClick(QStringLiteral("Notes"));
    // SQLite names the log after the database file with this suffix.
    const QString wal = databasePath + QStringLiteral("-wal");

    // The cases share one board and one notebook and run in this order, so a later case starts
    // from what an earlier one left. An empty chosen scripts no file name; an empty said expects
    // no message at all.
    const struct
    {
        const char *name;
        QString chosen;
        std::function<void()> run;
        QString said; // a part of the message shown
    } cases[] = {
        { "the database opened on the board", databasePath,
            [&] { board.ButtonClick(QStringLiteral("Open")); },
            QStringLiteral("Υπάρχει πρόβλημα στο άνοιγμα της εικόνας.") },
        { "its log opened on the board", wal, [&] { board.ButtonClick(QStringLiteral("Open")); },
            QStringLiteral("Υπάρχει πρόβλημα στο άνοιγμα της εικόνας.") },
        { "the database opened in the notebook", databasePath,
            [&] { notebook.ButtonClick(QStringLiteral("Open")); },
            platform::reasonAfterColon(platform::openDatabaseFileReason()) },
        { "its log opened in the notebook", wal, [&] { notebook.ButtonClick(QStringLiteral("Open")); },
            platform::reasonAfterColon(platform::openDatabaseFileReason()) },
        { "the notebook saved as the database", databasePath,
            [&] {
                // Gives the notebook something to save. The text is still there for the next two
                // cases, which save and print it without typing again.
                notebook.notes()->setPlainText(QStringLiteral("Η εργασία μου για τον δίολκο."));
                notebook.ButtonClick(QStringLiteral("SaveAs"));
            },
            platform::reasonAfterColon(platform::openDatabaseFileReason()) },
        { "the notebook saved as its log", wal, [&] { notebook.ButtonClick(QStringLiteral("SaveAs")); },
            platform::reasonAfterColon(platform::openDatabaseFileReason()) },
        { "the notebook printed into the database", QString(),
            [&] {
                // Printing to a file is answered through the print dialog, so this case scripts
                // its own answer and leaves chosen empty.
                DialogService::scriptPrints({ platform::PrintAnswer { databasePath } });
                notebook.ButtonClick(QStringLiteral("Print"));
            },
            platform::reasonAfterColon(platform::openDatabaseFileReason()) },
        { "the board saved as the database", databasePath,
            [&] {
                // A short stroke, so that there is a drawing to save when the database is chosen
                // as its target.
                board.ToolClick(QStringLiteral("Pen"));
                QTest::mousePress(board.picPhoto(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
                QTest::mouseRelease(board.picPhoto(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
                board.ButtonClick(QStringLiteral("SaveAs"));
            },
            QStringLiteral("Υπάρχει πρόβλημα στην αποθήκευση της εικόνας.") },
        { "a picture the board saves beside it", contentFolder + QStringLiteral("/drawing.bmp"),
            [&] {
                board.ToolClick(QStringLiteral("Pen"));
                QTest::mousePress(board.picPhoto(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
                QTest::mouseRelease(board.picPhoto(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
                board.ButtonClick(QStringLiteral("SaveAs"));
            },
            QString() },
    };
    // Taken before the first case and compared after the last, to show that no refused save or
    // print changed a byte.
    const QByteArray databaseBefore = dbtest::readOutside(databasePath);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MessageService::clearShown();
        if (!c.chosen.isEmpty())
            DialogService::scriptFileNames({ c.chosen });
        c.run();
        if (c.said.isEmpty()) {
            EXPECT_EQ(shownTexts(), QStringList());
        } else {
            // Stops the test here if the count is wrong, because the next line reads the first
            // message.
            ASSERT_EQ(shownTexts().size(), 1);
            EXPECT_TRUE(shownTexts().constFirst().contains(c.said)) << qPrintable(shownTexts().constFirst());
        }
        // Repeated after each case, so the trace names the very action that lost the lock.
        EXPECT_EQ(dbtest::outsideClientLeavesLog(databasePath), QString());
    }
    EXPECT_EQ(dbtest::readOutside(databasePath), databaseBefore);
}

} // namespace
} // namespace prtest
