/*
 * Drives the picture and map source editors through their toolbars and checks three things
 * together: the Resources row, the files in the content folder, and what the window shows. A test
 * usually stores rows and files through the fixture, opens an editor, presses modify or new,
 * chooses a picture and saves. The choice stays pending in the editor until the save, which has to
 * keep row and file in step. Much of the code therefore makes a save fail at a chosen step, by a
 * write error, a refused commit or a kill, and checks that the old state is whole and saving again
 * succeeds.
 */
#include "authoring/shell/module1.h"
#include "authoring/sources/frm_src_images.h"
#include "authoring/sources/frm_src_keywords.h"
#include "authoring/sources/frm_src_text.h"
#include "authoring/sources/picture_fit.h"
#include "content_db/placed_files.h"
#include "platform/files/atomic_save.h"
#include "tests/authoring/support/editor_test_support.h"
#include "tests/support/crash_injection.h"
#include "tests/support/db_test_support.h"
#include "tests/support/file_dialog_listing.h"
#include "tests/support/label_fit.h"
#include "tests/support/test_env.h"
#include "tests/support/wal_witness.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLabel>
#include <QListWidget>
#include <QTextEdit>
#include <QToolButton>

#include <cerrno>

using namespace editortest;

namespace {

const QString kMissingPicture = QStringLiteral("Το αρχείο εικόνας δεν υπάρχει στον κατάλογο των εικόνων");

// Encodes a picture of one colour in memory. The tests call it again with the same arguments to
// get the bytes they expect in a stored file, so its output has to depend on the arguments alone.
// The colour is what tells one picture from another in those comparisons.
QByteArray pictureBytes(const QColor &colour, const char *format, QSize size = QSize(40, 30))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// The examples of the picture fit: a picture no larger than 95 % of the frame at its natural size,
// a larger one shrunk to fill 95 % of the frame in its tighter direction; centred either way.
TEST(PictureFit, FollowsTheWorkedExamples)
{
    // Traced for the second case: 95 % of the 5175 x 5415 frame is 4916.25 x 5144.25. The width
    // needs a factor of 0.491625 and the height would allow 1.02885, so the smaller one applies
    // and gives 4916.25 x 2458.125. Half of what is left over is the corner: (5175 - 4916.25) / 2
    // = 129.375 and (5415 - 2458.125) / 2 = 1478.4375.
    const struct
    {
        QSizeF picture;
        QSizeF frame;
        // True when the picture had to be shrunk. A smaller picture is not enlarged: 900 x 900 in
        // a frame of 1000 x 2000 is within the limit of 950 and stays as it is, at (1000 - 900) /
        // 2 = 50 from the left.
        bool stretched;
        QSizeF size;
        QPointF topLeft;
    } cases[] = {
        { { 4000, 3000 }, { 5175, 5415 }, false, { 4000, 3000 }, { 587.5, 1207.5 } },
        { { 10000, 5000 }, { 5175, 5415 }, true, { 4916.25, 2458.125 }, { 129.375, 1478.4375 } },
        { { 20000, 5000 }, { 11325, 5085 }, true, { 10758.75, 2689.6875 }, { 283.125, 1197.65625 } },
        // A picture beyond 16 bits of twips fits too.
        { { 900, 900 }, { 1000, 2000 }, false, { 900, 900 }, { 50, 550 } },
        { { 40000, 1000 }, { 4000, 1000 }, true, { 3800, 95 }, { 100, 452.5 } },
    };
    for (const auto &c : cases) {
        const PictureFit fit = fitPicture(c.picture, c.frame);
        EXPECT_EQ(fit.stretched, c.stretched);
        // 0.95 has no exact binary form, so the sizes and corners are compared within a small
        // tolerance rather than for equality.
        EXPECT_NEAR(fit.size.width(), c.size.width(), 1e-9);
        EXPECT_NEAR(fit.size.height(), c.size.height(), 1e-9);
        EXPECT_NEAR(fit.topLeft.x(), c.topLeft.x(), 1e-9);
        EXPECT_NEAR(fit.topLeft.y(), c.topLeft.y(), 1e-9);
    }
}

// Each test starts with one place, one period and one kind, the least an editor's lists need for a
// source to be saved. Pictures to choose from live in a folder of their own, apart from the
// content folder, so a test can tell a copied file from the one the author picked.
class PictureSourceEditors : public EditorTest
{
protected:
    // The flag goes to the base fixture and decides between a user database and the built-in one,
    // which differ in whether deleting a source also deletes its picture.
    explicit PictureSourceEditors(bool userDatabase = true)
        : EditorTest(userDatabase)
    {
        place = rows->addPlace(QStringLiteral("Κνωσός"));
        period = rows->addPeriod(QStringLiteral("Μινωική"));
        rows->exec(QStringLiteral("INSERT INTO FotoKind (FotoKind) VALUES ('Τοιχογραφία')"));
        chosen = testenv::freshDir(QStringLiteral("chosen"));
    }

    // Stores a row and, if bytes are given, its file under Pictures. Without bytes the row names a
    // file that does not exist, which the tests use both for a lost picture and to leave the name
    // free for a link. An empty picture name is stored as Null, not as an empty text.
    int addPicture(int type, const QString &caption, const QString &pictureName, const QByteArray &bytes = {})
    {
        contenttest::Resource row;
        row.type = type;
        row.caption = caption;
        row.place = place;
        row.time = period;
        row.picturePath = pictureName.isEmpty() ? QVariant() : QVariant(pictureName);
        if (!bytes.isEmpty())
            dbtest::writeFile(fileIn(QStringLiteral("Pictures"), pictureName), bytes);
        return rows->addResource(row);
    }
    QString chosenFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = chosen + QLatin1Char('/') + name;
        dbtest::writeFile(path, bytes);
        return path;
    }
    // The answer has to be scripted before the button is pressed, because the press itself opens
    // the dialog and takes the answer. The editor must already be in new or modify mode. An empty
    // path plays a cancelled dialog.
    void choosePicture(PictureSourceEditor &window, const QString &path)
    {
        platform::DialogService::scriptFileNames({ path });
        press(window, QStringLiteral("change"));
    }
    // Fills the required fields except the picture, taking the first place and the first period of
    // the lists. The kind and the legend are left alone, so a test can see what the save does with
    // fields nobody filled.
    void fill(PictureSourceEditor &window, const QString &caption)
    {
        window.Combo1()->setCurrentIndex(0);
        window.Combo2()->setCurrentIndex(0);
        window.Text1()->setPlainText(caption);
    }
    // The field name is put into the SQL text because SQL cannot bind a column name as a
    // parameter; the id is bound. The QVariant is returned unconverted so that a test can tell
    // Null from an empty text or zero.
    QVariant stored(const QString &fieldName, int id)
    {
        return rows->scalar(
            QStringLiteral("SELECT %1 FROM Resources WHERE ResourceID = ?").arg(fieldName), { id });
    }
    QStringList pictures() { return dbtest::folderEntries(folder + QStringLiteral("/Pictures")); }

