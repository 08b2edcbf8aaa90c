/*
 * Puts the editors, the find dialogs, database creation and compaction to work beside an open
 * content database in write-ahead-log mode, and checks after each step that an outside SQLite
 * client still leaves the log in place. What is at stake is a rule of POSIX locks: when a process
 * closes any descriptor of a file, it loses all its locks on that file, even those the SQLite
 * engine took through another descriptor. An outside client that then closes would find no other
 * user, fold the log into the database and delete it. So code that merely opens the database to
 * see whether it is a picture would already break the rule. The fixture prepares the database and
 * the files to choose, one test runs the operations in sequence, and the other reaches the
 * database through a second name.
 */
#include "authoring/glossary/frm_euretirio.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/sources/find_dialog.h"
#include "authoring/sources/frm_src_images.h"
#include "authoring/sources/frm_src_text.h"
#include "authoring/sources/source_files.h"
#include "platform/database/compaction.h"
#include "platform/files/open_database_files.h"
#include "platform/media/media_player.h"
#include "tests/authoring/support/editor_test_support.h"
#include "tests/support/db_test_support.h"
#include "tests/support/test_env.h"
#include "tests/support/wal_witness.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QImageWriter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <functional>
#include <unistd.h>

using namespace editortest;

namespace {

// Encodes a small picture in memory, so that the fixture can write real BMP bytes that the picture
// editors accept.
QByteArray bitmapBytes()
{
    QImage image(QSize(40, 30), QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "BMP").write(image);
    return bytes;
}

// The authoring program on a content database in write-ahead-log mode (an author's tool can leave
// one so): whatever its editors do in the database's folder, the engine's lock stays, so a plain
// SQLite program beside it never takes itself for the last user and removes the log.
class AdminBesideAnOutsideClient : public EditorTest
{
protected:
    AdminBesideAnOutsideClient()
    {
        // The row helper is built on the open database, so it goes first and the connection after
        // it. Both must be gone before the journal mode is switched, and both are made again
        // afterwards on the same path.
        rows.reset();
        Module1::ContentDatabase.reset();
        dbtest::switchToWal(path);
        platform::DbError error;
        Module1::ContentDatabase = platform::Database::open(path, platform::OpenMode::Shared, &error);
        EXPECT_TRUE(Module1::ContentDatabase) << error.description.toStdString();
        rows = std::make_unique<contenttest::ContentRows>(*Module1::ContentDatabase);
        rows->addPlace(QStringLiteral("Κνωσός"));
        rows->addPeriod(QStringLiteral("Μινωική"));
        // The glossary editor picks the first entry of its type list, so one type must exist
        // before a term can be saved.
        rows->exec(QStringLiteral("INSERT INTO EuretirioTypes (EuretirioType) VALUES ('Πρόσωπα')"));
        chosen = testenv::freshDir(QStringLiteral("chosen"));
        picture = chosen + QStringLiteral("/fresco.bmp");
        dbtest::writeFile(picture, bitmapBytes());
        sound = chosen + QStringLiteral("/lyre.wav");
        // The length is given because the header contains zero bytes: without it the array would
        // end at the first of them and hold 4 bytes instead of 12.
        dbtest::writeFile(sound, QByteArray("RIFF\0\0\0\0WAVE", 12));
    }

    // Chooses the file through the window's button, as the author does in the dialog.
    void choose(QWidget &window, const QString &key, const QString &file)
    {
        // The name is queued first, because pressing the key asks for it straight away.
        platform::DialogService::scriptFileNames({ file });
        press(window, key);
    }

    // The message that refused the open database as a file of this kind.
    void expectRefused(const QString &file, const QString &asWhat)
    {
        // A fatal failure here leaves only this helper, and the calling operation continues with
        // its next file.
        ASSERT_FALSE(messageTexts().isEmpty());
        const QString text = messageTexts().constLast();
        // Both placeholders are filled in one call, so a percent sign in a file name could not be
        // taken for the second one. The message must name the file without its folder, and the
        // kind it was refused as.
        EXPECT_TRUE(text.contains(QStringLiteral("«%1» δεν μπορεί να χρησιμοποιηθεί ως %2")
                                      .arg(QFileInfo(file).fileName(), asWhat)))
            << qPrintable(text);
        EXPECT_TRUE(text.contains(platform::openDatabaseFileReason(), Qt::CaseInsensitive))
            << qPrintable(text);
        // Emptied after each refusal, so the next call cannot pass on the message of the one
        // before.
        clearMessages();
    }

