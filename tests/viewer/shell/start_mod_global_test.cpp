// The viewer's shared state: the exit question and the content folder's files.

#include "platform/ui/message_service.h"
#include "tests/support/test_env.h"
#include "tests/viewer/shell/start_support.h"
#include "viewer/shell/mod_global.h"

#include <QDir>

#include <gtest/gtest.h>

using platform::MessageAnswer;
using platform::MessageService;

namespace {

// Scripts an answer for each round, calls ConfirmExit() and compares its result, then checks the
// recorded box. The answers No and Cancel give the same result, so callers need only tell leaving
// from staying.
TEST(StartConfirmExit, OnlyYesLeaves)
{
    const struct
    {
        const char *what;
        // An empty script leaves the question without a prepared answer, and the default button
        // then answers it.
        std::vector<MessageAnswer> script;
        bool leaves;
    } cases[] = {
        { "Yes", { MessageAnswer::Yes }, true },
        { "No", { MessageAnswer::No }, false },
        // The close box of the question answers Cancel.
        { "Cancel or the close box", { MessageAnswer::Cancel }, false },
        { "Enter on the default button", {}, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each round starts with no boxes, so exactly one must be shown after
        // the call.
        platform::ScopedMessageRecorder recorder;
        MessageService::scriptAnswers(c.script);
        EXPECT_EQ(modGlobal::ConfirmExit(), c.leaves);
        ASSERT_EQ(MessageService::shown().size(), 1u);
        const platform::Message &box = MessageService::shown().front();
        EXPECT_EQ(box.text, QStringLiteral("Θέλετε να βγείτε από το πρόγραμμα;"));
        EXPECT_EQ(box.buttons, platform::MessageButtons::YesNoCancel);
        EXPECT_EQ(box.icon, platform::MessageIcon::Question);
        EXPECT_EQ(box.defaultButton, 2);
        EXPECT_EQ(box.title, QStringLiteral("Ορμελίνα"));
    }
}

// Points modGlobal at an empty folder, in which each test lays out just the files it needs.
// Everything under test is a path computed from that folder, so no database or window is involved.
class StartContentFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = testenv::freshDir(QStringLiteral("content"));
        modGlobal::setProgramFolder(folder);
    }
    // The program folder is shared state, and later tests must not look for their files in this
    // one.
    void TearDown() override { modGlobal::setProgramFolder(QString()); }

    QString folder;
};

TEST_F(StartContentFolder, FileFieldsAreUsedOnlyWhenBare)
{
    // With this file in place, the refusal of "sub/T0000001.rtf" is due to its folder part and not
    // to an unknown name.
    starttest::writeFile(folder + QStringLiteral("/Ormelina/RTFs/T0000001.rtf"), "{\\rtf1}");
    // A real file for the climbing field to hit: from Ormelina/RTFs, "../../secret.txt" leads
    // exactly here. The empty result therefore comes from the form of the field, not from a
    // missing file.
    starttest::writeFile(folder + QStringLiteral("/secret.txt"), "outside");
    const struct
    {
        QString field;
        // True when the field is a bare file name and must give a path, false when the result must
        // be empty. Backslashes count as separators here, even on systems where they are ordinary
        // characters in a name.
        bool used;
    } cases[] = {
        { QStringLiteral("T0000001.rtf"), true },
        { QStringLiteral("missing.rtf"), true }, // bare, so a path; the file is just not there
        { QString(), false },
        { QStringLiteral("."), false },
        { QStringLiteral(".."), false },
        { QStringLiteral("../../secret.txt"), false },
        { QStringLiteral("..\\..\\secret.txt"), false },
        { QStringLiteral("/etc/passwd"), false },
        { QStringLiteral("sub/T0000001.rtf"), false },
    };
    for (const auto &c : cases) {
        const QString path = modGlobal::contentFile(modGlobal::ContentKind::RTFs, c.field);
        if (c.used) {
            EXPECT_EQ(path, folder + QStringLiteral("/Ormelina/RTFs/") + c.field) << c.field.toStdString();
        } else {
            EXPECT_TRUE(path.isEmpty()) << c.field.toStdString() << " gave " << path.toStdString();
        }
    }
}

TEST_F(StartContentFolder, NamesAreFoundWhateverTheirLetterCase)
{
    // On disk in cases other than the ones the program writes.
    starttest::writeFile(folder + QStringLiteral("/ormelina/photos/e0000003.JPG"), "picture");
    starttest::writeFile(folder + QStringLiteral("/ormelina/SOUNDS/coti2.WAV"), "music");
    starttest::writeFile(folder + QStringLiteral("/ormelina/Index.HTML"), "<html/>");
    starttest::writeFile(folder + QStringLiteral("/ADMIN"), "program");

    EXPECT_EQ(modGlobal::contentFolder(), folder + QStringLiteral("/ormelina"));
    // Each part of the path is matched separately: "Ormelina" finds "ormelina", "Photos" finds
    // "photos" and "E0000003.jpg" finds "e0000003.JPG". The result has the spelling on disk
    // throughout, so it can be opened where letter case matters.
    EXPECT_EQ(modGlobal::contentFile(modGlobal::ContentKind::Photos, QStringLiteral("E0000003.jpg")),
        folder + QStringLiteral("/ormelina/photos/e0000003.JPG"));
    EXPECT_EQ(modGlobal::contentFile(modGlobal::ContentKind::Sounds, QStringLiteral("Coti2.wav")),
        folder + QStringLiteral("/ormelina/SOUNDS/coti2.WAV"));
    EXPECT_EQ(modGlobal::collectionsPage(), folder + QStringLiteral("/ormelina/Index.HTML"));
    EXPECT_EQ(modGlobal::adminProgram(), folder + QStringLiteral("/ADMIN"));
    // What is not there keeps the program's own spelling.
    EXPECT_EQ(modGlobal::contentFile(modGlobal::ContentKind::Videos, QStringLiteral("1.avi")),
        folder + QStringLiteral("/ormelina/Videos/1.avi"));
    // Neither the folder nor the program exists here, and the caller still gets a full path, not
    // an empty one.
    EXPECT_EQ(modGlobal::conferenceProgram(), folder + QStringLiteral("/Network/conference"));
}

TEST_F(StartContentFolder, TheCollectionsPageIsInTheContentFolderNotBesideTheProgramFile)
{
    // The program file "ormelina" stands beside the content folder "Ormelina".
    starttest::writeFile(folder + QStringLiteral("/ormelina"), "the program");
    // The file and the folder differ only in letter case, so a search that ignores case meets
    // both. The folder has to win, or the page would be sought beneath a file.
    starttest::writeFile(folder + QStringLiteral("/Ormelina/index.html"), "<html/>");
    EXPECT_EQ(modGlobal::collectionsPage(), folder + QStringLiteral("/Ormelina/index.html"));
    // No database was written, so its name comes in the program's own spelling inside the folder
    // that was found.
    EXPECT_EQ(modGlobal::databaseFile(), folder + QStringLiteral("/Ormelina/ormelina.sqlite"));
}

} // namespace