    int place = 0;
    int period = 0;
    QString chosen;
};

TEST_F(PictureSourceEditors, LaidOutWithTheirButtonsOnAnEmptyTable)
{
    // Long names of the shipped content show whole in their lists.
    rows->addPlace(QStringLiteral("Ισθμός της Κορίνθου"));
    rows->addPeriod(QStringLiteral("Κλασική εποχή (480-323 π.Χ.)"));
    for (const char *name : { "frmSrcImages", "frmSrcXartes" }) {
        SCOPED_TRACE(name);
        auto &window = open<PictureSourceEditor>(QString::fromLatin1(name));
        QStringList enabled;
        // Actions without an object name are skipped, so the list holds just the named commands
        // that an empty table leaves enabled.
        for (QAction *action : window.Toolbar1()->actions()) {
            if (!action->objectName().isEmpty() && action->isEnabled())
                enabled << action->objectName();
        }
        EXPECT_EQ(enabled, QStringList({ "close", "new", "refresh" }));
        EXPECT_TRUE(window.cmdShowKeywords()->isEnabled());
        EXPECT_FALSE(window.cmdFirst()->isEnabled());
        EXPECT_EQ(labelfit::whatDoesNotFit(window), QStringList());
        press(window, QStringLiteral("new"));
        EXPECT_FALSE(isEnabled(window, QStringLiteral("delimage")));
        // The keyword button was on a moment ago, with no source at all, and goes off while a new
        // source is being entered.
        EXPECT_FALSE(window.cmdShowKeywords()->isEnabled());
    }
    auto &maps = open<PictureSourceEditor>(QStringLiteral("frmSrcXartes"));
    EXPECT_EQ(maps.Text2(), nullptr);
    EXPECT_EQ(maps.Combo3(), nullptr);
    // 15 twips make one pixel at 96 dpi: 11325 / 15 = 755 and 5085 / 15 = 339. It is also the
    // frame of the third example of the picture fit.
    EXPECT_EQ(maps.Picture1()->size(), QSize(755, 339)); // 11325 x 5085 twips
}

// A new picture source: its picture is copied whole to P + id + the chosen file's own extension, its
// type is 1 and a kind that was not chosen stays Null; a new map is type 5 without legend or kind.
TEST_F(PictureSourceEditors, NewSourcesGetTheirNumberedPictures)
{
    // Storing a row with id 6 and deleting it moves the table's counter without leaving a row
    // behind. The next source gets 7 and the map after it 8, which shows that the number in a
    // picture's name is the row's id and not a count of rows.
    rows->addResource({ 2, QStringLiteral("x"), {}, QStringLiteral("x"), {}, place, period }, 6);
    rows->exec(QStringLiteral("DELETE FROM Resources"));
    const QString view = chosenFile(QStringLiteral("view.JPG"), pictureBytes(Qt::red, "JPEG"));
    auto &images = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
    press(images, QStringLiteral("new"));
    // Nothing is filled in yet. The save has to list the missing fields together in a single
    // message and store nothing; the editor stays in new mode, so the test can go on filling in
    // the same source.
    press(images, QStringLiteral("save"));
    EXPECT_EQ(messageTexts(),
        QStringList({ "Το πεδίο \"Χώρος\" πρέπει να συμπληρωθεί υποχρεωτικά\r\n"
                      "Το πεδίο \"Χρόνος\" πρέπει να συμπληρωθεί υποχρεωτικά\r\n"
                      "Το πεδίο \"Επικεφαλίδα\" πρέπει να συμπληρωθεί υποχρεωτικά\r\n"
                      "Πρέπει να εισάγετε μία εικόνα στο πεδίο \"Εικόνα Πηγής\".\r\n" }));
    clearMessages();
    fill(images, QStringLiteral("Ο πρίγκιπας με τα κρίνα"));
    images.Text2()->setPlainText(QStringLiteral("Τοιχογραφία από την Κνωσό"));
    choosePicture(images, view);
    EXPECT_EQ(platform::DialogService::fileRequests().back().title,
        QStringLiteral("Εισαγωγή/Αντικατάσταση εικόνας πηγής στη Βάση Δεδομένων"));
    EXPECT_TRUE(images.Image1()->isVisible());
    press(images, QStringLiteral("save"));
    ASSERT_EQ(messageTexts(), QStringList());
    EXPECT_FALSE(images.isEditing());
    // The id is padded to seven digits, so 7 gives P0000007, and the extension keeps its capitals
    // from view.JPG.
    EXPECT_EQ(stored(QStringLiteral("PicturePath"), 7).toString(), QStringLiteral("P0000007.JPG"));
    EXPECT_EQ(stored(QStringLiteral("ResTypeID"), 7).toInt(), 1);
    EXPECT_TRUE(stored(QStringLiteral("Kind"), 7).isNull());
    EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Pictures"), QStringLiteral("P0000007.JPG"))),
        dbtest::readFile(view));
    EXPECT_EQ(images.shownResourceId(), 7);
    EXPECT_TRUE(images.PendingPictureFile().isEmpty());

    // The picture editor stays open while the map is stored, and both draw their ids from the same
    // table, hence 8 here.
    auto &maps = open<frmSrcXartes>(QStringLiteral("frmSrcXartes"));
    press(maps, QStringLiteral("new"));
    fill(maps, QStringLiteral("Χάρτης της Κρήτης"));
    choosePicture(maps, chosenFile(QStringLiteral("crete.bmp"), pictureBytes(Qt::blue, "BMP")));
    press(maps, QStringLiteral("save"));
    ASSERT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(stored(QStringLiteral("ResTypeID"), 8).toInt(), 5);
    EXPECT_EQ(stored(QStringLiteral("PicturePath"), 8).toString(), QStringLiteral("P0000008.bmp"));
    EXPECT_TRUE(stored(QStringLiteral("Lezanda"), 8).isNull());
    EXPECT_TRUE(stored(QStringLiteral("Kind"), 8).isNull());
    EXPECT_EQ(pictures(), QStringList({ "P0000007.JPG", "P0000008.bmp" }));
}