    QString chosen;
    QString picture;
    QString sound;
    platform::ScopedFakeMediaPlayers players;
};

// The operations depend on their order: the text and the term that are modified were saved by the
// step before, and the compaction needs the second database that the creation step leaves in the
// folder.
TEST_F(AdminBesideAnOutsideClient, EveryOperationOnTheDatabaseOrItsFolderKeepsTheEngineLock)
{
    // A first check before anything has run. An empty string means the outside client left the log
    // alone, so a later failure belongs to the operation just performed.
    ASSERT_EQ(dbtest::outsideClientLeavesLog(path), QString());
    // SQLite keeps the log beside the database under the same name with this ending, so it is a
    // file the author could pick as well.
    const QString wal = path + QStringLiteral("-wal");
    const struct
    {
        const char *name;
        std::function<void()> run;
    } operations[] = {
        { "a picture source saved with its chosen picture",
            [&] {
                auto &window = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
                press(window, QStringLiteral("new"));
                window.Combo1()->setCurrentIndex(0);
                window.Combo2()->setCurrentIndex(0);
                window.Text1()->setPlainText(QStringLiteral("Τοιχογραφία"));
                choose(window, QStringLiteral("change"), picture);
                press(window, QStringLiteral("save"));
                EXPECT_EQ(messageTexts(), QStringList());
                EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Pictures")).size(), 1);
            } },
        { "the database and its log chosen as a source's picture and a map",
            [&] {
                // Both windows are driven through their common base. Two windows with two files
                // each make four refusals, and none of them may cost the lock.
                for (const char *name : { "frmSrcImages", "frmSrcXartes" }) {
                    auto &window = open<PictureSourceEditor>(QString::fromLatin1(name));
                    press(window, QStringLiteral("new"));
                    for (const QString &file : { path, wal }) {
                        choose(window, QStringLiteral("change"), file);
                        expectRefused(file, QStringLiteral("εικόνα"));
                    }
                    // The record begun above is abandoned, so no half-filled source is left behind
                    // for the steps that follow.
                    press(window, QStringLiteral("cancel"));
                }
            } },
        { "a text source saved",
            [&] {
                auto &window = open<frmSrcText>(QStringLiteral("frmSrcText"));
                press(window, QStringLiteral("new"));
                window.Combo1()->setCurrentIndex(0);
                window.Combo2()->setCurrentIndex(0);
                window.Text1()->setPlainText(QStringLiteral("Θουκυδίδης"));
                window.Text2()->setPlainText(QStringLiteral("Ιστορίαι"));
                window.rtfText()->setPlainText(QStringLiteral("Θουκυδίδης Ἀθηναῖος ξυνέγραψε"));
                press(window, QStringLiteral("save"));
                EXPECT_EQ(messageTexts(), QStringList());
                EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Piges")).size(), 1);
            } },
        { "the database chosen as a source's text",
            [&] {
                auto &window = open<frmSrcText>(QStringLiteral("frmSrcText"));
                // Works on the text saved by the previous step, which the editor still shows.
                press(window, QStringLiteral("modify"));
                choose(window, QStringLiteral("change"), path);
                // The wording differs from the refusals of pictures and sounds, so only the reason
                // is looked for here.
                ASSERT_FALSE(messageTexts().isEmpty());
                EXPECT_TRUE(messageTexts().constLast().contains(
                    platform::openDatabaseFileReason(), Qt::CaseInsensitive))
                    << qPrintable(messageTexts().constLast());
                clearMessages();
                // The refused file must leave the text already in the editor as it was.
                EXPECT_EQ(window.rtfText()->toPlainText(), QStringLiteral("Θουκυδίδης Ἀθηναῖος ξυνέγραψε"));
                press(window, QStringLiteral("cancel"));
            } },
        { "a glossary term saved with its picture and sound",
            [&] {
                auto &window = open<frmEuretirio>(QStringLiteral("frmEuretirio"));
                press(window, QStringLiteral("new"));
                window.Text1()->setText(QStringLiteral("Μίνως"));
                window.Text2()->setPlainText(QStringLiteral("βασιλιάς της Κνωσού"));
                window.Combo1()->setCurrentIndex(0);
                choose(window, QStringLiteral("change"), picture);
                // The term takes both files in one save, so the copying of a picture and of a
                // sound is covered by the same lock check.
                choose(window, QStringLiteral("changesound"), sound);
                press(window, QStringLiteral("save"));
                EXPECT_EQ(messageTexts(), QStringList());
                EXPECT_EQ(rows->count(QStringLiteral("Euretirio")), 1);
            } },
        { "the database and its log chosen as a term's picture, video and sound",
            [&] {
                auto &window = open<frmEuretirio>(QStringLiteral("frmEuretirio"));
                press(window, QStringLiteral("modify"));
                // Two files tried as three kinds give six refusals, each with its own word for the
                // kind.
                for (const QString &file : { path, wal }) {
                    choose(window, QStringLiteral("change"), file);
                    expectRefused(file, QStringLiteral("εικόνα"));
                    choose(window, QStringLiteral("changevideo"), file);
                    expectRefused(file, QStringLiteral("βίντεο"));
                    choose(window, QStringLiteral("changesound"), file);
                    expectRefused(file, QStringLiteral("ήχος"));
                }
                press(window, QStringLiteral("cancel"));
            } },
        { "the find dialogs",
            [&] {
                // Functions that build the dialogs, not the dialogs themselves, so that each one
                // is made, used and destroyed before the next exists.
                const std::function<std::unique_ptr<FindNextDialog>()> dialogs[] = {
                    [] { return std::make_unique<frmSearchTextResource>(); },
                    [] { return std::make_unique<frmSearchImageResource>(); },
                    [] { return std::make_unique<frmSearchXartisResource>(); },
                    [] { return std::make_unique<frmSearchEuretirio>(); },
                };
                for (const auto &make : dialogs) {
                    const std::unique_ptr<FindNextDialog> dialog = make();
                    dialog->show();
                    dialog->Combo1()->setCurrentIndex(0);
                    dialog->Text1()->setText(QStringLiteral("ι"));
                    dialog->CmdOk()->click();
                    // Whether the single letter finds anything does not matter here, so whatever
                    // the dialog reports is dropped unread.
                    clearMessages();
                    // Checked while the dialog still exists, and again by the outer loop after all
                    // of them are destroyed. The object name tells which of the four failed.
                    EXPECT_EQ(dbtest::outsideClientLeavesLog(path), QString())
                        << qPrintable(dialog->objectName());
                }
            } },
        { "a new database created in its folder",
            [&] {
                EXPECT_FALSE(
                    contenttest::createContentDatabase(folder, QStringLiteral("ormelina2.sqlite")).isEmpty());
            } },
        { "a compaction of another database of its folder",
            [&] {
                // The result is an optional error: empty means that the compaction was carried
                // out. The next operation expects a value, since a database in use has to be put
                // off.
                EXPECT_FALSE(platform::compactDatabaseFile(folder + QStringLiteral("/ormelina2.sqlite")));
            } },
        { "a compaction of the database while it is open (put off)",
            [&] { EXPECT_TRUE(platform::compactDatabaseFile(path).has_value()); } },
    };
    // The trace adds the operation's name to each failure inside it. An assertion within an
    // operation ends only that operation, so the lock is still checked and the rest still run.
    for (const auto &operation : operations) {
        SCOPED_TRACE(operation.name);
        operation.run();
        EXPECT_EQ(dbtest::outsideClientLeavesLog(path), QString());
    }
    // The program's next commit is in the file that others read.
    rows->addPlace(QStringLiteral("Φαιστός"));
    // Had the log been deleted under the program, its commit would have gone to a file no longer
    // reachable by name, and this second connection would count 0 places instead of 1.
    auto outside = platform::Database::open(path, platform::OpenMode::ReadOnly);
    ASSERT_TRUE(outside);
    EXPECT_EQ(dbtest::scalar(*outside, QStringLiteral("SELECT count(*) FROM Places WHERE Place = 'Φαιστός'")),
        QVariant(qint64(1)));
}

} // namespace