TEST_F(PictureSourceEditors, AFileThatIsNoPictureIsRefusedAndACancelKeepsThePicture)
{
    const int id = addPicture(
        1, QStringLiteral("Δελφίνια"), QStringLiteral("P0000001.bmp"), pictureBytes(Qt::blue, "BMP"));
    auto &images = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
    press(images, QStringLiteral("modify"));
    // The name ends in .jpg but the content is text: the content decides whether a file is
    // accepted. The refusal leaves no pending file, and the stored picture remains on show.
    choosePicture(images, chosenFile(QStringLiteral("notes.jpg"), QByteArray("αυτό δεν είναι εικόνα")));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(lastMessage().text.startsWith(
        QStringLiteral("Το αρχείο «notes.jpg» δεν μπορεί να χρησιμοποιηθεί ως εικόνα.")));
    EXPECT_TRUE(images.PendingPictureFile().isEmpty());
    EXPECT_TRUE(images.Image1()->isVisible());

    const QString red = chosenFile(QStringLiteral("red.bmp"), pictureBytes(Qt::red, "BMP"));
    choosePicture(images, red);
    // A cancelled dialog must leave the earlier choice pending rather than clear it. Cancelling
    // the edit, further down, is what drops it.
    choosePicture(images, QString()); // the dialog cancelled
    EXPECT_EQ(images.PendingPictureFile(), red);
    press(images, QStringLiteral("cancel"));
    EXPECT_TRUE(images.PendingPictureFile().isEmpty());
    // Saves again without choosing anything. If the cancelled edit had left its red picture
    // pending, this save would store it and the blue bytes would be gone.
    press(images, QStringLiteral("modify"));
    press(images, QStringLiteral("save"));
    EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Pictures"), QStringLiteral("P0000001.bmp"))),
        pictureBytes(Qt::blue, "BMP"));
    Q_UNUSED(id);
}

// The chooser starts where the author last chose: after a picture chosen beside the content
// database, the real dialog lists the database's folder (the database hidden by its filter). With the
// database held open in write-ahead-log mode, the engine's lock stays and an outside SQLite program's
// open and close leaves the log in place.
TEST_F(PictureSourceEditors, TheChooserOnTheDatabasesFolderKeepsTheEnginesLocks)
{
    addPicture(1, QStringLiteral("Δελφίνια"), QStringLiteral("P0000001.bmp"), pictureBytes(Qt::blue, "BMP"));
    // The row helper was built on the open database and has to go before it. The journal mode is
    // switched while this process has the file closed; then both are built again in the opposite
    // order.
    rows.reset();
    Module1::ContentDatabase.reset();
    dbtest::switchToWal(path);
    platform::DbError error;
    Module1::ContentDatabase = platform::Database::open(path, platform::OpenMode::Shared, &error);
    ASSERT_TRUE(Module1::ContentDatabase) << error.description.toStdString();
    rows = std::make_unique<contenttest::ContentRows>(*Module1::ContentDatabase);

    auto &images = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
    press(images, QStringLiteral("modify"));
    const QString beside = folder + QStringLiteral("/drawing.bmp");
    dbtest::writeFile(beside, pictureBytes(Qt::red, "BMP"));
    // This choice is answered by script, but it still sets the folder where the next chooser
    // starts, which is the content folder that holds the database.
    choosePicture(images, beside);
    ASSERT_EQ(images.PendingPictureFile(), beside);

    // From here the real file dialog opens. Its cancelling has to be arranged before the press,
    // since the press opens the dialog; recording is switched on again right after, so that later
    // dialogs are answered by script.
    platform::DialogService::stopRecording();
    QStringList listed;
    testdialogs::cancelOnceListed(folder, &listed);
    press(images, QStringLiteral("change"));
    platform::DialogService::startRecording();
    EXPECT_TRUE(listed.contains(QStringLiteral("drawing.bmp"))) << qPrintable(listed.join(" | "));
    // Listing the folder must not involve opening the database. On POSIX systems a process loses
    // its locks on a file when it closes any descriptor of it, so a dialog that just peeked into
    // the database would drop the engine's lock.
    EXPECT_FALSE(listed.contains(QStringLiteral("ormelina1.sqlite")));
    EXPECT_EQ(images.PendingPictureFile(), beside);
    // With the engine's lock gone, an outside program would take itself for the last user, and its
    // close would fold the log into the database and delete it. The helper returns a text that is
    // empty when the log is still there, and a failure prints that text.
    EXPECT_EQ(dbtest::outsideClientLeavesLog(path).toStdString(), "");
}

// A picture of the same kind of file replaces the stored one under its name; one of another kind gets
// its own numbered name, and the old file goes once the row names the new one.
TEST_F(PictureSourceEditors, AReplacedPictureKeepsOrChangesItsName)
{
    const int id = addPicture(
        1, QStringLiteral("Ταυροκαθάψια"), QStringLiteral("old-name.bmp"), pictureBytes(Qt::blue, "BMP"));
    auto &images = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
    press(images, QStringLiteral("modify"));
    // The extension .BMP counts as the same kind as .bmp, so the row keeps old-name.bmp, although
    // that is not a numbered name, and just the bytes change.
    choosePicture(images, chosenFile(QStringLiteral("green.BMP"), pictureBytes(Qt::green, "BMP")));
    press(images, QStringLiteral("save"));
    ASSERT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(stored(QStringLiteral("PicturePath"), id).toString(), QStringLiteral("old-name.bmp"));
    EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Pictures"), QStringLiteral("old-name.bmp"))),
        pictureBytes(Qt::green, "BMP"));

    press(images, QStringLiteral("modify"));
    // A .jpg cannot go under a .bmp name, so the source with id 1 gets P0000001.jpg. The folder
    // listing below shows that old-name.bmp went with the save.
    choosePicture(images, chosenFile(QStringLiteral("photo.jpg"), pictureBytes(Qt::red, "JPEG")));
    press(images, QStringLiteral("save"));
    ASSERT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(stored(QStringLiteral("PicturePath"), id).toString(), QStringLiteral("P0000001.jpg"));
    EXPECT_EQ(pictures(), QStringList({ "P0000001.jpg" }));
    EXPECT_TRUE(images.Image1()->isVisible());

    // A copy that fails is reported; the row keeps its picture and the edit stays open.
    press(images, QStringLiteral("modify"));
    images.Text1()->setPlainText(QStringLiteral("Ταυροκαθάψια ξανά"));
    choosePicture(images, chosenFile(QStringLiteral("map.bmp"), pictureBytes(Qt::yellow, "BMP")));
    {
        // The injected error lasts as long as this block. It has to end before the second save,
        // which is meant to succeed.
        platform::ScopedSaveFailure full(platform::SaveStep::Write, ENOSPC);
        press(images, QStringLiteral("save"));
    }
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(lastMessage().text.startsWith(QStringLiteral("Η εικόνα δεν μπορεί να αντιγραφεί")));
    EXPECT_TRUE(images.InModifyMode);
    EXPECT_EQ(stored(QStringLiteral("PicturePath"), id).toString(), QStringLiteral("P0000001.jpg"));
    EXPECT_EQ(stored(QStringLiteral("Caption"), id).toString(), QStringLiteral("Ταυροκαθάψια"));
    EXPECT_EQ(pictures(), QStringList({ "P0000001.jpg" }));
    clearMessages();
    // Nothing is typed or chosen again: the caption and the pending picture survived the failed
    // save. The kind changes once more, so the .jpg gives way to P0000001.bmp.
    press(images, QStringLiteral("save"));
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(pictures(), QStringList({ "P0000001.bmp" }));
    EXPECT_EQ(stored(QStringLiteral("Caption"), id).toString(), QStringLiteral("Ταυροκαθάψια ξανά"));
}

// An editing session killed at any step: a picture replaced under its own name, then by one of
// another kind (a new name, the old file dropped), then a new source with its picture, each save
// with a new heading. After the next start each row has the picture it was last stored with, whole,
// and the pictures folder holds no file that no row names.
TEST_F(PictureSourceEditors, ASessionKilledAtAnyStepLeavesEachSourceWithItsStoredPicture)
{
    const QByteArray blue = pictureBytes(Qt::blue, "BMP");
    const QByteArray green = pictureBytes(Qt::green, "BMP");
    const QByteArray red = pictureBytes(Qt::red, "JPEG");
    const QByteArray vase = pictureBytes(Qt::yellow, "BMP");
    const int id = addPicture(1, QStringLiteral("Α"), QStringLiteral("P0000001.bmp"), blue);
    const QString greenFile = chosenFile(QStringLiteral("green.BMP"), green);
    const QString redFile = chosenFile(QStringLiteral("photo.jpg"), red);
    // A bitmap under a .gif name. The editor goes by the content when it accepts the file and by
    // the name when it takes the extension, so it is stored as P0000002.gif.
    const QString vaseFile = chosenFile(QStringLiteral("vase.gif"), vase);
    auto &images = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
    // Puts rows, counter and files back to the starting state, so that each run stops in the same
    // session. Without the counter the new source would get a higher id after each completed run,
    // and P0000002.gif would no longer be its name. The other rows go first, because the UPDATE of
    // the caption and picture has no condition.
    const auto reset = [&] {
        rows->exec(QStringLiteral("DELETE FROM Resources WHERE ResourceID <> ?"), { id });
        rows->exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = 'Resources'"), { id });
        rows->exec(QStringLiteral("UPDATE Resources SET Caption = 'Α', PicturePath = 'P0000001.bmp'"));
        for (const QString &name : pictures())
            QFile::remove(fileIn(QStringLiteral("Pictures"), name));
        dbtest::writeFile(fileIn(QStringLiteral("Pictures"), QStringLiteral("P0000001.bmp")), blue);
    };
    // The first function is the session, three saves in a row, and reports whether it got through
    // without a message and out of new mode. The second looks at what a stop left behind and then
    // resets for the next one. The result lists the names of the steps at which the session was
    // stopped.
    const QStringList steps = crashtest::stopAtEachStep(
        [&] {
            press(images, QStringLiteral("modify"));
            images.Text1()->setPlainText(QStringLiteral("Β"));
            choosePicture(images, greenFile);
            press(images, QStringLiteral("save"));
            press(images, QStringLiteral("modify"));
            images.Text1()->setPlainText(QStringLiteral("Γ"));
            choosePicture(images, redFile);
            press(images, QStringLiteral("save"));
            press(images, QStringLiteral("new"));
            fill(images, QStringLiteral("Αγγείο"));
            choosePicture(images, vaseFile);
            press(images, QStringLiteral("save"));
            return messageTexts().isEmpty() && !images.InNewMode;
        },
        [&](const QString &stoppedAfter) {
            // Does what the next start does with the traces of an unfinished save. It has to run
            // before anything is checked, since until then files of a half-done save may still lie
            // in the folder.
            contentfiles::settleKilledSaves(*Module1::ContentDatabase, folder);
            // The caption tells how far the session got, because each save changes it together
            // with the picture: Α means neither replacement was committed, Β the first and Γ both.
            // The name and the bytes must belong to that same save; a mixture, such as caption Β
            // with the blue picture, fails.
            const QString caption = stored(QStringLiteral("Caption"), id).toString();
            const QString name = stored(QStringLiteral("PicturePath"), id).toString();
            QStringList expected { name };
            if (caption == QStringLiteral("Α")) {
                EXPECT_EQ(name, QStringLiteral("P0000001.bmp"));
                EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Pictures"), name)), blue);
            } else if (caption == QStringLiteral("Β")) {
                EXPECT_EQ(name, QStringLiteral("P0000001.bmp"));
                EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Pictures"), name)), green);
            } else {
                EXPECT_EQ(caption, QStringLiteral("Γ"));
                EXPECT_EQ(name, QStringLiteral("P0000001.jpg"));
                EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Pictures"), name)), red);
            }
            // A second row exists just when the third save was committed, and then the second save
            // must have been committed too, hence Γ. Without that row its picture must be gone as
            // well, which the comparison of the whole folder below checks.
            if (rows->count(QStringLiteral("Resources")) == 2) {
                EXPECT_EQ(caption, QStringLiteral("Γ"));
                EXPECT_EQ(
                    stored(QStringLiteral("PicturePath"), id + 1).toString(), QStringLiteral("P0000002.gif"));
                EXPECT_EQ(
                    dbtest::readFile(fileIn(QStringLiteral("Pictures"), QStringLiteral("P0000002.gif"))),
                    vase);
                expected << QStringLiteral("P0000002.gif");
            }
            EXPECT_EQ(pictures(), expected) << stoppedAfter.toStdString();
            reset();
        });
    // Guards the test itself: if a save no longer passed through one of these steps, the checks
    // above would still pass while covering less.
    for (const char *step : { "kept", "marked", "renamed", "placed", "kept copy removed" })
        EXPECT_TRUE(steps.contains(QLatin1String(step)))
            << step << ": " << steps.join(QStringLiteral(", ")).toStdString();
}