namespace {

// A text file that is another name of the database itself (a hard link an author's tool made) is
// neither read before a save nor compared with its row: the save is refused and the lock stays.
TEST_F(AdminBesideAnOutsideClient, ATextFileThatIsTheDatabaseIsNeverRead)
{
    const QString text = testenv::freshDir(QStringLiteral("piges")) + QStringLiteral("/R0000001.rtf");
    // A hard link is the same file under another path, so comparing paths would not reveal the
    // database, and closing a descriptor opened through this name drops the locks just the same.
    // Links cannot cross file systems, so both folders must be on one.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(text).constData()), 0);
    // Read by its size alone: opening it here would drop the lock as well.
    const qint64 before = QFileInfo(path).size();

    sourcefiles::RewrittenFile rewritten;
    // The save must be refused with the same reason the editors show, and before the old content
    // is read for keeping.
    const platform::SaveResult saved = rewritten.write(text, QByteArray("{\\rtf1 νέο}"));
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.reason, platform::openDatabaseFileReason());
    EXPECT_EQ(dbtest::outsideClientLeavesLog(path).toStdString(), "");

    // The row's text differs from what the file holds, yet the call reports success and keeps no
    // copy aside: the file is passed over, not compared.
    const sourcefiles::RowFollowed followed = sourcefiles::followRow(text, QStringLiteral("{\\rtf1 row}"));
    EXPECT_TRUE(followed.result.ok());
    EXPECT_TRUE(followed.keptAs.isEmpty());
    EXPECT_EQ(dbtest::outsideClientLeavesLog(path).toStdString(), "");
    // The size is unchanged, so neither call wrote its short text over the database.
    EXPECT_EQ(QFileInfo(path).size(), before);
}

} // namespace