TEST_F(PictureSourceEditors, ANewSourceWhosePictureCannotBeCopiedIsNotStored)
{
    auto &images = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
    press(images, QStringLiteral("new"));
    fill(images, QStringLiteral("Αγγείο"));
    choosePicture(images, chosenFile(QStringLiteral("vase.gif"), pictureBytes(Qt::red, "BMP")));
    {
        // Fails at the renaming, later than the write error used elsewhere, so the save has to
        // clear up after a file it may already have written. Row, folder and the editor's
        // recordset must all be as if nothing had been tried.
        platform::ScopedSaveFailure full(platform::SaveStep::Rename, EROFS);
        press(images, QStringLiteral("save"));
    }
    EXPECT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(images.InNewMode);
    EXPECT_EQ(rows->count(QStringLiteral("Resources")), 0);
    EXPECT_EQ(pictures(), QStringList());
    EXPECT_EQ(images.rsImages()->recordCount(), 0);
    clearMessages();
    press(images, QStringLiteral("save"));
    EXPECT_EQ(messageTexts(), QStringList());
    // The number is 1, so the failed attempt did not use up an id either.
    EXPECT_EQ(pictures(), QStringList({ "P0000001.gif" }));
}

TEST_F(PictureSourceEditors, MissingPicturesAreReportedAndAskedForOnSave)
{
    // No bytes are given, so the row names a picture that is not in the folder.
    addPicture(1, QStringLiteral("Χαμένη"), QStringLiteral("P0000001.bmp"));
    auto &images = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
    EXPECT_EQ(messageTexts(), QStringList({ kMissingPicture }));
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Information);
    EXPECT_FALSE(images.Image1()->isVisible());
    clearMessages();
    press(images, QStringLiteral("modify"));
    // The row still has a picture name, but a name without its file does not count as a picture:
    // the save asks for one just as it does for a new source.
    press(images, QStringLiteral("save"));
    EXPECT_EQ(
        messageTexts(), QStringList({ "Πρέπει να εισάγετε μία εικόνα στο πεδίο \"Εικόνα Πηγής\".\r\n" }));
}

// The map editor reports a stored file that is no picture and shows nothing more of that row; the
// picture editor passes over it.
TEST_F(PictureSourceEditors, AStoredFileThatIsNoPicture)
{
    const int map
        = addPicture(5, QStringLiteral("Χάρτης"), QStringLiteral("P0000001.bmp"), QByteArray("όχι εικόνα"));
    addPicture(5, QStringLiteral("Δεύτερος"), QStringLiteral("P0000002.bmp"), pictureBytes(Qt::blue, "BMP"));
    // The keyword is related so that the empty list below means something: the map editor stops at
    // the unreadable picture before it fills in the keywords.
    rows->addKeyword(QStringLiteral("Κρήτη"), { map });
    auto &maps = open<frmSrcXartes>(QStringLiteral("frmSrcXartes"));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(lastMessage().text.startsWith(QStringLiteral("Λάθος: 481\r\n")));
    EXPECT_EQ(maps.List1()->count(), 0);
    // The author can still move on.
    ASSERT_TRUE(maps.cmdnext()->isEnabled());
    maps.cmdnext()->click();
    EXPECT_EQ(maps.Text1()->toPlainText(), QStringLiteral("Δεύτερος"));

    clearMessages();
    // The same damage on a picture source brings no message, and the related keyword is listed as
    // usual.
    const int picture
        = addPicture(1, QStringLiteral("Εικόνα"), QStringLiteral("P0000003.bmp"), QByteArray("όχι"));
    rows->addKeyword(QStringLiteral("τοιχογραφίες"), { picture });
    auto &images = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(EditorTest::texts(*images.List1()), QStringList({ "τοιχογραφίες" }));
}

// A mixed source's legend file is written again only when the legend changed; a kind left unchosen
// keeps the stored one.
TEST_F(PictureSourceEditors, TheMixedLegendFileFollowsTheLegend)
{
    const int id = addPicture(
        6, QStringLiteral("Μεικτή"), QStringLiteral("P0000001.bmp"), pictureBytes(Qt::blue, "BMP"));
    // Sets the fields that addPicture does not take. Kind 1 is the one row the fixture put into
    // FotoKind, and the combo box shows it by its name.
    rows->exec(QStringLiteral("UPDATE Resources SET TextPath = 'L1.rtf', Lezanda = 'παλιά', Kind = 1"));
    dbtest::writeFile(fileIn(QStringLiteral("Piges"), QStringLiteral("L1.rtf")), QByteArray("{\\rtf1 old}"));
    auto &images = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
    EXPECT_EQ(images.Combo3()->currentText(), QStringLiteral("Τοιχογραφία"));
    press(images, QStringLiteral("modify"));
    // Clears the kind and changes the caption, but leaves the legend alone. The old bytes must
    // survive as they are: a legend file written afresh would not come out as this short hand-made
    // text.
    images.Combo3()->setCurrentIndex(-1);
    images.Text1()->setPlainText(QStringLiteral("Μεικτή πηγή"));
    press(images, QStringLiteral("save"));
    EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Piges"), QStringLiteral("L1.rtf"))),
        QByteArray("{\\rtf1 old}"));
    EXPECT_EQ(stored(QStringLiteral("Kind"), id).toInt(), 1);

    press(images, QStringLiteral("modify"));
    images.Text2()->setPlainText(QStringLiteral("νέα λεζάντα"));
    press(images, QStringLiteral("save"));
    // RTF writes letters outside ASCII as escapes with two hex digits of the code page, so the new
    // legend is looked for in that form. The row's Lezanda holds the same legend as plain text,
    // and the two must agree.
    const QByteArray legend = dbtest::readFile(fileIn(QStringLiteral("Piges"), QStringLiteral("L1.rtf")));
    EXPECT_TRUE(legend.startsWith("{\\rtf"));
    EXPECT_TRUE(legend.contains("\\'ed\\'dd\\'e1")); // νέα in code page 1253
    EXPECT_EQ(stored(QStringLiteral("Lezanda"), id).toString(), QStringLiteral("νέα λεζάντα"));
}

// An author made pictures and a mixed source's legend file links to files of their own, outside the
// content folder. A picture replaced under its name (after the row's commit), a picture copied to a
// new numbered name (before it) and a legend written again each replace the link, never the file
// it names.
TEST_F(PictureSourceEditors, PicturesAndLegendsThatAreLinksLeaveTheAuthorsFilesAsTheyWere)
{
    const QString outside = testenv::freshDir(QStringLiteral("own-files"));
    const struct Own
    {
        QString path;
        QByteArray bytes;
    } ownPicture { outside + QStringLiteral("/own.bmp"), pictureBytes(Qt::blue, "BMP") },
        ownJpeg { outside + QStringLiteral("/own.jpg"), pictureBytes(Qt::cyan, "JPEG") },
        ownLegend { outside + QStringLiteral("/own legend.rtf"), "{\\rtf1 the author's own legend}" };
    for (const Own &own : { ownPicture, ownJpeg, ownLegend })
        dbtest::writeFile(own.path, own.bytes);
    // Compares the bytes of the author's three files and also counts the folder's entries, so a
    // temporary file left beside them would be noticed as well.
    const auto untouched = [&] {
        for (const Own &own : { ownPicture, ownJpeg, ownLegend }) {
            if (dbtest::readFile(own.path) != own.bytes)
                return false;
        }
        return dbtest::folderEntries(outside).size() == 3;
    };

    // No bytes are given, which leaves P0000001.bmp free for the link. Written through addPicture
    // after linking, the bytes would go through the link into the author's file.
    const int sameKind = addPicture(1, QStringLiteral("Ταυροκαθάψια"), QStringLiteral("P0000001.bmp"));
    ASSERT_TRUE(
        QFile::link(ownPicture.path, fileIn(QStringLiteral("Pictures"), QStringLiteral("P0000001.bmp"))));
    const int otherKind
        = addPicture(1, QStringLiteral("Αγγείο"), QStringLiteral("vase.bmp"), pictureBytes(Qt::red, "BMP"));
    // This link waits under the name the second source does not have yet: its id is 2, so a .jpg
    // chosen for it will be stored as P0000002.jpg. The save meets a link its own row never named.
    ASSERT_TRUE(
        QFile::link(ownJpeg.path, fileIn(QStringLiteral("Pictures"), QStringLiteral("P0000002.jpg"))));
    const int mixed = addPicture(
        6, QStringLiteral("Μεικτή"), QStringLiteral("P0000003.bmp"), pictureBytes(Qt::gray, "BMP"));
    rows->exec(
        QStringLiteral("UPDATE Resources SET TextPath = 'L3.rtf', Lezanda = 'παλιά' WHERE ResourceID = ?"),
        { mixed });
    ASSERT_TRUE(QFile::link(ownLegend.path, fileIn(QStringLiteral("Piges"), QStringLiteral("L3.rtf"))));

    auto &images = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
    clearMessages();
    const struct
    {
        const char *what;
        int id;
        QString chosenName;
        QByteArray chosenBytes;
        // The name under which the chosen picture ends up, and where a link stands before the
        // save.
        QString fileName;
    } cases[] = {
        { "same kind", sameKind, QStringLiteral("green.bmp"), pictureBytes(Qt::green, "BMP"),
            QStringLiteral("P0000001.bmp") },
        { "other kind", otherKind, QStringLiteral("photo.jpg"), pictureBytes(Qt::yellow, "JPEG"),
            QStringLiteral("P0000002.jpg") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(images.showSource(c.id));
        press(images, QStringLiteral("modify"));
        choosePicture(images, chosenFile(c.chosenName, c.chosenBytes));
        // A copy that fails leaves the link as it was; the edit stays open and saving again stores it.
        {
            const platform::ScopedSaveFailure full(platform::SaveStep::Write, ENOSPC);
            press(images, QStringLiteral("save"));
        }
        EXPECT_EQ(messageTexts().size(), 1);
        // The failed write must not have touched the link. Opening it for writing would reach the
        // author's file, while renaming a finished file over it replaces the link itself.
        EXPECT_TRUE(QFileInfo(fileIn(QStringLiteral("Pictures"), c.fileName)).isSymLink());
        EXPECT_TRUE(untouched());
        clearMessages();
        press(images, QStringLiteral("save"));
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_EQ(stored(QStringLiteral("PicturePath"), c.id).toString(), c.fileName);
        EXPECT_FALSE(QFileInfo(fileIn(QStringLiteral("Pictures"), c.fileName)).isSymLink());
        EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Pictures"), c.fileName)), c.chosenBytes);
        EXPECT_TRUE(untouched());
    }

    ASSERT_TRUE(images.showSource(mixed));
    press(images, QStringLiteral("modify"));
    images.Text2()->setPlainText(QStringLiteral("νέα λεζάντα"));
    press(images, QStringLiteral("save"));
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(stored(QStringLiteral("Lezanda"), mixed).toString(), QStringLiteral("νέα λεζάντα"));
    const QString legend = fileIn(QStringLiteral("Piges"), QStringLiteral("L3.rtf"));
    EXPECT_FALSE(QFileInfo(legend).isSymLink());
    EXPECT_TRUE(dbtest::readFile(legend).contains("\\'ed\\'dd\\'e1")); // νέα in code page 1253
    EXPECT_TRUE(untouched());
    // The exact listing also shows that vase.bmp was dropped once its row named P0000002.jpg, and
    // that no temporary or kept copy stayed behind.
    EXPECT_EQ(pictures(), QStringList({ "P0000001.bmp", "P0000002.jpg", "P0000003.bmp" }));
}

// A save whose commit fails after its picture took the place of a link (the picture's own name, a
// link to the author's photo; or a new numbered name where the author had left a link) puts the link
// back, as it was, and the stored picture stays; the photos outside are never written. Saved again
// once the database takes it, the link is replaced and the old picture dropped.
TEST_F(PictureSourceEditors, AFailedCommitPutsBackALinkThePictureReplaced)
{
    const QString outside = testenv::freshDir(QStringLiteral("own-photos"));
    const QString ownBmp = outside + QStringLiteral("/own.bmp");
    const QString ownJpeg = outside + QStringLiteral("/own.jpg");
    dbtest::writeFile(ownBmp, pictureBytes(Qt::blue, "BMP"));
    dbtest::writeFile(ownJpeg, pictureBytes(Qt::cyan, "JPEG"));
    const QByteArray ownBmpBytes = dbtest::readFile(ownBmp);
    const QByteArray ownJpegBytes = dbtest::readFile(ownJpeg);
    // Here the folder is compared by name as well as by content, so a file moved, renamed or added
    // there fails the check.
    const auto untouched = [&] {
        return dbtest::readFile(ownBmp) == ownBmpBytes && dbtest::readFile(ownJpeg) == ownJpegBytes
            && dbtest::folderEntries(outside) == QStringList({ "own.bmp", "own.jpg" });
    };
    const QByteArray vase = pictureBytes(Qt::red, "BMP");
    const int sameKind = addPicture(1, QStringLiteral("Ταυροκαθάψια"), QStringLiteral("P0000001.bmp"));
    const QString linkedPicture = fileIn(QStringLiteral("Pictures"), QStringLiteral("P0000001.bmp"));
    ASSERT_TRUE(QFile::link(ownBmp, linkedPicture));
    const int otherKind = addPicture(1, QStringLiteral("Αγγείο"), QStringLiteral("P0000002.bmp"), vase);
    const QString leftLink = fileIn(QStringLiteral("Pictures"), QStringLiteral("P0000002.jpg"));
    ASSERT_TRUE(QFile::link(ownJpeg, leftLink));
    // Switched on after the rows are in place. From here the saves get as far as moving the
    // picture into position and then fail at the commit, which is the point where the file change
    // has to be undone.
    failSourceCommits(true);

    auto &images = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
    clearMessages();
    const struct
    {
        const char *what;
        int id;
        QString chosenName;
        QByteArray chosenBytes;
        // The name the row still holds after the failed commit. For the second source it is the
        // old P0000002.bmp, not the .jpg whose place was taken for a moment.
        QString storedName;
        QString link; // the link the save replaced
        QString linkTo;
    } cases[] = {
        { "the picture's own name", sameKind, QStringLiteral("green.bmp"), pictureBytes(Qt::green, "BMP"),
            QStringLiteral("P0000001.bmp"), linkedPicture, ownBmp },
        { "a new numbered name", otherKind, QStringLiteral("photo.jpg"), pictureBytes(Qt::yellow, "JPEG"),
            QStringLiteral("P0000002.bmp"), leftLink, ownJpeg },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(images.showSource(c.id));
        press(images, QStringLiteral("modify"));
        choosePicture(images, chosenFile(c.chosenName, c.chosenBytes));
        press(images, QStringLiteral("save"));
        ASSERT_EQ(messageTexts().size(), 1);
        EXPECT_TRUE(lastMessage().text.contains(QStringLiteral(" δεν αποθηκεύτηκε: ")))
            << lastMessage().text.toStdString();
        // Checks where the link points, not just that there is one: a plain file has no link
        // target, and a link made anew to another file would differ.
        EXPECT_EQ(QFileInfo(c.link).symLinkTarget(), c.linkTo);
        EXPECT_EQ(stored(QStringLiteral("PicturePath"), c.id).toString(), c.storedName);
        EXPECT_TRUE(untouched());
        EXPECT_EQ(pictures(), QStringList({ "P0000001.bmp", "P0000002.bmp", "P0000002.jpg" }));
        // The failed save leaves the edit open with its picture pending. Cancelling ends it, so
        // that the next case can show another source and the second round starts from the stored
        // state.
        press(images, QStringLiteral("cancel"));
        clearMessages();
    }
    EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Pictures"), QStringLiteral("P0000002.bmp"))), vase);

    failSourceCommits(false);
    // The same cases once more with the commit allowed. Now c.link must be an ordinary file with
    // the chosen bytes, in the first case under the name the row already had, in the second under
    // the new one.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(images.showSource(c.id));
        press(images, QStringLiteral("modify"));
        choosePicture(images, chosenFile(c.chosenName, c.chosenBytes));
        press(images, QStringLiteral("save"));
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_FALSE(QFileInfo(c.link).isSymLink());
        EXPECT_EQ(dbtest::readFile(c.link), c.chosenBytes);
        EXPECT_TRUE(untouched());
    }
    EXPECT_EQ(stored(QStringLiteral("PicturePath"), otherKind).toString(), QStringLiteral("P0000002.jpg"));
    EXPECT_EQ(pictures(), QStringList({ "P0000001.bmp", "P0000002.jpg" }));
}

// Runs the same fixture on the built-in database, where deleting a source must leave its picture
// file in place.
class PictureSourceEditorsInBuiltIn : public PictureSourceEditors
{
protected:
    PictureSourceEditorsInBuiltIn()
        : PictureSourceEditors(false)
    {
    }
};

// Delete removes the row, then (in a user database) its picture, and ends on the first row.
TEST_F(PictureSourceEditors, DeleteEndsOnTheFirstRow)
{
    addPicture(1, QStringLiteral("Πρώτη"), QStringLiteral("P0000001.bmp"), pictureBytes(Qt::blue, "BMP"));
    addPicture(1, QStringLiteral("Δεύτερη"), QStringLiteral("P0000002.bmp"), pictureBytes(Qt::blue, "BMP"));
    addPicture(1, QStringLiteral("Τρίτη"), QStringLiteral("P0000003.bmp"), pictureBytes(Qt::blue, "BMP"));
    auto &images = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
    // Goes to the third row before deleting, so that landing on the first one cannot be confused
    // with staying put or stepping back to the neighbour.
    images.cmdLast()->click();
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(images, QStringLiteral("delete"));
    EXPECT_EQ(lastMessage().title, QStringLiteral("ΠΡΟΣΟΧΗ"));
    EXPECT_EQ(images.Text1()->toPlainText(), QStringLiteral("Πρώτη"));
    EXPECT_EQ(pictures(), QStringList({ "P0000001.bmp", "P0000002.bmp" }));
    EXPECT_EQ(images.CountRecords, 2);
}

TEST_F(PictureSourceEditorsInBuiltIn, DeleteKeepsThePicturesOfTheBuiltInDatabase)
{
    addPicture(5, QStringLiteral("Χάρτης"), QStringLiteral("P0000001.bmp"), pictureBytes(Qt::blue, "BMP"));
    auto &maps = open<frmSrcXartes>(QStringLiteral("frmSrcXartes"));
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(maps, QStringLiteral("delete"));
    EXPECT_EQ(rows->count(QStringLiteral("Resources")), 0);
    // The row is gone and its file is still there, the opposite of what the same press does in a
    // user database.
    EXPECT_EQ(pictures(), QStringList({ "P0000001.bmp" }));
    // With the last map deleted the table is empty, and the editor has to switch off the commands
    // that need a current source.
    EXPECT_FALSE(isEnabled(maps, QStringLiteral("modify")));
}

// The keyword window opened from the map editor refreshes the map editor's list, not the picture
// editor's, while both are open.
TEST_F(PictureSourceEditors, TheKeywordWindowAnswersTheEditorThatAsked)
{
    const int picture = addPicture(
        1, QStringLiteral("Εικόνα"), QStringLiteral("P0000001.bmp"), pictureBytes(Qt::blue, "BMP"));
    const int map = addPicture(
        5, QStringLiteral("Χάρτης"), QStringLiteral("P0000002.bmp"), pictureBytes(Qt::blue, "BMP"));
    rows->addKeyword(QStringLiteral("Κρήτη"), { picture, map });
    rows->addKeyword(QStringLiteral("ανάκτορα"));
    auto &images = open<frmSrcImages>(QStringLiteral("frmSrcImages"));
    auto &maps = open<frmSrcXartes>(QStringLiteral("frmSrcXartes"));
    maps.cmdShowKeywords()->click();
    // The callers are told apart by number: 1 is the map editor and 0, further down, the picture
    // editor.
    EXPECT_EQ(Module1::KeywordCaller, 1);
    frmSrcKeywords &picker = frmSrcKeywords::window();
    for (int i = 0; i < picker.List1()->count(); ++i)
        picker.List1()->item(i)->setCheckState(Qt::Checked);
    press(picker, QStringLiteral("relate"));
    // Κρήτη was added first and its capital has the lower code point, yet ανάκτορα comes first:
    // the list is sorted as words, neither by insertion nor by character code.
    EXPECT_EQ(EditorTest::texts(*maps.List1()), QStringList({ "ανάκτορα", "Κρήτη" }));
    EXPECT_EQ(EditorTest::texts(*images.List1()), QStringList({ "Κρήτη" }));

    // The roles are exchanged without reopening either editor. The picker must take over the new
    // caller and source, so clearing the marks now empties the picture's keywords and leaves both
    // of the map's in its list.
    images.cmdShowKeywords()->click();
    EXPECT_EQ(Module1::KeywordCaller, 0);
    EXPECT_EQ(Module1::KeywordResourceID, picture);
    for (int i = 0; i < picker.List1()->count(); ++i)
        picker.List1()->item(i)->setCheckState(Qt::Unchecked);
    press(picker, QStringLiteral("relate"));
    EXPECT_EQ(images.List1()->count(), 0);
    EXPECT_EQ(EditorTest::texts(*maps.List1()), QStringList({ "ανάκτορα", "Κρήτη" }));
}

} // namespace
